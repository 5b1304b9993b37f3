#pragma once
// The story menu. Only its statics live here so far; the menu fills in the class.

class StoryMenuState {
public:
    // When true, every fade wipe built from then on draws nothing.
    static bool notransition;
};
