#pragma once
// One video over the game. Only the focus statics exist so far: every screen forwards its focus
// changes here so that a playing video can pause and resume with the window.

class FlxVideo {
public:
    // Resumes a video paused by a focus loss (nothing plays yet).
    static void onFocus();
    // Pauses a playing video while the window has no focus (nothing plays yet).
    static void onFocusLost();
};
