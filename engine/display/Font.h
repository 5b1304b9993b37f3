#pragma once
// The font registry: fonts by family name (the embedded fonts the game registers at start) or by
// file path, each file opened once and each size and style made once. A font that does not load is
// traced once and replaced by the default font; nothing here throws or crashes on a bad file.

#include "core/Ref.h"

#include <string>
#include <vector>

class FontFace;
class FontFile;

class Font {
public:
    // Makes `family` name the font file at `path` (a later registration of the same family wins).
    static void registerFont(const std::string& family, const std::string& path);
    // Registers the file under the family name it declares; returns that name, or "" (traced) when
    // the file does not load or names no family.
    static std::string registerFont(const std::string& path);
    static bool isRegistered(const std::string& family);
    // Registered family names in registration order.
    static std::vector<std::string> enumerateFonts();

    // A family name or a path; the engine's own default is DEFAULT_FONT_FAMILY.
    static void setDefaultFont(const std::string& nameOrPath);
    static const std::string& defaultFont();

    // The path a family name stands for, or the name itself when it is not a registered family.
    static std::string resolvePath(const std::string& nameOrPath);
    // The face of a family or file at a pixel size; falls back to the default font, and past that to
    // a face without glyphs, so callers always get a usable face.
    static Ref<FontFace> face(const std::string& nameOrPath, int size, bool bold = false,
                              bool italic = false);
    // The loaded file of a family or path, null (traced once) when it does not load.
    static Ref<FontFile> file(const std::string& nameOrPath);

    // Forgets loaded files, faces and failures (registrations stay).
    static void clearCache();
    // Forgets only the files that did not load, so a fresh run tries (and tells) them again.
    static void forgetFailedLoads();
    // Forgets registrations too and restores the engine default (tests).
    static void reset();

    static constexpr const char* DEFAULT_FONT_FAMILY = "DejaVu Sans";
    static constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};
