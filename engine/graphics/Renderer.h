#pragma once
// The one batched quad renderer. With GL (a current 3.3 core context made by the platform layer) it
// draws each camera's draw list with a shared index buffer and vertex buffers kept across frames;
// without GL it computes and counts the same draw calls and rasterises nothing.
//
// Frame: beginFrame(); cameras render (each submit() is one or more draw calls); the window
// overlay; endFrame(). readPixels() reads the finished frame back.

#include "core/Ref.h"
#include "graphics/BitmapData.h"
#include "graphics/DrawList.h"
#include "graphics/SmallQuads.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class Renderer {
public:
    static Renderer& instance();

    // gl=true needs a current GL context; returns false (and stays in no-GL mode) when the GL
    // objects cannot be made. Calling again switches modes.
    bool init(bool gl);
    void shutdown();
    bool usingGL() const { return gl; }

    // Window (drawable) size in pixels; the game area is scaled to fit it and letterboxed.
    void setWindowSize(int width, int height);
    int windowWidth() const { return winW; }
    int windowHeight() const { return winH; }
    // Game-to-window mapping, from FlxG::width/height and the window size.
    double gameScale() const { return scale; }
    double letterboxX() const { return boxX; }
    double letterboxY() const { return boxY; }

    // Draw into an offscreen framebuffer of this size instead of the window's (0 = back to the
    // window). For contexts without a default framebuffer (surfaceless EGL) and screenshots.
    bool useOffscreenTarget(int width, int height);

    void beginFrame();
    void endFrame();
    // Waits until the GPU has finished the frame (benchmarks, before timing readbacks).
    void finish();
    // Batches drawn (or that would be drawn without GL) since beginFrame, and in the last finished
    // frame: one per draw item with a texture; with GL a long batch is issued as several draws of a
    // few hundred quads each, all with the same state.
    int drawCallCount() const { return drawCalls; }
    int lastFrameDrawCalls() const { return lastDrawCalls; }
    // Quads of the last finished frame drawn as one triangle (see setSmallQuadLimit).
    int lastFrameSmallQuads() const { return lastSmallQuads; }

    // Draws `list`. `matrix` maps list coordinates to window pixels (column-major 3x2 affine:
    // a, b, c, d, tx, ty); `clip` is a window-pixel rectangle (x, y, w, h) or none.
    void submit(const DrawList& list, const std::array<double, 6>& matrix,
                const std::optional<std::array<int, 4>>& clip);

    // The current framebuffer as a bitmap (window size). Null without GL.
    Ref<BitmapData> readPixels();

    // Frees the GL texture of a bitmap being destroyed.
    static void releaseTexture(unsigned textureId);
    // Frees a shared shader program, unless it belongs to an earlier GL context.
    static void releaseProgram(unsigned program, unsigned generation);

    // The largest texture side drawn as one texture: the driver's limit (16,384 without GL), or the
    // lower limit set for tests (0 gives the driver's back). Larger bitmaps are drawn as tiles.
    int maxTextureSide() const;
    void setTextureLimit(int limit) { textureLimit = limit; }

    // The largest window-space extent, in pixels, of an untinted quad drawn as one triangle (see
    // graphics/SmallQuads.h); 0 draws every quad as two, for tests that compare the two.
    void setSmallQuadLimit(double px) { smallQuadLimit = px; }

    // A 1×1 white bitmap for solid fills.
    BitmapData* whiteTexture();

    struct GLState;
    struct ProgramInfo;

private:
    Renderer();
    ~Renderer();
    bool gl = false;
    int winW = 0, winH = 0;
    double scale = 1, boxX = 0, boxY = 0;
    int drawCalls = 0, lastDrawCalls = 0;
    int smallQuads = 0, lastSmallQuads = 0;
    uint32_t quadsSinceFlush = 0;
    int driverTextureLimit = 16384;
    int textureLimit = 0;
    double smallQuadLimit = SmallQuads::DEFAULT_LIMIT;
    Ref<BitmapData> white;
    std::unique_ptr<GLState> state;
    void updateLetterbox();
    // Draws `item` (the first of `list`) as a clear when it is an opaque solid rectangle that covers
    // the whole area the draw reaches; false (nothing done) otherwise.
    bool clearsArea(const DrawList& list, const DrawItem& item, const std::array<double, 6>& matrix,
                    const std::optional<std::array<int, 4>>& clip);
    void makeQuadIndices();
    // Splits the list's batches into runs of quads and of small quads, leaving out `cleared`, and
    // writes the small ones' triangles to the frame's small buffer; uploadRuns then writes the other
    // quads to the quad buffer and returns the list's first vertex there.
    void planRuns(const DrawList& list, const std::array<double, 6>& matrix, const DrawItem* cleared);
    int uploadRuns(const DrawList& list);
    void useProgram(unsigned program);
    // Counts quads just drawn and flushes every QUADS_PER_FLUSH of them.
    void handOver(uint32_t quads);
    // A batch's uniforms, textures and blend.
    void bindItemState(const DrawItem& item, FlxShader& shader, const ProgramInfo& info);
};
