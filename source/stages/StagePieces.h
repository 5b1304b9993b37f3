#pragma once
// What the stock stages' builders share: the scenery piece maker with its treatment after creation,
// the atlas sprites, the lyric caption pair and the pixel stages' game-over sounds.

#include "core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BGSprite;
class FlxCamera;
class FlxSprite;
class FlxTween;
class PlayState;

namespace stages {

// How a piece is treated after creation.
struct Treat {
    bool aa = false;     // antialiasing on
    double scale = 0;    // setGraphicSize(Std.int(width * scale)) when not 0
    bool hitbox = false; // updateHitbox after the scaling
    bool still = false;  // no animation updates
    bool hidden = false; // invisible at creation
};

// A scenery piece of `image` at (x, y) with scroll factors, idle animations and a treatment.
Ref<BGSprite> piece(const std::string& image, double x, double y, double sx = 1, double sy = 1,
                    std::vector<std::string> idle = {}, bool loop = false, const Treat& t = {});
// A plain sprite on a Sparrow atlas with animations added by prefix; the first one plays.
Ref<FlxSprite> atlasSprite(const std::string& image, double x, double y,
                           const std::vector<std::pair<std::string, std::string>>& anims,
                           const Treat& t = {});
// The caption text and icon of a song's lyric track, on the HUD and hidden until used.
void captionPair(PlayState& play, const std::string& icon);
// A beat of a scenery piece that dances (a BGSprite); other sprites keep still.
void danceStageSprite(const Ref<FlxSprite>& sprite);
// A one-second alpha fade of a sprite, harmless once the sprite is gone.
Ref<FlxTween> fadeAlpha(const Ref<FlxSprite>& sprite, double to, std::function<void(FlxTween&)> onComplete);
// A linear tween of a camera's zoom, harmless once the camera is gone; none without a camera.
Ref<FlxTween> zoomTween(const Ref<FlxCamera>& camera, double to, double duration);
// The pixel stages' game-over sounds and character.
void setPixelGameOver();

// The folders of each chapter's scenery.
inline constexpr const char* CH1 = "chapters/chapter1/images/background/";
inline constexpr const char* CH2 = "chapters/chapter2/images/background/";
inline constexpr const char* CH3 = "chapters/chapter3/images/background/";
inline constexpr const char* CH4 = "chapters/chapter4/";

inline std::string in(const char* folder, const std::string& name) {
    return std::string(folder) + name;
}

} // namespace stages
