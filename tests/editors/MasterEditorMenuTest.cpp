// The editor menu: reached from the title as a player does, its rows and mod-folder line wrap, the
// line follows and writes Paths.currentModDirectory, and choosing an editor silences the music while
// BACK does not.
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "editors/MasterEditorMenu.h"
#include "editors/MenuCharacterEditorState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "EditorRoad.h"
#include "support/ContentTree.h"

#include <gtest/gtest.h>

namespace {

class MasterEditorMenuTest : public MenuFixture {
protected:
    // The menu alone over a content tree with the given mod folders, past its incoming wipe.
    static std::unique_ptr<Harness> openMenu() {
        auto h = std::make_unique<Harness>([] {
            saveBeforeStart({});
            return make<MasterEditorMenu>();
        });
        h->step(50);
        return h;
    }
    static std::string line(Harness& h) { return h.stateAs<MasterEditorMenu>()->directoryTxt->getText(); }
};

} // namespace

TEST_F(MasterEditorMenuTest, FromTheTitleTheEditorKeyOpensTheMenuAndItsChartEditorRow) {
    Harness s(Harness::Options{});
    ASSERT_TRUE(EditorRoad::mainMenu(s));
    press(s, 55); // "7", the editor key
    ASSERT_TRUE(reach<MasterEditorMenu>(s, 120));
    auto* menu = s.stateAs<MasterEditorMenu>();
    ASSERT_EQ(menu->grpTexts->length(), 6);
    s.step(50);
    ASSERT_TRUE(FlxG::sound.music);
    EXPECT_GT(FlxG::sound.music->volume(), 0);
    press(s, FlxKey::UP); // wraps to the last row
    EXPECT_EQ(menu->curSelected, 5);
    EXPECT_EQ(menu->options[5], "Chart Editor");
    press(s, FlxKey::ENTER);
    EXPECT_EQ(FlxG::sound.music->volume(), 0) << "choosing an editor silences the music";
    EXPECT_TRUE(reach<ChartingState>(s, 120));
}

TEST_F(MasterEditorMenuTest, TheModFolderLineFollowsAndWritesTheCurrentFolder) {
    struct Case {
        std::vector<std::string> folders;
        std::string current; // Paths.currentModDirectory on entry
        int expected;        // curDirectory after create
        std::string kept;    // Paths.currentModDirectory after create
        std::string text;
    };
    const Case cases[] = {
        {{}, "", 0, "", "< NO MOD DIRECTORY LOADED >"},
        {{}, "gone", 0, "", "< NO MOD DIRECTORY LOADED >"},
        {{"alpha", "beta"}, "beta", 2, "beta", "< LOADED MOD DIRECTORY: BETA >"},
        {{"alpha", "beta"}, "gone", 0, "", "< NO MOD DIRECTORY LOADED >"},
    };
    for (const Case& c : cases) {
        ContentTree tree;
        for (const std::string& folder : c.folders) tree.mkdir("mods/" + folder);
        Paths::currentModDirectory = c.current;
        auto h = openMenu();
        auto* menu = h->stateAs<MasterEditorMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->directories.size(), c.folders.size() + 1);
        EXPECT_EQ(menu->curDirectory, c.expected) << c.current;
        EXPECT_EQ(Paths::currentModDirectory, c.kept) << c.current;
        EXPECT_EQ(line(*h), c.text);

        // Left from the first entry goes to the last folder, right from the last back to none.
        press(*h, FlxKey::LEFT);
        press(*h, FlxKey::RIGHT);
        EXPECT_EQ(menu->curDirectory, c.expected);
        if (c.expected == 0) {
            press(*h, FlxKey::LEFT);
            EXPECT_EQ(menu->curDirectory, int(c.folders.size()));
            EXPECT_EQ(Paths::currentModDirectory, c.folders.empty() ? "" : c.folders.back());
            press(*h, FlxKey::RIGHT);
            EXPECT_EQ(menu->curDirectory, 0);
            EXPECT_EQ(Paths::currentModDirectory, "");
            EXPECT_EQ(line(*h), "< NO MOD DIRECTORY LOADED >");
        }
    }
}

TEST_F(MasterEditorMenuTest, RowsWrapAndEnterOpensTheSelectedRowsEditor) {
    ContentTree tree;
    auto h = openMenu();
    auto* menu = h->stateAs<MasterEditorMenu>();
    press(*h, FlxKey::UP);
    EXPECT_EQ(menu->curSelected, 5);
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0);
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 1);
    // Only the selected row is lit.
    for (int k = 0; k < menu->grpTexts->length(); ++k)
        EXPECT_EQ(menu->grpTexts->members[size_t(k)]->alpha, k == 1 ? 1.0 : 0.6) << k;
    press(*h, FlxKey::ENTER);
    EXPECT_TRUE(reach<MenuCharacterEditorState>(*h, 120));
}

TEST_F(MasterEditorMenuTest, BackReturnsToTheMainMenuWithTheMusicPlaying) {
    auto h = openMenu();
    FlxG::sound.playMusic(Paths::music("freakyMenu"), 0.7);
    press(*h, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<MainMenuState>(*h, 120));
    ASSERT_TRUE(FlxG::sound.music);
    // The main menu may raise it further; it is never silenced.
    EXPECT_GE(FlxG::sound.music->volume(), 0.7);
}
