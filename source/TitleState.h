#pragma once
// The first screen. Only its statics live here so far; the title screen fills in the class.

#include <vector>

class TitleState {
public:
    // Key codes handed to the sound system; rebuilt from the bindings by ClientPrefs.reloadControls.
    static std::vector<int> muteKeys;
    static std::vector<int> volumeDownKeys;
    static std::vector<int> volumeUpKeys;
};
