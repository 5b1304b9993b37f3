#pragma once
// Real script hosts over a throw-away content folder, with a play screen as PlayState.instance.

#include "play/PlayState.h"
#include "scripting/LuaState.h"
#include "scripting/ZardleLua.h"

#include "graphics/BitmapData.h"

#include "support/ContentTree.h"
#include "support/TraceCapture.h"

#include <cstdio>
#include <gtest/gtest.h>

// A script function that runs one line of Lua and hands back its result (see run()).
inline constexpr const char* RUNNER = R"(
    function run(line) return assert(loadstring("return " .. line))() end
)";

// Runs one line of Lua in a script made with RUNNER.
inline Dynamic run(const Ref<ZardleLua>& script, const std::string& line) {
    return script->call("run", {Dynamic(line)});
}

class LuaHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        play = make<PlayState>();
        PlayState::instance = play.get();
        PlayState::SONG = Dynamic::object({{"song", "Test Song"},
                                           {"bpm", 120},
                                           {"speed", 2.5},
                                           {"player1", "bf"},
                                           {"player2", "dad"},
                                           {"gfVersion", "gf-car"}});
    }
    void TearDown() override { PlayState::instance = nullptr; }

    // A host that ran `text` as the file scripts/<name>.lua.
    Ref<ZardleLua> host(const std::string& text, const std::string& name = "test") {
        const std::string path = "mods/scripts/" + name + ".lua";
        tree.write(path, text);
        return make<ZardleLua>(path);
    }

    // A host in the play screen's script list, so the game's events reach it.
    Ref<ZardleLua> listed(const std::string& text, const std::string& name = "listed") {
        auto script = host(text, name);
        play->luaArray.push_back(script);
        return script;
    }

    // A Sparrow atlas assets/images/<key> of 4×2 frames, `count` of each prefix (numbered 0000 up),
    // each frame filled with its own grey (its index + 1).
    void writeAtlas(const std::string& key, const std::vector<std::pair<std::string, int>>& prefixes) {
        int total = 0;
        for (const auto& entry : prefixes) total += entry.second;
        BitmapData sheet(4 * total, 2, true, 0);
        std::string xml = "<TextureAtlas imagePath=\"" + key + ".png\">";
        int at = 0;
        for (const auto& [prefix, count] : prefixes)
            for (int i = 0; i < count; ++i, ++at) {
                sheet.fillRect(FlxRect(at * 4, 0, 4, 2), 0xFF000000u | static_cast<uint32_t>(at + 1));
                char number[16];
                std::snprintf(number, sizeof number, "%04d", i);
                xml += "<SubTexture name=\"" + prefix + number + "\" x=\"" + std::to_string(at * 4) +
                       "\" y=\"0\" width=\"4\" height=\"2\"/>";
            }
        xml += "</TextureAtlas>";
        auto png = sheet.encodePng();
        tree.write("assets/images/" + key + ".png", std::string(png.begin(), png.end()));
        tree.write("assets/images/" + key + ".xml", xml);
    }

    ContentTree tree;
    Ref<PlayState> play;
};
