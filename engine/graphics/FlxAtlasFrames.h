#pragma once
// Frame sets read from texture-atlas descriptions: Sparrow XML and packer text. Bad input (image
// missing or broken, text that does not parse, bad numbers) is traced once and gives null.

#include "graphics/FlxFramesCollection.h"

#include <functional>
#include <string>
#include <vector>

class FlxAtlasFrames : public FlxFramesCollection {
public:
    using FlxFramesCollection::FlxFramesCollection;

    // `image`: an asset id for FlxGraphic::fromAssetKey. `description`: the XML/text itself when it
    // starts with '<' (Sparrow) or holds a line with " = " (packer), else a path read through
    // `readText`. Parsed sets are cached in the graphic.
    static Ref<FlxAtlasFrames> fromSparrow(const std::string& image, const std::string& description);
    static Ref<FlxAtlasFrames> fromSparrow(const Ref<FlxGraphic>& graphic, const std::string& description);
    static Ref<FlxAtlasFrames> fromSpriteSheetPacker(const std::string& image,
                                                     const std::string& description);
    static Ref<FlxAtlasFrames> fromSpriteSheetPacker(const Ref<FlxGraphic>& graphic,
                                                     const std::string& description);

    // One parsed atlas entry before it meets an image.
    struct Entry {
        std::string name;
        FlxRect rect;
        bool trimmed = false;
        FlxPoint frameOffset; // frameX, frameY
        FlxPoint frameSize;   // frameWidth, frameHeight
        bool rotated = false;
        bool flipX = false;
        bool flipY = false;
    };
    // The pure parsers. False (with `error` set) when the text is unusable as a whole; entries with
    // bad numbers are skipped and reported in `error` too.
    static bool parseSparrow(const std::string& xml, std::vector<Entry>& out, std::string& error);
    static bool parsePacker(const std::string& text, std::vector<Entry>& out, std::string& error);

    // Reads a description file; null-equivalent (false) when missing. Default: a plain file read.
    static std::function<bool(const std::string& path, std::string& out)> readText;
};
