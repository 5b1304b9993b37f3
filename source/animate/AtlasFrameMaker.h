#pragma once
// Turns an Animate atlas folder (images/<key>/Animation.json, spritemap.json, spritemap.png) into an
// ordinary frames collection once, at load: every frame of every chosen label is rendered on the CPU
// and the pictures are packed into one sheet, so sprites play them as prefix animations (idle0,
// idle1, ...) with no atlas work left for play time.
#include "core/Ref.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxFramesCollection.h"

#include <optional>
#include <string>
#include <vector>

class SpriteMovieClip;

class AtlasFrameMaker : public FlxFramesCollection {
public:
    // Rendering stops here for one atlas, so broken timelines cannot run memory out.
    static constexpr size_t MAX_FRAMES = 2048;
    // Frame pictures larger than this on a side are cut down to it.
    static constexpr int MAX_FRAME_SIDE = 4096;
    // Pixels rendered for one atlas at most (256 MB of frames).
    static constexpr size_t MAX_PIXELS = size_t(64) << 20;

    // Null (traced) for a split atlas (spritemap1.json), a missing or broken file; no labels given
    // means every label of the main symbol.
    static Ref<FlxFramesCollection>
    construct(const std::string& key, const std::optional<std::vector<std::string>>& labels = std::nullopt,
              bool noAntialiasing = false);
    // The same from the two file texts and the image; `what` names the atlas in traces.
    static Ref<FlxFramesCollection> fromData(const std::string& animationText,
                                             const std::string& spritemapText, const Ref<BitmapData>& texture,
                                             const std::optional<std::vector<std::string>>& labels,
                                             bool noAntialiasing, const std::string& what);
    // The pictures of one label, in frame order: from the label's frame up to the next label. Empty
    // for a label the clip does not have.
    static std::vector<Ref<BitmapData>> getFramesArray(SpriteMovieClip& clip, const std::string& label,
                                                       size_t budget = MAX_FRAMES,
                                                       size_t* pixelBudget = nullptr);
};
