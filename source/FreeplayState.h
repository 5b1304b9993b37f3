#pragma once
// The free-play menu. Only its statics live here so far; the menu fills in the class.

class FreeplayState {
public:
    // The chosen player outfit, 0 to 4 (0 = the default outfit).
    static int bfType;
};
