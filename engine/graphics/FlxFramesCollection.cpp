/*
 * Stores frames in order and maps names to indices in that vector, so reordering or erasing frames
 * directly would leave the name lookup wrong. Both add methods end in addAtlasFrame(), which
 * clamps, fills and registers the frame.
 */
#include "graphics/FlxFramesCollection.h"

#include "graphics/FlxGraphic.h"

FlxFramesCollection::FlxFramesCollection(Ref<FlxGraphic> parent, FlxFrameCollectionType type)
    : type(type), parent_(parent) {}

Ref<FlxFrame> FlxFramesCollection::getByIndex(int index) const {
    if (index < 0 || size_t(index) >= frames.size()) return nullptr;
    return frames[size_t(index)];
}

Ref<FlxFrame> FlxFramesCollection::getByName(const std::string& name) const {
    int i = getIndexByName(name);
    return i < 0 ? nullptr : frames[size_t(i)];
}

int FlxFramesCollection::getIndexByName(const std::string& name) const {
    auto it = framesByName.find(name);
    return it == framesByName.end() ? -1 : it->second;
}

Ref<FlxFrame> FlxFramesCollection::addAtlasFrame(const FlxRect& region, const FlxPoint& sourceSize,
                                                 const FlxPoint& offset, const std::string& name,
                                                 FlxFrameAngle angle, bool flipX, bool flipY) {
    auto frame = make<FlxFrame>();
    auto graphic = parent_.lock();
    frame->parent = graphic.get();
    frame->name = name;
    FlxRect r = region;
    // A region at x 90, 20 wide, in a 100-wide image is cut to 10; sourceSize and offset stay as
    // given. Without a live graphic and bitmap the region is kept unclamped.
    if (graphic && graphic->bitmap) r = r.intersection(graphic->bitmap->rect());
    frame->frame = r;
    frame->sourceSize = sourceSize;
    frame->offset = offset;
    frame->angle = angle;
    frame->flipX = flipX;
    frame->flipY = flipY;
    frames.push_back(frame);
    // Unnamed and repeated names still get a frame, reachable by index only.
    if (!name.empty() && !framesByName.count(name)) framesByName[name] = int(frames.size()) - 1;
    return frame;
}

Ref<FlxFrame> FlxFramesCollection::addSpriteSheetFrame(const FlxRect& region, const std::string& name) {
    return addAtlasFrame(region, {region.width, region.height}, {0, 0}, name);
}
