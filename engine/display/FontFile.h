#pragma once
// One font file loaded through FreeType: its bytes stay in memory for the face's lifetime. Used by
// FontFace; a file is shared by every size and style made from it.

#include "core/Ref.h"

#include <string>
#include <vector>

struct FT_FaceRec_;

class FontFile {
public:
    FontFile() = default;
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // Reads and opens the file; null with a reason in `error` when it is missing or not a font.
    static Ref<FontFile> load(const std::string& path, std::string& error);
    // Opens bytes already in memory (fonts compiled into the program, tests).
    static Ref<FontFile> fromBytes(std::vector<unsigned char> bytes, const std::string& path,
                                   std::string& error);

    const std::string& path() const { return filePath; }
    // The family name stored in the font ("DejaVu Sans"); empty when the font names none.
    const std::string& familyName() const { return family; }
    FT_FaceRec_* face() const { return ftFace; }

    // Larger files are refused: no font the game ships comes near this.
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;

private:
    std::vector<unsigned char> bytes;
    std::string filePath;
    std::string family;
    FT_FaceRec_* ftFace = nullptr;
};
