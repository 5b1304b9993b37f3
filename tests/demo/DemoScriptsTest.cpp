// The demo song with scripts plays with all four of them loaded and at work, and no error box.
#include "play/Note.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"

#include "demo/DemoSongScreen.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Reads the song's state after the two frames DemoSongScreen has already stepped: first the names
// of scripts that still hold a state, then the notes waiting in unspawnNotes. Only after that are
// 45 more frames run to see the opponent move. The trace lines are searched last, so they cover
// loading as well as those frames.
TEST(DemoScripts, SongCharacterNoteTypeAndEventScriptsRun) {
    DemoSongScreen screen("tamblewick-battle");
    PlayState* play = screen.play();
    ASSERT_NE(play, nullptr) << DemoPack::error();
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
            // The mask drops the top byte, so only the low 24 colour bits are compared.
            EXPECT_EQ(note->color & 0xFFFFFFu, 0xFFE0A0u);
            ++glowing;
        }
    EXPECT_GT(glowing, 10);

    const double startY = play->dad->y;
    screen.harness->step(45);
    EXPECT_NE(play->dad->y, startY) << "the opponent sways";
    for (const std::string& line : screen.lines) {
        EXPECT_EQ(line.find("Error on .LUA script!"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    }
}
