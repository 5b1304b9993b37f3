#pragma once
// Tiny generated content for the sprite tests: Sparrow atlases whose frames are plain coloured
// boxes with the prefixes the sprites ask for, character files and icons, in a throw-away tree.

#include "../game/ContentTree.h"
#include "graphics/BitmapData.h"

#include <string>
#include <vector>

struct FixtureFrame {
    std::string name; // full frame name, e.g. "purple0000"
    int width = 8;
    int height = 8;
    uint32_t colour = 0xFFFF00FF;
};

class SpriteContent : public ContentTree {
public:
    // images/<key>.png + images/<key>.xml with the frames in a row.
    void atlas(const std::string& key, const std::vector<FixtureFrame>& frames,
               const std::string& base = "assets/") {
        int w = 0, h = 1;
        for (const auto& f : frames) {
            w += f.width;
            h = std::max(h, f.height);
        }
        BitmapData bmp(std::max(w, 1), h, true, 0);
        std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"x.png\">\n";
        int x = 0;
        for (const auto& f : frames) {
            bmp.fillRect(FlxRect(x, 0, f.width, f.height), f.colour);
            xml += "  <SubTexture name=\"" + f.name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
                   std::to_string(f.width) + "\" height=\"" + std::to_string(f.height) + "\"/>\n";
            x += f.width;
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
        write(relative, std::string(bytes.begin(), bytes.end()));
    }

    // Frames "<prefix>0000".."<prefix>000n".
    static std::vector<FixtureFrame> seq(const std::string& prefix, int count, int w = 8, int h = 8,
                                         uint32_t colour = 0xFFFF00FF) {
        std::vector<FixtureFrame> out;
        for (int i = 0; i < count; ++i) {
            std::string n = std::to_string(i);
            out.push_back({prefix + std::string(4 - n.size(), '0') + n, w, h, colour});
        }
        return out;
    }
    static void append(std::vector<FixtureFrame>& to, const std::vector<FixtureFrame>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

    // The stock note skin: scroll frames, hold pieces and ends, receptor frames.
    void noteSkin(const std::string& key = "NOTE_assets") {
        std::vector<FixtureFrame> f;
        const char* colours[] = {"purple", "blue", "green", "red"};
        const uint32_t argb[] = {0xFFC24B99, 0xFF00FFFF, 0xFF12FA05, 0xFFF9393F};
        const char* dirs[] = {"LEFT", "DOWN", "UP", "RIGHT"};
        const char* words[] = {"left", "down", "up", "right"};
        for (int i = 0; i < 4; ++i) {
            append(f, seq(std::string(colours[i]) + "0", 1, 20, 20, argb[i]));
            append(f, seq(std::string(colours[i]) + " hold piece", 1, 10, 10, argb[i]));
            append(f, seq(i == 0 ? "pruple end hold" : std::string(colours[i]) + " hold end", 1, 10, 10,
                          argb[i]));
            append(f, seq(std::string("arrow") + dirs[i], 1, 20, 20, 0xFF87A3AD));
            append(f, seq(std::string(words[i]) + " press", 2, 20, 20, argb[i]));
            append(f, seq(std::string(words[i]) + " confirm", 2, 24, 24, argb[i]));
        }
        atlas(key, f);
    }
    void splashSkin(const std::string& key = "noteSplashes") {
        std::vector<FixtureFrame> f;
        for (const char* c : {"purple", "blue", "green", "red"})
            for (int v = 1; v <= 2; ++v)
                append(f,
                       seq(std::string("note splash ") + c + " " + std::to_string(v), 3, 30, 30, 0xFFFFFFFF));
        atlas(key, f);
    }
};

#include "ClientPrefs.h"
#include "Conductor.h"
#include "FreeplayState.h"
#include "Paths.h"
#include "PlayState.h"
#include "core/FlxG.h"
#include "graphics/FlxBitmapFrontEnd.h"

#include <gtest/gtest.h>

// Each test starts from stock statics and an empty cache, so one test's skins never leak into another.
class SpriteTest : public ::testing::Test {
protected:
    SpriteContent content;
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Paths::currentTrackedAssets.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        PlayState::SONG = Dynamic();
        PlayState::isPixelStage = false;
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
