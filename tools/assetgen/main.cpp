// assetgen: writes the stand-in asset pack.
// Usage: assetgen --out DIR [--jobs N] [--exact] [NAME...]
// Every file is written through a temporary name and renamed, so a reader never sees half a file.
// The output depends only on this program: no clock, fixed seeds. Pictures that look the same in
// at most 256 colours are written so (Palette.h); --exact writes each with all its levels.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Painters.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Particles.h"
#include "tools/assetgen/SmallPng.h"
#include "tools/assetgen/Sounds.h"

namespace fs = std::filesystem;
using namespace zw::assets;

namespace {

// The temporary file sits beside the target, since a rename works only within one file system.
// When opening or writing fails, the target keeps its former content.
bool writeBytes(const fs::path& path, const void* data, size_t size) {
  const fs::path tmp = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, so its buffered bytes have left the
    // program by then.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!f) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

// Makes one catalog entry: kind picks the branch, group picks what to make, and name is only the
// path below dir. The error string must come in empty, because after a write the result is read
// from whether it is still empty.
bool makeOne(const Entry& e, const fs::path& dir, bool exact, std::string& error) {
  const fs::path path = dir / e.name;
  switch (e.kind) {
    case Kind::Picture: {
      zw::Image img;
      if (!paintPicture(e, img)) {
        error = "no painter for group \"" + e.group + "\"";
        return false;
      }
      std::vector<uint8_t> png;
      if (!(exact ? encodeSmallPng(img, png) : encodePackPng(img, png))) {
        error = "cannot encode the picture";
        return false;
      }
      if (!writeBytes(path, png.data(), png.size())) error = "cannot write " + path.string();
      return error.empty();
    }
    case Kind::Particle: {
      std::string text;
      if (!particleFile(e.group, text)) {
        error = "no emitter \"" + e.group + "\"";
        return false;
      }
      if (!writeBytes(path, text.data(), text.size())) error = "cannot write " + path.string();
      return error.empty();
    }
    case Kind::Sound: {
      std::vector<uint8_t> bytes;
      if (!soundFile(e.group, bytes, error)) return false;
      if (!writeBytes(path, bytes.data(), bytes.size())) error = "cannot write " + path.string();
      return error.empty();
    }
    case Kind::Text: {
      if (e.group != "sound_notice") {
        error = "no text \"" + e.group + "\"";
        return false;
      }
      const std::string text = soundNotice();
      if (!writeBytes(path, text.data(), text.size())) error = "cannot write " + path.string();
      return error.empty();
    }
  }
  // Reached only if kind holds none of the values handled above; error then stays empty.
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out;
  // The thread count may be reported as 0 when unknown, which becomes 1 here, and 16 becomes 8. A
  // number given with --jobs has no upper limit, and text that is no number counts as 1.
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::string> only;
  bool exact = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--jobs" && i + 1 < argc) {
      jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (a == "--exact") {
      exact = true;
    } else if (!a.empty() && a[0] != '-') {
      only.push_back(a);
    } else {
      // An option that lacks its value also ends here, since "--out" as the last argument fails
      // the first test and starts with a dash.
      std::fprintf(stderr, "usage: assetgen --out DIR [--jobs N] [--exact] [NAME...]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "assetgen: --out DIR is required\n");
    return 2;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  // Tests the outcome rather than the call, because create_directories returns false for a folder
  // that already exists.
  if (!fs::is_directory(out)) {
    std::fprintf(stderr, "assetgen: cannot create %s\n", out.string().c_str());
    return 1;
  }

  // Holds pointers to catalog entries, which must stay in place until the sizes are added up at
  // the end. A name has to match an entry in full, sub-folder included, and one that matches
  // nothing adds no job.
  std::vector<const Entry*> todo;
  for (const Entry& e : catalog())
    if (only.empty() || std::find(only.begin(), only.end(), e.name) != only.end())
      todo.push_back(&e);
  // Sub-folders (the app icons) exist before the workers write into them.
  for (const Entry* e : todo) {
    const fs::path parent = (out / e->name).parent_path();
    if (parent != out && !fs::is_directory(parent) && !fs::create_directories(parent, ec)) {
      std::fprintf(stderr, "assetgen: cannot create %s\n", parent.string().c_str());
      return 1;
    }
  }
  // Long jobs first, so the threads finish together.
  std::stable_sort(todo.begin(), todo.end(), [](const Entry* a, const Entry* b) {
    auto cost = [](const Entry* e) {
      // A sound has no area, so it gets a fixed cost, that of a picture of 2000 by 1000. A full
      // screen of 768 by 1024 costs 786432 and starts after the sounds. Entries of equal cost keep
      // catalog order.
      return e->kind == Kind::Sound ? 2000000 : e->width * e->height;
    };
    return cost(a) > cost(b);
  });

  const auto start = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0};
  std::mutex failMutex;
  std::vector<std::string> failures;
  auto worker = [&] {
    // Taking a number and raising the counter is one atomic step, so no two threads get the same
    // job. With 3 jobs and 2 threads, 0 to 2 are handed out, and 3 and 4 end the loops.
    for (size_t i; (i = next++) < todo.size();) {
      std::string error;
      if (!makeOne(*todo[i], out, exact, error)) {
        // The list is shared by the workers, and its order follows which job fails first.
        std::lock_guard<std::mutex> lock(failMutex);
        failures.push_back(todo[i]->name + ": " + error);
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
  // The workers use main's locals by reference, so all must end before failures is read without
  // the lock.
  for (auto& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  for (const std::string& f : failures) std::fprintf(stderr, "assetgen: %s\n", f.c_str());
  uintmax_t bytes = 0;
  // Sizes are read from the disk, so a file left by an earlier run counts even if its job failed
  // this time.
  for (const Entry* e : todo) bytes += fs::exists(out / e->name) ? fs::file_size(out / e->name) : 0;
  std::printf("assetgen: %zu files, %.1f MB, %.1f s with %u threads\n",
              todo.size() - failures.size(), bytes / 1048576.0, seconds, jobs);
  return failures.empty() ? 0 : 1;
}
