/*
 * Follows a target, runs the flash, fade and shake effects, and collects a frame's quads for the
 * renderer. update() moves the scroll and advances the effects. For drawing, lock() must come
 * first: it empties the draw list, refreshes the texture limit and lays down the background.
 * drawQuad() and fillRect() then append to that list, and render() adds the flash and fade on top
 * and submits it all with the camera's matrix.
 */
#include "graphics/FlxCamera.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "display/FlxSprite.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/Renderer.h"
#include "graphics/TextureTiles.h"
#include "util/FlxRandom.h"
#include "util/Reflection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;

double shakeRandom(double lo, double hi) {
    return FlxG::random.float_(lo, hi);
}

// The lerp at which one step covers the whole distance: 1 at 60 updates a second, 0.5 at 120. The
// lower bound of 1 avoids a division by zero.
double maxLerp() {
    return 60.0 / std::max(1, FlxG::getUpdateFramerate());
}

// An absent limit leaves its side open. The upper limit is applied last, so it wins if the two
// cross.
double clampOpt(double v, const std::optional<double>& lo, const std::optional<double>& hi) {
    if (lo && v < *lo) v = *lo;
    if (hi && v > *hi) v = *hi;
    return v;
}

// Rounded half up; plain arithmetic, as these run four times per drawn quad.
uint8_t toByte(double v) {
    // Clamping comes before the cast so values above 1 saturate at 255 instead of wrapping; 0.5
    // gives 128.
    return uint8_t(std::clamp(v * 255 + 0.5, 0.0, 255.0));
}
int16_t toOffset(double v) {
    // The cast alone would cut towards zero; floor rounds negatives properly, so -2.7 becomes -3.
    return int16_t(std::floor(std::clamp(v, -255.0, 255.0) + 0.5));
}
} // namespace

double FlxCamera::defaultZoom = 1;

// A width or height of zero or less means the game's size, and a zoom of 0 means defaultZoom.
FlxCamera::FlxCamera(double x, double y, int w, int h, double z)
    : x(x), y(y), width(w > 0 ? w : FlxG::width), height(h > 0 ? h : FlxG::height) {
    zoom = z == 0 ? defaultZoom : z;
    bgColor = FlxG::cameras.getBgColor();
    followLerp = maxLerp();
    textureLimit = Renderer::instance().maxTextureSide();
}

FlxCamera::~FlxCamera() = default;

void FlxCamera::setZoom(double z) {
    // The view maths divides by zoom, so 0 is not stored as given but stands for the default.
    zoom = z == 0 ? defaultZoom : z;
}

// The part of the camera's area that zooming about the centre leaves visible. At 1280×720 and zoom
// 2 it is 640×360 at (320, 180); at zoom 0.5 it is 2560×1440 at (-640, -360).
FlxRect FlxCamera::getViewRect() const {
    double vx = 0.5 * width * (zoom - 1) / zoom, vy = 0.5 * height * (zoom - 1) / zoom;
    return {vx, vy, width - 2 * vx, height - 2 * vy};
}

void FlxCamera::follow(const Ref<FlxObject>& t, FlxCameraFollowStyle s, double lerp) {
    target = t;
    style = s;
    // Forgets the old target's position, so followLead does not count the jump to the new target
    // as movement.
    hasLastTarget = false;
    setFollowLerp(lerp < 0 ? maxLerp() : lerp);
    double w = 0, h = 0;
    switch (s) {
    case FlxCameraFollowStyle::LOCKON:
        if (t) w = t->width, h = t->height;
        // The zone has the target's size at the time of this call and sits a quarter of its height
        // above centre. For a 100×80 target in 1280×720 it starts at (590, 300).
        deadzone = FlxRect{(width - w) / 2, (height - h) / 2 - h * 0.25, w, h};
        break;
    case FlxCameraFollowStyle::PLATFORMER:
        w = width / 8.0, h = height / 3.0;
        deadzone = FlxRect{(width - w) / 2, (height - h) / 2 - h * 0.25, w, h};
        break;
    case FlxCameraFollowStyle::TOPDOWN:
    case FlxCameraFollowStyle::TOPDOWN_TIGHT: {
        double side = std::max(width, height) / (s == FlxCameraFollowStyle::TOPDOWN ? 4.0 : 8.0);
        deadzone = FlxRect{(width - side) / 2, (height - side) / 2, side, side};
        break;
    }
    case FlxCameraFollowStyle::SCREEN_BY_SCREEN:
        // updateFollow() does not use this size for the style, but it needs a zone to be set or it
        // would centre on the target instead.
        deadzone = FlxRect{0, 0, double(width), double(height)};
        break;
    case FlxCameraFollowStyle::NO_DEAD_ZONE:
        deadzone.reset();
        break;
    }
    // Easing starts from where the camera is now, not from an earlier goal.
    scrollTarget = scroll;
}

void FlxCamera::setFollowLerp(double lerp) {
    // Above the maximum a step would cover more than the whole distance and overshoot. The limit
    // depends on the update rate at the time of the call.
    followLerp = std::clamp(lerp, 0.0, maxLerp());
}

void FlxCamera::focusOn(const FlxPoint& p) {
    // Zoom plays no part, because the camera zooms about its centre.
    scroll.set(p.x - width * 0.5, p.y - height * 0.5);
}

void FlxCamera::updateFollow() {
    auto t = target.lock();
    if (!t) return;
    // Without a zone the midpoint is centred at once; lerp and lead are not applied.
    if (!deadzone) {
        FlxPoint mid = t->getMidpoint();
        focusOn(mid + targetOffset);
        return;
    }
    double tx = t->x + targetOffset.x, ty = t->y + targetOffset.y;
    const FlxRect& dz = *deadzone;
    if (style == FlxCameraFollowStyle::SCREEN_BY_SCREEN) {
        if (tx >= scroll.x + width)
            scrollTarget.x += width;
        else if (tx < scroll.x)
            scrollTarget.x -= width;
        if (ty >= scroll.y + height)
            scrollTarget.y += height;
        else if (ty < scroll.y)
            scrollTarget.y -= height;
    } else {
        // Each pair of tests moves the goal just far enough to bring the target back into the
        // zone. With a zone 160 wide at 560 and a target 100 wide at 800, a goal between 180 and
        // 240 is left alone, and one at 0 becomes 180.
        double edge = tx - dz.x;
        if (scrollTarget.x > edge) scrollTarget.x = edge;
        edge = tx + t->width - dz.x - dz.width;
        if (scrollTarget.x < edge) scrollTarget.x = edge;
        edge = ty - dz.y;
        if (scrollTarget.y > edge) scrollTarget.y = edge;
        edge = ty + t->height - dz.y - dz.height;
        if (scrollTarget.y < edge) scrollTarget.y = edge;
    }
    if (dynamic_cast<FlxSprite*>(t.get())) {
        // The first step has no earlier position to compare with, so it records one and adds no
        // lead.
        if (!hasLastTarget) {
            lastTargetPos.set(t->x, t->y);
            hasLastTarget = true;
        }
        // The lead adds the target's own movement, scaled: 4 pixels in a step with followLead.x at
        // 2 push the goal 8 further.
        scrollTarget.x += (t->x - lastTargetPos.x) * followLead.x;
        scrollTarget.y += (t->y - lastTargetPos.y) * followLead.y;
        lastTargetPos.set(t->x, t->y);
    }
    if (followLerp >= maxLerp()) {
        scroll = scrollTarget;
    } else {
        // A fixed fraction per step, as the game's camera code expects.
        double k = followLerp * FlxG::getUpdateFramerate() / 60.0;
        // With followLerp 0.04 at 120 updates a second k is 0.08, so a gap of 100 closes by 8 in
        // this step.
        scroll.x += (scrollTarget.x - scroll.x) * k;
        scroll.y += (scrollTarget.y - scroll.y) * k;
    }
}

void FlxCamera::snapToTarget() {
    updateFollow();
    scroll = scrollTarget;
}

void FlxCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX,
                                std::optional<double> minY, std::optional<double> maxY) {
    minScrollX = minX, maxScrollX = maxX, minScrollY = minY, maxScrollY = maxY;
    // The new limits take effect at once, without waiting for update().
    bindScrollPos(scroll);
}

void FlxCamera::setScrollBoundsRect(double bx, double by, double bw, double bh) {
    setScrollBounds(bx, bx + bw, by, by + bh);
}

void FlxCamera::bindScrollPos(FlxPoint& p) const {
    // zx and zy are the margins hidden by zoom on each side, by which the scroll may pass the
    // bounds. For width 1280, zoom 2 and bounds 0 to 3000, zx is 320 and the scroll may run from
    // -320 to 2040; the visible part then stays within 0 to 3000.
    double zx = (zoom - 1) * width / (2 * zoom), zy = (zoom - 1) * height / (2 * zoom);
    std::optional<double> lx, hx, ly, hy;
    if (minScrollX) lx = *minScrollX - zx;
    if (maxScrollX) hx = *maxScrollX + zx - width;
    if (minScrollY) ly = *minScrollY - zy;
    if (maxScrollY) hy = *maxScrollY + zy - height;
    p.x = clampOpt(p.x, lx, hx);
    p.y = clampOpt(p.y, ly, hy);
}

void FlxCamera::flash(uint32_t c, double duration, std::function<void()> onComplete, bool force) {
    // A running flash keeps going unless the new one is forced.
    if (!force && fxFlashAlpha > 0) return;
    fxFlashColor = c;
    // updateFlash() divides by the duration, so zero becomes a tiny positive time that ends with
    // the next step of normal length.
    fxFlashDuration = duration <= 0 ? 0.000001 : duration;
    fxFlashComplete = std::move(onComplete);
    fxFlashAlpha = 1;
}

void FlxCamera::fade(uint32_t c, double duration, bool fadeIn, std::function<void()> onComplete, bool force) {
    if (!fxFadeComplete && !force) return;
    fxFadeColor = c;
    fxFadeDuration = duration <= 0 ? 0.000001 : duration;
    fxFadeIn = fadeIn;
    fxFadeComplete = false;
    fxFadeCompleteCb = std::move(onComplete);
    // Both starts lie just inside the range. A fade-in begins covered and clears; a fade-out
    // begins clear and covers.
    fxFadeAlpha = fadeIn ? 0.999999 : 0.000001;
}

// Intensity is a fraction of the camera's size: 0.05 at width 1280 shifts by up to 64 pixels
// before zoom. A duration of zero or less starts nothing and its callback does not run.
void FlxCamera::shake(double intensity, double duration, std::function<void()> onComplete, bool force,
                      FlxAxes axes) {
    if (!force && fxShakeDuration > 0) return;
    fxShakeIntensity = intensity;
    fxShakeDuration = duration;
    fxShakeComplete = std::move(onComplete);
    fxShakeAxes = axes;
}

// Ends all effects without running their callbacks, and also lifts the cover left by a finished
// fade-out.
void FlxCamera::stopFX() {
    fxFlashAlpha = 0;
    fxFadeAlpha = 0;
    fxFadeComplete = true;
    fxShakeDuration = 0;
    shakeX = shakeY = 0;
}

void FlxCamera::updateFlash(double elapsed) {
    if (fxFlashAlpha <= 0) return;
    fxFlashAlpha -= elapsed / fxFlashDuration;
    if (fxFlashAlpha <= 0) {
        fxFlashAlpha = 0;
        // The callback is copied because it may start another flash and replace the stored one
        // while it runs. The alpha is already 0, so that flash is accepted without force.
        if (auto cb = fxFlashComplete) cb();
    }
}

void FlxCamera::updateFade(double elapsed) {
    if (fxFadeComplete) return;
    if (fxFadeIn) {
        fxFadeAlpha -= elapsed / fxFadeDuration;
        if (fxFadeAlpha > 0) return;
        fxFadeAlpha = 0;
    } else {
        fxFadeAlpha += elapsed / fxFadeDuration;
        if (fxFadeAlpha < 1) return;
        // A finished fade-out stays at 1, and render() keeps drawing its cover until another fade
        // or stopFX().
        fxFadeAlpha = 1;
    }
    // This must be set before the callback, or a fade started from it would be refused.
    fxFadeComplete = true;
    if (auto cb = fxFadeCompleteCb) cb();
}

void FlxCamera::updateShake(double elapsed) {
    // Cleared each step so the last offset does not remain once the shake ends.
    shakeX = shakeY = 0;
    if (fxShakeDuration <= 0) return;
    fxShakeDuration -= elapsed;
    if (fxShakeDuration <= 0) {
        fxShakeDuration = 0;
        if (auto cb = fxShakeComplete) cb();
        return;
    }
    // localToWindow() adds the offset after zooming, so it is scaled here to look the same
    // relative to the picture.
    if (hasX(fxShakeAxes)) shakeX = shakeRandom(-fxShakeIntensity * width, fxShakeIntensity * width) * zoom;
    if (hasY(fxShakeAxes)) shakeY = shakeRandom(-fxShakeIntensity * height, fxShakeIntensity * height) * zoom;
}

void FlxCamera::update(double elapsed) {
    if (destroyed) return;
    if (!target.expired()) updateFollow();
    // Runs after following, so the target cannot pull the view out of bounds, and also without a
    // target for scroll set by hand.
    bindScrollPos(scroll);
    updateFlash(elapsed);
    updateFade(elapsed);
    updateShake(elapsed);
}

void FlxCamera::destroy() {
    if (destroyed) return;
    target.reset();
    // The items hold plain texture pointers and must not outlive the camera's use of them.
    drawList.clear();
    fxFlashComplete = nullptr;
    fxFadeCompleteCb = nullptr;
    fxShakeComplete = nullptr;
    shader.reset();
    FlxBasic::destroy();
}

// Gives {a, b, c, d, tx, ty}, where window x is a·x + c·y + tx and window y is b·x + d·y + ty.
std::array<double, 6> FlxCamera::localToWindow() const {
    if (windowSpace) return {1, 0, 0, 1, x, y};
    // local -> zoom about the centre -> camera angle about the centre -> game screen -> window.
    double cx = width * 0.5, cy = height * 0.5;
    double cs = std::cos(angle * DEG_TO_RAD), sn = std::sin(angle * DEG_TO_RAD);
    double a = cs * zoom, b = sn * zoom, c = -sn * zoom, d = cs * zoom;
    // The translation is chosen so that zoom and turn leave the centre in place. At width 1280,
    // zoom 2, no angle and x 0, tx is -640, so local 320 lands on the left edge, as in
    // getViewRect().
    double tx = x + shakeX + cx - (a * cx + c * cy);
    double ty = y + shakeY + cy - (b * cx + d * cy);
    const Renderer& r = Renderer::instance();
    double s = r.gameScale();
    return {a * s, b * s, c * s, d * s, tx * s + r.letterboxX(), ty * s + r.letterboxY()};
}

// Undoes position and zoom for a point in game-screen pixels; angle and shake are not part of it.
// At width 1280, zoom 2 and x 0, gx 0 gives 320.
FlxPoint FlxCamera::screenToLocal(double gx, double gy) const {
    return {(gx - x + 0.5 * width * (zoom - 1)) / zoom, (gy - y + 0.5 * height * (zoom - 1)) / zoom};
}

void FlxCamera::drawQuad(BitmapData* texture, const float pos[8], const float uv[8], double a,
                         const std::array<double, 4>& multiplier, const std::array<double, 4>& off,
                         bool colored, BlendMode blend, bool smooth, FlxShader* shaderPtr) {
    double camAlpha = std::clamp(alpha, 0.0, 1.0);
    bool tinted = (color & 0xFFFFFF) != 0xFFFFFF;
    a *= camAlpha;
    // Camera tint and alpha also need the coloured path, even if the sprite itself has no colour
    // change.
    colored = colored || tinted || camAlpha != 1;
    // A texture over the limit in either direction is cut into tiles, and each piece becomes its
    // own quad with its tile index.
    if (texture && (texture->width > textureLimit || texture->height > textureLimit)) {
        const TextureTiles tiles = TextureTiles::of(texture->width, texture->height, textureLimit);
        tiles.splitQuad(pos, uv, [&](int tile, const float* p, const float* t) {
            // The vertices must be filled before the next addQuad(), which may move the storage.
            fillQuad(drawList.addQuad(texture, blend, smooth, colored, shaderPtr, tile), p, t, a, multiplier,
                     off, colored, tinted);
        });
        return;
    }
    fillQuad(drawList.addQuad(texture, blend, smooth, colored, shaderPtr), pos, uv, a, multiplier, off,
             colored, tinted);
}

void FlxCamera::fillQuad(QuadVertex* v, const float pos[8], const float uv[8], double a,
                         const std::array<double, 4>& multiplier, const std::array<double, 4>& off,
                         bool colored, bool tinted) const {
    // This path ignores `multiplier` and `off`, so a caller that passes either must set `colored`.
    // The vertices come uninitialised, hence every field is written.
    if (!colored) {
        // Most quads: no tint, no offsets, full alpha; written field by field, no prototype copy.
        const float fa = float(a);
        for (int i = 0; i < 4; i++) {
            QuadVertex& q = v[i];
            q.x = pos[i * 2];
            q.y = pos[i * 2 + 1];
            q.u = uv[i * 2];
            q.v = uv[i * 2 + 1];
            q.alpha = fa;
            std::memset(q.multiplier, 255, sizeof q.multiplier);
            std::memset(q.offset, 0, sizeof q.offset);
        }
        return;
    }
    double mr = multiplier[0], mg = multiplier[1], mb = multiplier[2];
    if (tinted) {
        mr *= ((color >> 16) & 0xFF) / 255.0;
        mg *= ((color >> 8) & 0xFF) / 255.0;
        mb *= (color & 0xFF) / 255.0;
    }
    QuadVertex proto;
    proto.alpha = float(a);
    proto.multiplier[0] = toByte(mr);
    proto.multiplier[1] = toByte(mg);
    proto.multiplier[2] = toByte(mb);
    proto.multiplier[3] = toByte(multiplier[3]);
    for (int i = 0; i < 4; i++) proto.offset[i] = toOffset(off[size_t(i)]);
    for (int i = 0; i < 4; i++) {
        v[i] = proto;
        v[i].x = pos[i * 2];
        v[i].y = pos[i * 2 + 1];
        v[i].u = uv[i * 2];
        v[i].v = uv[i * 2 + 1];
    }
}

// The colour goes in as a multiplier on a white texture. `colored` must be true in the call below,
// or the rectangle would come out white.
void FlxCamera::fillRect(const FlxRect& r, uint32_t argb, double alphaMul) {
    double a = ((argb >> 24) & 0xFF) / 255.0 * alphaMul;
    // An invisible rectangle adds no quad.
    if (a <= 0) return;
    float pos[8] = {float(r.x), float(r.y),           float(r.x + r.width),
                    float(r.y), float(r.x + r.width), float(r.y + r.height),
                    float(r.x), float(r.y + r.height)};
    // The centre of the white texel, so filtering never reaches an edge.
    float uv[8] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    std::array<double, 4> mult{((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                               (argb & 0xFF) / 255.0, 1};
    drawQuad(Renderer::instance().whiteTexture(), pos, uv, a, mult, {0, 0, 0, 0}, true, BlendMode::NORMAL,
             false, nullptr);
}

namespace {
// Covers the whole visible area even when the camera is turned; the scissor trims it.
FlxRect coverRect(const FlxCamera& cam) {
    FlxRect v = cam.getViewRect();
    // The longer side on each edge is more than any turn needs: 1280×720 becomes 3840×3280 about
    // the same centre.
    double pad = cam.angle != 0 ? std::max(v.width, v.height) : 0;
    return {v.x - pad, v.y - pad, v.width + 2 * pad, v.height + 2 * pad};
}
} // namespace

void FlxCamera::lock() {
    drawList.clear();
    textureLimit = Renderer::instance().maxTextureSide();
    lockedView = getViewRect();
    if (angle != 0) {
        // A turned camera shows more than its rectangle at the corners.
        double pad = 0.5 * (std::hypot(lockedView.width, lockedView.height) -
                            std::min(lockedView.width, lockedView.height));
        // For 1280×720 the pad is about 374, so the shorter half grows from 360 to about 734, half
        // the diagonal, which is enough at any angle.
        lockedView = {lockedView.x - pad, lockedView.y - pad, lockedView.width + 2 * pad,
                      lockedView.height + 2 * pad};
    }
    // Drawn first so that everything else lies over it; a fully transparent background costs no
    // quad.
    if (((bgColor >> 24) & 0xFF) != 0) fillRect(coverRect(*this), bgColor);
}

void FlxCamera::render() {
    if (!visible || !exists || destroyed) return;
    // An alpha byte of 0 is read as a plain RGB colour and counts as opaque; 0x80 gives about 0.5.
    // The calls below force the colour's own alpha to 255 so this factor is not applied twice.
    auto overlayAlpha = [](uint32_t c) { return ((c >> 24) & 0xFF) == 0 ? 1.0 : ((c >> 24) & 0xFF) / 255.0; };
    if (fxFlashAlpha > 0)
        fillRect(coverRect(*this), fxFlashColor | 0xFF000000u, overlayAlpha(fxFlashColor) * fxFlashAlpha);
    if (fxFadeAlpha > 0)
        fillRect(coverRect(*this), fxFadeColor | 0xFF000000u, overlayAlpha(fxFadeColor) * fxFadeAlpha);
    std::optional<std::array<int, 4>> clip;
    if (!windowSpace) {
        const Renderer& r = Renderer::instance();
        double s = r.gameScale();
        // The clip is in window pixels and leaves out the shake, so the picture moves inside a
        // fixed frame.
        clip = std::array<int, 4>{int(std::lround(r.letterboxX() + x * s)),
                                  int(std::lround(r.letterboxY() + y * s)), int(std::lround(width * s)),
                                  int(std::lround(height * s))};
    }
    Renderer::instance().submit(drawList, localToWindow(), clip);
}

REFLECT_CLASS(FlxCamera, "flixel.FlxCamera", "flixel.FlxBasic") {
    r.field("x", &FlxCamera::x);
    r.field("y", &FlxCamera::y);
    r.field("width", &FlxCamera::width);
    r.field("height", &FlxCamera::height);
    // Goes through the setter so that 0 still means the default zoom; followLerp below keeps its
    // limits in the same way.
    r.property(
        "zoom", [](FlxCamera& c) { return c.getZoom(); },
        [](FlxCamera& c, const Dynamic& v) { c.setZoom(v.toFloat()); });
    r.field("angle", &FlxCamera::angle);
    r.property(
        "alpha", [](FlxCamera& c) { return c.alpha; },
        [](FlxCamera& c, const Dynamic& v) { c.alpha = std::clamp(v.toFloat(), 0.0, 1.0); });
    // Colours cross as signed 32-bit integers, so opaque white 0xFFFFFFFF reads as -1 and converts
    // back unchanged.
    r.property(
        "color", [](FlxCamera& c) { return int32_t(c.color); },
        [](FlxCamera& c, const Dynamic& v) { c.color = uint32_t(v.toInt()); });
    r.property(
        "bgColor", [](FlxCamera& c) { return int32_t(c.bgColor); },
        [](FlxCamera& c, const Dynamic& v) { c.bgColor = uint32_t(v.toInt()); });
    r.point("scroll", &FlxCamera::scroll);
    r.point("targetOffset", &FlxCamera::targetOffset);
    r.point("followLead", &FlxCamera::followLead);
    r.property(
        "followLerp", [](FlxCamera& c) { return c.followLerp; },
        [](FlxCamera& c, const Dynamic& v) { c.setFollowLerp(v.toFloat()); });
    r.field("antialiasing", &FlxCamera::antialiasing);
}

REFLECT_STATICS(FlxGCameras, "flixel.FlxG") {
    s.getter("camera", [] { return FlxG::camera; });
    s.property(
        "cameras.bgColor", [] { return int32_t(FlxG::cameras.getBgColor()); },
        [](const Dynamic& v) { FlxG::cameras.setBgColor(uint32_t(v.toInt())); });
}
