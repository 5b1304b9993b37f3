#pragma once
// Turns an Animate atlas folder into frames. Until the atlas reader exists this refuses every
// atlas the way a refused one is refused: a trace and no frames.

#include "core/Ref.h"

#include <string>

class FlxFramesCollection;

class AtlasFrameMaker {
public:
    static Ref<FlxFramesCollection> construct(const std::string& key);
};
