/*
 * Turns a text into samples by running festival's text2wave as a child process and reading back
 * the WAV file it writes. speak() makes a fresh temporary folder, puts the text there, starts the
 * program with its output going to a log and waits for it. Then readWav() turns the file into
 * floats, or the log goes into the error. Only after that is the folder removed, whether or not
 * the voice spoke, and the samples are trimmed, checked for length and faded.
 */
#include "tools/assetgen/Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace zw::assets {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVoice = "(voice_cmu_us_slt_arctic_hts)";
constexpr const char* kInstall = "install festival and festvox-us-slt-hts (scripts/bootstrap)";

// A file that cannot be opened gives an empty string, which speak() takes as no message.
std::string readText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Little-endian: the bytes 44 AC 00 00 give 0xAC44 = 44100. The caller makes sure they lie inside
// `b`.
uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// 16-bit mono PCM at kRate, as text2wave writes it when asked for that rate.
bool readWav(const fs::path& path, Pcm& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "the voice wrote no WAV file";
    return false;
  }
  bool format = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t size = le(b, at + 4, 4), body = at + 8;
    // A chunk that claims more bytes than are left ends the search, so the reads below stay in
    // range.
    if (body + size > b.size()) break;
    if (id == "fmt " && size >= 16) {
      format = le(b, body, 2) == 1 && le(b, body + 2, 2) == 1 && le(b, body + 4, 4) == kRate &&
               le(b, body + 14, 2) == 16;
      if (!format) {
        error = "the voice wrote a WAV file that is not 16-bit mono at 44.1 kHz";
        return false;
      }
    } else if (id == "data" && format) {
      out.resize(size / 2);
      for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(le(b, body + 2 * i, 2)) / 32768.0f;
      return true;
    }
    // Chunks start on even offsets: a body of 5 bytes is followed by one of padding.
    at = body + size + (size & 1);
  }
  error = "the voice's WAV file has no sound in it";
  return false;
}

}  // namespace

bool speak(const std::string& text, Pcm& out, std::string& error) {
  std::string pattern = (fs::temp_directory_path() / "zw-voice-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error = std::string("cannot make a folder for the voice: ") + std::strerror(errno);
    return false;
  }
  const fs::path dir = pattern;
  // The unnamed stream below closes at the end of its statement, so the text is written out before
  // the program starts.
  const fs::path textFile = dir / "text.txt", wav = dir / "voice.wav", log = dir / "log.txt";
  // The words go in a file, never on a command line.
  std::ofstream(textFile, std::ios::binary) << text << "\n";

  const std::string rate = std::to_string(kRate), wavPath = wav.string();
  const std::string textPath = textFile.string(), logPath = log.string();
  const char* argv[] = {"text2wave", "-F", rate.c_str(),    "-eval",
                        kVoice,      "-o", wavPath.c_str(), textPath.c_str(),
                        nullptr};
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, logPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Actions run in the order added: stdout must already be the log when stderr becomes a copy of
  // it.
  posix_spawn_file_actions_adddup2(&io, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned =
      posix_spawnp(&pid, "text2wave", &io, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&io);
  int status = 0;
  bool ok = false;
  if (spawned != 0) {
    // posix_spawnp returns the error number instead of setting errno.
    error = std::string("cannot run text2wave (") + std::strerror(spawned) + "): " + kInstall;
  } else if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
             !fs::exists(wav)) {
    // text2wave reports an unknown voice and still exits with 0: the missing file tells.
    const std::string said = readText(log);
    error = "text2wave did not speak \"" + text + "\"" + (said.empty() ? "" : ": " + said) + " (" +
            kInstall + ")";
  } else {
    ok = readWav(wav, out, error);
  }
  // With an error code to fill, a folder that cannot be removed does not throw.
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!ok) return false;
  // The voice starts and ends with about 200 ms of silence; a praise should come at once.
  trimQuiet(out, -45, 0.01);
  // A tenth of a second, 4410 samples, measured after the trim because silence alone could pass
  // before it.
  if (out.size() < kRate / 10) {
    error = "the voice said next to nothing for \"" + text + "\"";
    return false;
  }
  fadeEnds(out, 0.005, 0.03);
  return true;
}

}  // namespace zw::assets
