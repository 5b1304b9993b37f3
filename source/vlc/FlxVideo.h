#pragma once
// One video over the game. So far: the location rules handed to the player, the volume rule that
// follows the game's sound settings, and the focus statics every screen forwards its focus changes
// to (no-ops until playback exists).
#include <string>

class FlxVideo {
public:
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

    // Resumes a video paused by a focus loss (nothing plays yet).
    static void onFocus();
    // Pauses a playing video while the window has no focus (nothing plays yet).
    static void onFocusLost();
};
