// The demo song with scripts plays with all four of them loaded and at work, and no error box.
#include "DemoPack.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "harness/Harness.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"
#include "util/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(DemoScripts, SongCharacterNoteTypeAndEventScriptsRun) {
    const std::string& root = DemoPack::root();
    ASSERT_FALSE(root.empty()) << DemoPack::error();
    const std::string savedRoot = Paths::root, savedLevel = Paths::currentLevel;
    Paths::root = root;
    Paths::setCurrentLevel("shared");
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    PlayState::SONG = Song::loadFromJson("tamblewick-battle", "tamblewick-battle");
    ASSERT_FALSE(PlayState::SONG.isNull());
    {
        Harness h([] { return make<PlayState>(); });
        h.step(2);
        auto* play = h.stateAs<PlayState>();
        ASSERT_NE(play, nullptr);
        std::vector<std::string> scripts;
        for (const auto& script : play->luaArray)
            if (script->hasState()) scripts.push_back(script->scriptName);
        for (const char* name :
             {"assets/data/tamblewick-battle/lean.lua", "assets/characters/dad.lua",
              "assets/custom_notetypes/Demo Glow Note.lua", "assets/custom_events/Demo Pulse.lua"})
            EXPECT_NE(std::find(scripts.begin(), scripts.end(), name), scripts.end()) << name;

        int glowing = 0;
        for (const auto& note : play->unspawnNotes)
            if (note->noteType() == "Demo Glow Note") {
                EXPECT_EQ(note->color & 0xFFFFFFu, 0xFFE0A0u);
                ++glowing;
            }
        EXPECT_GT(glowing, 10);

        const double startY = play->dad->y;
        h.step(45);
        EXPECT_NE(play->dad->y, startY) << "the opponent sways";
    }
    Trace::setSink(nullptr);
    PlayState::SONG = Dynamic();
    Paths::root = savedRoot;
    Paths::currentLevel = savedLevel;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Error on .LUA script!"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    }
}
