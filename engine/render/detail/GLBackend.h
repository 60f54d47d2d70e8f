// Executes draw lists with OpenGL ES 2.0: one sprite batcher over a dynamic vertex buffer and a
// static index buffer, premultiplied-alpha textures uploaded on first use, blend factors per
// draw, scissors, render-target framebuffers. It knows no pass: what it is given, it draws.
// Needs the GL context it was made in to be current for every call. Private to engine/render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/DrawList.h"

namespace zw {

class GLBackend {
 public:
  /// Where draws go: a framebuffer, the part of it the target's pixels take and the design
  /// units across them.
  struct Target {
    uint32_t fbo = 0;
    int originX = 0, originY = 0;  ///< where the target's pixels start in its framebuffer
    int pixelsWide = 0, pixelsHigh = 0;
    float designWide = 0, designHigh = 0;
    TargetPixels pixels() const {
      return {pixelsWide / designWide, pixelsHigh / designHigh, pixelsWide, pixelsHigh};
    }
    PixelRect whole() const { return {0, 0, pixelsWide, pixelsHigh}; }
  };

  /// Most quads one draw call takes (16-bit indices); longer runs are split.
  static constexpr size_t kMaxQuadsPerBatch = 16384;
  /// Texture units one draw call may sample: short runs of small quads with different
  /// pictures share a draw, each vertex naming its unit.
  static constexpr size_t kMaxUnits = 8;
  /// Quads up to this area (design units squared) may share a draw with other pictures; a
  /// bigger one keeps the one-texture program. llvmpipe runs every sampler of the shared program
  /// for every pixel (an 8-unit draw costs about 4 x the fill of a one-texture draw), so only
  /// quads whose pixels cost less than a draw call of their own share.
  static constexpr float kSmallQuadArea = 40.0f * 40.0f;
  /// Most quads a shared draw holds: it is for scattered single pictures; long runs of one
  /// picture draw alone, sampling once a pixel instead of once a unit.
  static constexpr size_t kMaxSharedQuads = 32;

  /// Builds the programs and buffers in the current context; false on failure (a shader that
  /// does not compile logs why).
  bool init();
  /// Deletes every GL object it made, in the current context.
  void destroy();
  /// Forgets every GL object without a GL call (their context has gone); the textures it
  /// uploaded lose their GL names.
  void abandon();

  /// Sends a picture's pixels to the GPU unless it is there already; its pixels stay. False
  /// (the picture keeps its pixels, to try again later) when it cannot.
  bool upload(Texture2D& texture);
  /// Deletes a texture's GL copy (its holder is going); the serial of the texture it was, or
  /// 0 when this backend did not make it.
  uint64_t deleteTexture(uint32_t glName);
  size_t textureCount() const { return live_.size(); }
  size_t textureBytes() const;

  /// The framebuffer, colour texture and depth-stencil buffer of a render target, holding
  /// `pixels` (rows bottom first, its size) or cleared to transparent. False when the GPU
  /// cannot make them.
  bool createFramebuffer(RenderTarget& target, const std::vector<uint8_t>* pixels);
  void deleteFramebuffer(RenderTarget& target);
  /// Reads a render target's pixels (rows bottom first) into `out`, leaving its framebuffer
  /// bound; false (and `out` empty) on failure.
  bool readFramebuffer(const RenderTarget& target, std::vector<uint8_t>& out);

  /// Makes a target current: every draw and clear goes there until the next bind.
  void bind(const Target& t);
  /// Binds a framebuffer and nothing else (what a host or a target outside a frame uses).
  void bindFramebuffer(uint32_t fbo);
  /// The framebuffer GL has bound now.
  uint32_t boundFramebuffer() const;
  /// Draws a list onto the bound target, counting into `stats`.
  void execute(const DrawList& list, FrameStats& stats);
  /// Clears rectangles of the bound target (its whole, when none is given) to a colour
  /// (premultiplied).
  void clear(const std::vector<PixelRect>& rects, Color4F premultiplied);
  /// Clears the whole bound framebuffer (bars of a letterboxed frame included) to a colour.
  void clearFramebuffer(Color4F premultiplied = {0, 0, 0, 1});
  /// Reads a target's pixels as RGBA8 rows from the top (see readBoundFramebuffer).
  bool read(const Target& t, Image& out, bool asDisplayed);

 private:
  struct Program {
    uint32_t id = 0;
    int projLoc = -1;
  };
  bool buildProgram(size_t units, Program& out);
  /// A new bound texture of w x h RGBA8 texels (undefined when `pixels` is null), filtered
  /// linearly and clamped at its edges.
  uint32_t makeTexture(int w, int h, const uint8_t* pixels);
  void useProgram(const Program& p);
  void applyClip(const PixelRect& clip);
  /// Batches quads under a clip. `unblended`: every pixel they draw is opaque, and they are
  /// drawn without blending.
  void submit(const Texture2D* texture, BlendFunc blend, const Quad* quads, size_t count,
              const PixelRect& clip, bool unblended);
  /// Joins a textured batch or starts one; `unit` is the texture's unit in it.
  void appendState(const Texture2D* texture, BlendFunc blend, bool opaque, bool small, bool core,
                   size_t count, size_t& unit);
  void flushBatch();

  Program single_;    // one texture
  Program colour_;    // vertex colour only (quads of colour zero, or of a plain colour)
  Program multi_[3];  // 2, 4 and 8 units
  uint32_t vbo_ = 0, ibo_ = 0, slotVbo_ = 0;
  uint32_t currentProgram_ = 0;
  bool packedDepthStencil_ = false;
  Target bound_;
  FrameStats* stats_ = nullptr;  // of the execute running

  PixelRect glClip_;  // the scissor as last set (the whole target: off)
  std::vector<Quad> batch_;
  std::vector<float> slots_;                     // texture unit of each vertex of batch_
  std::vector<const Texture2D*> batchTextures_;  // first is unit 0
  bool batchSmall_ = true;                       // every quad of the batch is small
  bool batchFlat_ = false;  // its texels do not matter (colour zero, or one white texel)
  BlendFunc batchBlend_;
  bool batchOpaque_ = false;  // opaque texels at full opacity "over" the target: no blending
  bool batchCore_ = false;    // holds an opaque core, which must stay unblended
  int glBlendOn_ = -1;        // GL_BLEND as last set (-1: unknown)
  uint32_t boundTexture_ = 0;
  BlendFunc glBlend_{0xffffffffu, 0xffffffffu};

  std::unordered_map<uint32_t, Texture2D*> live_;  // GL name -> texture
  std::unordered_set<uint64_t> failed_;            // serials whose upload failed, logged once
  std::unordered_set<uint32_t> white_;             // GL names of one-white-texel pictures
};

/// Drains GL's error flags, so the next check sees only what the calls after it raise.
void drainGlErrors();

}  // namespace zw
