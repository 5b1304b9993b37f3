/*
 * Bakes an Animate atlas into one packed sheet. construct locates the files and passes their
 * contents to fromData, which parses them, builds a movie clip and has getFramesArray render each
 * chosen label. The pictures are then placed in rows, copied to the sheet and registered as named
 * frames. One frame count and one pixel budget run across the labels, so labels early in the list
 * are served first.
 */
#include "animate/AtlasFrameMaker.h"

#include "animate/SpriteAnimationLibrary.h"
#include "animate/SpriteMovieClip.h"
#include "content/Paths.h"
#include "play/PlayState.h"

#include "graphics/FlxGraphic.h"
#include "util/Json.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
std::string withoutByteOrderMarks(std::string text) {
    // The three bytes of the UTF-8 mark. They are removed wherever they occur, and the search
    // resumes at the same position so that marks in a row all go.
    static const std::string BOM = "\xEF\xBB\xBF";
    for (size_t at = text.find(BOM); at != std::string::npos; at = text.find(BOM, at))
        text.erase(at, BOM.size());
    return text;
}

// Turns a right or bottom edge into a usable bitmap side. The negated test also catches NaN, so
// the result is at least 1: -5 gives 1, 300.7 gives 300 and 9000 gives 4096.
int side(double v) {
    if (!(v >= 1)) return 1;
    return int(std::min(v, double(AtlasFrameMaker::MAX_FRAME_SIDE)));
}

// A rendered picture waiting to be packed; x and y stay 0 until the packing loop sets them.
struct Placed {
    std::string name;
    Ref<BitmapData> bitmap;
    FlxPoint sourceSize;
    int x = 0, y = 0;
};
} // namespace

Ref<FlxFramesCollection> AtlasFrameMaker::construct(const std::string& key,
                                                    const std::optional<std::vector<std::string>>& labels,
                                                    bool noAntialiasing) {
    const std::string folder = "images/" + key;
    const std::string split = folder + "/spritemap1.json";
    // Looks in the current mod, then in the shared mods folder, then among the assets, before any
    // of the atlas files is read.
    if ((!Paths::currentModDirectory.empty() &&
         Paths::existsOnDisk("mods/" + Paths::currentModDirectory + "/" + split)) ||
        Paths::existsOnDisk("mods/" + split) || Paths::assetExists(Paths::getPath(split, "TEXT"))) {
        const std::string message = "Only Spritemaps made with Adobe Animate 2018 are supported";
        // Shown where a modder testing a song looks, as well as traced.
        if (PlayState::instance) PlayState::instance->addTextToDebug(message);
        trace(message);
        return nullptr;
    }
    std::string animation = Paths::getTextFromFile(folder + "/Animation.json");
    std::string spritemap = Paths::getTextFromFile(folder + "/spritemap.json");
    auto graphic = Paths::image(key + "/spritemap");
    if (!graphic || !graphic->bitmap) {
        trace("Animate atlas " + key + ": no spritemap image");
        return nullptr;
    }
    return fromData(animation, spritemap, graphic->bitmap, labels, noAntialiasing, key);
}

Ref<FlxFramesCollection> AtlasFrameMaker::fromData(const std::string& animationText,
                                                   const std::string& spritemapText,
                                                   const Ref<BitmapData>& texture,
                                                   const std::optional<std::vector<std::string>>& labels,
                                                   bool noAntialiasing, const std::string& what) {
    auto animation = Json::parse(animationText);
    if (!animation.ok()) {
        trace("Animate atlas " + what + ": Animation.json: " + animation.error);
        return nullptr;
    }
    auto sprites = Json::parse(withoutByteOrderMarks(spritemapText));
    if (!sprites.ok()) {
        trace("Animate atlas " + what + ": spritemap.json: " + sprites.error);
        return nullptr;
    }
    Ref<SpriteMovieClip> clip;
    try {
        // Both building the library and creating the clip stay inside the try, so an
        // invalid_argument from either one ends in the handler below.
        auto library = make<SpriteAnimationLibrary>(animation.value, sprites.value, texture);
        clip = library->createAnimation(noAntialiasing);
    } catch (const std::invalid_argument& e) {
        // A missing main symbol or dictionary: no frames rather than an error out of the loader.
        trace("Animate atlas " + what + ": " + e.what());
        return nullptr;
    }
    // An empty list is not the same as no list: it chooses nothing and gives a collection without
    // frames on a 1 by 1 sheet.
    std::vector<std::string> chosen = labels ? *labels : clip->getFrameLabels();
    std::string list;
    for (size_t i = 0; i < chosen.size(); i++) list += (i ? "," : "") + chosen[i];
    trace("Creating: " + list);

    std::vector<Placed> placed;
    size_t pixelBudget = MAX_PIXELS;
    for (const auto& label : chosen) {
        if (placed.size() >= MAX_FRAMES) {
            trace("Animate atlas " + what + ": more than " + std::to_string(MAX_FRAMES) +
                  " frames, rest left out");
            break;
        }
        auto pictures = getFramesArray(*clip, label, MAX_FRAMES - placed.size(), &pixelBudget);
        // Nothing comes back for an unknown label or once the pixel budget is used up; the loop
        // simply moves on.
        if (pictures.empty()) continue;
        // The label's first picture sets the source size for all of them, so an animation keeps
        // one nominal size even if its pictures differ.
        FlxPoint sourceSize{double(pictures[0]->width), double(pictures[0]->height)};
        for (size_t i = 0; i < pictures.size(); i++)
            placed.push_back({label + std::to_string(i), pictures[i], sourceSize});
    }

    // Shelf packing with a one-pixel gap so smoothing never samples a neighbour.
    int rowLimit = 2048;
    // A picture wider than 2048 widens the limit, so each one fits in a row by itself.
    for (const auto& p : placed) rowLimit = std::max(rowLimit, p.bitmap->width);
    int x = 0, y = 0, rowHeight = 0, sheetWidth = 1;
    for (auto& p : placed) {
        // With pictures 1000, 1000 and 500 wide, the first two sit at x 0 and 1001. The third
        // would end at 2502, past 2048, so it starts a new row; after a row 300 high that is y
        // 301. Testing x > 0 avoids leaving an empty row.
        if (x > 0 && x + p.bitmap->width > rowLimit) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        p.x = x;
        p.y = y;
        x += p.bitmap->width + 1;
        rowHeight = std::max(rowHeight, p.bitmap->height);
        sheetWidth = std::max(sheetWidth, p.x + p.bitmap->width);
    }
    // The last row gets no gap below it. The minimum of 1 covers the case without pictures.
    int sheetHeight = std::max(1, y + rowHeight);
    auto sheet = make<BitmapData>(sheetWidth, sheetHeight, true, 0);
    for (const auto& p : placed) sheet->copyPixels(*p.bitmap, p.bitmap->rect(), {double(p.x), double(p.y)});
    auto graphic = FlxGraphic::fromBitmapData(sheet, false, "animate:" + what);
    auto collection = make<FlxFramesCollection>(graphic, FlxFrameCollectionType::ATLAS);
    for (const auto& p : placed)
        collection->addAtlasFrame(
            {double(p.x), double(p.y), double(p.bitmap->width), double(p.bitmap->height)}, p.sourceSize,
            {0, 0}, p.name);
    graphic->addFrames("animate:" + what, collection);
    return collection;
}

std::vector<Ref<BitmapData>> AtlasFrameMaker::getFramesArray(SpriteMovieClip& clip, const std::string& label,
                                                             size_t budget, size_t* pixelBudget) {
    std::vector<Ref<BitmapData>> out;
    clip.setCurrentLabel(label);
    for (int i = clip.getFrame(label); i < clip.numFrames() && out.size() < budget; i++) {
        // Must come first, as the label, bounds and drawing below depend on the clip's current
        // frame.
        clip.setCurrentFrame(i);
        if (clip.currentLabel() != label) break;
        // Taken from the clip's origin: content left of or above it is cut off.
        FlxRect b = clip.getBounds();
        // Uses the right and bottom edges, not the bare size: x 30 with width 100 needs 130
        // pixels, and x -20 with width 120 needs 100.
        int w = side(b.x + b.width), h = side(b.y + b.height);
        if (pixelBudget) {
            // The budget is zeroed instead of merely stopping here. Each picture has at least one
            // pixel, so later labels render nothing, even if their pictures are small enough for
            // what was left.
            if (size_t(w) * size_t(h) > *pixelBudget) {
                *pixelBudget = 0;
                break;
            }
            *pixelBudget -= size_t(w) * size_t(h);
        }
        auto bitmap = make<BitmapData>(w, h, true, 0);
        clip.draw(*bitmap);
        out.push_back(bitmap);
    }
    return out;
}
