/*
 * Turns a Sparrow XML or packer description into a set of frames over one image. A call first
 * looks for a set already stored in the graphic, then gets the text (the argument itself or the
 * file it names), parses it into plain Entry values and lets build() convert those to frames and
 * store the set. The parsers know nothing of the image. A bad entry is dropped and reported while
 * the rest go on; a description that cannot be read gives null.
 */
#include "graphics/FlxAtlasFrames.h"

#include "graphics/FlxGraphic.h"
#include "util/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

// While this is empty, readFile() opens the path itself.
std::function<bool(const std::string&, std::string&)> FlxAtlasFrames::readText;

namespace {

// Atlas numbers beyond this are nonsense and would overflow later integer maths.
constexpr double MAX_COORD = 1e7;

// Accepts one number with nothing but whitespace around it: " 12 " gives 12, "12px" fails. `out`
// is written on success alone.
bool parseNumber(const char* text, double& out) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    // A missing attribute arrives here as an empty string and so counts as a bad number.
    if (*text == 0) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it, so a leftover ERANGE would reject a
    // good number.
    errno = 0;
    double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != 0 || std::fabs(v) > MAX_COORD) return false;
    // strtod also reads hex floats and "nan"/"inf"; atlases never use them.
    for (const char* p = text; p < end; ++p)
        if (*p == 'x' || *p == 'X' || *p == 'n' || *p == 'N' || *p == 'i' || *p == 'I') return false;
    out = v;
    return true;
}

bool readFile(const std::string& path, std::string& out) {
    if (FlxAtlasFrames::readText) return FlxAtlasFrames::readText(path, out);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool looksLikeXml(const std::string& s) {
    // Skips whitespace and the bytes of a UTF-8 byte order mark, so XML that starts with one is
    // still taken as text and not as a path.
    size_t i = s.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return i != std::string::npos && s[i] == '<';
}

// A one-entry text such as "a = 0 0 16 16" has no newline, hence the second test.
bool looksLikePacker(const std::string& s) {
    return s.find('\n') != std::string::npos || s.find(" = ") != std::string::npos;
}

// The description text, from the argument itself or the file it names.
bool resolveDescription(const std::string& description, bool isText, std::string& text) {
    if (isText) {
        text = description;
        return true;
    }
    if (!readFile(description, text)) {
        trace("Could not find atlas description " + description);
        return false;
    }
    return true;
}

// A rotated entry's rect is measured as it lies in the image, so its upright size swaps the sides:
// a 30×50 rect gives a 50×30 source size.
Ref<FlxAtlasFrames> build(const Ref<FlxGraphic>& graphic, const std::string& cacheKey,
                          const std::vector<FlxAtlasFrames::Entry>& entries) {
    auto frames = make<FlxAtlasFrames>(graphic, FlxFrameCollectionType::ATLAS);
    frames->frames.reserve(entries.size());
    for (const auto& e : entries) {
        FlxPoint offset{0, 0};
        FlxPoint source =
            e.rotated ? FlxPoint{e.rect.height, e.rect.width} : FlxPoint{e.rect.width, e.rect.height};
        // Trimming overrides that size with the untrimmed one. frameX and frameY are negated into
        // an offset inside the full frame: frameX -5 places the pixels 5 to the right.
        if (e.trimmed) {
            offset = {-e.frameOffset.x, -e.frameOffset.y};
            source = e.frameSize;
        }
        frames->addAtlasFrame(e.rect, source, offset, e.name,
                              e.rotated ? FlxFrameAngle::ANGLE_90 : FlxFrameAngle::ANGLE_0, e.flipX, e.flipY);
    }
    // The same key is looked up by the next call with this description, which then skips reading
    // and parsing.
    graphic->addFrames(cacheKey, frames);
    return frames;
}

} // namespace

// Appends to `out` without clearing it. True with a non-empty `error` means that some entries were
// skipped, so callers must look at both.
bool FlxAtlasFrames::parseSparrow(const std::string& xml, std::vector<Entry>& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("XML does not parse: ") + result.description() + " at offset " +
                std::to_string(result.offset);
        return false;
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    // A root element with another name is accepted too, as long as its children are SubTexture
    // nodes.
    if (!root) root = doc.first_child();
    int bad = 0;
    for (pugi::xml_node node : root.children("SubTexture")) {
        Entry e;
        e.name = node.attribute("name").as_string();
        double x, y, w, h;
        if (!parseNumber(node.attribute("x").value(), x) || !parseNumber(node.attribute("y").value(), y) ||
            !parseNumber(node.attribute("width").value(), w) ||
            !parseNumber(node.attribute("height").value(), h) || w < 0 || h < 0) {
            ++bad;
            continue;
        }
        e.rect = {x, y, w, h};
        // frameX alone decides whether an entry is trimmed; without it the other frame attributes
        // are ignored. With it, a missing frameY counts as 0 and a missing size as the rect's own.
        if (node.attribute("frameX")) {
            double fx, fy = 0, fw = w, fh = h;
            bool ok = parseNumber(node.attribute("frameX").value(), fx);
            if (node.attribute("frameY")) ok = ok && parseNumber(node.attribute("frameY").value(), fy);
            if (node.attribute("frameWidth"))
                ok = ok && parseNumber(node.attribute("frameWidth").value(), fw);
            if (node.attribute("frameHeight"))
                ok = ok && parseNumber(node.attribute("frameHeight").value(), fh);
            if (!ok || fw < 0 || fh < 0) {
                ++bad;
                continue;
            }
            e.trimmed = true;
            // trunc drops the fraction towards zero, so -3.7 becomes -3 where floor would give -4.
            e.frameOffset = {std::trunc(fx), std::trunc(fy)};
            e.frameSize = {std::trunc(fw), std::trunc(fh)};
        }
        // Just the exact text "true" sets a flag; "True" and "1" leave it false.
        e.rotated = std::string(node.attribute("rotated").value()) == "true";
        e.flipX = std::string(node.attribute("flipX").value()) == "true";
        e.flipY = std::string(node.attribute("flipY").value()) == "true";
        out.push_back(std::move(e));
    }
    if (bad > 0) error = std::to_string(bad) + " SubTexture entries with bad numbers skipped";
    return true;
}

// Reads lines of the form "name = x y width height": "walk_0 = 0 0 32 48" gives the name walk_0
// and a 32×48 rect at the origin. It returns true whatever the lines hold; bad ones show up in
// `error`.
bool FlxAtlasFrames::parsePacker(const std::string& text, std::vector<Entry>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int bad = 0;
    while (std::getline(in, line)) {
        // getline splits at \n and leaves the \r of a Windows line end behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue; // blank lines are skipped
        size_t last = line.find_last_not_of(" \t");
        line = line.substr(first, last - first + 1);
        // The first " = " splits the line, so a name cannot contain one. A line with nothing after
        // the sign has lost its last space to the trimming and is counted as bad here.
        size_t eq = line.find(" = ");
        if (eq == std::string::npos) {
            ++bad;
            continue;
        }
        Entry e;
        e.name = line.substr(0, eq);
        std::istringstream nums(line.substr(eq + 3));
        std::string part;
        double v[4];
        int n = 0;
        bool ok = true;
        while (nums >> part) {
            // The count is tested first: a fifth value must fail before it is written past the end
            // of v.
            if (n >= 4 || !parseNumber(part.c_str(), v[n])) {
                ok = false;
                break;
            }
            ++n;
        }
        if (!ok || n != 4 || v[2] < 0 || v[3] < 0) {
            ++bad;
            continue;
        }
        e.rect = {v[0], v[1], v[2], v[3]};
        out.push_back(std::move(e));
    }
    if (bad > 0) error = std::to_string(bad) + " lines with bad numbers skipped";
    return true;
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const std::string& image, const std::string& description) {
    auto graphic = FlxGraphic::fromAssetKey(image);
    if (!graphic) return nullptr;
    return fromSparrow(graphic, description);
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const Ref<FlxGraphic>& graphic,
                                                const std::string& description) {
    if (!graphic || !graphic->bitmap) return nullptr;
    // The prefix keeps Sparrow and packer sets with the same description apart within one graphic.
    // For inline text the whole text is the key.
    std::string key = "sparrow:" + description;
    if (auto cached = std::dynamic_pointer_cast<FlxAtlasFrames>(graphic->findFrames(key))) return cached;
    std::string text;
    if (!resolveDescription(description, looksLikeXml(description), text)) return nullptr;
    std::vector<Entry> entries;
    std::string error;
    // Inline XML would flood the trace, so messages then name the graphic instead.
    const std::string what = looksLikeXml(description) ? graphic->key : description;
    if (!parseSparrow(text, entries, error)) {
        trace("Bad Sparrow atlas for " + what + ": " + error);
        return nullptr;
    }
    // Skipped entries are reported, but the good ones still make a set.
    if (!error.empty()) trace("Sparrow atlas " + what + ": " + error);
    return build(graphic, key, entries);
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const std::string& image,
                                                          const std::string& description) {
    auto graphic = FlxGraphic::fromAssetKey(image);
    if (!graphic) return nullptr;
    return fromSpriteSheetPacker(graphic, description);
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const Ref<FlxGraphic>& graphic,
                                                          const std::string& description) {
    if (!graphic || !graphic->bitmap) return nullptr;
    std::string key = "packer:" + description;
    if (auto cached = std::dynamic_pointer_cast<FlxAtlasFrames>(graphic->findFrames(key))) return cached;
    std::string text;
    bool isText = looksLikePacker(description);
    if (!resolveDescription(description, isText, text)) return nullptr;
    std::vector<Entry> entries;
    std::string error;
    // The result can be ignored because parsePacker returns true for every text; with no good line
    // the set is built from no entries.
    parsePacker(text, entries, error);
    if (!error.empty()) trace("Packer atlas " + (isText ? graphic->key : description) + ": " + error);
    return build(graphic, key, entries);
}
