// The OpenGL ES 2.0 renderer. Draws are recorded for their target (the frame or a render
// texture) until the target is done with (frame end, another target, a clear or a read-back);
// then passes run over them (culling always; damage where the frame's framebuffer keeps its
// pixels) and a GL backend executes what they leave. The reference path runs no pass. How it
// fits together: docs/render.md. Needs a current GLES2 context for its whole lifetime; one
// GLRenderer at a time. Destroying it frees every GL object it made (textures still held
// elsewhere then draw nothing; the texture cache forgets them so they load again).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace zw {

struct DrawList;

class GLRenderer : public Renderer {
 public:
  /// Builds the shaders and buffers in the current context; null (and a log line) on failure.
  static std::unique_ptr<GLRenderer> create();
  ~GLRenderer() override;
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  /// The framebuffer beginFrame draws the frame into: 0 is the window's own, a headless
  /// context hands in its offscreen one.
  void setFrameFramebuffer(uint32_t fbo);
  uint32_t frameFramebuffer() const { return frameFbo_; }
  /// Shows the frame in a part of that framebuffer (pixels from its lower-left corner) and
  /// clears the rest black: a window of other proportions letterboxes the game. A width or
  /// height of 0 goes back to the frame filling the framebuffer at the size beginFrame gets.
  void setFrameViewport(int x, int y, int width, int height);

  /// What the player's framebuffer declares: it still holds the last frame when the next one
  /// begins (an offscreen one does; a window's after a swap need not), so only the part of the
  /// frame that changed is drawn again. Off by default.
  void setFrameKeepsPixels(bool on);
  bool frameKeepsPixels() const { return frameKeepsPixels_; }
  /// The next frame is drawn whole: something else has drawn over the framebuffer, or it is
  /// being measured as a whole frame.
  void redrawWhole();

  /// Draws every quad whole and in the order given, through no pass, as plain painting does:
  /// the reference the passes are checked against. Off by default.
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
  size_t textureCount() const;
  size_t textureBytes() const;
  /// Render textures that have GL objects of this renderer.
  size_t renderTargetCount() const;

 private:
  struct Target;
  struct State;  // the target stack, the recorded draws, the passes and the GL backend

  GLRenderer();
  /// Runs the passes over the current target's recorded draws and executes what they leave.
  void flush();
  /// Before the frame's first draws go out: clears what is to be drawn again and points
  /// `draws` at the draws cut to it. False when nothing changed, so nothing is to be drawn.
  bool startFrame(const DrawList*& draws);
  /// Binds the current target again, or the frame's framebuffer when there is none.
  void rebind();
  /// Sends a picture to the GPU once, letting the culler see its pixels first.
  bool upload(Texture2D& texture);
  bool prepare(RenderTarget& rt);
  static void deleteGlTexture(uint32_t name);

  std::unique_ptr<State> s_;
  uint32_t frameFbo_ = 0;
  bool keepPixels_ = false;
  bool frameKeepsPixels_ = false;
  bool referencePath_ = false;
  bool frameUndrawn_ = false;  // the frame's clear waits for its first draws
  bool endingFrame_ = false;   // the flush of endFrame: every draw of the frame is known
};

/// Reads the bound framebuffer (w x h pixels from (x, y), the lower-left corner) as RGBA8 rows
/// from the top: straight alpha, or `asDisplayed` as a screen shows it (the premultiplied
/// colour, fully opaque).
bool readBoundFramebuffer(int width, int height, Image& out, bool asDisplayed = false, int x = 0,
                          int y = 0);

}  // namespace zw
