#pragma once
// The Graphics page: low quality, anti-aliasing (with the preview character) and the frame rate.

#include "menus/BaseOptionsMenu.h"

class GraphicsSettingsSubState : public BaseOptionsMenu {
public:
    GraphicsSettingsSubState();
    std::string_view className() const override { return "GraphicsSettingsSubState"; }

    void onChangeAntiAliasing();
    void onChangeFramerate();
};
