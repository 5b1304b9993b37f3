/*
 * Opens font files with FreeType and turns away those that could not draw text. load() reads the
 * bytes and hands them to fromBytes(), which opens the face, picks a character map and tries out
 * some glyphs. A failure returns null with a reason in error, which is left alone on success.
 * FreeType reads from the buffer without copying it, so one FontFile owns both the bytes and the
 * face.
 */
#include "display/FontFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <string_view>

namespace {

FT_Library library() {
    // Lives for the whole process: faces may be released during static destruction.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        // A failed start is kept as null and not retried; fromBytes() then refuses every font.
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Whether the letters and digits the font maps load with something to draw. A file cut off inside
// its glyph data still opens, but FreeType then gives every glyph empty: the text would draw
// nothing, and nobody would know why.
bool glyphsLoad(FT_Face face, std::string& error) {
    bool scalable = FT_IS_SCALABLE(face);
    if (scalable ? FT_Set_Pixel_Sizes(face, 0, 16) != 0 : FT_Select_Size(face, 0) != 0) {
        error = "no usable size";
        return false;
    }
    for (char32_t c :
         std::u32string_view(U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Characters the font lacks are passed over, so a symbol font with none of these letters
        // is accepted.
        if (index == 0) continue;
        FT_Error err =
            FT_Load_Glyph(face, index, scalable ? (FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) : FT_LOAD_DEFAULT);
        FT_GlyphSlot slot = face->glyph;
        bool ink = err == 0 && (slot->format == FT_GLYPH_FORMAT_OUTLINE
                                    ? slot->outline.n_points > 0
                                    : slot->bitmap.width > 0 && slot->bitmap.rows > 0);
        if (!ink) {
            error = "the glyph of '" + std::string(1, char(c)) + "' does not load (the file may be cut off)";
            return false;
        }
    }
    return true;
}

} // namespace

FontFile::~FontFile() {
    // Runs before the members are destroyed, so bytes still backs the face while FreeType closes
    // it.
    if (ftFace) FT_Done_Face(ftFace);
}

Ref<FontFile> FontFile::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "file not found";
        return nullptr;
    }
    // The file was opened at its end, so the position is its size; a failed tellg() gives -1 and
    // counts as empty.
    std::streamoff size = in.tellg();
    if (size <= 0) {
        error = "empty file";
        return nullptr;
    }
    if (static_cast<unsigned long long>(size) > MAX_FILE_BYTES) {
        error = "file too large";
        return nullptr;
    }
    std::vector<unsigned char> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) {
        error = "read failed";
        return nullptr;
    }
    return fromBytes(std::move(data), path, error);
}

Ref<FontFile> FontFile::fromBytes(std::vector<unsigned char> data, const std::string& path,
                                  std::string& error) {
    FT_Library lib = library();
    if (!lib) {
        error = "FreeType did not start";
        return nullptr;
    }
    if (data.empty()) {
        error = "empty file";
        return nullptr;
    }
    auto file = make<FontFile>();
    // Moved to its final home before the face is opened, because the face keeps pointing into this
    // buffer.
    file->bytes = std::move(data);
    file->filePath = path;
    FT_Face face = nullptr;
    FT_Error err =
        FT_New_Memory_Face(lib, file->bytes.data(), static_cast<FT_Long>(file->bytes.size()), 0, &face);
    if (err != 0 || !face) {
        error = "not a readable font (FreeType error " + std::to_string(err) + ")";
        return nullptr;
    }
    // Stored before the checks below, so the destructor closes the face when one of them returns
    // early.
    file->ftFace = face;
    if (face->num_glyphs <= 0) {
        error = "font has no glyphs";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes <= 0) {
        error = "font has neither outlines nor bitmap sizes";
        return nullptr;
    }
    // Must come before glyphsLoad(), which looks characters up through the selected map. A font
    // without a Unicode map uses its first one.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    if (!glyphsLoad(face, error)) return nullptr;
    // family_name may be null, which a std::string cannot be assigned from.
    if (face->family_name) file->family = face->family_name;
    return file;
}
