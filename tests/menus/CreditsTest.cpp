// The credits list: the mod credits file format, which mod folders count, the selection that skips
// title rows and wraps, the background colour and the links.
#include "menus/CreditsState.h"
#include "menus/MainMenuState.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "platform/OpenUrl.h"

#include "MenuFixture.h"
#include "support/ContentTree.h"

#include <gtest/gtest.h>

namespace {

using Row = CreditsState::Row;

// Checks the credits screen from its text format up to its keys. One test calls parseCredits on
// its own. The others open the screen in a harness, over the demo pack or over mod files the test
// writes, then press keys and read the screen's public state. Each content tree is declared before
// the harness, so the screen is destroyed before the tree it read from.
class CreditsTest : public MenuFixture {
protected:
    void TearDown() override {
        // The link test installs an opener that holds a reference to a local vector. Clearing it
        // here, even after a failed assertion, keeps a later test from writing into a vector that
        // is gone.
        OpenUrl::setOpener({});
        MenuFixture::TearDown();
    }
    static std::unique_ptr<Harness> openCredits() {
        auto h = std::make_unique<Harness>([] {
            saveBeforeStart({});
            return make<CreditsState>();
        });
        h->step(40);
        return h;
    }
    // The rows of the screen that came from mods (those before the built-in ones).
    static std::vector<Row> modRows(const CreditsState& s) {
        // Mod rows are found by counting back from the end, which holds only while the built-in
        // rows come last. With 5 mod rows and 37 built-in ones, the first 5 of 42 are returned.
        return std::vector<Row>(s.creditsStuff.begin(),
                                s.creditsStuff.end() - long(CreditsState::BUILT_IN.size()));
    }
};

} // namespace

TEST_F(CreditsTest, TheModCreditsFormat) {
    struct Case {
        const char* text;
        std::vector<Row> rows;
    };
    // A line splits at each "::", and an empty field is kept, so the colour stays at index 4 even
    // without a link. The rows here with five or more fields get the mod name added at the end,
    // the shorter ones do not. A typed backslash and n becomes a real line break, a carriage
    // return stays in its field, and a blank row closes every text.
    const Case cases[] = {
        {"Heading", {{"Heading"}, {""}}},
        {"", {{""}, {""}}},
        {"Ann::ann", {{"Ann", "ann"}, {""}}},
        {"Bo::bo::Two\\nlines::https://b.example::00FF00",
         {{"Bo", "bo", "Two\nlines", "https://b.example", "00FF00", "mod"}, {""}}},
        {"Cy::cy::d::::0xFF123456::extra", {{"Cy", "cy", "d", "", "0xFF123456", "extra", "mod"}, {""}}},
        {"Di::di\r\nTitle", {{"Di", "di\r"}, {"Title"}, {""}}},
        {"Ed::ed\n", {{"Ed", "ed"}, {""}, {""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(CreditsState::parseCredits(c.text, "mod"), c.rows) << c.text;
}

TEST_F(CreditsTest, EnabledModsAndTheModsRootComeFirstAndDisabledOnesNot) {
    ContentTree tree;
    tree.write("mods/alpha/data/credits.txt", "Alpha Team\nAl::al::Made alpha::https://a.example::112233");
    tree.write("mods/beta/data/credits.txt", "Beta Team\nBe::be");
    tree.write("mods/data/credits.txt", "Ro::ro::From the root");
    tree.mkdir("mods/gamma");
    // gamma is enabled but has no credits file, so it must add no rows, not even a blank one.
    tree.write("modsList.txt", "alpha|1\nbeta|0\ngamma|1");
    auto h = openCredits();
    CreditsState& s = *h->stateAs<CreditsState>();
    const std::vector<Row> expected = {{"Alpha Team"},
                                       {"Al", "al", "Made alpha", "https://a.example", "112233", "alpha"},
                                       {""},
                                       {"Ro", "ro", "From the root"},
                                       {""}};
    EXPECT_EQ(modRows(s), expected);
    EXPECT_EQ(s.curSelected, 1) << "the first person row, past the mod's heading";
    // The six digits 112233 gain a full alpha byte.
    EXPECT_EQ(s.bg->color, 0xFF112233u);
    EXPECT_EQ(s.descText->getText(), "Made alpha");
    EXPECT_EQ(Paths::currentModDirectory, "");
    // Without this, the assignment below would build the second harness while the first was still
    // alive.
    h.reset();

    // A list of one line is ignored: every folder on disk counts, the disabled one too.
    tree.write("modsList.txt", "alpha|0");
    h = openCredits();
    // alpha and beta give a heading, a person and a blank row each, and the root file a person and
    // a blank: 3 + 3 + 2 = 8.
    EXPECT_EQ(modRows(*h->stateAs<CreditsState>()).size(), 8u);
}

TEST_F(CreditsTest, TheSelectionSkipsTitlesWrapsAndTintsTheBackground) {
    ContentTree tree;
    // B and C leave description and link empty to put the colour in the fifth field. Both spell
    // the same green, one with alpha and one without.
    tree.write("mods/data/credits.txt", "Top\nA::a::no colour\nB::b::::::0xFF00FF00\nC::c::::::00FF00");
    auto h = openCredits();
    CreditsState& s = *h->stateAs<CreditsState>();
    ASSERT_EQ(s.curSelected, 1);
    EXPECT_EQ(s.getCurrentBGColor(), 0u) << "a row without a colour gives 0";
    press(*h, FlxKey::UP);
    // Going up from row 1 passes the heading at row 0 before it wraps.
    EXPECT_EQ(s.curSelected, int(s.creditsStuff.size()) - 1) << "up wraps to the last person row";
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(s.curSelected, 1) << "down from the last wraps to the first";
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(s.getCurrentBGColor(), 0xFF00FF00u);
    EXPECT_TRUE(s.colorTween);
    // At 60 frames a second this is a little over one second, by which time the colour tween has
    // ended and been let go.
    h->step(70);
    EXPECT_FALSE(s.colorTween);
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(s.getCurrentBGColor(), 0xFF00FF00u) << "six digits read as an opaque colour";
    EXPECT_FALSE(s.colorTween) << "the same colour starts no tween";
    EXPECT_EQ(s.grpOptions->members[size_t(s.curSelected)]->alpha, 1);
    EXPECT_EQ(s.grpOptions->members[1]->alpha, 0.6);
}

TEST_F(CreditsTest, AcceptOpensTheRowsLinkAndBackLeaves) {
    std::vector<std::string> opened;
    // Records the address instead of opening it, and answers true as if it had opened.
    OpenUrl::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ContentTree tree;
    tree.write("mods/data/credits.txt", "A::a::x::www.a.example\nB::b");
    auto h = openCredits();
    press(*h, FlxKey::ENTER);
    press(*h, FlxKey::DOWN);
    press(*h, FlxKey::ENTER);
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.a.example"})
        << "a row without a link opens nothing";
    press(*h, FlxKey::ESCAPE);
    // The flag is set while the credits are still the current screen; the main menu follows later.
    EXPECT_TRUE(h->stateAs<CreditsState>()->quitting);
    EXPECT_TRUE(reach<MainMenuState>(*h, 120));
}

TEST_F(CreditsTest, TheBuiltInRowsHaveTheirIconsInTheDemoPack) {
    EXPECT_EQ(CreditsState::BUILT_IN.size(), 37u);
    int people = 0;
    for (const Row& row : CreditsState::BUILT_IN) {
        // Rows of one column are headings or blank spacers, 37 - 29 = 8 of them. A new built-in
        // row needs the counts here changed and, for a person, an icon file.
        if (row.size() <= 1) continue;
        ++people;
        ASSERT_EQ(row.size(), 5u) << row[0];
        EXPECT_TRUE(Paths::existsOnDisk("assets/images/credits/" + row[1] + ".png")) << row[1];
    }
    EXPECT_EQ(people, 29);
}
