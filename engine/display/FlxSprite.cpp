/*
 * Turns a graphic into frames, shows one of them and draws it as a textured quad on each visible
 * camera. The loading methods all end in setFrames(), which resets animations, hitbox and origin,
 * so sizes and animations must be set up after loading. Drawing runs from draw() through drawOn()
 * to quadCorners(), the one place where flips, clip, scale, scroll and angle are combined;
 * isOnScreen() reaches the same code through computeQuad(). The sprite holds a use count on its
 * graphic, kept in balance by setGraphic(). The tables at the end expose the sprite's properties
 * by name.
 */
#include "display/FlxSprite.h"

#include "core/FlxG.h"
#include "display/FlxSpriteGroup.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/FlxShader.h"
#include "graphics/FlxTileFrames.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
const char* PLACEHOLDER_KEY = "velmora:placeholder";
const std::array<double, 4> NO_TINT{1, 1, 1, 1};
const std::array<double, 4> NO_OFFSET{0, 0, 0, 0};
} // namespace

FlxSprite::FlxSprite(double x, double y, const std::string& simpleGraphic)
    : FlxObject(x, y), animation(this) {
    if (!simpleGraphic.empty()) loadGraphic(simpleGraphic);
}

FlxSprite::~FlxSprite() {
    // The controller is a member and is destroyed after this body, so its pointer back to the
    // sprite is cleared first.
    animation.sprite = nullptr;
    // After destroy() graphic_ is already null, so the count is not dropped twice.
    if (graphic_) graphic_->decrementUseCount();
}

FlxSprite& FlxSprite::loadGraphic(const std::string& asset, bool animated, int fw, int fh, bool unique,
                                  const std::string& key) {
    auto graphic = FlxGraphic::fromAssetKey(asset, unique, key);
    // On failure the sprite keeps its frames, animations and hitbox.
    if (!graphic) return *this;
    return loadGraphic(graphic, animated, fw, fh);
}

FlxSprite& FlxSprite::loadGraphic(const Ref<FlxGraphic>& graphic, bool animated, int fw, int fh) {
    if (!graphic || !graphic->bitmap) return *this;
    if (!animated) {
        setFrames(graphic->imageFrames());
        return *this;
    }
    // Without a frame width the tiles are squares as high as the image: 600x150 gives 150x150. The
    // height defaults to the width after it was limited, so a 50x100 image gives 50x50.
    if (fw <= 0) fw = graphic->height();
    fw = std::min(fw, graphic->width());
    if (fh <= 0) fh = fw;
    fh = std::min(fh, graphic->height());
    auto tiles = FlxTileFrames::fromGraphic(graphic, fw, fh);
    if (!tiles) {
        trace("Could not cut " + graphic->key + " into " + std::to_string(fw) + "x" + std::to_string(fh) +
              " tiles");
        return *this;
    }
    setFrames(tiles);
    return *this;
}

FlxSprite& FlxSprite::makeGraphic(int w, int h, uint32_t color, bool unique, const std::string& key) {
    auto graphic = FlxGraphic::fromRectangle(w, h, color, unique, key);
    if (graphic) setFrames(graphic->imageFrames());
    return *this;
}

void FlxSprite::setGraphic(const Ref<FlxGraphic>& graphic) {
    // Setting the same graphic again must leave its use count alone.
    if (graphic == graphic_) return;
    if (graphic) graphic->incrementUseCount();
    // The old graphic is held in a local and released last, when graphic_ already points at the
    // new one.
    auto old = std::move(graphic_);
    graphic_ = graphic;
    if (old) old->decrementUseCount();
}

void FlxSprite::setFrames(const Ref<FlxFramesCollection>& frames) {
    // Done before the frames are swapped, as the animations were set up for the old collection.
    animation.destroyAnimations();
    if (!frames) {
        frames_.reset();
        frame_.reset();
        setGraphic(nullptr);
        return;
    }
    // Keep the collection alive while the old graphic may be released.
    auto keep = frames;
    setGraphic(frames->parent());
    frames_ = keep;
    animation.resetFrameIndex();
    // Must come before the lines below: it sets frameWidth and frameHeight, from which the hitbox
    // and origin are taken.
    showFrameIndex(0);
    width = frameWidth;
    height = frameHeight;
    centerOrigin();
}

// Hitbox and origin stay as they are, so an animation with frames of differing sizes does not move
// them. A null frame leaves the last frameWidth and frameHeight in place.
void FlxSprite::setFrame(const Ref<FlxFrame>& frame) {
    frame_ = frame;
    if (frame) {
        frameWidth = int(frame->sourceSize.x);
        frameHeight = int(frame->sourceSize.y);
    }
}

void FlxSprite::showFrameIndex(int index) {
    // An index out of range keeps the current frame on show.
    if (!frames_ || index < 0 || size_t(index) >= frames_->frames.size()) return;
    // By reference: an animated sprite changes frame many times a second, and each copy of the
    // shared frame handle is an atomic count change.
    const Ref<FlxFrame>& f = frames_->frames[size_t(index)];
    if (f) setFrame(f);
}

Ref<BitmapData> FlxSprite::getPixels() const {
    return graphic_ ? graphic_->bitmap : nullptr;
}

void FlxSprite::setPixels(const Ref<BitmapData>& bitmap) {
    // Going through setFrames() means that new pixels also drop the animations and reset hitbox
    // and origin.
    auto graphic = FlxGraphic::fromBitmapData(bitmap);
    if (graphic) setFrames(graphic->imageFrames());
}

// clipped_ mirrors whether clipRect_ holds a value. Drawing tests the flag and then reads the rect
// unchecked, so the two must change together.
void FlxSprite::setClipRect(std::optional<FlxRect> rect) {
    if (rect) {
        rect->x = std::round(rect->x);
        rect->y = std::round(rect->y);
        rect->width = std::round(rect->width);
        rect->height = std::round(rect->height);
    }
    clipRect_ = rect;
    clipped_ = rect.has_value();
}

void FlxSprite::setColorTransform(double rm, double gm, double bm, double am, double ro, double go, double bo,
                                  double ao) {
    // Multipliers are limited to what a colour byte can hold: 0.5 becomes 128, and 1.5 becomes
    // 255.
    auto ch = [](double m) { return uint32_t(std::clamp(std::lround(m * 255), 0L, 255L)); };
    color = (ch(rm) << 16) | (ch(gm) << 8) | ch(bm);
    alpha = am;
    // drawOn() takes the tint from color and alpha, and only the offsets from here. Writing color
    // later therefore changes the tint while the offsets stay.
    colorTransform = {rm, gm, bm, am, ro, go, bo, ao};
    colorOffsetsSet = colorTransform.hasOffsets();
}

void FlxSprite::setGraphicSize(double w, double h) {
    // A size of zero or less means "keep the proportions": a 200x100 frame with w = 100 and h = 0
    // gets scale 0.5 on both axes. With both missing the scale is left alone. The hitbox does not
    // follow until updateHitbox() is called.
    if (w <= 0 && h <= 0) return;
    double sx = frameWidth != 0 ? w / frameWidth : 0;
    double sy = frameHeight != 0 ? h / frameHeight : 0;
    scale.set(sx, sy);
    if (w <= 0)
        scale.x = sy;
    else if (h <= 0)
        scale.y = sx;
}

void FlxSprite::updateHitbox() {
    // The absolute value keeps the hitbox positive for a mirrored sprite with negative scale.
    width = std::fabs(scale.x) * frameWidth;
    height = std::fabs(scale.y) * frameHeight;
    // Scaling happens about the frame's centre, which moves the picture's left edge away from x. A
    // 100-wide frame at scale 0.5 starts 25 pixels further right, and the offset of -0.5 * (50 -
    // 100) = 25 brings it back to x.
    offset.set(-0.5 * (width - frameWidth), -0.5 * (height - frameHeight));
    centerOrigin();
}

// Centres the hitbox on the unscaled frame: a 40-wide hitbox on a 100-wide frame gets offset.x =
// 30. Drawing subtracts the offset, so with adjustPosition the position is moved by the same 30,
// and a picture that had no offset before stays in place.
void FlxSprite::centerOffsets(bool adjustPosition) {
    offset.x = (frameWidth - width) * 0.5;
    offset.y = (frameHeight - height) * 0.5;
    if (adjustPosition) {
        x += offset.x;
        y += offset.y;
    }
}

void FlxSprite::centerOrigin() {
    origin.set(frameWidth * 0.5, frameHeight * 0.5);
}

FlxPoint FlxSprite::getGraphicMidpoint() const {
    return {x + frameWidth * 0.5, y + frameHeight * 0.5};
}

// Works in three spaces in turn: the full source frame, the texture image for the coordinates, and
// the camera for the corners. uv ends up pointing at either the frame's own array or clipUV, so
// clipUV has to live as long as uv is used.
bool FlxSprite::quadCorners(const FlxCamera& camera, float pos[8], const float*& uv, float clipUV[8]) const {
    const FlxFrame* f = frame_.get();
    // The sprite's own graphic, not the frame's back pointer: frames may outlive their image.
    if (!f || f->isEmpty() || !graphic_ || !graphic_->bitmap || f->parent != graphic_.get()) return false;
    const BitmapData& tex = *graphic_->bitmap;
    // Content box in source space, cut by the clip rect.
    double x0 = f->offset.x, y0 = f->offset.y;
    double x1 = x0 + f->contentWidth(), y1 = y0 + f->contentHeight();
    if (clipped_) {
        x0 = std::max(x0, clipRect_->x);
        y0 = std::max(y0, clipRect_->y);
        x1 = std::min(x1, clipRect_->x + clipRect_->width);
        y1 = std::min(y1, clipRect_->y + clipRect_->height);
        // The clip misses the content, or is empty.
        if (x1 <= x0 || y1 <= y0) return false;
        const double sx[4] = {x0, x1, x1, x0}, sy[4] = {y0, y0, y1, y1};
        // Texture coordinates are taken before flipping, so the clip rect cuts the unflipped
        // picture.
        for (int i = 0; i < 4; i++) {
            FlxPoint img = f->sourceToImage(sx[i], sy[i]);
            clipUV[i * 2] = float(img.x / tex.width);
            clipUV[i * 2 + 1] = float(img.y / tex.height);
        }
        uv = clipUV;
    } else {
        uv = f->cornerUVs(tex.width, tex.height);
    }
    // Flips of sprite, frame and animation combine by exclusive or: two of them cancel out.
    bool fx = flipX != f->flipX, fy = flipY != f->flipY;
    if (const FlxAnimation* anim = animation.curAnim) {
        fx = fx != anim->flipX;
        fy = fy != anim->flipY;
    }
    // Flipping mirrors the source box across the full frame.
    if (fx) {
        // In a 100-wide frame, content at 10..40 moves to 60..90. The new right edge is kept in t
        // because it needs the old x0, which the next line overwrites.
        double t = f->sourceSize.x - x0;
        x0 = f->sourceSize.x - x1;
        x1 = t;
    }
    if (fy) {
        double t = f->sourceSize.y - y0;
        y0 = f->sourceSize.y - y1;
        y1 = t;
    }
    // The camera position of the origin, the point that scaling and turning leave fixed.
    const double px = x - camera.scroll.x * scrollFactor.x - offset.x + origin.x;
    const double py = y - camera.scroll.y * scrollFactor.y - offset.y + origin.y;
    // Box edges measured from the origin, so that scaling is about that point.
    const double lx0 = (x0 - origin.x) * scale.x, lx1 = (x1 - origin.x) * scale.x;
    const double ly0 = (y0 - origin.y) * scale.y, ly1 = (y1 - origin.y) * scale.y;
    // Corner i of the source box lands at corner i of the quad; a flip swaps which edge it uses.
    const double left = fx ? lx1 : lx0, right = fx ? lx0 : lx1;
    const double top = fy ? ly1 : ly0, bottom = fy ? ly0 : ly1;
    if (angle == 0) {
        // Unturned: two distinct x and two distinct y values make all four corners.
        const float l = float(px + left), r = float(px + right), t = float(py + top), b = float(py + bottom);
        pos[0] = l, pos[1] = t, pos[2] = r, pos[3] = t, pos[4] = r, pos[5] = b, pos[6] = l, pos[7] = b;
        return true;
    }
    // The cache starts out as angle 0 with sine 0 and cosine 1, so it is valid from the beginning.
    // It is mutable because this method is const.
    if (angle != trigAngle_) {
        trigAngle_ = angle;
        trigCos_ = std::cos(angle * DEG_TO_RAD);
        trigSin_ = std::sin(angle * DEG_TO_RAD);
    }
    const double cs = trigCos_, sn = trigSin_;
    const double cx[4] = {left, right, right, left}, cy[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; i++) {
        // Each corner is turned about the origin and then moved to the origin's camera position.
        pos[i * 2] = float(px + cx[i] * cs - cy[i] * sn);
        pos[i * 2 + 1] = float(py + cx[i] * sn + cy[i] * cs);
    }
    return true;
}

bool FlxSprite::computeQuad(const FlxCamera& camera, float pos[8], float uv[8]) const {
    const float* corners = nullptr;
    // uv doubles as the clip buffer: a clipped quad has already been written there, and only the
    // frame's own coordinates still need copying.
    if (!quadCorners(camera, pos, corners, uv)) return false;
    if (corners != uv) std::memcpy(uv, corners, sizeof(float) * 8);
    return true;
}

bool FlxSprite::isOnScreen(const Ref<FlxCamera>& cam) const {
    Ref<FlxCamera> camera = cam ? cam : FlxG::camera;
    if (!camera) return false;
    float pos[8], uv[8];
    if (!computeQuad(*camera, pos, uv)) return false;
    float minX = std::min({pos[0], pos[2], pos[4], pos[6]}),
          maxX = std::max({pos[0], pos[2], pos[4], pos[6]});
    float minY = std::min({pos[1], pos[3], pos[5], pos[7]}),
          maxY = std::max({pos[1], pos[3], pos[5], pos[7]});
    // A quad squashed flat by a zero scale still gets a tiny positive size for the test.
    return camera->containsRect({minX, minY, std::max(maxX - minX, 1e-4f), std::max(maxY - minY, 1e-4f)});
}

uint32_t FlxSprite::getPixelAt(double fx, double fy) const {
    const FlxFrame* f = frame_.get();
    if (!f || !graphic_ || !graphic_->bitmap || f->parent != graphic_.get()) return 0;
    // Trimmed margins belong to the frame but have no pixels in the image, so they read as
    // transparent.
    if (fx < f->offset.x || fy < f->offset.y || fx >= f->offset.x + f->contentWidth() ||
        fy >= f->offset.y + f->contentHeight())
        return 0;
    // Sample the centre of the source pixel.
    FlxPoint img = f->sourceToImage(std::floor(fx) + 0.5, std::floor(fy) + 0.5);
    return graphic_->bitmap->getPixel32(int(std::floor(img.x)), int(std::floor(img.y)));
}

void FlxSprite::update(double elapsed) {
    if (destroyed) return;
    // Start fetching the animation while the motion is worked out.
    if (animation.curAnim) __builtin_prefetch(animation.curAnim);
    FlxObject::update(elapsed);
    animation.update(elapsed);
}

void FlxSprite::loadPlaceholder() {
    // The checker is looked up by key and added on a miss, so sprites without frames share one
    // graphic.
    auto graphic = FlxG::bitmap.get(PLACEHOLDER_KEY);
    if (!graphic) {
        auto bmp = make<BitmapData>(16, 16, true, 0xFFFFFFFF);
        bmp->fillRect({0, 0, 8, 8}, 0xFF808080);
        bmp->fillRect({8, 8, 8, 8}, 0xFF808080);
        graphic = make<FlxGraphic>(PLACEHOLDER_KEY, bmp, true);
        FlxG::bitmap.add(graphic);
    }
    loadGraphic(graphic);
}

void FlxSprite::draw() {
    if (destroyed) return;
    // The quad needs the animation's flips: start fetching them now.
    if (animation.curAnim) __builtin_prefetch(animation.curAnim);
    // Comes before the alpha test, so a fully transparent sprite gets the placeholder too, and
    // with it a new hitbox and origin.
    if (!frames_) loadPlaceholder();
    if (alpha <= 0 || !frame_ || frame_->isEmpty()) return;
    for (const auto& cam : getCameras()) {
        if (!cam || !cam->visible || !cam->exists) continue;
        drawOn(*cam);
    }
}

void FlxSprite::drawOn(FlxCamera& camera) {
    float pos[8], clipUV[8];
    const float* uv = nullptr;
    if (!quadCorners(camera, pos, uv, clipUV)) return;
    float minX, maxX, minY, maxY;
    if (angle == 0) {
        // Corners 0 and 2 are opposite: they hold both x and both y values.
        minX = std::min(pos[0], pos[4]), maxX = std::max(pos[0], pos[4]);
        minY = std::min(pos[1], pos[5]), maxY = std::max(pos[1], pos[5]);
    } else {
        minX = std::min({pos[0], pos[2], pos[4], pos[6]}), maxX = std::max({pos[0], pos[2], pos[4], pos[6]});
        minY = std::min({pos[1], pos[3], pos[5], pos[7]}), maxY = std::max({pos[1], pos[3], pos[5], pos[7]});
    }
    const FlxRect& view = camera.cullRect();
    // Quads that only touch the view's edge are still drawn.
    if (maxX < view.x || minX > view.x + view.width || maxY < view.y || minY > view.y + view.height) return;
    const double a = std::clamp(alpha, 0.0, 1.0);
    // A shader that failed is passed as null, so the sprite is drawn without it.
    FlxShader* sh = shader && !shader->failed() ? shader.get() : nullptr;
    // graphic_ and its bitmap were checked by quadCorners(), which returned true above.
    BitmapData* tex = graphic_->bitmap.get();
    const bool smooth = antialiasing || camera.antialiasing;
    // An opaque, untinted sprite without offsets takes the plain path with neutral constants. The
    // mask drops the alpha byte, so 0xFFFFFFFF counts as white too.
    if ((color & 0xFFFFFF) == 0xFFFFFF && a == 1 && !colorOffsetsSet) {
        camera.drawQuad(tex, pos, uv, 1, NO_TINT, NO_OFFSET, false, blend, smooth, sh);
        return;
    }
    // The alpha multiplier stays 1 because opacity is passed separately as a; putting it in both
    // would apply it twice.
    std::array<double, 4> mult{((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                               (color & 0xFF) / 255.0, 1};
    std::array<double, 4> off{colorTransform.redOffset, colorTransform.greenOffset, colorTransform.blueOffset,
                              colorTransform.alphaOffset};
    camera.drawQuad(tex, pos, uv, a, mult, off, true, blend, smooth, sh);
}

void FlxSprite::destroy() {
    if (destroyed) return;
    animation.destroy();
    frames_.reset();
    frame_.reset();
    // Gives up the use count here, so the destructor finds nothing left to release.
    setGraphic(nullptr);
    shader.reset();
    clipRect_.reset();
    clipped_ = false;
    FlxObject::destroy();
}

// What tweens, scripts and property paths reach by name ("boyfriend.scale.x",
// "dad.animation.curAnim.name"). Colours are 32-bit Ints as scripts see them.
REFLECT_CLASS(FlxSprite, "flixel.FlxSprite", "flixel.FlxObject") {
    // Writes by name are clamped at once, unlike direct writes to the field, which are clamped
    // when drawn.
    r.property(
        "alpha", [](FlxSprite& s) { return s.alpha; },
        [](FlxSprite& s, const Dynamic& v) { s.alpha = std::clamp(v.toFloat(), 0.0, 1.0); });
    // A colour with its top bit set reads as negative: 0xFFFFFFFF comes back as -1.
    r.property(
        "color", [](FlxSprite& s) { return int32_t(s.color); },
        [](FlxSprite& s, const Dynamic& v) { s.color = uint32_t(v.toInt()); });
    r.point("offset", &FlxSprite::offset);
    r.point("origin", &FlxSprite::origin);
    r.point("scale", &FlxSprite::scale);
    r.field("flipX", &FlxSprite::flipX);
    r.field("flipY", &FlxSprite::flipY);
    r.field("antialiasing", &FlxSprite::antialiasing);
    // Read only, since setFrame() derives both sizes from the frame shown.
    r.readOnly("frameWidth", &FlxSprite::frameWidth);
    r.readOnly("frameHeight", &FlxSprite::frameHeight);
    r.getter("numFrames", [](FlxSprite& s) { return s.numFrames(); });
    r.property(
        "blend", [](FlxSprite& s) { return int(s.blend); },
        [](FlxSprite& s, const Dynamic& v) {
            int b = v.toInt();
            // Numbers outside the enum range are refused with false, and the blend mode stays as
            // it was.
            if (b < 0 || b > int(BlendMode::SUBTRACT)) return false;
            s.blend = BlendMode(b);
            return true;
        });
    // Dotted names are registered whole as properties of the sprite and forwarded to its
    // controller.
    r.property(
        "animation.frameIndex", [](FlxSprite& s) { return s.animation.getFrameIndex(); },
        [](FlxSprite& s, const Dynamic& v) { s.animation.setFrameIndex(v.toInt()); });
    r.property(
        "animation.frameName", [](FlxSprite& s) { return s.animation.getFrameName(); },
        [](FlxSprite& s, const Dynamic& v) { s.animation.setFrameName(v.toString()); });
    // Without a current animation the value is an empty Dynamic, as in the curAnim getters below.
    r.getter("animation.name", [](FlxSprite& s) {
        return s.animation.curAnim ? Dynamic(s.animation.curAnim->name) : Dynamic();
    });
    r.getter("animation.finished", [](FlxSprite& s) { return s.animation.finished(); });
    r.getter("animation.paused", [](FlxSprite& s) { return s.animation.paused(); });
    r.getter("animation.curAnim.name", [](FlxSprite& s) {
        return s.animation.curAnim ? Dynamic(s.animation.curAnim->name) : Dynamic();
    });
    r.property(
        "animation.curAnim.curFrame",
        [](FlxSprite& s) {
            return s.animation.curAnim ? Dynamic(s.animation.curAnim->getCurFrame()) : Dynamic();
        },
        [](FlxSprite& s, const Dynamic& v) {
            // With no current animation there is nothing to write to, so the setter reports false.
            if (!s.animation.curAnim) return false;
            s.animation.curAnim->setCurFrame(v.toInt());
            return true;
        });
    r.property(
        "animation.curAnim.frameRate",
        [](FlxSprite& s) {
            return s.animation.curAnim ? Dynamic(s.animation.curAnim->getFrameRate()) : Dynamic();
        },
        [](FlxSprite& s, const Dynamic& v) {
            if (!s.animation.curAnim) return false;
            s.animation.curAnim->setFrameRate(v.toFloat());
            return true;
        });
    r.getter("animation.curAnim.finished", [](FlxSprite& s) {
        return s.animation.curAnim ? Dynamic(s.animation.curAnim->finished) : Dynamic();
    });
    r.getter("animation.curAnim.numFrames", [](FlxSprite& s) {
        return s.animation.curAnim ? Dynamic(s.animation.curAnim->numFrames()) : Dynamic();
    });
    r.getter("animation.curAnim.reversed", [](FlxSprite& s) {
        return s.animation.curAnim ? Dynamic(s.animation.curAnim->reversed) : Dynamic();
    });
}

// Sprite groups answer to the sprite's names; "length" counts the member slots.
using TypedSpriteGroupNames = FlxSprite;
REFLECT_CLASS(TypedSpriteGroupNames, "flixel.group.FlxTypedSpriteGroup", "flixel.FlxSprite") {
    r.getter("length", [](FlxSprite& s) {
        // Registered against FlxSprite, so the cast finds out whether the object really is a
        // group; for others the value is empty.
        auto* g = dynamic_cast<FlxSpriteGroup*>(&s);
        return g ? Dynamic(g->length()) : Dynamic();
    });
}
using SpriteGroupNames = FlxSpriteGroup;
// Adds no names of its own and only links the class to its parent.
REFLECT_CLASS(SpriteGroupNames, "flixel.group.FlxSpriteGroup", "flixel.group.FlxTypedSpriteGroup") {}
