#pragma once
// One video over the game: made for a file name, it plays at once in the window-pixel overlay
// (stage height, 16/9 width), follows the game's volume, and calls finishCallback exactly once
// when the video ends or fails. The focus statics pause and resume the latest video.
//
//   auto video = make<FlxVideo>("assets/videos/intro.mp4");
//   video->finishCallback = [] { /* go on */ };
//
// The playback lives until it finishes whether or not the caller keeps the FlxVideo.
#include "core/FlxBasic.h"

#include <functional>
#include <memory>
#include <string>

class VlcBitmap;

class FlxVideo : public FlxBasic {
    struct Playback;
    // First: finishCallback refers into it.
    std::shared_ptr<Playback> playback;

public:
    explicit FlxVideo(const std::string& name);
    ~FlxVideo() override;

    // Called once when the video ends or fails (may stay empty).
    std::function<void()>& finishCallback;
    // The bitmap of the latest video started; stays set after it ends.
    static Ref<VlcBitmap> vlcBitmap;

    // The location for a file name: a name without a colon is taken relative to the working
    // directory, "file://" and "http" names pass unchanged, any other gets "file:///" in front.
    static std::string checkFile(const std::string& name);
    // The path part of a "file:///" location percent-encoded, so that "#", "?", "%" and spaces in a
    // file name stay literal; other locations unchanged.
    static std::string encodeLocation(const std::string& location);
    // Video volume on a 0..1 scale: silent when the game is muted or at 0.01 or below, else
    // halfway between the game's volume and full.
    static double volumeFor(bool muted, double gameVolume);
    // The volume rule applied to FlxG::sound.
    static double gameVolume();

    // Sets the video's volume from the game's sound settings (every frame while it plays).
    void fixVolume();
    void onVLCComplete();
    void onVLCError();

    // Resumes the latest video (a no-op when there is none or it ended).
    static void onFocus();
    // Pauses the latest video while the window has no focus.
    static void onFocusLost();

    std::string_view className() const override { return "FlxVideo"; }
};
