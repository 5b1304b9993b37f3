/*
 * Collects named frames, lays them out on one sheet and writes that sheet with a list of where
 * each frame went. Frames are kept in the order they were added, and both write methods run the
 * same packing, then pair frame i with place i. They differ just in the text beside the PNG, XML
 * or plain lines. Writing leaves the atlas unchanged, so more frames can be added and written
 * afterwards.
 */
#include "SparrowAtlas.h"

#include "ContentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int MAX_SHEET_WIDTH = 4096;
constexpr int PADDING = 2;

// Works one character at a time into a new string, so the ampersand of an inserted entity is never
// escaped again.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

std::string SparrowAtlas::frameName(const std::string& prefix, int index) {
    char digits[16];
    // Pads to at least four digits, 7 becoming "0007". From 10000 on the number takes five digits.
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

void SparrowAtlas::addAnimation(const std::string& prefix, const std::vector<Canvas>& images) {
    // Numbering starts from 0 on each call, so an animation's images belong in one call: a second
    // call with the same prefix would repeat names.
    for (size_t i = 0; i < images.size(); ++i) addFrame(frameName(prefix, int(i)), images[i]);
}

void SparrowAtlas::addFrame(const std::string& name, const Canvas& frame) {
    frames.push_back({name, frame});
}

Canvas SparrowAtlas::pack(std::vector<Place>& places) const {
    // Shelf packing in frame order: rows of frames, a new row when the sheet width would be passed.
    int widest = 0, total = 0;
    for (const Frame& f : frames) {
        widest = std::max(widest, f.image.width());
        total += (f.image.width() + PADDING) * (f.image.height() + PADDING);
    }
    // The row limit aims at a sheet a little wider than square. It is never below the widest
    // frame, so any frame fits a row, and clamp needs that width to be at most MAX_SHEET_WIDTH.
    // Fifteen frames of 760 by 110 total 1280160, giving a limit of 1358. Two side by side would
    // need 1522, so each gets its own row.
    int rowLimit =
        std::clamp(int(std::ceil(std::sqrt(double(std::max(total, 1))) * 1.2)), widest, MAX_SHEET_WIDTH);
    places.clear();
    int x = 0, y = 0, rowHeight = 0, sheetW = 0;
    for (const Frame& f : frames) {
        if (x > 0 && x + f.image.width() > rowLimit) {
            x = 0;
            y += rowHeight + PADDING;
            rowHeight = 0;
        }
        places.push_back({x, y});
        // Measured without the padding after the frame, so the sheet has gaps between frames but
        // none at its right edge.
        sheetW = std::max(sheetW, x + f.image.width());
        rowHeight = std::max(rowHeight, f.image.height());
        x += f.image.width() + PADDING;
    }
    int sheetH = y + rowHeight;
    // With no frames both sizes are 0, and the minimum of 1 still gives a valid picture.
    Canvas sheet(std::max(sheetW, 1), std::max(sheetH, 1));
    for (size_t i = 0; i < frames.size(); ++i) sheet.draw(frames[i].image, places[i].x, places[i].y);
    return sheet;
}

void SparrowAtlas::write(ContentWriter& out, const std::string& key) const {
    std::vector<Place> places;
    Canvas sheet = pack(places);
    // The sheet lies beside the XML, so its file name is enough. For a key without a slash, npos +
    // 1 wraps to 0 and the whole key is kept.
    std::string slash = key.substr(key.find_last_of('/') + 1);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" +
                      xmlEscape(slash) + ".png\">\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        xml += "\t<SubTexture name=\"" + xmlEscape(f.name) + "\" x=\"" + std::to_string(places[i].x) +
               "\" y=\"" + std::to_string(places[i].y) + "\" width=\"" + std::to_string(f.image.width()) +
               "\" height=\"" + std::to_string(f.image.height()) + "\"/>\n";
    }
    xml += "</TextureAtlas>\n";
    out.write(key + ".png", sheet.png());
    out.write(key + ".xml", xml);
}

void SparrowAtlas::writePacker(ContentWriter& out, const std::string& key) const {
    std::vector<Place> places;
    Canvas sheet = pack(places);
    std::string text;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        text += f.name + " = " + std::to_string(places[i].x) + " " + std::to_string(places[i].y) + " " +
                std::to_string(f.image.width()) + " " + std::to_string(f.image.height()) + "\n";
    }
    out.write(key + ".png", sheet.png());
    out.write(key + ".txt", text);
}
