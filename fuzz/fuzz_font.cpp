// Font files and texts come from mods: neither may crash the loader, the layout or the renderer.
// First byte even: the rest is a font file, drawn with a fixed text. Odd: the rest is a text, laid
// out and drawn in the default font at a size and wrap width taken from the next bytes.
#include "display/Font.h"
#include "display/FontFace.h"
#include "display/FontFile.h"
#include "display/FontLayout.h"
#include "display/FontRenderer.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool quiet = (Trace::setSink([](const std::string&) {}), true);
    (void)quiet;
    if (size < 3) return 0;
    int sizePx = 1 + data[1] % 48;
    FontRenderOptions options;
    options.borderStyle = static_cast<FlxTextBorderStyle>(data[2] % 4);
    options.borderColor = 0x80FF0000;
    options.borderSize = (data[2] >> 2) / 8.0;
    options.align = static_cast<FlxTextAlign>((data[2] >> 5) % 4);
    if (data[0] % 2 == 0) {
        std::string error;
        auto file = FontFile::fromBytes(std::vector<unsigned char>(data + 3, data + size), "fuzz", error);
        if (!file) return 0;
        auto face = std::make_shared<FontFace>(file, sizePx, data[0] & 2, data[0] & 4);
        FontLayout layout(face, "Ag \xC3\xA9\xE2\x82\xAC|\n\tq", 60);
        options.alignWidth = 60;
        FontRenderer::render(layout, options, 64,
                             std::clamp(static_cast<int>(layout.textHeight()) + 4, 1, 128));
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    double wrap = (data[0] >> 1) * 2.0;
    FontLayout layout(Font::face(Font::DEFAULT_FONT_FAMILY, sizePx), text, wrap);
    options.alignWidth = wrap > 0 ? wrap : layout.textWidth();
    int w = std::clamp(static_cast<int>(std::ceil(options.alignWidth)) + 4, 1, 256);
    int h = std::clamp(static_cast<int>(std::ceil(layout.textHeight())) + 4, 1, 256);
    FontRenderer::render(layout, options, w, h);
    return 0;
}
