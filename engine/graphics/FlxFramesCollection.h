#pragma once
// An ordered set of frames from one graphic, with lookup by name (first of a name wins).

#include "core/Ref.h"
#include "graphics/FlxFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

enum class FlxFrameCollectionType { IMAGE, TILES, ATLAS, USER };

class FlxFramesCollection {
public:
    FlxFramesCollection(Ref<FlxGraphic> parent, FlxFrameCollectionType type = FlxFrameCollectionType::USER);
    virtual ~FlxFramesCollection() = default;

    std::vector<Ref<FlxFrame>> frames;
    FlxFrameCollectionType type;

    Ref<FlxGraphic> parent() const { return parent_.lock(); }
    size_t numFrames() const { return frames.size(); }
    Ref<FlxFrame> getByIndex(int index) const;
    Ref<FlxFrame> getByName(const std::string& name) const;
    bool exists(const std::string& name) const { return framesByName.count(name) != 0; }
    int getIndexByName(const std::string& name) const;

    // Adds a frame; its region is clamped to the image. A repeated name keeps the first one for
    // lookups. Returns the frame added.
    Ref<FlxFrame> addAtlasFrame(const FlxRect& region, const FlxPoint& sourceSize, const FlxPoint& offset,
                                const std::string& name = "", FlxFrameAngle angle = FlxFrameAngle::ANGLE_0,
                                bool flipX = false, bool flipY = false);
    Ref<FlxFrame> addSpriteSheetFrame(const FlxRect& region, const std::string& name = "");

protected:
    std::weak_ptr<FlxGraphic> parent_;
    std::unordered_map<std::string, int> framesByName;
};
