// The week editor's free-play page: colours copied and pasted through the clipboard, the selection
// wrapping and rounding the row's colour, the icon stored as typed, a loaded file replacing the page
// at once, and the record passing between both pages with its edits.
#include "content/WeekData.h"
#include "editors/WeekEditorFreeplayState.h"
#include "editors/WeekEditorState.h"
#include "menus/MenuFixture.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxSprite.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/FileReference.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "util/FlxColor.h"
#include "util/Json.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Only the songs are replaced; every other key keeps the value createWeekFile gives it.
Dynamic week(std::vector<Dynamic> rows) {
    Dynamic w = WeekData::createWeekFile();
    w.set("songs", Dynamic::array(std::move(rows)));
    return w;
}

// A row is positional: 0 is the name, 1 the icon, 2 the colour. The tests below read rows by these
// indices.
Dynamic row(const char* name, Dynamic colour) {
    return Dynamic::array({name, "gf", colour});
}

class WeekEditorFreeplayTest : public MenuFixture {
protected:
    // These fields are static and outlive the harness, so a scripted answer or a file name left
    // here would reach the next test.
    void TearDown() override {
        FileDialog::clearScript();
        WeekEditorState::loadedWeek.reset();
        WeekEditorState::_file.reset();
        WeekEditorState::weekFileName = "week1";
        MenuFixture::TearDown();
    }
    static std::unique_ptr<Harness> openPage(const Dynamic& record) {
        // Capturing the Dynamic by value still shares the record behind it, which is why a test
        // can see the page's edits through its own variable.
        auto h = std::make_unique<Harness>([record] {
            saveBeforeStart({});
            return make<WeekEditorFreeplayState>(record);
        });
        h->step(50);
        return h;
    }
    // The result of stateAs is dereferenced unchecked, so the page has to be the current state
    // when this is called.
    static WeekEditorFreeplayState& page(Harness& h) { return *h.stateAs<WeekEditorFreeplayState>(); }
};

} // namespace

TEST_F(WeekEditorFreeplayTest, CopyAndPasteOfAColour) {
    auto h = openPage(week({row("A", Dynamic::array({10, 20, 30}))}));
    WeekEditorFreeplayState& p = page(*h);
    p.copyColor();
    EXPECT_EQ(Clipboard::getText().value_or(""), "10,20,30");
    struct Case {
        const char* text;
        const char* colour;
    };
    // Two values are refused and leave the colour alone. In " 300, -20 ,x" 300 is cut to 255, -20
    // loses its sign and x counts as 0. In the last case 0x10 is read as hexadecimal 16, and 5px
    // gives 5.
    for (const Case& c : {Case{"1,2,3", "[1,2,3]"}, Case{"10,20,30", "[10,20,30]"}, Case{"7,8", "[10,20,30]"},
                          Case{" 300, -20 ,x", "[255,20,0]"}, Case{"0x10,5px,9", "[16,5,9]"}}) {
        // Each case starts from the same pasted colour, so a refused text shows as 10,20,30 and
        // not as the result of the case before.
        Clipboard::setText("10,20,30");
        p.pasteColor();
        Clipboard::setText(c.text);
        p.pasteColor();
        EXPECT_EQ(p.weekFile.get("songs")[0][2].toString(), c.colour) << c.text;
    }
    // The last pasted colour must also have reached the background, not only the record.
    EXPECT_EQ(FlxColor(p.bg->color).red(), 16);
}

TEST_F(WeekEditorFreeplayTest, TheSelectionWrapsAndRoundsTheRowsColour) {
    auto h = openPage(week({row("A", Dynamic::array({1.4, 2.5, 3})), row("B", Dynamic::array({4, 5, 6}))}));
    WeekEditorFreeplayState& p = page(*h);
    EXPECT_EQ(p.weekFile.get("songs")[0][2].toString(), "[1,3,3]") << "rounded, halves up";
    // 1e40 fits no integer type, so the value has to be bounded before it is converted: 1e40 gives
    // 255, -1e40 gives 0 and 300 gives 255.
    auto far = openPage(week({row("Far", Dynamic::array({1e40, -1e40, 300}))}));
    EXPECT_EQ(page(*far).weekFile.get("songs")[0][2].toString(), "[255,0,255]") << "cut to the channel range";
    // With two rows, -1 from row 0 lands on row 1, and +1 from there returns to row 0.
    p.changeSelection(-1);
    EXPECT_EQ(p.curSelected, 1);
    EXPECT_EQ(p.weekFile.get("songs")[1][2].toString(), "[4,5,6]");
    p.changeSelection(1);
    EXPECT_EQ(p.curSelected, 0);

    auto one = openPage(week({row("Solo", Dynamic::array({1, 2, 3}))}));
    page(*one).changeSelection(1);
    EXPECT_EQ(page(*one).curSelected, 0);
    // Without rows there is no index to select, so the selection, the paste and the icon handler
    // must each leave before touching a row.
    auto none = openPage(week({}));
    page(*none).changeSelection(1);
    page(*none).pasteColor();
    page(*none).getEvent(FlxUIInputText::CHANGE_EVENT, page(*none).iconInputText.get(), Dynamic(), {});
    EXPECT_EQ(page(*none).weekFile.get("songs").size(), 0u) << "nothing to edit, nothing ends";
}

TEST_F(WeekEditorFreeplayTest, TheIconIsStoredAsTypedAndTheRecordPassesBetweenThePages) {
    const Dynamic record = week({row("A", Dynamic::array({1, 2, 3}))});
    auto h = openPage(record);
    WeekEditorFreeplayState& p = page(*h);
    p.iconInputText->setText(" pico ");
    // The test sends the change event itself after setting the text; the handler then copies the
    // text untrimmed, spaces included.
    p.getEvent(FlxUIInputText::CHANGE_EVENT, p.iconInputText.get(), Dynamic(), {});
    EXPECT_EQ(record.get("songs")[0][1].toString(), " pico ") << "the page edits the very record";

    // A name other than the default shows that switching pages does not reset it.
    WeekEditorState::weekFileName = "kept";
    MusicBeatState::switchState(make<WeekEditorState>(p.weekFile));
    ASSERT_TRUE(reach<WeekEditorState>(*h, 120));
    EXPECT_EQ(WeekEditorState::weekFileName, "kept");
    EXPECT_EQ(h->stateAs<WeekEditorState>()->weekFile.get("songs")[0][1].toString(), " pico ");
}

TEST_F(WeekEditorFreeplayTest, ALoadedFileReplacesThePageAtOnce) {
    auto h = openPage(week({row("A", Dynamic::array({1, 2, 3}))}));
    // Kept only to compare addresses; the old page is gone once the switch has happened.
    WeekEditorFreeplayState* before = &page(*h);
    const auto path = h->dataDir() / "other.json";
    std::ofstream(path) << Json::stringify(
        week({row("X", Dynamic::array({9, 9, 9})), row("Y", Dynamic::array({8, 8, 8}))}));
    // The answer must be queued before loadWeek opens the dialog that consumes it.
    FileDialog::scriptAnswers({path.string()});
    WeekEditorState::loadWeek();
    ASSERT_TRUE(h->stepUntil([&] { return h->stateAs<WeekEditorFreeplayState>() != before; }, 10));
    EXPECT_EQ(page(*h).weekFile.get("songs").size(), 2u);
    EXPECT_EQ(WeekEditorState::weekFileName, "other");
    // The static hand-over slot is empty again once the new page has its record, so the record is
    // not taken a second time.
    EXPECT_FALSE(WeekEditorState::loadedWeek);
}
