// What turning a picture about its middle changes. Spinning rays leave every pixel inside a ray,
// and every pixel between two, as it was (their light fades with the distance from the middle,
// not with the angle): only the pixels their edges sweep over change. Found once from the
// texels, so that a frame of a turning picture need be drawn again only there.
#pragma once

#include <cstdint>
#include <vector>

namespace zw {

struct Spin {
  /// Samples within this much of a level (premultiplied 8-bit) of each other are taken as the
  /// same: a pixel left as it was is then at most a level away from the one drawn anew.
  static constexpr float kTolerance = 1.0f;
  /// Within this many texels of the middle any turn may change every pixel.
  static constexpr float kCore = 8;
  static constexpr int kMaxBins = 4096;
  /// Each ring reaches this many times as far as it starts: an edge's samples spread over
  /// the angles a texel spans at the ring's inner circle.
  static constexpr float kRingRatio = 1.41421356f;
  /// How far to the side of where the samples changed a pixel may change too.
  static constexpr double kMarginTexels = 0.25;

  /// Texels between two distances from the middle, cut into `bins` equal angles (counted from
  /// +x towards +y, texel space) that go in runs: at every distance, the samples at the angles
  /// of a run are the same to within kTolerance, unless the run is `moving` (a single bin whose
  /// own samples differ more: an edge).
  struct Ring {
    float inner = 0, outer = 0;
    int bins = 0;
    std::vector<int> starts;  // the first bin of each run, in order from 0
    std::vector<uint8_t> moving;
  };
  std::vector<Ring> rings;  // from the middle out, each kRingRatio times as far as the last
  float cx = 0, cy = 0;     // the middle, texels

  bool empty() const { return rings.empty(); }

  /// From premultiplied RGBA8 rows (first row first); `radius`: no sample farther than this
  /// from the middle is other than zero. Empty for a picture too small to gain anything.
  static Spin of(const uint8_t* rgba, int w, int h, float radius);

  /// A convex quadrilateral, corners in order round it (texel space).
  struct Piece {
    float x[4], y[4];
  };
  /// Where the picture now differs from before, when every pixel's sample now lies `shift`
  /// radians further back round the middle than it did (texel space, +x towards +y): pieces in
  /// the picture's present texel coordinates that cover every such pixel. Their area in
  /// texels comes back.
  double changes(double shift, std::vector<Piece>& out) const;
};

}  // namespace zw
