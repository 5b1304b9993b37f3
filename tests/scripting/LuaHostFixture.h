#pragma once
// Real script hosts over a throw-away content folder, with a play screen as PlayState.instance.

#include "play/PlayState.h"
#include "scripting/LuaState.h"
#include "scripting/ZardleLua.h"

#include "support/ContentTree.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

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
    void TearDown() override {
        PlayState::instance = nullptr;
        PlayState::SONG = Dynamic();
    }

    // A host that ran `text` as the file scripts/<name>.lua.
    Ref<ZardleLua> host(const std::string& text, const std::string& name = "test") {
        const std::string path = "mods/scripts/" + name + ".lua";
        tree.write(path, text);
        return make<ZardleLua>(path);
    }

    ContentTree tree;
    Ref<PlayState> play;
};
