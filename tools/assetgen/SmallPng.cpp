/*
 * Writes an RGBA image as a PNG without losing a pixel value, trading time for size. chooseLayout
 * scans the picture for the cheapest colour type, packRows lays the pixels out in it, and
 * encodeSmallPng then filters and deflates the rows in several ways and keeps the shortest stream.
 * The Layout is settled before any row is packed, and the header, the palette chunks and the
 * filters all depend on the same one.
 */
#include "tools/assetgen/SmallPng.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace zw::assets {
namespace {

// How the pixels are stored: the smallest PNG colour type that holds the picture exactly.
struct Layout {
  uint8_t colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  uint8_t bitDepth = 8;
  int bytesPerPixel = 4;   // for the filters (1 for palette and sub-byte depths)
  std::vector<uint32_t> palette;                 // RGBA as r | g << 8 | b << 16 | a << 24
  std::unordered_map<uint32_t, uint8_t> index;  // colour -> palette entry
};

// The packed value doubles as the key of Layout::index. Alpha is widened before its shift, since
// 255 << 24 does not fit a signed int.
uint32_t rgbaAt(const Image& img, size_t i) {
  const uint8_t* p = img.rgba.data() + i * 4;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Gathers opacity, greyness and the distinct colours in one pass. A palette wins whenever the
// colours fit, even for a grey picture.
Layout chooseLayout(const Image& img) {
  const size_t n = static_cast<size_t>(img.width) * img.height;
  bool opaque = true, grey = true;
  Layout l;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = rgbaAt(img, i);
    const uint8_t r = c & 255, g = (c >> 8) & 255, b = (c >> 16) & 255, a = c >> 24;
    opaque = opaque && a == 255;
    grey = grey && r == g && g == b;
    // Collecting stops once a 257th colour is stored. Its index wraps to 0, which does no harm
    // because palette and index are then cleared below.
    if (l.palette.size() <= 256 && !l.index.count(c)) {
      l.index.emplace(c, static_cast<uint8_t>(l.palette.size()));
      l.palette.push_back(c);
    }
  }
  if (l.palette.size() <= 256) {
    // Translucent entries first, so the transparency chunk stops at the last of them.
    std::stable_partition(l.palette.begin(), l.palette.end(), [](uint32_t c) { return (c >> 24) != 255; });
    // The partition moved entries, so the indices given in order of first sight are renumbered.
    // Opaque A, clear B, opaque C, half-clear D becomes B, D, A, C.
    for (size_t i = 0; i < l.palette.size(); ++i) l.index[l.palette[i]] = static_cast<uint8_t>(i);
    l.colourType = 3;
    const size_t k = l.palette.size();
    // Uses the smallest depth that can number every entry: 3 colours take 2 bits, 5 take 4, and 17
    // take a full byte.
    l.bitDepth = k <= 2 ? 1 : k <= 4 ? 2 : k <= 16 ? 4 : 8;
    l.bytesPerPixel = 1;
    return l;
  }
  l.palette.clear();
  l.index.clear();
  l.colourType = grey ? (opaque ? 0 : 4) : (opaque ? 2 : 6);
  l.bytesPerPixel = grey ? (opaque ? 1 : 2) : (opaque ? 3 : 4);
  return l;
}

// The picture's rows in the chosen layout, unfiltered.
std::vector<std::vector<uint8_t>> packRows(const Image& img, const Layout& l) {
  std::vector<std::vector<uint8_t>> rows(img.height);
  for (int y = 0; y < img.height; ++y) {
    std::vector<uint8_t>& row = rows[y];
    const size_t base = static_cast<size_t>(y) * img.width;
    if (l.colourType == 3) {
      // Rounded up to whole bytes: 5 pixels of 2 bits are 10 bits, so 2 bytes. The zero fill
      // matters because pixels are OR-ed in and the last bits may stay unused.
      row.assign((static_cast<size_t>(img.width) * l.bitDepth + 7) / 8, 0);
      for (int x = 0; x < img.width; ++x) {
        const unsigned v = l.index.at(rgbaAt(img, base + x));
        const size_t bit = static_cast<size_t>(x) * l.bitDepth;
        // PNG puts the leftmost pixel in the highest bits. At depth 2, pixel 5 starts at bit 10:
        // byte 1, shifted left by 8 - 2 - 2 = 4.
        row[bit / 8] |= static_cast<uint8_t>(v << (8 - l.bitDepth - bit % 8));
      }
      continue;
    }
    row.reserve(static_cast<size_t>(img.width) * l.bytesPerPixel);
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.rgba.data() + (base + x) * 4;
      if (l.colourType == 0 || l.colourType == 4) {
        row.push_back(p[0]);
      } else {
        row.insert(row.end(), p, p + 3);
      }
      if (l.colourType == 4 || l.colourType == 6) row.push_back(p[3]);
    }
  }
  return rows;
}

// Picks whichever of left, above and upper left is nearest to a + b - c. Ties go to a, then b; a
// PNG reader breaks them the same way, so this order must stay.
uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Appends the filter type and then each byte minus its prediction, modulo 256: 5 after a left
// neighbour of 10 is stored as 251, and the reader gets 251 + 10 = 5 back. Predictions use the
// unfiltered rows, and neighbours outside the picture count as 0.
void filterRow(int type, const std::vector<uint8_t>& row, const std::vector<uint8_t>* prev,
               int bpp, std::vector<uint8_t>& out) {
  out.push_back(static_cast<uint8_t>(type));
  for (size_t i = 0; i < row.size(); ++i) {
    const int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
    const int b = prev ? (*prev)[i] : 0;
    const int c = prev && i >= static_cast<size_t>(bpp) ? (*prev)[i - bpp] : 0;
    int v = row[i];
    switch (type) {
      case 1: v -= a; break;
      case 2: v -= b; break;
      case 3: v -= (a + b) / 2; break;
      case 4: v -= paeth(a, b, c); break;
      default: break;
    }
    out.push_back(static_cast<uint8_t>(v));
  }
}

// Every row with one filter (0 to 4), or (-1) each row with the filter whose bytes look
// cheapest to deflate (least sum of their magnitudes).
std::vector<uint8_t> filtered(const std::vector<std::vector<uint8_t>>& rows, int bpp, int only) {
  std::vector<uint8_t> out, trial;
  for (size_t y = 0; y < rows.size(); ++y) {
    const std::vector<uint8_t>* prev = y ? &rows[y - 1] : nullptr;
    if (only >= 0) {
      filterRow(only, rows[y], prev, bpp, out);
      continue;
    }
    size_t bestCost = SIZE_MAX;
    std::vector<uint8_t> best;
    for (int t = 0; t < 5; ++t) {
      trial.clear();
      filterRow(t, rows[y], prev, bpp, trial);
      size_t cost = 0;
      // Bytes are weighed as signed, so 251 costs 5. The sum starts at 1 to leave out the filter
      // type.
      for (size_t i = 1; i < trial.size(); ++i) cost += std::abs(static_cast<int8_t>(trial[i]));
      if (cost < bestCost) {
        bestCost = cost;
        best.swap(trial);
      }
    }
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

bool deflateAll(const std::vector<uint8_t>& in, int strategy, std::vector<uint8_t>& out) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, strategy) != Z_OK) return false;
  // deflateBound covers the worst case, so a single Z_FINISH call is enough to end the stream.
  out.resize(deflateBound(&z, in.size()));
  z.next_in = const_cast<uint8_t*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const bool ok = deflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(z.total_out);
  deflateEnd(&z);
  return ok;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // An offset and not a pointer, as the inserts may reallocate. The checksum covers type and data
  // but not the length: for the 13 bytes of IHDR it runs over 17.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(data.size() + 4))));
}

}  // namespace

bool encodeSmallPng(const Image& img, std::vector<uint8_t>& out) {
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
    return false;
  const Layout l = chooseLayout(img);
  const auto rows = packRows(img, l);
  // Palette pictures deflate best unfiltered; the others are tried with each way of filtering.
  std::vector<uint8_t> idat;
  const std::array<int, 3> filters = l.colourType == 3 ? std::array<int, 3>{0, -1, 0} : std::array<int, 3>{-1, 4, 1};
  for (size_t f = 0; f < filters.size(); ++f) {
    // The palette list repeats its first entry only to fill the array of three; the repeat is
    // skipped here.
    if (f && filters[f] == filters[0]) continue;
    const std::vector<uint8_t> raw = filtered(rows, l.bytesPerPixel, filters[f]);
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
      std::vector<uint8_t> z;
      // Only a strictly shorter stream replaces the best so far. A failed attempt is passed over,
      // and the picture fails only when no attempt succeeded.
      if (deflateAll(raw, strategy, z) && (idat.empty() || z.size() < idat.size())) idat.swap(z);
    }
  }
  if (idat.empty()) return false;

  out.clear();
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.insert(out.end(), kSignature, kSignature + 8);
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(img.width));
  put32(ihdr, static_cast<uint32_t>(img.height));
  // The three zeros are the deflate method, the standard filter method and no interlacing.
  ihdr.insert(ihdr.end(), {l.bitDepth, l.colourType, 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  if (l.colourType == 3) {
    std::vector<uint8_t> plte, trns;
    for (uint32_t c : l.palette) {
      plte.insert(plte.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)});
      // The n-th tRNS byte belongs to the n-th palette entry, and entries beyond its end are
      // opaque. This works only because chooseLayout put the translucent colours first.
      if ((c >> 24) != 255) trns.push_back(static_cast<uint8_t>(c >> 24));
    }
    chunk(out, "PLTE", plte);
    if (!trns.empty()) chunk(out, "tRNS", trns);
  }
  chunk(out, "IDAT", idat);
  chunk(out, "IEND", {});
  return true;
}

}  // namespace zw::assets
