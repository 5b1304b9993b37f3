#pragma once
// A view of the game world: a rectangle of the game screen showing the world from `scroll`, zoomed
// about its centre, with follow, bounds, colour effects (flash, fade, shake) and its own draw list.

#include "core/FlxAxes.h"
#include "core/FlxBasic.h"
#include "core/FlxPoint.h"
#include "core/FlxRect.h"
#include "graphics/BlendMode.h"
#include "graphics/DrawList.h"

#include <array>
#include <functional>
#include <optional>

class FlxObject;
class FlxShader;

enum class FlxCameraFollowStyle {
    LOCKON,
    PLATFORMER,
    TOPDOWN,
    TOPDOWN_TIGHT,
    SCREEN_BY_SCREEN,
    NO_DEAD_ZONE
};

class FlxCamera : public FlxBasic {
public:
    // w/h 0 = game size; zoom 0 = defaultZoom.
    FlxCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    ~FlxCamera() override;

    static double defaultZoom;

    // Position on the game screen.
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
    FlxPoint scroll;
    FlxPoint targetOffset;
    // 0xAARRGGBB; alpha 0 = no fill.
    uint32_t bgColor = 0xFF000000;
    // Multiplies everything the camera draws (clamped 0..1 where used).
    double alpha = 1;
    uint32_t color = 0xFFFFFF;
    // Degrees, about the camera centre.
    double angle = 0;
    bool antialiasing = false;
    // Filter-free camera shaders are not supported; kept for scripts that set it.
    Ref<FlxShader> shader;

    double getZoom() const { return zoom; }
    void setZoom(double z);
    // Visible local region edge: v = 0.5·w·(zoom−1)/zoom.
    FlxRect getViewRect() const;

    // Follow.
    std::weak_ptr<FlxObject> target;
    FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON;
    std::optional<FlxRect> deadzone;
    double followLerp = 1;
    FlxPoint followLead;
    void follow(const Ref<FlxObject>& target, FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON,
                double lerp = -1);
    void setFollowLerp(double lerp);
    void snapToTarget();
    void focusOn(const FlxPoint& point);

    // Scroll bounds (null side = open).
    std::optional<double> minScrollX, maxScrollX, minScrollY, maxScrollY;
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    void setScrollBoundsRect(double x, double y, double w, double h);
    void bindScrollPos(FlxPoint& scrollPos) const;

    // Effects.
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, std::function<void()> onComplete = nullptr,
               bool force = false);
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = nullptr,
               bool force = true, FlxAxes axes = FlxAxes::XY);
    void stopFX();
    double flashAlpha() const { return fxFlashAlpha; }
    double fadeAlpha() const { return fxFadeAlpha; }
    bool shaking() const { return fxShakeDuration > 0; }
    // The shake displacement now applied, in game pixels.
    FlxPoint shakeOffset() const { return {shakeX, shakeY}; }

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "flixel.FlxCamera"; }

    // Drawing: lock() empties the draw list, objects add quads in camera-local pixels, render()
    // fills the background and submits the list plus flash and fade overlays.
    DrawList drawList;
    void lock();
    void render();
    void unlock() {}
    // Adds a quad; `pos` holds 4 corners (x, y pairs: TL, TR, BR, BL), `uv` the matching texture
    // coordinates; the camera applies its own alpha and colour.
    void drawQuad(BitmapData* texture, const float pos[8], const float uv[8], double alpha,
                  const std::array<double, 4>& multiplier, const std::array<double, 4>& offset, bool colored,
                  BlendMode blend, bool smooth, FlxShader* shader);
    // One quad's vertices (tint and alpha already merged into `colored`/`tinted`).
    void fillQuad(QuadVertex* v, const float pos[8], const float uv[8], double alpha,
                  const std::array<double, 4>& multiplier, const std::array<double, 4>& offset, bool colored,
                  bool tinted) const;
    // A solid rectangle in camera-local pixels.
    void fillRect(const FlxRect& area, uint32_t argb, double alphaMul = 1);
    // The local rectangle objects must touch to be drawn.
    bool containsRect(const FlxRect& localBox) const { return localBox.overlaps(getViewRect()); }
    // getViewRect() as of the last lock(): what sprites are culled against while drawing.
    const FlxRect& cullRect() const { return lockedView; }
    // Local -> window pixel affine (a, b, c, d, tx, ty), including zoom, angle and letterbox.
    std::array<double, 6> localToWindow() const;
    // Game-screen point -> camera-local (the inverse of zoom about the centre), for mouse picking.
    FlxPoint screenToLocal(double gameX, double gameY) const;

    // When true the camera maps straight to window pixels (the window overlay's camera).
    bool windowSpace = false;

private:
    double zoom = 1;
    FlxRect lockedView;
    // The renderer's texture side limit as of the last lock(): asked once a frame, not per quad.
    int textureLimit = 0;
    double shakeX = 0, shakeY = 0;
    uint32_t fxFlashColor = 0;
    double fxFlashDuration = 0, fxFlashAlpha = 0;
    std::function<void()> fxFlashComplete;
    uint32_t fxFadeColor = 0;
    double fxFadeDuration = 0, fxFadeAlpha = 0;
    bool fxFadeIn = false, fxFadeComplete = true;
    std::function<void()> fxFadeCompleteCb;
    double fxShakeIntensity = 0, fxShakeDuration = 0;
    FlxAxes fxShakeAxes = FlxAxes::XY;
    std::function<void()> fxShakeComplete;
    FlxPoint scrollTarget;
    FlxPoint lastTargetPos;
    bool hasLastTarget = false;
    void updateFollow();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void updateShake(double elapsed);
};
