#pragma once
// While an editor's text field has the keyboard, typing must never change the volume: the engine's
// mute, volume-down and volume-up key lists are emptied. In every other frame they are given back
// from the title screen's lists.

class TypingGuard {
public:
    static void setTyping(bool typing);
};
