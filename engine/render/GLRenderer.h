// The OpenGL ES 2.0 renderer: one sprite batcher over a dynamic vertex buffer and a static index
// buffer, premultiplied-alpha textures uploaded on first use, per-quad blend factors, a scissor
// stack and render-texture targets. A target's draws are held until the target is done with
// (frame end, another target, a clear or a read-back) and culled then, so each pixel is shaded
// about once (see FillCuller). Needs a current GLES2 context for its whole lifetime; one
// GLRenderer at a time. Destroying it frees every GL object it made (textures still held
// elsewhere then draw nothing; the texture cache forgets them so they load again).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/FillCuller.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace zw {

class GLRenderer : public Renderer {
 public:
  /// Builds the shader and buffers in the current context; null (and a log line) on failure.
  static std::unique_ptr<GLRenderer> create();
  ~GLRenderer() override;
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  /// The framebuffer beginFrame draws the frame into: 0 is the window's own, a headless
  /// context hands in its offscreen one.
  void setFrameFramebuffer(uint32_t fbo) {
    frameFbo_ = fbo;
    frameStencilBits_ = -1;
    stencilMark_ = 0;
    damage_.invalidate();
  }
  uint32_t frameFramebuffer() const { return frameFbo_; }
  /// Shows the frame in a part of that framebuffer (pixels from its lower-left corner) and
  /// clears the rest black: a window of other proportions letterboxes the game. A width or
  /// height of 0 goes back to the frame filling the framebuffer at the size beginFrame gets.
  void setFrameViewport(int x, int y, int width, int height) {
    frameViewport_ = {x, y, x + width, y + height};
  }

  /// Whether the frame's framebuffer still holds the last frame when the next one begins (an
  /// offscreen one does; a window's after a swap need not): then only the part of the frame
  /// that changed is drawn again (see FrameDamage). Off by default.
  void setFrameKeepsPixels(bool on) {
    frameKeepsPixels_ = on;
    damage_.invalidate();
  }
  /// The next frame is drawn whole: something else has drawn over the framebuffer, or it is
  /// being measured as a whole frame.
  void redrawWhole() { damage_.invalidate(); }

  /// Draws every quad whole and in the order given, as plain painting does: the reference the
  /// fill savings (empty cells left out, hidden parts cut away) are checked against. Off by
  /// default.
  void setReferencePath(bool on) { referencePath_ = on; }
  bool referencePath() const { return referencePath_; }

  void beginFrame(Size framePixels, Size design) override;
  void endFrame() override;
  void drawQuads(const TexturePtr& texture, BlendFunc blend, const Quad* quads,
                 size_t count) override;
  void pushScissor(const Rect& world) override;
  void popScissor() override;
  void beginRenderTexture(RenderTarget& target) override;
  void endRenderTexture() override;
  void clear(Color4F color) override;
  bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
  void releaseRenderTexture(RenderTarget& target) override;

  /// The context this renderer's GL objects lived in is gone (its host destroyed it): forgets
  /// them without a GL call, so that nothing is deleted in whichever context is current now.
  /// Returns the render textures it knew, for the next renderer's restoreRenderTextures (before
  /// anything can destroy them); destroy this renderer next. Pictures upload again to the next
  /// one if their pixels were kept.
  std::vector<RenderTarget*> abandonContext();
  /// Reads every render texture back while the context lives (its host may let it go while
  /// the app is away); four bytes a pixel until restored or dropped.
  void saveRenderTextures();
  /// Forgets what saveRenderTextures read (the context stayed).
  void dropSavedRenderTextures();
  /// Makes an abandoned renderer's render textures again in this context, holding what
  /// saveRenderTextures read, or nothing.
  void restoreRenderTextures(const std::vector<RenderTarget*>& targets);
  /// Keeps pictures' pixels after upload, for hosts that may lose their context: a renderer in
  /// the new one uploads them again. Costs their size in memory.
  void setKeepPixels(bool keep) { keepPixels_ = keep; }

  /// Textures now on the GPU (render textures' colour buffers included) and their bytes.
  size_t textureCount() const { return live_.size(); }
  size_t textureBytes() const;
  /// Render textures that have GL objects of this renderer.
  size_t renderTargetCount() const { return renderTextures_.size(); }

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
  /// Most draws (a queued draw in one rectangle of damage) a frame drawn again in parts may
  /// take; past it the rectangles are joined. A whole frame takes some 10 to 35.
  static constexpr size_t kMaxDamagedDraws = 40;

 private:
  struct Target {
    uint32_t fbo = 0;
    int originX = 0, originY = 0;  // where the target's pixels start in its framebuffer
    int pixelsWide = 0, pixelsHigh = 0;
    float designWide = 0, designHigh = 0;
    std::vector<PixelRect> scissors;
    RenderTarget* renderTarget = nullptr;  // null for the frame
    bool usable = true;
    bool isFrame = false;
    PixelRect clip() const {
      return scissors.empty() ? PixelRect{0, 0, pixelsWide, pixelsHigh} : scissors.back();
    }
    TargetPixels pixels() const {
      return {pixelsWide / designWide, pixelsHigh / designHigh, pixelsWide, pixelsHigh};
    }
  };
  /// One drawQuads call waiting for the target's draws to be culled and drawn.
  struct Pending {
    TexturePtr texture;
    BlendFunc blend;
    size_t first = 0, count = 0;  // into pendingQuads_
    PixelRect clip;
  };

  GLRenderer() = default;
  bool init();
  /// Draws what is pending on the current target and issues the open batch.
  void flush();
  void drawPending();
  /// Before the frame's first draws go out: clears what is to be drawn again and clips the
  /// queued draws to it. False when nothing changed, so nothing is to be drawn.
  bool startFrame();
  /// The queued draws cut to rectangles that do not overlap, into damaged_; false when that
  /// makes more than kMaxDamagedDraws draws (they are there all the same). Turned quads are
  /// drawn once for every rectangle they reach, scissored to it, or once scissored to
  /// `turnedBox` when given (a mask then keeps them to the rectangles).
  /// `firstTo`: the first draw is cut to these rectangles instead, the mask drawing the rest of
  /// it (see firstForMask).
  bool cutToDamage(const std::vector<PixelRect>& cut, const PixelRect* turnedBox = nullptr,
                   const std::vector<PixelRect>* firstTo = nullptr);
  /// Clears the damage's rectangles and shapes (maskQuads_, from maskedPixels) within `box`
  /// and lets the frame's draws through there alone (the stencil), until the frame ends.
  /// Within `first` the shapes are drawn with the frame's first draw rather than cleared.
  void maskDamage(const PixelRect& box, const PixelRect& first);
  /// The pixels the frame's first draw covers when it is one upright opaque picture, else
  /// none: the mask then draws it in the shapes, and it is drawn again in the damage's
  /// rectangles only.
  PixelRect firstForMask() const;
  /// Pixels some draws cover, and a masked frame's cut draws (damaged_) with the mask's shapes
  /// within `box` (their quads kept in maskQuads_ for maskDamage).
  double pixelsOf(const std::vector<QueuedDraw>& draws);
  double maskedPixels(const PixelRect& box, const PixelRect& first);
  /// A shape of damage as a quad in design units, as the mask draws it: black, or sampling
  /// where the upright quad `over` does.
  static Quad maskQuad(const FrameDamage::Shape& s, const TargetPixels& px, const Quad* over);
  void clearWholeFramebuffer();
  /// Batches quads for the current target under a clip: the batcher proper. `core`: every
  /// pixel they draw is opaque, and they are drawn without blending. `ownProgram`: they never
  /// share a draw with other pictures (cells of one mesh must all go through one vertex shader).
  void submit(const TexturePtr& texture, BlendFunc blend, const Quad* quads, size_t count,
              const PixelRect& clip, bool core = false, bool ownProgram = false);
  /// Draws the triangles of a turned quad's fan (see FillCuller), sampling where `whole` does.
  void submitFan(const TexturePtr& texture, BlendFunc blend, const Quad* triangles, size_t count,
                 const PixelRect& clip, const Quad& whole);
  void flushBatch();
  void applyClip(const PixelRect& clip);
  /// Follows what a draw leaves in a render target, for the culling of whoever draws it next.
  void track(RenderTarget& rt, const Pending& p);
  /// What the frame shows of these texels must be drawn again.
  void texelsChanged(const RenderTarget& rt, const PixelRect& texels);
  bool upload(const TexturePtr& tex);
  bool prepare(RenderTarget& rt);
  void bindTarget(const Target& t);
  Target* currentTarget() { return targets_.empty() ? nullptr : &targets_.back(); }
  static void deleteGlTexture(uint32_t name);

  struct Program {
    uint32_t id = 0;
    int projLoc = -1;
    int mapULoc = -1, mapVLoc = -1;  // the fan program's texture coordinates of a pixel
  };
  bool buildProgram(size_t units, Program& out, const char* fragmentShader = nullptr);
  void useProgram(const Program& p);
  /// Joins a textured batch or starts one; `unit` is the texture's unit in it. False when
  /// the texture cannot be uploaded (nothing is drawn).
  bool appendState(const TexturePtr& texture, BlendFunc blend, bool opaque, bool small, bool core,
                   size_t count, size_t& unit);

  Program single_;    // one texture
  Program colour_;    // vertex colour only (quads whose colour is zero)
  Program multi_[3];  // 2, 4 and 8 units
  Program fan_;       // one texture, sampled where the pixel is (none without 32-bit floats)
  uint32_t vbo_ = 0, ibo_ = 0, slotVbo_ = 0;
  uint32_t currentProgram_ = 0;
  uint32_t frameFbo_ = 0;
  PixelRect frameViewport_;
  PixelRect lastFrame_{0, 0, 768, 1024};
  bool packedDepthStencil_ = false;
  bool keepPixels_ = false;
  bool frameKeepsPixels_ = false;
  bool frameUndrawn_ = false;  // the frame's clear waits for its first draws
  bool endingFrame_ = false;   // the flush of endFrame: every draw of the frame is known
  FrameDamage damage_;

  std::vector<Target> targets_;  // frame first (while a frame runs), then render textures
  bool referencePath_ = false;
  int frameStencilBits_ = -1;  // of the frame's framebuffer; asked once it is drawn in parts
  bool frameStencilOn_ = false;
  // The value the last masked frame marked its pixels with (0: the stencil's are unknown), and
  // the pixels of the framebuffer the frame had then.
  int stencilMark_ = 0;
  PixelRect stencilFrame_;
  // The damage's shapes as the mask draws them this frame: black, and as the first draw.
  std::vector<Quad> maskQuads_, firstQuads_;
  double maskQuadPixels_ = 0, firstQuadPixels_ = 0;
  std::vector<Pending> pending_;
  std::vector<Quad> pendingQuads_;
  std::vector<QueuedDraw> queued_;
  std::vector<size_t> queuedFrom_;   // pending_ index of each queued_ draw
  std::vector<QueuedDraw> damaged_;  // queued_ cut to the damage (see cutToDamage)
  std::vector<size_t> damagedFrom_;
  std::vector<Quad> damagedQuads_;
  std::vector<size_t> damagedFirst_;
  FillCuller culler_;
  std::vector<PixelRect> rects_;  // scratch: what one quad paints, or paints opaque
  PixelRect glClip_;              // the scissor as last set (the whole target: off)
  std::vector<Quad> batch_;
  std::vector<float> slots_;               // texture unit of each vertex of batch_
  std::vector<TexturePtr> batchTextures_;  // first is unit 0
  bool batchSmall_ = true;                 // every quad of the batch is small
  bool batchColourless_ = false;           // every vertex colour is zero: texels do not matter
  BlendFunc batchBlend_;
  bool batchOpaque_ = false;  // opaque texels at full opacity "over" the target: no blending
  bool batchCore_ = false;    // holds an opaque core, which must stay unblended
  bool batchFan_ = false;     // a fan's triangles, sampled through batchMap_
  float batchMap_[6] = {};    // texture u, then v, from the window pixel: x, y and constant factors
  int glBlendOn_ = -1;        // GL_BLEND as last set (-1: unknown)
  uint32_t boundTexture_ = 0;
  BlendFunc glBlend_{0xffffffffu, 0xffffffffu};

  std::unordered_map<uint32_t, Texture2D*> live_;  // GL name -> texture, for teardown
  std::unordered_set<RenderTarget*> renderTextures_;
};

/// Reads the bound framebuffer (w x h pixels from (x, y), the lower-left corner) as RGBA8 rows
/// from the top: straight alpha, or `asDisplayed` as a screen shows it (the premultiplied
/// colour, fully opaque).
bool readBoundFramebuffer(int width, int height, Image& out, bool asDisplayed = false, int x = 0,
                          int y = 0);

}  // namespace zw
