/*
 * Builds sprite sheets and plain images for tests, and gives those tests a fixture that puts
 * shared state back to fixed values. A frame list comes first, made by hand or with seq and
 * append, and atlas turns it into one PNG and one XML that agree on each rectangle. The note and
 * splash skins are ready-made lists sent through the same path. Content has to be written before a
 * sprite asks for it. The fixture owns one content tree per test and clears the asset caches on
 * both sides of the test body.
 */
#pragma once
// Tiny generated content for the sprite tests: Sparrow atlases whose frames are plain coloured
// boxes with the prefixes the sprites ask for, character files and icons, in a throw-away tree.

#include "graphics/BitmapData.h"

#include "support/ContentTree.h"

#include <algorithm>
#include <string>
#include <vector>

struct FixtureFrame {
    std::string name; // full frame name, e.g. "purple0000"
    int width = 8;
    int height = 8;
    // Packed as alpha, red, green, blue, so the default is opaque magenta.
    uint32_t colour = 0xFFFF00FF;
};

class SpriteContent : public ContentTree {
public:
    // images/<key>.png + images/<key>.xml with the frames in a row.
    void atlas(const std::string& key, const std::vector<FixtureFrame>& frames,
               const std::string& base = "assets/") {
        // Frames in rows no wider than 2048 px.
        struct Place {
            int x, y;
        };
        std::vector<Place> at;
        int rowX = 0, rowY = 0, rowH = 0, w = 1;
        for (const auto& f : frames) {
            // The rowX > 0 test lets a frame wider than 2048 px stand alone in its row instead of
            // opening an empty one. With noteSkin at size 150 the first 15 frames fill 2040 px, so
            // the second "down confirm" frame, 180 px wide, starts a new row at y = 180.
            if (rowX > 0 && rowX + f.width > 2048) {
                rowY += rowH;
                rowX = rowH = 0;
            }
            at.push_back({rowX, rowY});
            rowX += f.width;
            rowH = std::max(rowH, f.height);
            w = std::max(w, rowX);
        }
        // An empty list still gives a valid 1x1 image, because width and height are both held to
        // at least 1. The ground is transparent, so only the boxes show.
        BitmapData bmp(w, std::max(1, rowY + rowH), true, 0);
        std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"x.png\">\n";
        for (size_t i = 0; i < frames.size(); ++i) {
            const auto& f = frames[i];
            bmp.fillRect(FlxRect(at[i].x, at[i].y, f.width, f.height), f.colour);
            xml += "  <SubTexture name=\"" + f.name + "\" x=\"" + std::to_string(at[i].x) + "\" y=\"" +
                   std::to_string(at[i].y) + "\" width=\"" + std::to_string(f.width) + "\" height=\"" +
                   std::to_string(f.height) + "\"/>\n";
        }
        xml += "</TextureAtlas>\n";
        png(base + "images/" + key + ".png", bmp);
        write(base + "images/" + key + ".xml", xml);
    }
    // A plain image of the given size.
    void image(const std::string& key, int w, int h, uint32_t colour = 0xFF808080) {
        BitmapData bmp(w, h, true, colour);
        png("assets/images/" + key + ".png", bmp);
    }
    void png(const std::string& relative, const BitmapData& bmp) {
        auto bytes = bmp.encodePng();
        // Built from a begin and end pair because PNG data holds zero bytes, at which a C string
        // would stop.
        write(relative, std::string(bytes.begin(), bytes.end()));
    }

    // Frames "<prefix>0000".."<prefix>000n".
    static std::vector<FixtureFrame> seq(const std::string& prefix, int count, int w = 8, int h = 8,
                                         uint32_t colour = 0xFFFF00FF) {
        std::vector<FixtureFrame> out;
        for (int i = 0; i < count; ++i) {
            std::string n = std::to_string(i);
            // Pads the number to four digits: 12 becomes "0012". count must stay at or below
            // 10000, since a fifth digit would make the unsigned 4 - n.size() wrap round.
            out.push_back({prefix + std::string(4 - n.size(), '0') + n, w, h, colour});
        }
        return out;
    }
    static void append(std::vector<FixtureFrame>& to, const std::vector<FixtureFrame>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

    // The stock note skin: scroll frames, hold pieces and ends, receptor frames.
    void noteSkin(const std::string& key = "NOTE_assets", int size = 20) {
        std::vector<FixtureFrame> f;
        const char* colours[] = {"purple", "blue", "green", "red"};
        const uint32_t argb[] = {0xFFC24B99, 0xFF00FFFF, 0xFF12FA05, 0xFFF9393F};
        const char* dirs[] = {"LEFT", "DOWN", "UP", "RIGHT"};
        const char* words[] = {"left", "down", "up", "right"};
        // Integer arithmetic: size 150 gives half 75 and big 180, and the default 20 gives 10 and
        // 24.
        const int half = size / 2, big = size + size / 5;
        for (int i = 0; i < 4; ++i) {
            // The added "0" makes the name "purple00000". It can then be found by the prefix
            // "purple0", which "purple hold piece0000" does not share.
            append(f, seq(std::string(colours[i]) + "0", 1, size, size, argb[i]));
            append(f, seq(std::string(colours[i]) + " hold piece", 1, half, half, argb[i]));
            // The purple end piece differs from the other three in spelling and word order. Frames
            // are found by their text, so keep the name exactly as it is.
            append(f, seq(i == 0 ? "pruple end hold" : std::string(colours[i]) + " hold end", 1, half, half,
                          argb[i]));
            append(f, seq(std::string("arrow") + dirs[i], 1, size, size, 0xFF87A3AD));
            append(f, seq(std::string(words[i]) + " press", 2, size, size, argb[i]));
            append(f, seq(std::string(words[i]) + " confirm", 2, big, big, argb[i]));
        }
        atlas(key, f);
    }
    // Makes 24 white frames named like "note splash purple 10000", where the 1 is the variant and
    // the last four digits are the frame. At size 200 ten fit in a row, so the sheet has three
    // rows.
    void splashSkin(const std::string& key = "noteSplashes", int size = 30) {
        std::vector<FixtureFrame> f;
        for (const char* c : {"purple", "blue", "green", "red"})
            for (int v = 1; v <= 2; ++v)
                append(f, seq(std::string("note splash ") + c + " " + std::to_string(v), 3, size, size,
                              0xFFFFFFFF));
        atlas(key, f);
    }
};

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "menus/FreeplayState.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "graphics/FlxBitmapFrontEnd.h"

#include <gtest/gtest.h>

// Each test starts from stock statics and an empty cache, so one test's skins never leak into another.
class SpriteTest : public ::testing::Test {
protected:
    // As a member it outlives TearDown, so the caches are emptied while the tree object still
    // exists.
    SpriteContent content;
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Covers just the statics listed here. A test that changes another one has to set it back
    // itself.
    static void reset() {
        Paths::currentTrackedAssets.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        PlayState::instance = nullptr;
        ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        ClientPrefs::downScroll = false;
        ClientPrefs::middleScroll = false;
        ClientPrefs::noteOffset = 0;
        ClientPrefs::globalAntialiasing = true;
        FreeplayState::bfType = 0;
        Conductor::songPosition = 0;
        Conductor::safeZoneOffset = 166;
        Conductor::stepCrochet = 150;
    }
};
