#pragma once
// A drawn object: a graphic with frames, an animation controller and the transform of its frame
// (offset, origin, scale, angle, flips), tint and blend.

#include "core/FlxObject.h"
#include "display/FlxAnimationController.h"
#include "graphics/BlendMode.h"
#include "graphics/FlxColorTransform.h"
#include "graphics/FlxFrame.h"
#include "graphics/FlxFramesCollection.h"
#include "graphics/FlxGraphic.h"

#include <optional>
#include <string>

class FlxShader;

class FlxSprite : public FlxObject {
public:
    // With a graphic asset id, loads it as loadGraphic(simpleGraphic) does.
    FlxSprite(double x = 0, double y = 0, const std::string& simpleGraphic = "");
    ~FlxSprite() override;

    FlxPoint offset;
    FlxPoint origin;
    FlxPoint scale{1, 1};
    // 0..1, clamped when used.
    double alpha = 1;
    // 0xRRGGBB tint (alpha byte ignored).
    uint32_t color = 0xFFFFFF;
    bool flipX = false;
    bool flipY = false;
    bool antialiasing = false;
    BlendMode blend = BlendMode::NORMAL;
    Ref<FlxShader> shader;
    // Source size of the current frame.
    int frameWidth = 0;
    int frameHeight = 0;

protected:
    // Read on every draw and frame change: kept beside the public fields above so one sprite's
    // drawing touches few cache lines.
    Ref<FlxFrame> frame_;
    Ref<FlxFramesCollection> frames_;
    Ref<FlxGraphic> graphic_;
    std::optional<FlxRect> clipRect_;
    bool colorOffsetsSet = false;
    // clipRect_ is set: one flag beside the others a draw reads.
    bool clipped_ = false;

public:
    FlxAnimationController animation;

    // Number of frames.
    int numFrames() const { return frames_ ? int(frames_->numFrames()) : 0; }

    // Returns this sprite (for chaining). Missing asset: traced, sprite unchanged.
    FlxSprite& loadGraphic(const std::string& asset, bool animated = false, int frameWidth = 0,
                           int frameHeight = 0, bool unique = false, const std::string& key = "");
    FlxSprite& loadGraphic(const Ref<FlxGraphic>& graphic, bool animated = false, int frameWidth = 0,
                           int frameHeight = 0);
    // Shared by size and colour unless unique; 0xRRGGBB (alpha 0) is invisible.
    FlxSprite& makeGraphic(int width, int height, uint32_t color = 0xFFFFFFFF, bool unique = false,
                           const std::string& key = "");

    const Ref<FlxFramesCollection>& getFrames() const { return frames_; }
    // Destroys all animations, shows frame 0, sets frameWidth/Height and the hitbox to its size and
    // centres the origin. Null clears the frames.
    void setFrames(const Ref<FlxFramesCollection>& frames);
    const Ref<FlxFrame>& getFrame() const { return frame_; }
    // A later frame change only updates frameWidth/frameHeight.
    void setFrame(const Ref<FlxFrame>& frame);
    const Ref<FlxGraphic>& getGraphic() const { return graphic_; }
    void setGraphic(const Ref<FlxGraphic>& graphic);
    // The graphic's bitmap (shared unless the graphic is unique), or null.
    Ref<BitmapData> getPixels() const;
    // Replaces the graphic with one made from this bitmap.
    void setPixels(const Ref<BitmapData>& bitmap);

    // Source-pixel clip, rounded on assignment; applies to every later frame. Empty = draw nothing.
    const std::optional<FlxRect>& getClipRect() const { return clipRect_; }
    void setClipRect(std::optional<FlxRect> rect);

    // Tint from multipliers; offsets are added after (0..255 units).
    void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                           double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                           double blueOffset = 0, double alphaOffset = 0);
    const FlxColorTransform& colorOffsets() const { return colorTransform; }

    void setGraphicSize(double width = 0, double height = 0);
    void updateHitbox();
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    FlxPoint getGraphicMidpoint() const;
    // (x, y) − camera.scroll · scrollFactor; the main camera when null.
    bool isOnScreen(const Ref<FlxCamera>& camera = nullptr) const;
    // Unpremultiplied colour of the current frame's source pixel; 0 outside it.
    uint32_t getPixelAt(double frameX, double frameY) const;

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.FlxSprite"; }

    // Called by the animation controller with the frame index to show.
    void showFrameIndex(int index);

    // Draws the current frame on one camera (no visibility checks).
    void drawOn(FlxCamera& camera);
    // Corners (TL, TR, BR, BL) of the drawn quad in camera-local pixels and its texture coordinates;
    // false when there is nothing to draw (no frame, empty clip).
    bool computeQuad(const FlxCamera& camera, float pos[8], float uv[8]) const;

protected:
    FlxColorTransform colorTransform;
    // The sine and cosine of `trigAngle_` (degrees): most turned sprites keep their angle from one
    // frame to the next, so both are worked out again only when it changes. At the end of the
    // sprite: the order of the fields above, which a draw reads, measured fastest as it is.
    mutable double trigAngle_ = 0, trigSin_ = 0, trigCos_ = 1;
    void loadPlaceholder();

private:
    // The drawn quad's corners (as computeQuad) and its texture coordinates: the frame's own
    // (kept by the frame) or, under a clip rect, worked out into `clipUV`.
    [[gnu::always_inline]] inline bool quadCorners(const FlxCamera& camera, float pos[8], const float*& uv,
                                                   float clipUV[8]) const;
};
