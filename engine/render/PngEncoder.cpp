// PNG writing in parallel row bands. Each band is filtered and deflated on its own thread as a
// raw deflate stream ending on a byte boundary (sync flush), so the bands concatenate into one
// zlib stream; their checksums combine with adler32_combine. The file is a plain PNG any
// reader takes; it is a little larger than one stream would be (each band starts with an
// empty window), which the band height keeps small.
#include <zlib.h>

// The row filters are plain byte loops; let GCC vectorise them at any build level.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace zw {
namespace {

// Bands are smaller than a thread's share, so a thread the machine delays holds up less.
constexpr int kBandRows = 64;
constexpr unsigned kMaxThreads = 8;

// Branch-free, so the row loops stay simple enough for the compiler to vectorise.
inline uint8_t paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  const int ab = (pb < pa) ? b : a;
  const int pab = std::min(pa, pb);
  return static_cast<uint8_t>((pc < pab) ? c : ab);
}

// Sum of the filtered bytes read as signed values: the usual guess at what deflates best.
inline unsigned cost(const uint8_t* p, size_t n) {
  unsigned s = 0;
  for (size_t i = 0; i < n; ++i) s += static_cast<unsigned>(std::abs(static_cast<int8_t>(p[i])));
  return s;
}

/// Filters one row (4 bytes a pixel) into out[0] = filter type, out[1..] = bytes, trying Sub,
/// Up and Paeth and keeping the cheapest (None and Average rarely win on drawn pictures).
void filterRow(const uint8_t* row, const uint8_t* prev, size_t n, uint8_t* out,
               std::vector<uint8_t>& scratch) {
  scratch.resize(n * 3);
  uint8_t* sub = scratch.data();
  uint8_t* up = sub + n;
  uint8_t* pa = up + n;
  for (size_t i = 0; i < 4; ++i) sub[i] = row[i];
  for (size_t i = 4; i < n; ++i) sub[i] = static_cast<uint8_t>(row[i] - row[i - 4]);
  if (prev) {
    for (size_t i = 0; i < n; ++i) up[i] = static_cast<uint8_t>(row[i] - prev[i]);
    for (size_t i = 0; i < 4; ++i) pa[i] = static_cast<uint8_t>(row[i] - prev[i]);
    for (size_t i = 4; i < n; ++i)
      pa[i] = static_cast<uint8_t>(row[i] - paeth(row[i - 4], prev[i], prev[i - 4]));
  } else {
    // Above the first row is zero: Up is None and Paeth is Sub.
    std::memcpy(up, row, n);
    std::memcpy(pa, sub, n);
  }
  const unsigned cs = cost(sub, n), cu = cost(up, n), cp = cost(pa, n);
  uint8_t type = 1;
  const uint8_t* best = sub;
  if (cu < cs && cu <= cp) {
    type = 2;
    best = up;
  } else if (cp < cs && cp < cu) {
    type = 4;
    best = pa;
  }
  out[0] = type;
  std::memcpy(out + 1, best, n);
}

struct Band {
  int firstRow = 0, rows = 0;
  std::vector<uint8_t> deflated;
  uLong adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

void encodeBand(const Image& img, int level, bool last, Band& band) {
  const size_t n = static_cast<size_t>(img.width) * 4;
  std::vector<uint8_t> filtered((n + 1) * band.rows);
  std::vector<uint8_t> scratch;
  for (int r = 0; r < band.rows; ++r) {
    const int y = band.firstRow + r;
    const uint8_t* row = img.rgba.data() + static_cast<size_t>(y) * n;
    const uint8_t* prev = y > 0 ? row - n : nullptr;
    filterRow(row, prev, n, filtered.data() + r * (n + 1), scratch);
  }
  band.rawBytes = filtered.size();
  band.adler = adler32(1L, filtered.data(), static_cast<uInt>(filtered.size()));

  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
  band.deflated.resize(deflateBound(&z, filtered.size()) + 16);
  z.next_in = filtered.data();
  z.avail_in = static_cast<uInt>(filtered.size());
  z.next_out = band.deflated.data();
  z.avail_out = static_cast<uInt>(band.deflated.size());
  const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  band.ok = last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
  band.deflated.resize(z.total_out);
  deflateEnd(&z);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  out.insert(out.end(), b, b + 4);
}

void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool encodePng(const Image& img, std::vector<uint8_t>& out, int zlibLevel) {
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
    return false;
  const int level = std::clamp(zlibLevel, 0, 9);
  const int bandCount = std::max(1, (img.height + kBandRows - 1) / kBandRows);
  std::vector<Band> bands(bandCount);
  for (int b = 0; b < bandCount; ++b) {
    bands[b].firstRow = img.height * b / bandCount;
    bands[b].rows = img.height * (b + 1) / bandCount - bands[b].firstRow;
  }
  std::atomic<int> next{0};
  auto work = [&] {
    for (int b; (b = next.fetch_add(1)) < bandCount;)
      encodeBand(img, level, b == bandCount - 1, bands[b]);
  };
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const int threads = std::min({static_cast<int>(hw), static_cast<int>(kMaxThreads), bandCount});
  {
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();
  }

  std::vector<uint8_t> idat;
  size_t total = 2 + 4;
  for (const Band& b : bands) {
    if (!b.ok) return false;
    total += b.deflated.size();
  }
  idat.reserve(total);
  // zlib header: deflate, 32 KiB window, no dictionary; the level hint is informative only.
  const uint8_t flevel = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  const uint8_t cmf = 0x78;
  uint8_t flg = static_cast<uint8_t>(flevel << 6);
  flg = static_cast<uint8_t>(flg + (31 - (cmf * 256 + flg) % 31) % 31);
  idat.push_back(cmf);
  idat.push_back(flg);
  uLong adler = 1;
  for (const Band& b : bands) {
    idat.insert(idat.end(), b.deflated.begin(), b.deflated.end());
    adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rawBytes));
  }
  put32(idat, static_cast<uint32_t>(adler));

  std::vector<uint8_t> png;
  png.reserve(idat.size() + 64);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.insert(png.end(), kSignature, kSignature + 8);
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(img.width));
  put32(ihdr, static_cast<uint32_t>(img.height));
  const uint8_t rest[5] = {8, 6, 0, 0, 0};  // 8-bit RGBA, deflate, adaptive filters, no interlace
  ihdr.insert(ihdr.end(), rest, rest + 5);
  chunk(png, "IHDR", ihdr.data(), ihdr.size());
  chunk(png, "IDAT", idat.data(), idat.size());
  chunk(png, "IEND", nullptr, 0);
  out = std::move(png);
  return true;
}

}  // namespace zw
