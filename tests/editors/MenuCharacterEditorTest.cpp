// The menu-character editor driven headless over the demo pack: the band's three slots, the slot
// choice, the offset keys, the confirm test, the panel's fields, and menu-character files loaded and
// saved through scripted dialogs.
#include "content/Paths.h"
#include "editors/FileNotice.h"
#include "editors/MenuCharacterEditorState.h"
#include "menus/MenuCharacter.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/FlxMouse.h"
#include "input/HeadlessInput.h"
#include "platform/FileDialog.h"
#include "platform/TempFolder.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxButton.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/Json.h"

#include "EditorRoad.h"
#include "EditorScreen.h"
#include "harness/Harness.h"
#include "support/DemoPack.h"
#include "support/TraceCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

using EditorRoad::readFile;

// The whole text of a saved default record, compared byte for byte: tabs for indentation, one
// array element per line, whole numbers without a decimal point and no newline at the end. The
// confirm prefix equals the idle one, so a change to the default record, its key order or the
// printing of numbers shows up here.
const std::string DEFAULT_SAVED = "{\n"
                                  "\t\"idle_anim\": \"M Dad Idle\",\n"
                                  "\t\"image\": \"Menu_Dad\",\n"
                                  "\t\"position\": [\n\t\t0,\n\t\t0\n\t],\n"
                                  "\t\"flipX\": false,\n"
                                  "\t\"scale\": 1,\n"
                                  "\t\"confirm_anim\": \"M Dad Idle\"\n"
                                  "}";

// The demo's own opponent, in another key order than the editor's default.
const char* const DAD = R"({"image":"dad","confirm_anim":"confirm","position":[5,-3],"idle_anim":"idle",
    "scale":0.5,"flipX":true})";

// Drives the editor through its panel where it can: `button` finds a control by its label, `click`
// presses it, and `slot` and `record` read back what was drawn and what would be saved. The
// temporary folder is a member, so it lives until after TearDown has dropped the harness and the
// editor with it.
class MenuCharacterEditor : public EditorScreen<MenuCharacterEditorState> {
protected:
    Ref<FlxButton> button(const std::string& label) {
        // The panel's "Character" tab is searched before the screen's own members, so a label
        // found in both gives the tab's button.
        for (const auto& member : e->UI_mainbox->getTabGroup("Character")->members())
            if (auto b = std::dynamic_pointer_cast<FlxButton>(member); b && b->getText() == label) return b;
        for (const auto& member : e->members)
            if (auto b = std::dynamic_pointer_cast<FlxButton>(member); b && b->getText() == label) return b;
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    // The index must be 0 to 2: 0 is the slot behind the opponent box and 1 the one behind the
    // boyfriend box.
    MenuCharacter& slot(int i) { return *e->grpWeekCharacters->members[size_t(i)]; }
    // The record as text, so that two records compare equal only when their values and the order
    // of their keys match.
    std::string record() { return Json::stringify(e->characterFile); }
    // Loads `text` as a user would, through the button and a scripted dialog. Each call overwrites
    // the same picked.json, so a test may load many times.
    void load(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the dialog is answered.
        std::ofstream(folder.path() / "picked.json", std::ios::binary | std::ios::trunc) << text;
        // The answer is queued before the click, because the click itself runs frames in which the
        // dialog can already ask for it.
        FileDialog::scriptAnswers({(folder.path() / "picked.json").string()});
        click(*button("Load Character"));
        harness->step(2);
    }

    TempFolder folder{"menu-character-editor"};
};

} // namespace

TEST_F(MenuCharacterEditor, ANewScreenShowsTheDefaultRecordOnTheOpponentSlot) {
    EXPECT_TRUE(e->opponentCheckbox->getChecked());
    EXPECT_FALSE(e->boyfriendCheckbox->getChecked() || e->girlfriendCheckbox->getChecked());
    // Only the chosen slot is fully opaque. The slots stand a quarter of the screen width apart:
    // at a width of 1280 their x would be 170, 490 and 810.
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(slot(i).alpha, i == 0 ? 1 : 0.2) << i;
        EXPECT_DOUBLE_EQ(slot(i).x, FlxG::width * 0.25 * (1 + i) - 150) << i;
        EXPECT_DOUBLE_EQ(slot(i).y, 70) << i;
    }
    EXPECT_EQ(slot(1).character.value_or(""), "bf");
    // Without a current animation the count falls back to 0, so a slot that has no frames fails
    // the check instead of dereferencing null.
    EXPECT_GT(slot(0).animation.curAnim ? slot(0).animation.curAnim->numFrames() : 0, 0);
    EXPECT_EQ(slot(0).animation.name(), "idle");
    EXPECT_EQ(e->txtOffsets->getText(), "[0,0]");
    EXPECT_EQ(e->imageInputText->getText(), "Menu_Dad");
    EXPECT_EQ(e->idleInputText->getText(), "M Dad Idle");
    EXPECT_EQ(e->confirmInputText->getText(), "M Dad Idle");
    EXPECT_DOUBLE_EQ(e->scaleStepper->getValue(), 1);
    // The confirm field and its label are hidden while the opponent is chosen; both must be
    // invisible for this to hold.
    EXPECT_FALSE(e->confirmInputText->visible || e->confirmDescText->visible);
    EXPECT_TRUE(FlxG::mouse.visible);
}

TEST_F(MenuCharacterEditor, OnlyTheBoyfriendSlotTestsTheConfirmAnimation) {
    // The opponent is still the chosen slot here, so Space must leave the boyfriend's animation
    // alone.
    press(FlxKey::SPACE);
    EXPECT_EQ(slot(1).animation.name(), "idle");

    click(*e->boyfriendCheckbox->box);
    EXPECT_EQ(e->curTypeSelected, 1);
    EXPECT_TRUE(e->boyfriendCheckbox->getChecked());
    EXPECT_FALSE(e->opponentCheckbox->getChecked() || e->girlfriendCheckbox->getChecked());
    EXPECT_TRUE(e->confirmInputText->visible && e->confirmDescText->visible);
    EXPECT_DOUBLE_EQ(slot(1).alpha, 1);
    // The slot chosen before keeps the look and the alpha it was given.
    EXPECT_DOUBLE_EQ(slot(0).alpha, 1);
    EXPECT_DOUBLE_EQ(slot(2).alpha, 0.2);
    // A second click on the chosen box keeps it chosen.
    click(*e->boyfriendCheckbox->box);
    EXPECT_TRUE(e->boyfriendCheckbox->getChecked());

    press(FlxKey::SPACE);
    EXPECT_EQ(slot(1).animation.name(), "confirm");
    // The confirm animation gives way to idle by itself, within 60 frames and without another key.
    ASSERT_TRUE(harness->stepUntil([&] { return slot(1).animation.name() == "idle"; }, 60));
    // Idle was started again and is still running, not merely named as current on its last frame.
    EXPECT_FALSE(slot(1).animation.finished());

    click(*e->girlfriendCheckbox->box);
    EXPECT_FALSE(e->confirmInputText->visible || e->confirmDescText->visible);
    press(FlxKey::SPACE);
    EXPECT_EQ(slot(1).animation.name(), "idle");
}

// Left and Up add to the offset, Right and Down subtract, by 1 or by 10 with Shift. Two shifted
// Lefts give x = 20, and Right takes it to 19; Down gives y = -1, and a shifted Up takes it to 9.
TEST_F(MenuCharacterEditor, ArrowsMoveTheOffsetAsWholeNumbers) {
    press(FlxKey::LEFT, {FlxKey::SHIFT});
    press(FlxKey::LEFT, {FlxKey::SHIFT});
    EXPECT_EQ(e->txtOffsets->getText(), "[20,0]");
    press(FlxKey::DOWN);
    EXPECT_EQ(e->txtOffsets->getText(), "[20,-1]");
    EXPECT_EQ(Json::stringify(e->characterFile["position"]), "[20,-1]");
    EXPECT_DOUBLE_EQ(slot(0).offset.x, 20);
    EXPECT_DOUBLE_EQ(slot(0).offset.y, -1);
    press(FlxKey::RIGHT);
    press(FlxKey::UP, {FlxKey::SHIFT});
    EXPECT_EQ(e->txtOffsets->getText(), "[19,9]");

    // A fractional position from a file becomes whole on its first step.
    load(
        R"({"image":"Menu_Dad","idle_anim":"M Dad Idle","confirm_anim":"M Dad Idle","position":[2.5,-0.4]})");
    // Loading alone does not round: the fractions stay in the text and in the sprite's offset
    // until an arrow key is pressed.
    EXPECT_EQ(e->txtOffsets->getText(), "[2.5,-0.4]");
    EXPECT_DOUBLE_EQ(slot(0).offset.x, 2.5);
    press(FlxKey::LEFT);
    // The step makes both numbers whole although only x was moved: 2.5 plus 1 ends at 4, and -0.4
    // becomes 0.
    EXPECT_EQ(Json::stringify(e->characterFile["position"]), "[4,0]");
}

TEST_F(MenuCharacterEditor, TheScaleRedrawsAtOnceATypedImageWaitsForReload) {
    // Taken before the stepper is clicked, since the new scale changes the slot's width at once.
    const double width = slot(0).width;
    click(*e->scaleStepper->button_plus);
    EXPECT_DOUBLE_EQ(e->characterFile["scale"].asFloat(), 1.05);
    EXPECT_DOUBLE_EQ(slot(0).scale.x, 1.05);
    EXPECT_GT(slot(0).width, width);

    click(*e->flipXCheckbox->box);
    EXPECT_TRUE(slot(0).flipX);
    EXPECT_TRUE(e->characterFile["flipX"].asBool());

    // While a field types, no editor key acts and the volume keys are off; Enter leaves the field.
    click(*e->imageInputText);
    ASSERT_TRUE(e->imageInputText->getHasFocus());
    for (int key : {FlxKey::LEFT, FlxKey::UP, FlxKey::SPACE, FlxKey::ESCAPE}) press(key);
    EXPECT_EQ(e->txtOffsets->getText(), "[0,0]");
    EXPECT_TRUE(FlxG::sound.muteKeys.empty());
    e->imageInputText->setCaretIndex(int(e->imageInputText->getText().size())); // Left moved it
    HeadlessInput::text("_x");
    harness->step(1);
    press(FlxKey::ENTER);
    EXPECT_FALSE(e->imageInputText->getHasFocus());
    EXPECT_FALSE(FlxG::sound.muteKeys.empty());
    // The Escape pressed while the field was typing did not leave the editor.
    EXPECT_EQ(harness->stateAs<MenuCharacterEditorState>(), e);
    EXPECT_EQ(e->characterFile["image"].asString(), "Menu_Dad_x");
    // The typed name is already in the record, but the slot keeps the animations of the old image
    // until the reload button is clicked.
    EXPECT_FALSE(slot(0).animation.getNameList().empty());

    click(*button("Reload Char"));
    EXPECT_TRUE(slot(0).animation.getNameList().empty());
    // A name that would leave the content folder counts as missing.
    e->imageInputText->setText("../menucharacters/Menu_Dad");
    // The change event is handed to the editor directly, in place of the typing that would raise
    // it.
    e->getEvent(FlxUIInputText::CHANGE_EVENT, e->imageInputText.get(), Dynamic(), {});
    click(*button("Reload Char"));
    EXPECT_TRUE(slot(0).animation.getNameList().empty());
}

TEST_F(MenuCharacterEditor, TheUntouchedDefaultRecordSavesInItsKeyOrder) {
    // The suggested name is the text after the underscore, or the whole name if there is none,
    // with spaces removed and letters lowered. "  Week_Big Cat " gives "bigcat.json"; when nothing
    // is left, only ".json" remains.
    const struct {
        const char* image;
        const char* name;
    } names[] = {{"Menu_Dad", "dad.json"},
                 {"my char", "mychar.json"},
                 {"  Week_Big Cat ", "bigcat.json"},
                 {"dad_", ".json"},
                 {"", ".json"}};
    for (const auto& n : names)
        EXPECT_EQ(MenuCharacterEditorState::defaultFileName(n.image), n.name) << n.image;

    const fs::path target = folder.path() / "dad.json";
    FileDialog::scriptAnswers({target.string()});
    click(*button("Save Character"));
    harness->step(2);
    EXPECT_EQ(readFile(target), DEFAULT_SAVED);
    EXPECT_EQ(e->_file, nullptr);
}

TEST_F(MenuCharacterEditor, ALoadedFileTakesTheSelectedSlotAndSavesAsItWasRead) {
    click(*e->boyfriendCheckbox->box);
    // Must exist before the load, as it has to see the line logged during it.
    TraceCapture traces;
    load(DAD);
    EXPECT_TRUE(traces.saw("Successfully loaded file: picked"));
    EXPECT_EQ(e->imageInputText->getText(), "dad");
    EXPECT_EQ(e->idleInputText->getText(), "idle");
    EXPECT_EQ(e->confirmInputText->getText(), "confirm");
    EXPECT_DOUBLE_EQ(e->scaleStepper->getValue(), 0.5);
    EXPECT_TRUE(e->flipXCheckbox->getChecked());
    EXPECT_TRUE(slot(1).flipX);
    EXPECT_DOUBLE_EQ(slot(1).scale.x, 0.5);
    EXPECT_EQ(e->txtOffsets->getText(), "[5,-3]");
    EXPECT_DOUBLE_EQ(slot(1).offset.x, 5);
    EXPECT_DOUBLE_EQ(slot(0).alpha, 1); // the opponent keeps the default record's look
    press(FlxKey::SPACE);
    EXPECT_EQ(slot(1).animation.name(), "confirm");

    // The box follows the file, so its click turns the flip off.
    click(*e->flipXCheckbox->box);
    EXPECT_FALSE(slot(1).flipX);
    press(FlxKey::LEFT);
    // Taken after both edits: the flip is now off and Left has moved the position from [5,-3] to
    // [6,-3]. The reloaded file and the two failed dialogs below are all held against this text.
    const std::string edited = record();
    const fs::path target = folder.path() / "saved.json";
    FileDialog::scriptAnswers({target.string()});
    e->saveCharacter();
    harness->step(2);
    const std::string text = readFile(target);
    // Position 3 follows the opening brace, the newline and the tab, so "image" is the first key,
    // as in the loaded file and unlike the default record, which starts with "idle_anim".
    EXPECT_EQ(text.find("\"image\""), 3u) << text; // the keys in the order they were read
    load(text);
    EXPECT_EQ(record(), edited);

    // A failing save keeps the record and says so; a cancelled open changes nothing.
    const auto held = [&] { return record(); };
    expectFailedSaveKeeps(&MenuCharacterEditorState::saveCharacter, edited, held);
    expectCancelledOpenKeeps(&MenuCharacterEditorState::loadCharacter, edited, held);
}

TEST_F(MenuCharacterEditor, BrokenOrForeignFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* text;
        const char* notice; // empty: taken
    };
    // A null prefix counts as missing, while a number or a boolean is accepted as one; the image
    // name must be a text. A position that is absent, too short or not an array gets the same
    // notice.
    const Case cases[] = {
        {"not json", "Problem loading file"},
        {"[1, 2]", "not a JSON object"},
        {R"({"dialogue":[{"portrait":"bf","text":"hi"}]})", "no \"idle_anim\""},
        {R"({"image":"dad","idle_anim":"idle","position":[0,0]})", "no \"confirm_anim\""},
        {R"({"image":"dad","idle_anim":"idle","confirm_anim":null,"position":[0,0]})", "no \"confirm_anim\""},
        {R"({"image":4,"idle_anim":"idle","confirm_anim":"confirm","position":[0,0]})",
         "\"image\" is not a text"},
        {R"({"image":"dad","idle_anim":"idle","confirm_anim":"confirm","position":[3]})", "not two numbers"},
        {R"({"image":"dad","idle_anim":"idle","confirm_anim":"confirm","position":"3,4"})",
         "not two numbers"},
        {R"({"image":"dad","idle_anim":"idle","confirm_anim":"confirm"})", "not two numbers"},
        // Taken: a missing scale reads 1; prefixes of another kind are used as they print; an unsafe
        // image name shows no frames.
        {R"({"image":"dad","idle_anim":"idle","confirm_anim":"confirm","position":[1,2]})", ""},
        {R"({"image":"dad","idle_anim":7,"confirm_anim":true,"position":[1,2],"scale":"big","flipX":1})", ""},
        {R"({"image":"../x","idle_anim":"idle","confirm_anim":"confirm","position":[1,2]})", ""},
    };
    // All cases run in one editor, one after another. A refused file is compared with the record
    // held just before it, and `loadTaken` has then checked everything, so the loop moves on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!loadTaken([&](const std::string& text) { load(text); }, c.text, c.notice,
                       [&] { return record(); }))
            continue;
        EXPECT_EQ(FileNotice::showing(), "");
        // A missing scale and the text "big" both read as 1, and a flipX of 1 does not count as
        // true.
        EXPECT_DOUBLE_EQ(e->scaleStepper->getValue(), 1);
        EXPECT_DOUBLE_EQ(slot(0).scale.x, 1);
        EXPECT_FALSE(slot(0).flipX);
        // Each taken file carries [1,2], which replaces the offset moved by the key presses of the
        // round before.
        EXPECT_EQ(e->txtOffsets->getText(), "[1,2]");
        for (int key : {FlxKey::LEFT, FlxKey::DOWN, FlxKey::SPACE}) press(key);
        // Nothing is written back: a record without a scale still has none.
        EXPECT_EQ(e->characterFile.has("scale"), std::string(c.text).find("scale") != std::string::npos);
    }
    // Rests on the last case being the one with the unsafe image name; a case added after it would
    // change what is checked here.
    EXPECT_TRUE(slot(0).animation.getNameList().empty());
}

// The modder's road: the editor menu's row opens the editor; the offset is moved, the file saved and
// loaded back, and Escape goes back to the menu with its music.
TEST(MenuCharacterEditorRoad, FromTheEditorMenuAnOffsetIsMovedSavedAndReloaded) {
    ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
    {
        // Declared before the session, so it is destroyed after it and the demo root stays in
        // place for the session's whole life.
        EditorRoad::DemoRoot demoRoot;
        HeadlessSession s(HeadlessSession::Options{});
        auto* e = EditorRoad::open<MenuCharacterEditorState>(s, "Menu Character Editor");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->txtOffsets->getText(), "[0,0]");
        EditorRoad::press(s, FlxKey::UP);
        EXPECT_EQ(e->txtOffsets->getText(), "[0,1]");
        TempFolder folder("menu-character-road");
        const fs::path target = folder.path() / "dad.json";
        // Two answers, used in order: the first for the save, the second for the load.
        FileDialog::scriptAnswers({target.string(), target.string()});
        e->saveCharacter();
        s.step(2);
        // Puts the offset back to [0,0], so the [0,1] found below can only have come from the
        // file.
        e->characterFile = MenuCharacterEditorState::defaultRecord();
        e->loadCharacter();
        s.step(2);
        EXPECT_EQ(Json::stringify(e->characterFile["position"]), "[0,1]");
        EditorRoad::press(s, FlxKey::ESCAPE);
        EXPECT_NE(EditorRoad::reach<MasterEditorMenu>(s, 120), nullptr);
        ASSERT_TRUE(FlxG::sound.music);
        // Choosing the editor silenced the music, so it has to be running again once the menu is
        // back.
        EXPECT_TRUE(FlxG::sound.music->playing());
        // This test has no fixture to tidy up after it, so it clears the dialog script itself.
        FileDialog::clearScript();
    }
}
