#pragma once
// Renders short texts (letters, pop-up words, digits) from a font file into canvases, filled and
// outlined. One TextArt per thread: the font face behind it is not shared.

#include "core/Ref.h"

#include "Canvas.h"

#include <string>

class FontFace;
class FontFile;

class TextArt {
public:
    TextArt(const std::string& fontPath, int pixelSize);
    ~TextArt();

    bool ok() const { return face != nullptr; }
    // The text on a canvas just large enough for it and its outline (`pad` pixels of margin added).
    Canvas render(const std::string& text, std::uint32_t fill, std::uint32_t outline, int outlineWidth,
                  int pad = 2);

private:
    Ref<FontFile> file;
    Ref<FontFace> face;
};
