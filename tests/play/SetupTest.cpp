// The play screen's set-up: stage record, characters and their places, member order, dialogue
// files, the HUD layout and character preloading.
#include "dialogue/DialogueBox.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/SetupScreen.h"
#include "play/StrumNote.h"
#include "scripting/DebugLuaText.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "stages/StockStage.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxBar.h"
#include "display/FlxSpriteGroup.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "save/FlxSave.h"

#include <gtest/gtest.h>

using SetupTest = SetupScreen;

// A stage name with no file behind it is kept as curStage, while zoom, camera speed and the three
// character positions come from the built-in record.
TEST_F(SetupTest, StageWithoutFileUsesTheDefaultRecord) {
    PlayState& play = start(chart("Plain Song", R"("stage":"nowhere")"));
    EXPECT_EQ(PlayState::curStage, "nowhere");
    EXPECT_DOUBLE_EQ(play.defaultCamZoom, 0.9);
    EXPECT_DOUBLE_EQ(play.cameraSpeed, 1);
    EXPECT_EQ(std::make_pair(play.boyfriendGroup->x, play.boyfriendGroup->y), std::make_pair(770.0, 100.0));
    EXPECT_EQ(std::make_pair(play.gfGroup->x, play.gfGroup->y), std::make_pair(400.0, 130.0));
    EXPECT_EQ(std::make_pair(play.dadGroup->x, play.dadGroup->y), std::make_pair(100.0, 100.0));
    EXPECT_EQ(play.girlfriendCameraOffset, (std::vector<double>{0, 0}));
    EXPECT_FALSE(PlayState::isPixelStage);
    EXPECT_EQ(PlayState::instance, &play);
}

// Gives every key of the stage record a value different from the default, so a key that was not
// read would show up.
TEST_F(SetupTest, StageFileSetsPlacesAndCanHideTheThirdCharacter) {
    tree.write("assets/stages/roof.json", R"({"directory":"","defaultZoom":0.7,"isPixelStage":true,
        "boyfriend":[900,50],"girlfriend":[300,60],"opponent":[-20,40],"hide_girlfriend":true,
        "camera_boyfriend":[1,2],"camera_opponent":null,"camera_girlfriend":[30,-40],"camera_speed":2})");
    PlayState& play = start(chart("Roof Song", R"("stage":"roof")"));
    EXPECT_DOUBLE_EQ(play.defaultCamZoom, 0.7);
    EXPECT_DOUBLE_EQ(play.cameraSpeed, 2);
    EXPECT_TRUE(PlayState::isPixelStage);
    EXPECT_EQ(play.introSoundsSuffix, "-pixel");
    // Each place is an x, y pair: BF_X is the first number of "boyfriend", 900, and DAD_Y the
    // second number of "opponent", 40.
    EXPECT_EQ(std::make_pair(play.BF_X, play.DAD_Y), std::make_pair(900.0, 40.0));
    EXPECT_EQ(play.boyfriendCameraOffset, (std::vector<double>{1, 2}));
    EXPECT_EQ(play.opponentCameraOffset, (std::vector<double>{0, 0})) << "null becomes [0, 0]";
    // Hiding the third character means it is never created, not just made invisible, so code that
    // uses gf must cope with null.
    EXPECT_EQ(play.gf, nullptr);
    // Without a third character the camera starts on its offset alone.
    ASSERT_TRUE(play.camFollow.has_value());
}

// The stage name alone picks the third character, and a name that is not in the list falls back to
// "gf". The second half shows when that choice counts: the chart's gfVersion is null, so the
// stage's answer is used and stored in the chart.
TEST_F(SetupTest, ThirdCharacterByStage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"limo", "gf-car"},      {"mall", "gf-christmas"},   {"mallEvil", "gf-christmas"},
        {"school", "gf-pixel"},  {"schoolEvil", "gf-pixel"}, {"stage", "gf"},
        {"anything-else", "gf"},
    };
    for (const auto& [stage, gf] : cases) EXPECT_EQ(StockStage::gfVersionFor(stage), gf) << stage;

    PlayState& play = start(chart("Pixel Song", R"("stage":"school","gfVersion":null)"));
    EXPECT_EQ(PlayState::SONG["gfVersion"].toString(), "gf-pixel") << "written back into the chart";
    ASSERT_NE(play.gf, nullptr);
    EXPECT_EQ(play.gf->curCharacter, "gf-pixel");
    EXPECT_DOUBLE_EQ(play.gf->scrollFactor.x, 1) << "a sprite layer gives its members its own scroll factor";
}

// An opponent called "gf-rival" stands where the third character would, and the real third
// character is kept but hidden.
TEST_F(SetupTest, OpponentNamedGfTakesTheThirdCharactersPlace) {
    tree.write("assets/characters/gf-rival.json", R"({"position":[5,7],"healthicon":"gf"})");
    PlayState& play = start(chart("Rival Song", R"("player2":"gf-rival","gfVersion":"gf")"));
    ASSERT_NE(play.dad, nullptr);
    EXPECT_EQ(play.dad->curCharacter, "gf-rival");
    // The position is exactly the third character's spot. The file's own offset of 5, 7 is not
    // added here, unlike in the direct call further down.
    EXPECT_EQ(std::make_pair(play.dad->x, play.dad->y), std::make_pair(play.GF_X, play.GF_Y));
    EXPECT_EQ(play.dad->danceEveryNumBeats, 2);
    ASSERT_NE(play.gf, nullptr);
    EXPECT_FALSE(play.gf->visible);

    // Placing alone: the third character's spot plus the file's own offset.
    auto rival = make<Character>(0, 0, "gf-rival");
    // The second argument turns on the check for such a name. With it the character lands at GF_X
    // + 5, GF_Y + 7 and scrolls at 0.95; without it only the 5, 7 is added.
    play.startCharacterPos(rival, true);
    EXPECT_EQ(std::make_pair(rival->x, rival->y), std::make_pair(play.GF_X + 5, play.GF_Y + 7));
    EXPECT_DOUBLE_EQ(rival->scrollFactor.x, 0.95);
    auto plain = make<Character>(0, 0, "gf-rival");
    play.startCharacterPos(plain);
    EXPECT_EQ(std::make_pair(plain->x, plain->y), std::make_pair(5.0, 7.0)) << "no check: offset only";
}

// Member order is draw order, so moving an add call in the set-up changes what covers what. This
// test pins the relative order of the world and HUD layers.
TEST_F(SetupTest, MemberOrderOfWorldAndHud) {
    PlayState& play = start(chart("Order Song"));
    ASSERT_NE(play.clonkettLightsBlack, nullptr);
    EXPECT_DOUBLE_EQ(play.clonkettLightsBlack->alpha, 0);
    EXPECT_EQ(play.modchartSprites.count("clonkettLightsBlack"), 1u);
    // Only the order matters: other members may stand between two neighbours in this list, as the
    // remaining coins and shines do.
    const std::vector<std::pair<const char*, Ref<FlxBasic>>> order = {
        {"clonkettLightsBlack", play.clonkettLightsBlack},
        {"gfGroup", play.gfGroup},
        {"coin", play.coin},
        {"shine8", play.shine8},
        {"coin8", play.coin8},
        {"dadGroup", play.dadGroup},
        {"boyfriendGroup", play.boyfriendGroup},
        {"luaDebugGroup", play.luaDebugGroup},
        {"timeBarBG", play.timeBarBG},
        {"timeBar", play.timeBar},
        {"timeTxt", play.timeTxt},
        {"strumLineNotes", play.strumLineNotes},
        {"grpNoteSplashes", play.grpNoteSplashes},
        {"camFollowPos", play.camFollowPos},
        {"healthBarBG", play.healthBarBG},
        {"healthBar", play.healthBar},
        {"songWatermark", play.songWatermark},
        {"iconP1", play.iconP1},
        {"iconP2", play.iconP2},
        {"scoreTxt", play.scoreTxt},
        {"botplayTxt", play.botplayTxt},
        {"overlay", play.overlay},
    };
    // Starting at -1 also catches an absent object: at() returns -1 for it, which is not greater
    // than any earlier index.
    int previous = -1;
    for (const auto& [name, object] : order) {
        const int index = at(play, object);
        EXPECT_GT(index, previous) << name << " out of order";
        previous = index;
    }
    EXPECT_FALSE(play.coin->visible);
    EXPECT_EQ(at(play, play.doof), -1) << "the dialogue boxes are not added at set-up";
    EXPECT_EQ(at(play, play.doof2), -1);
    EXPECT_EQ(at(play, play.strumLine), -1) << "the strum line is only a reference";

    // The draw order of the cameras and what draws on the HUD.
    ASSERT_GE(FlxG::cameras.list.size(), 3u);
    EXPECT_EQ(FlxG::cameras.list[0], play.camGame);
    EXPECT_EQ(FlxG::cameras.list[1], play.camHUD);
    EXPECT_EQ(FlxG::cameras.list[2], play.camOther);
    // The top eight bits of the colour are its alpha. Zero makes the HUD camera's background
    // transparent, so the game camera below shows through.
    EXPECT_EQ(play.camHUD->bgColor >> 24, 0u);
    // The dialogue boxes are in this list although they are not members yet: their camera is
    // already set, so they draw on the HUD once they are added.
    for (const Ref<FlxBasic>& hud :
         std::vector<Ref<FlxBasic>>{play.healthBar, play.iconP2, play.timeTxt, play.doof, play.doof2,
                                    play.overlay, play.strumLineNotes}) {
        ASSERT_TRUE(hud->cameras);
        EXPECT_EQ(*hud->cameras, std::vector<Ref<FlxCamera>>{play.camHUD});
    }
    EXPECT_FALSE(play.gfGroup->cameras) << "the world draws on the default camera";
}

// Opens one screen per set of preferences and checks positions and visibility against formulas
// based on the screen height.
TEST_F(SetupTest, HudLayoutFollowsScrollHideAndTimePreferences) {
    struct Case {
        const char* name;
        bool downScroll, hideHud, botplay;
        const char* timeBar;
    };
    const std::vector<Case> cases = {
        {"up", false, false, false, "Time Left"},
        {"down", true, false, true, "Time Left"},
        {"hidden", false, true, true, "Disabled"},
        {"song name", false, false, false, "Song Name"},
    };
    for (const Case& c : cases) {
        // Preferences are written before the screen opens, because the layout is worked out during
        // set-up. The fixture's TearDown puts them back.
        ClientPrefs::downScroll = c.downScroll;
        ClientPrefs::hideHud = c.hideHud;
        ClientPrefs::timeBarType = c.timeBar;
        ClientPrefs::gameplaySettings["botplay"] = c.botplay;
        PlayState& play = start(chart("Hud Song"));
        const double height = FlxG::height;
        EXPECT_DOUBLE_EQ(play.strumLine->y, c.downScroll ? height - 150 : 50) << c.name;
        // With a height of 720, for example, the bar's frame is at 640.8 scrolling up and 79.2
        // scrolling down. The score, always 36 lower, is then at 676.8 or 115.2.
        EXPECT_DOUBLE_EQ(play.healthBarBG->y, height * (c.downScroll ? 0.11 : 0.89)) << c.name;
        // The two directions use different rules: 20 above the frame when scrolling up, but a
        // place worked out from the screen height alone when scrolling down.
        EXPECT_DOUBLE_EQ(play.songWatermark->y, c.downScroll ? height * 0.9 - 580 : play.healthBarBG->y - 20)
            << c.name;
        const double timeY = c.downScroll ? height - 44 : 19;
        EXPECT_DOUBLE_EQ(play.timeTxt->y, std::string(c.timeBar) == "Song Name" ? timeY + 3 : timeY)
            << c.name;
        // The text is placed relative to the time bar's frame, 78 above it when scrolling down and
        // 55 below it otherwise, even when the time bar is hidden.
        EXPECT_DOUBLE_EQ(play.botplayTxt->y, c.downScroll ? play.timeBarBG->y - 78 : play.timeBarBG->y + 55)
            << c.name;
        EXPECT_DOUBLE_EQ(play.scoreTxt->y, play.healthBarBG->y + 36) << c.name;
        EXPECT_DOUBLE_EQ(play.iconP1->y, play.healthBar->y - 75) << c.name;

        for (const Ref<FlxBasic>& shown : std::vector<Ref<FlxBasic>>{play.healthBar, play.healthBarBG,
                                                                     play.iconP1, play.iconP2, play.scoreTxt})
            EXPECT_EQ(shown->visible, !c.hideHud) << c.name;
        EXPECT_EQ(play.botplayTxt->visible, c.botplay) << c.name << ": follows botplay, not hide-HUD";
        // "Disabled" hides all three time pieces and also turns off updateTime, so the flag and
        // the visibility have to change together.
        const bool timeShown = std::string(c.timeBar) != "Disabled";
        EXPECT_EQ(play.timeTxt->visible, timeShown) << c.name;
        EXPECT_EQ(play.timeBar->visible, timeShown) << c.name;
        EXPECT_EQ(play.timeBarBG->visible, timeShown) << c.name;
        EXPECT_EQ(play.updateTime, timeShown) << c.name;
        // In this mode the text shows the song's name in place of a time, at size 24 and 3 pixels
        // lower than in the other modes.
        if (std::string(c.timeBar) == "Song Name") {
            EXPECT_EQ(play.timeTxt->getText(), "Hud Song");
            EXPECT_EQ(play.timeTxt->getSize(), 24);
        }
        harness.reset();
    }
}

// The watermark is the song's name followed by a word for the difficulty. 3 has no word of its own
// and reads "Easy", the same as 0.
TEST_F(SetupTest, SongTitleDifficultyWord) {
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "Easy"}, {1, "Normal"}, {2, "Hard"}, {3, "Easy"}};
    for (const auto& [difficulty, word] : cases) {
        PlayState::storyDifficulty = difficulty;
        PlayState& play = start(chart("Title Song"));
        EXPECT_EQ(play.songWatermark->getText(), std::string("Title Song ") + word) << difficulty;
        harness.reset();
    }
}

TEST_F(SetupTest, HealthBarColourChannelsAreBounded) {
    // Each channel is held within 0 to 255, a missing one counts as 0, anything after the third is
    // ignored and alpha is always full. So {300, -5} gives red 255, green 0 and blue 0, which is
    // 0xFFFF0000, and {49, 176, 209} is simply 31, B0, D1 in hex.
    const std::vector<std::pair<std::vector<int>, uint32_t>> cases = {{{300, -5}, 0xFFFF0000},
                                                                      {{49, 176, 209}, 0xFF31B0D1},
                                                                      {{}, 0xFF000000},
                                                                      {{0, 0, 256, 9}, 0xFF0000FF}};
    for (const auto& [rgb, colour] : cases) EXPECT_EQ(PlayState::healthBarColor(rgb), colour);
}

TEST_F(SetupTest, DialogueFilesByLanguage) {
    // The first file holds the opening lines and the second the ending ones, with the language
    // word added after both stems. No saved language counts as English, while an unknown word or a
    // value that is not text gives two empty names.
    const std::vector<std::pair<Dynamic, std::pair<std::string, std::string>>> cases = {
        {Dynamic(), {"data/s/sDialogue.txt", "data/s/sDialogueend.txt"}},
        {Dynamic("english"), {"data/s/sDialogue.txt", "data/s/sDialogueend.txt"}},
        {Dynamic("espanol"), {"data/s/sDialoguespanish.txt", "data/s/sDialogueendspanish.txt"}},
        {Dynamic("portugues"), {"data/s/sDialoguebrazil.txt", "data/s/sDialogueendbrazil.txt"}},
        {Dynamic("klingon"), {"", ""}},
        {Dynamic(3), {"", ""}},
    };
    for (const auto& [idioma, files] : cases)
        EXPECT_EQ(PlayState::dialogueFilesFor(idioma, "s"), files) << idioma.toString();
}

// The song is "Talk" but its folder and files are in lower case, so the name is converted before
// the lookup.
TEST_F(SetupTest, CutsceneLinesLoadInTheSavedLanguage) {
    // The spaces around the first line and the newline at the end are deliberate: lines are
    // trimmed, and the final newline must not add an empty one.
    tree.write("assets/data/talk/talkDialoguespanish.txt", "  :dad:hola  \n:bf:beep\n");
    tree.write("assets/data/talk/talkDialogueendspanish.txt", ":dad:adios\n");
    tree.write("assets/data/talk/dialogue.json", R"({"dialogue":[{"portrait":"bf","text":"hi"}]})");
    ASSERT_TRUE(FlxG::save.bind("setup-test", "tests"));
    // The language is read while the screen is set up, so it has to be in the save before start()
    // is called.
    FlxG::save.data["idioma"] = "espanol";
    PlayState& play = start(chart("Talk"));
    EXPECT_EQ(play.dialogue, (std::vector<std::string>{":dad:hola", ":bf:beep"}));
    EXPECT_EQ(play.dialogueend, (std::vector<std::string>{":dad:adios"}));
    EXPECT_TRUE(PlayState::hasendingdialog);
    EXPECT_EQ(play.doof->dialogueList, play.dialogue);
    EXPECT_EQ(play.doof2->dialogueList, play.dialogueend);
    EXPECT_EQ(play.dialogueJson["dialogue"].size(), 1u);
    harness.reset();

    // A language without files keeps the placeholder lines and last song's ending flag.
    FlxG::save.data["idioma"] = "klingon";
    PlayState& other = start(chart("Talk"));
    EXPECT_EQ(other.dialogue, (std::vector<std::string>{"blah blah blah", "coolswag"}));
    // The flag is static and is only carried over here: it is still true from the Spanish run
    // above, not set by this one.
    EXPECT_TRUE(PlayState::hasendingdialog);
    // The save is shared, so the language written here is erased to keep it from the tests that
    // follow.
    FlxG::save.erase();
}

// Song, stage and opponent names all try to climb out of their folders. Set-up must still finish,
// with placeholder lines, the default zoom and an opponent object that is not null.
TEST_F(SetupTest, UnsafeNamesFromTheChartFindNoFiles) {
    tree.write("secret/secretDialogue.txt", "leak");
    PlayState& play = start(chart("../secret", R"("stage":"../secret","player2":"../../etc")"));
    EXPECT_EQ(play.dialogue, (std::vector<std::string>{"blah blah blah", "coolswag"}));
    EXPECT_DOUBLE_EQ(play.defaultCamZoom, 0.9) << "a refused stage id has no file";
    ASSERT_NE(play.dad, nullptr);
}

// The second argument picks the slot: 0 is the boyfriend, 1 the opponent and 2 the third
// character. A name is loaded once per slot, so the repeated call adds neither a map entry nor a
// layer member.
TEST_F(SetupTest, CharacterPreloadedOncePerSlot) {
    tree.write("assets/characters/spare.json", R"({"position":[3,4]})");
    PlayState& play = start(chart("Preload Song"));
    const int dadMembers = play.dadGroup->length();
    play.addCharacterToList("spare", 1);
    play.addCharacterToList("spare", 1);
    ASSERT_EQ(play.dadMap.count("spare"), 1u);
    EXPECT_EQ(play.dadGroup->length(), dadMembers + 1);
    // The spare character is already a member of the layer, so its alpha is kept just above zero
    // to make it practically invisible beside the current one.
    EXPECT_DOUBLE_EQ(play.dadMap["spare"]->alpha, 0.00001);
    play.addCharacterToList("spare", 0);
    EXPECT_EQ(play.boyfriendMap.count("spare"), 1u) << "each slot keeps its own map";
    play.addCharacterToList("spare", 2);
    EXPECT_EQ(play.gfMap.count("spare"), 1u);

    // The third slot depends on gf being there: once it is null, the request is dropped and the
    // map stays as it was.
    play.gf = nullptr;
    play.addCharacterToList("other", 2);
    EXPECT_EQ(play.gfMap.count("other"), 0u) << "no third character, nothing to preload";
}

// A listener id of 0 means that none is installed. Controller mode leaves the id at 0, and a
// screen opened with the mode off gets both listeners.
TEST_F(SetupTest, ControllerModeInstallsNoKeyListeners) {
    ClientPrefs::controllerMode = true;
    PlayState& play = start(chart("Pad Song"));
    EXPECT_EQ(play.keyDownListenerId, 0);
    harness.reset();
    ClientPrefs::controllerMode = false;
    PlayState& keys = start(chart("Key Song"));
    EXPECT_NE(keys.keyDownListenerId, 0);
    EXPECT_NE(keys.keyUpListenerId, 0);
}

// Lays out scripts in every folder the set-up looks in, with some names in both mods and assets,
// then compares the load order with the full expected list.
TEST_F(SetupTest, ScriptsLoadInOrderOncePerFolderList) {
    tree.write("mods/scripts/a.lua", "");
    tree.write("mods/scripts/readme.txt");
    tree.write("assets/scripts/a.lua", "");
    tree.write("assets/scripts/b.lua", "");
    tree.write("assets/stages/roof.lua", "");
    tree.write("assets/characters/dad.lua", "");
    tree.write("mods/characters/bf.lua", "");
    tree.write("assets/characters/bf.lua", "");
    tree.write("mods/data/script-song/a.lua", "");
    tree.write("assets/data/script-song/c.lua", "");
    tree.write("mods/custom_notetypes/Zap.lua", "");
    tree.write("assets/custom_notetypes/Zap.lua", "");
    tree.write("assets/custom_events/Boom.lua", "");
    // Each event entry is a time followed by a list of name and two values. "Boom" has a script
    // file and "Quiet" has none, so only the first adds a script.
    Dynamic song =
        chart("Script Song", R"("stage":"roof","events":[[800,[["Boom","",""],["Quiet","",""]]]])");
    // The fourth element of a note names its type. "Zap" exists in both trees and loads once, from
    // mods, while "Plain" has no file and adds nothing.
    song["notes"][0]["sectionNotes"] = Json::parse(R"([[500,0,0,"Zap"],[600,1,0,"Plain"]])").value;
    PlayState& play = start(song);
    std::vector<std::string> names;
    for (const auto& script : play.luaArray) names.push_back(script->scriptName);
    // Within the global folders the mods copy of a.lua hides the assets copy. The song's own a.lua
    // still loads, because names are compared only within one list of folders. The text file is
    // skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"mods/scripts/a.lua", "assets/scripts/b.lua",
                                               "assets/stages/roof.lua", "assets/characters/dad.lua",
                                               "mods/characters/bf.lua", "mods/custom_notetypes/Zap.lua",
                                               "assets/custom_events/Boom.lua", "mods/data/script-song/a.lua",
                                               "assets/data/script-song/c.lua"}));
    // Both maps are used up by the script loading and must be empty once the set-up is done.
    EXPECT_TRUE(play.noteTypeMap.empty());
    EXPECT_TRUE(play.eventPushedMap.empty());
    play.startCharacterLua("dad");
    // Seen from the characters folder this name leads to assets/scripts/b.lua, which exists, so a
    // missing file is not the reason nothing is added.
    play.startCharacterLua("../scripts/b");
    EXPECT_EQ(play.luaArray.size(), names.size())
        << "a loaded character script and a refused name add nothing";
}

// Makes sure there is a script and a key listener to let go of, then checks that destroy()
// releases both and clears the static instance.
TEST_F(SetupTest, DestroyStopsScriptsAndLetsGoOfTheScreen) {
    tree.write("assets/scripts/a.lua", "");
    PlayState& play = start(chart("Gone Song"));
    ASSERT_EQ(play.luaArray.size(), 1u);
    ASSERT_NE(play.keyDownListenerId, 0);
    play.destroy();
    EXPECT_TRUE(play.preventLuaRemove);
    EXPECT_TRUE(play.luaArray.empty());
    EXPECT_EQ(play.keyDownListenerId, 0);
    EXPECT_EQ(PlayState::instance, nullptr);
    // After the first call the list is empty, the listener id is 0 and the instance is null, so
    // the second call has to work from that state.
    play.destroy(); // a second time is harmless
    EXPECT_EQ(PlayState::instance, nullptr);
}
