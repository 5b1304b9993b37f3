// The character editor driven headless over the demo pack: the preview (three atlas kinds, the
// stage, the offset list), the keys, the panels and the saved file.
#include "content/CharacterFile.h"
#include "content/CoolUtil.h"
#include "content/Paths.h"
#include "editors/CharacterEditorState.h"
#include "editors/FileNotice.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxText.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "input/FlxKey.h"
#include "input/FlxMouse.h"
#include "input/HeadlessInput.h"
#include "platform/Clipboard.h"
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
#include "util/Std.h"

#include "EditorRoad.h"
#include "harness/Harness.h"
#include "support/DemoPack.h"
#include "support/TraceCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using editors::CharacterEditorState;
namespace fs = std::filesystem;

namespace {

using EditorRoad::readFile;

// Runs one editor at a time inside a Harness. The helpers work on harness and editor, so a test
// calls open first or, when it reaches the editor another way, fills both itself.
class CharacterEditor : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so no test goes on without the
    // demo pack.
    void SetUp() override {
        ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
        savedRoot = Paths::root;
        Paths::root = DemoPack::root();
    }
    // The game is torn down first, while the root and the scripts it ran with are still in place.
    // The old root comes back last.
    void TearDown() override {
        harness.reset();
        FileDialog::clearScript();
        FileNotice::clear();
        HeadlessInput::clearScript();
        Paths::root = savedRoot;
    }

    // As the editor menu and the play screen open it: through the loading switch, which picks the
    // "shared" library.
    CharacterEditorState& open(const std::string& name, bool toPlayState = false) {
        // The library and the transition flag are set before the harness exists, because the
        // editor is made by the harness and has to find them ready.
        Paths::setCurrentLevel("shared");
        FlxTransitionableState::skipNextTransOut = true;
        harness.reset(); // one game at a time
        // The lambda captures by value, so it holds its own copy of the name and does not depend
        // on the caller's string.
        harness = std::make_unique<Harness>([=] { return make<CharacterEditorState>(name, toPlayState); });
        harness->step(1);
        editor = harness->stateAs<CharacterEditorState>();
        // An EXPECT, because ASSERT needs a function that returns void.
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    void press(int key, const std::vector<int>& held = {}) { EditorRoad::press(*harness, key, held); }
    void hold(int key, int frames) {
        EditorRoad::hold(*harness, key, frames);
        harness->step(1);
    }
    // A left click at the middle of an object, as drawn by its camera.
    void click(const FlxObject& target) { EditorRoad::click(*harness, target); }
    // A panel button by its label.
    Ref<FlxButton> button(const std::string& label) {
        // Searches both boxes page by page, whether or not a page is the selected one. A box
        // without a tab of that name is skipped, and the first button with the label wins.
        for (const Ref<FlxUITabMenu>& box : {editor->UI_box, editor->UI_characterbox})
            for (const char* tab : {"Settings", "Character", "Animations"})
                if (auto page = box->getTabGroup(tab))
                    for (const auto& member : page->members())
                        if (auto b = std::dynamic_pointer_cast<FlxButton>(member); b && b->getText() == label)
                            return b;
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    // Chooses an entry by two clicks: one on the header to open the list, one on the row, which
    // also has to close it. A failed ASSERT leaves only this helper; the calling test goes on.
    void pick(FlxUIDropDownMenuCustom& list, int index) {
        click(*list.header->button);
        ASSERT_TRUE(list.isOpen());
        click(*list.getBtnByIndex(index));
        ASSERT_FALSE(list.isOpen());
    }
    // The record at the editor's curAnim, which must be a valid index, so this cannot be called
    // once the records are all removed. It returns a reference into the character; a test that
    // wants the offsets from before an edit has to copy them.
    const CharacterAnimation& current() const {
        return editor->char_->animationsArray[size_t(editor->curAnim)];
    }
    std::vector<std::string> offsetLines() const {
        std::vector<std::string> out;
        // A slot of the group can be null, so the result counts the lines that exist and not the
        // slots.
        for (const auto& t : editor->dumbTexts->members)
            if (t) out.push_back(t->getText());
        return out;
    }

    std::unique_ptr<Harness> harness;
    // A plain pointer to the state that the harness runs. It owns nothing and is stale once the
    // harness is reset or the game switches to another state.
    CharacterEditorState* editor = nullptr;
    std::string savedRoot;
};

} // namespace

TEST_F(CharacterEditor, BuildsTheNamedFileOverThePreviewStageForEveryAtlasKind) {
    struct Case {
        const char* name;
        const char* atlasKind;
        bool player;
    };
    // One editor serves all three cases, so the second and third rounds also check that a pick
    // replaces what the round before had built. For that, each round has to end on the regular
    // stage again.
    const Case cases[] = {{"bf", "sparrow", true}, {"tessel", "texture", false}, {"pocket", "packer", false}};
    // The outfit chosen in free play never changes the file the editor edits.
    FreeplayState::bfType = 1;
    // Made before the editor opens, so that failed lookups during its construction are caught too.
    TraceCapture traces;
    CharacterEditorState& e = open(cases[0].name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case is already open, so its daAnim matches and the pick is left out.
        if (c.name != e.daAnim) {
            // The others the player's way: from the character list.
            auto it = std::find(e.characterList.begin(), e.characterList.end(), c.name);
            ASSERT_NE(it, e.characterList.end());
            // A row of the drop-down has the same index as its name in characterList.
            pick(*e.charDropDown, int(it - e.characterList.begin()));
        }
        // Bound after the pick, so that it names this round's character and not the one before.
        Character& ch = *e.char_;
        EXPECT_EQ(ch.curCharacter, c.name);
        EXPECT_EQ(ch.atlasKind, c.atlasKind);
        EXPECT_EQ(ch.isPlayer, c.player);
        EXPECT_TRUE(ch.debugMode && e.ghostChar->debugMode);
        // The preview places a character 400 to the right of its file position; an empty position
        // counts as 0.
        EXPECT_DOUBLE_EQ(ch.x, (ch.positionArray.empty() ? 0 : ch.positionArray[0]) + 400);
        EXPECT_EQ(e.textAnim->getText(), ch.animationsArray[0].anim);
        EXPECT_EQ(offsetLines().size(), ch.animOffsets.size());
        EXPECT_FALSE(e.ghostChar->visible);
        EXPECT_EQ(e.charLayer->members[0], e.ghostChar);
        // The regular stage; the player's stands 670 px further left.
        double shift = c.player ? 670 : 0;
        // For bf the two pieces stand at 300 - 600 - 670 = -970 and 300 - 650 - 670 = -1020, for
        // the other two characters at -300 and -350.
        EXPECT_DOUBLE_EQ(e.bgLayer->members[0]->x, 300 - 600 - shift);
        EXPECT_DOUBLE_EQ(e.bgLayer->members[1]->x, 300 - 650 - shift);
        EXPECT_EQ(e.changeBGbutton->getText(), "Pixel BG");
        EXPECT_EQ(FileNotice::showing(), "");
        // What is streamed after the check is evaluated only when it fails, so the lambda that
        // joins the captured lines costs a passing round nothing.
        EXPECT_FALSE(traces.saw("oh no its returning null")) << "a failed image lookup\n"
                                                             << [&] {
                                                                    std::string all;
                                                                    for (const auto& l : traces.lines)
                                                                        all += l + "\n";
                                                                    return all;
                                                                }();
        // The pixel stage: 870 left and 220 up for the player, with the 19 tree frames.
        click(*e.changeBGbutton);
        ASSERT_TRUE(e.onPixelBG);
        EXPECT_EQ(e.changeBGbutton->getText(), "Regular BG");
        // Fatal, because the checks below index the members up to 3.
        ASSERT_EQ(e.bgLayer->members.size(), 4u);
        double pixelShift = c.player ? 870 : 0, up = c.player ? 220 : 0;
        // For bf this is -200 + 300 - 870 = -770, for the others 100.
        EXPECT_DOUBLE_EQ(e.bgLayer->members[1]->x, -200 + 300 - pixelShift);
        EXPECT_DOUBLE_EQ(e.bgLayer->members[2]->y, -up);
        FlxAnimation* treeLoop = e.bgLayer->members[3]->animation.getByName("treeLoop");
        ASSERT_NE(treeLoop, nullptr);
        EXPECT_EQ(treeLoop->numFrames(), 19);
        EXPECT_FALSE(traces.saw("oh no its returning null")) << "a failed image lookup";
        // Back to the regular stage, which the next round expects at its start.
        click(*e.changeBGbutton);
        EXPECT_FALSE(e.onPixelBG);
    }
}

TEST_F(CharacterEditor, AMissingFileShowsTheDefaultCharacterAndSaysSoOnce) {
    // The empty name falls back to "spooky", and the notice names that file as the missing one.
    // The default character's data stands in, so there are still animations to show.
    CharacterEditorState& e = open("");
    EXPECT_EQ(e.daAnim, "spooky");
    EXPECT_NE(FileNotice::showing().find("characters/spooky.json"), std::string::npos);
    EXPECT_FALSE(e.char_->animationsArray.empty()); // the default character's
}

TEST_F(CharacterEditor, KeysStepAnimationsMoveOffsetsAndThePreviewCamera) {
    CharacterEditorState& e = open("bf");
    // A reference, so it follows the edits made below. It holds as long as the editor keeps this
    // character object.
    const auto& records = e.char_->animationsArray;
    // W steps back from index 0 and wraps to the last record; S steps on from there and wraps to
    // 0.
    press(FlxKey::W);
    EXPECT_EQ(e.curAnim, int(records.size()) - 1);
    EXPECT_EQ(e.char_->animation.curAnim->name, records.back().anim);
    press(FlxKey::S);
    EXPECT_EQ(e.curAnim, 0);

    // The ghost on the same animation moves with the character.
    e.UI_characterbox->setSelectedTabId("Animations");
    // The chosen tab gets one frame to take effect before something on its page is clicked.
    harness->step(1);
    // Row 1 of the ghost list stands for record 0, the animation the character is on. The rows are
    // one ahead of the records.
    pick(*e.ghostDropDown, 1);
    ASSERT_TRUE(e.ghostChar->visible);
    EXPECT_DOUBLE_EQ(e.char_->alpha, 0.85);
    const std::string anim = current().anim;
    std::vector<double> start = current().offsets;
    // Shift makes a step 10 instead of 1. LEFT adds to x and RIGHT takes away, so +10 and then -1
    // leave +9, while UP adds 1 to y.
    press(FlxKey::LEFT, {FlxKey::SHIFT});
    // The parentheses around the vector keep the comma between its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(current().offsets, (std::vector<double>{start[0] + 10, start[1]}));
    EXPECT_DOUBLE_EQ(e.char_->offset.x, start[0] + 10);
    EXPECT_DOUBLE_EQ(e.ghostChar->offset.x, start[0] + 10);
    press(FlxKey::RIGHT);
    press(FlxKey::UP);
    EXPECT_EQ(current().offsets, (std::vector<double>{start[0] + 9, start[1] + 1}));
    EXPECT_NE(std::find(offsetLines().begin(), offsetLines().end(),
                        anim + ": [" + Std::string(start[0] + 9) + "," + Std::string(start[1] + 1) + "]"),
              offsetLines().end());
    press(FlxKey::T);
    EXPECT_EQ(current().offsets, (std::vector<double>{0, 0}));
    // The record and the character's animOffsets hold the offsets separately, so T has to clear
    // both.
    EXPECT_EQ(e.char_->animOffsets[anim], (std::array<double, 2>{0, 0}));

    // Zoom stops at 3 and 0.1; R puts it back; J held one second pans 500 px.
    hold(FlxKey::E, 200);
    EXPECT_DOUBLE_EQ(FlxG::camera->getZoom(), 3);
    hold(FlxKey::Q, 400);
    EXPECT_DOUBLE_EQ(FlxG::camera->getZoom(), 0.1);
    press(FlxKey::R);
    EXPECT_DOUBLE_EQ(FlxG::camera->getZoom(), 1);
    double x = e.camFollow->x;
    hold(FlxKey::J, 60);
    // 60 frames make up the second. The small tolerance covers the rounding of 60 added steps.
    EXPECT_NEAR(e.camFollow->x, x - 500, 1e-6);
    EXPECT_DOUBLE_EQ(e.ghostChar->x, e.char_->x);
}

TEST_F(CharacterEditor, TypingHoldsTheKeysOffAndControlVAppendsTheClipboard) {
    CharacterEditorState& e = open("bf");
    e.UI_characterbox->setSelectedTabId("Animations");
    harness->step(1);
    FlxUIInputText& field = *e.animationInputText;
    click(field);
    ASSERT_TRUE(field.getHasFocus());
    field.setText("xyz");
    field.setCaretIndex(1);

    // While the field has the focus, Escape must not leave the editor and LEFT must not move an
    // offset.
    press(FlxKey::ESCAPE);
    press(FlxKey::LEFT);
    EXPECT_EQ(harness->stateAs<CharacterEditorState>(), &e);
    EXPECT_EQ(current().offsets, e.char_->animationsArray[0].offsets);
    // The volume keys are taken away while a field has the focus, so that typing cannot change the
    // volume. They are back once the focus is gone, as checked further down.
    EXPECT_TRUE(FlxG::sound.volumeUpKeys.empty());

    // Pasting drops the v the shortcut typed and appends without line feeds.
    field.setCaretIndex(3);
    Clipboard::setText("abc\ndef");
    press(FlxKey::V, {FlxKey::CONTROL});
    EXPECT_EQ(field.getText(), "xyzabcdef");
    EXPECT_EQ(field.getCaretIndex(), 9);
    // An empty text still counts as a paste: the typed v is dropped and nothing is added. That
    // differs from having no text at all, the case after resetLocal, where the v stays.
    Clipboard::setText("");
    press(FlxKey::V, {FlxKey::CONTROL});
    EXPECT_EQ(field.getText(), "xyzabcdef");
    Clipboard::resetLocal();
    press(FlxKey::V, {FlxKey::CONTROL});
    EXPECT_EQ(field.getText(), "xyzabcdefv"); // nothing to paste: the typed v stays
    // The paste lands at the end whatever the caret; a v typed elsewhere stays where it went.
    field.setText("xyz");
    // At caret 1 the typed v makes "xvyz". The text does not end in that v, so nothing is dropped,
    // and "abc" goes behind the z.
    field.setCaretIndex(1);
    Clipboard::setText("abc");
    press(FlxKey::V, {FlxKey::CONTROL});
    EXPECT_EQ(field.getText(), "xvyzabc");

    // A paste into the icon field takes effect as typing does.
    press(FlxKey::ENTER);
    EXPECT_FALSE(field.getHasFocus());
    e.UI_characterbox->setSelectedTabId("Character");
    harness->step(1);
    click(*e.healthIconInputText);
    // The emptied field goes from "v" to "dad", and the value must reach both the character's
    // record and the icon on show.
    e.healthIconInputText->setText("");
    Clipboard::setText("dad");
    press(FlxKey::V, {FlxKey::CONTROL});
    EXPECT_EQ(e.char_->healthIcon, "dad");
    EXPECT_EQ(e.leHealthIcon->getCharacter(), "dad");

    press(FlxKey::ENTER);
    EXPECT_FALSE(e.healthIconInputText->getHasFocus());
    // One more frame without the focus before the volume keys are looked at.
    harness->step(1);
    EXPECT_FALSE(FlxG::sound.volumeUpKeys.empty());

    // An open character list holds the arrows off too.
    click(*e.charDropDown->header->button);
    ASSERT_TRUE(e.charDropDown->isOpen());
    // A copy, since a reference would show a change on both sides of the comparison.
    std::vector<double> before = current().offsets;
    press(FlxKey::LEFT);
    EXPECT_EQ(current().offsets, before);
}

TEST_F(CharacterEditor, IndicesNeedACommaAndSkipWhatIsNoWholeNumber) {
    // Without a comma there are no indices, even for a plain number such as "5". Between commas,
    // empty pieces, words and negative numbers are left out and spaces are ignored. "0x10" is read
    // as 16, and "2a" gives its leading 2.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"0,2,4", {0, 2, 4}}, {"5", {}}, {"1,,x,-3,7", {1, 7}}, {" 3, 0x10 ,2a ", {3, 16, 2}}, {"", {}}};
    for (const auto& [text, indices] : cases)
        EXPECT_EQ(CharacterEditorState::parseIndices(text), indices) << text;
}

TEST_F(CharacterEditor, AnimationsPanelAddsUpdatesAndRemovesRecords) {
    TraceCapture traces;
    CharacterEditorState& e = open("dad");
    e.UI_characterbox->setSelectedTabId("Animations");
    harness->step(1);
    auto& records = e.char_->animationsArray;
    const size_t count = records.size();

    // Choosing a record fills the fields; the indices show without brackets.
    records[1].indices = {1, 2, 3};
    e.reloadAnimationDropDown();
    pick(*e.animationDropDown, 1);
    EXPECT_EQ(e.animationInputText->getText(), records[1].anim);
    EXPECT_EQ(e.animationNameInputText->getText(), records[1].name);
    EXPECT_EQ(e.animationIndicesInputText->getText(), "1,2,3");
    // Choosing a record only fills the fields; the previewed animation stays where it was.
    EXPECT_EQ(e.curAnim, 0);

    // Updating an existing name keeps its offsets and moves it to the end.
    const std::string name = records[1].anim;
    records[1].offsets = {-5, 10};
    e.animationIndicesInputText->setText("");
    click(*button("Add/Update"));
    ASSERT_EQ(records.size(), count);
    EXPECT_EQ(records.back().anim, name);
    EXPECT_EQ(records.back().offsets, (std::vector<double>{-5, 10}));
    EXPECT_TRUE(traces.saw("Added/Updated animation: " + name));

    // A prefix without frames on the current animation: the first playable one plays instead.
    e.curAnim = int(count) - 1;
    // The field with the animation's name is left alone, so the update hits the same record and
    // changes only its prefix.
    e.animationNameInputText->setText("no such prefix");
    click(*button("Add/Update"));
    harness->step(1);
    EXPECT_EQ(e.curAnim, 0);
    EXPECT_EQ(e.char_->animation.curAnim->name, records[0].anim);
    // The update moved curAnim away from the broken record. Going back to it by index shows its
    // name with the error mark.
    e.curAnim = int(count) - 1;
    harness->step(1);
    EXPECT_EQ(e.textAnim->getText(), name + " (ERROR!)");

    // Remove: an unknown name does nothing; removing every record leaves the error line.
    e.animationInputText->setText("nothing");
    click(*button("Remove"));
    EXPECT_EQ(records.size(), count);
    EXPECT_FALSE(traces.saw("Removed animation: nothing"));
    // Each click has to remove one record, or this loop would not end.
    while (!records.empty()) {
        e.animationInputText->setText(records.back().anim);
        click(*button("Remove"));
    }
    EXPECT_EQ(offsetLines(), std::vector<std::string>{"ERROR! No animations found."});
    EXPECT_FALSE(e.textAnim->visible);
    EXPECT_EQ(e.textAnim->getText(), "");
    EXPECT_EQ(e.animationDropDown->getSelectedLabel(), "NO ANIMATIONS");
    // Stepping back would wrap to size - 1, which is no index in an empty list, so the key has to
    // pass without touching a record.
    press(FlxKey::W); // nothing to index
}

TEST_F(CharacterEditor, CharacterPanelWritesStraightIntoTheCharacter) {
    CharacterEditorState& e = open("bf");
    Character& ch = *e.char_;

    // The icon's most frequent opaque colour, exactly.
    e.leHealthIcon->makeGraphic(150, 150, 0xFF0C2238);
    click(*button("Get Icon Color"));
    EXPECT_EQ(ch.healthColorArray, (std::vector<int>{12, 34, 56}));
    EXPECT_EQ(e.healthColorStepperG->getValue(), 34);
    EXPECT_EQ(e.healthBarBG->color, 0xFF0C2238u);

    // A scale change drops the ghost choice.
    e.UI_characterbox->setSelectedTabId("Animations");
    harness->step(1);
    pick(*e.ghostDropDown, 2);
    // The ghost has to be showing first; otherwise finding it hidden after the scale change would
    // prove nothing.
    ASSERT_TRUE(e.ghostChar->visible);
    e.UI_characterbox->setSelectedTabId("Character");
    harness->step(1);
    click(*e.scaleStepper->button_plus);
    EXPECT_DOUBLE_EQ(ch.jsonScale, 1.1);
    EXPECT_EQ(e.ghostDropDown->getSelectedLabel(), "");
    EXPECT_FALSE(e.ghostChar->visible);

    // Flip X edits the file's flip; the player sees it inverted.
    bool fileFlip = ch.originalFlipX;
    click(*e.flipXCheckBox->box);
    EXPECT_EQ(ch.originalFlipX, !fileFlip);
    EXPECT_EQ(ch.flipX, fileFlip); // inverted again for the player
    EXPECT_EQ(e.ghostChar->flipX, ch.flipX);

    click(*e.positionXStepper->button_plus);
    // The click changes the file position and moves the preview with it, still 400 further right.
    EXPECT_DOUBLE_EQ(ch.x, ch.positionArray[0] + 400);

    // A new image replays the current animation from its first frame.
    auto reloadImage = [&](const std::string& image) {
        e.imageInputText->setText(image);
        // The change event is sent by hand, because it is what carries the new name into imageFile
        // before the button is clicked.
        e.getEvent(FlxUIInputText::CHANGE_EVENT, e.imageInputText.get(), Dynamic(), {});
        EXPECT_EQ(ch.imageFile, image);
        click(*button("Reload Image"));
    };
    ch.playAnim("singLEFT", true);
    // Four frames take the animation past its first frame, so that a restart can be told from
    // playing on.
    harness->step(4);
    ASSERT_GT(ch.animation.curAnim->getCurFrame(), 0);
    reloadImage("characters/bf");
    ASSERT_NE(ch.animation.curAnim, nullptr);
    EXPECT_EQ(ch.animation.curAnim->name, "singLEFT");
    // Frame 1 is accepted too, as the animation may have moved on since it was restarted.
    EXPECT_LE(ch.animation.curAnim->getCurFrame(), 1);
    // An unsafe name counts as missing: no frames, the label says so, and nothing plays after.
    reloadImage("../x");
    EXPECT_FALSE(ch.animation.exists("singLEFT"));
    EXPECT_NE(e.textAnim->getText().find(" (ERROR!)"), std::string::npos);
    reloadImage("characters/bf");
    // The failed load left nothing playing, so the good image brings the animations back but has
    // no current one to replay.
    EXPECT_EQ(ch.animation.curAnim, nullptr);
    EXPECT_TRUE(ch.animation.exists("singLEFT"));
}

TEST_F(CharacterEditor, CharacterListNamesEachFileOnceAndPicksRebuild) {
    TempFolder root("chared-list");
    // "shared" lies in both folders, notes.txt has another extension, and folder.json below is a
    // directory. Two names remain, with the one from mods first.
    for (const char* file : {"mods/characters/shared.json", "assets/characters/shared.json",
                             "assets/characters/only.json", "assets/characters/notes.txt"}) {
        // The folders come first, because an output stream creates a file but not the directories
        // above it.
        fs::create_directories((root.path() / file).parent_path());
        std::ofstream(root.path() / file) << "{}";
    }
    fs::create_directories(root.path() / "assets/characters/folder.json");
    CharacterEditorState& e = open("bf");
    // The editor opened with the demo pack's files; the root changes only while the list is
    // rebuilt.
    Paths::root = root.path().string();
    e.reloadCharacterDropDown();
    EXPECT_EQ(e.characterList, (std::vector<std::string>{"shared", "only"}));
    // Put back before the pick, which has to find the real character file.
    Paths::root = DemoPack::root();

    e.reloadCharacterDropDown();
    auto it = std::find(e.characterList.begin(), e.characterList.end(), "dad");
    ASSERT_NE(it, e.characterList.end());
    pick(*e.charDropDown, int(it - e.characterList.begin()));
    EXPECT_EQ(e.daAnim, "dad");
    EXPECT_EQ(e.char_->curCharacter, "dad");
    // bf was opened as a player, so choosing dad must clear this box as well.
    EXPECT_FALSE(e.playableCheckBox->getChecked());
    EXPECT_EQ(e.charDropDown->getSelectedLabel(), "dad");
}

TEST_F(CharacterEditor, TheTemplateSavedUnderTheCurrentName) {
    TempFolder folder("chared-save");
    CharacterEditorState& e = open("dad");
    click(*button("Load Template"));
    // The template replaces the character's data but not the name being edited.
    EXPECT_EQ(e.daAnim, "dad");
    EXPECT_EQ(e.char_->imageFile, "characters/GRUNDLEWICK");
    EXPECT_EQ(e.char_->animationsArray.size(), 5u);
    EXPECT_EQ(e.textAnim->getText(), "idle");

    const fs::path target = folder.path() / "dad.json";
    // The answer is queued before the click, so that the dialog finds it when the save asks for a
    // path.
    FileDialog::scriptAnswers({target.string()});
    click(*button("Save Character"));
    // Two frames let the save finish. Afterwards _file is null again, here as well as in the test
    // where saving fails.
    harness->step(2);
    EXPECT_EQ(e._file, nullptr);
    // One animation as it stands in the file: two tabs deep, a filled array with one number to a
    // line, an empty one on a single line. %A and %N are places for the two names.
    std::string record = "\t\t{\n"
                         "\t\t\t\"offsets\": [\n\t\t\t\t0,\n\t\t\t\t0\n\t\t\t],\n"
                         "\t\t\t\"indices\": [],\n"
                         "\t\t\t\"fps\": 24,\n"
                         "\t\t\t\"anim\": \"%A\",\n"
                         "\t\t\t\"loop\": false,\n"
                         "\t\t\t\"name\": \"%N\"\n"
                         "\t\t}";
    std::string anims;
    for (auto [anim, name] :
         std::vector<std::pair<std::string, std::string>>{{"idle", "Dad idle dance"},
                                                          {"singLEFT", "Dad Sing Note LEFT"},
                                                          {"singDOWN", "Dad Sing Note DOWN"},
                                                          {"singUP", "Dad Sing Note UP"},
                                                          {"singRIGHT", "Dad Sing Note RIGHT"}}) {
        // A fresh copy each time, so that the marks are still there for the next record.
        std::string r = record;
        r.replace(r.find("%A"), 2, anim);
        r.replace(r.find("%N"), 2, name);
        anims += (anims.empty() ? "" : ",\n") + r;
    }
    // The comparison is byte for byte, so the order of the keys and the form of the numbers count
    // too: the scale is written as 1, without a decimal point.
    EXPECT_EQ(readFile(target), "{\n\t\"animations\": [\n" + anims +
                                    "\n\t],\n"
                                    "\t\"no_antialiasing\": false,\n"
                                    "\t\"image\": \"characters/GRUNDLEWICK\",\n"
                                    "\t\"position\": [\n\t\t0,\n\t\t0\n\t],\n"
                                    "\t\"healthicon\": \"face\",\n"
                                    "\t\"flip_x\": false,\n"
                                    "\t\"healthbar_colors\": [\n\t\t161,\n\t\t161,\n\t\t161\n\t],\n"
                                    "\t\"camera_position\": [\n\t\t0,\n\t\t0\n\t],\n"
                                    "\t\"sing_duration\": 6.1,\n"
                                    "\t\"scale\": 1\n"
                                    "}");
}

TEST_F(CharacterEditor, EveryDemoCharacterSavesAndLoadsBackTheSame) {
    TempFolder folder("chared-roundtrip");
    for (std::string name : {"bf", "gf", "dad", "bfdeath", "tessel", "pocket"}) {
        SCOPED_TRACE(name);
        CharacterEditorState& e = open(name);
        // Without an edit, a save that merely copied the loaded file would pass as well.
        press(FlxKey::DOWN, {FlxKey::SHIFT}); // an edit that must reach the file
        const fs::path target = folder.path() / (name + ".json");
        FileDialog::scriptAnswers({target.string()});
        e.saveCharacter();
        harness->step(2);
        auto saved = Json::parseFile(target);
        ASSERT_TRUE(saved.ok()) << saved.error;
        CharacterFile file = CharacterFile::parse(saved.value);
        const Character& ch = *e.char_;
        EXPECT_EQ(file.flipX, ch.originalFlipX); // the file's flip, not the player's
        EXPECT_EQ(file.image, ch.imageFile);
        EXPECT_EQ(file.position, ch.positionArray);
        EXPECT_EQ(file.cameraPosition, ch.cameraPosition);
        EXPECT_EQ(file.healthbarColors, ch.healthColorArray);
        EXPECT_EQ(file.healthIcon, ch.healthIcon);
        EXPECT_DOUBLE_EQ(file.singDuration, ch.singDuration);
        // A file without a scale gives -1 here, which does not match a real scale.
        EXPECT_DOUBLE_EQ(file.scale.value_or(-1), ch.jsonScale);
        EXPECT_EQ(file.noAntialiasing, ch.noAntialiasing);
        // Fatal, because the loop reads both lists with the same index.
        ASSERT_EQ(file.animations.size(), ch.animationsArray.size());
        for (size_t i = 0; i < file.animations.size(); ++i) {
            const CharacterAnimation &a = file.animations[i], &b = ch.animationsArray[i];
            // A field added to the record has to go into both ties to be compared here.
            EXPECT_EQ(std::tie(a.anim, a.name, a.fps, a.loop, a.indices, a.offsets),
                      std::tie(b.anim, b.name, b.fps, b.loop, b.indices, b.offsets));
        }
        // The text written is the text the record gives again.
        EXPECT_EQ(file.stringify(), readFile(target));
    }
}

TEST_F(CharacterEditor, AFailingSaveKeepsTheEditsAndSaysWhy) {
    CharacterEditorState& e = open("bf");
    press(FlxKey::LEFT, {FlxKey::SHIFT});
    std::vector<double> edited = current().offsets;
    // The dialog itself succeeds with this path; the write fails, because the folder does not
    // exist.
    FileDialog::scriptAnswers({"/nonexistent-folder/bf.json"});
    e.saveCharacter();
    harness->step(2);
    EXPECT_EQ(e._file, nullptr);
    EXPECT_NE(FileNotice::showing().find("Problem saving file"), std::string::npos);
    // The offsets were copied after the key press, so this shows that the failure did not undo the
    // edit.
    EXPECT_EQ(current().offsets, edited);
    // And it can be saved again.
    TempFolder folder("chared-retry");
    FileDialog::scriptAnswers({(folder.path() / "bf.json").string()});
    e.saveCharacter();
    harness->step(2);
    EXPECT_TRUE(fs::exists(folder.path() / "bf.json"));
}

TEST_F(CharacterEditor, SwitchingThroughTheListLeavesNoGraphicsBehind) {
    CharacterEditorState& e = open("bf");
    e.reloadCharacterDropDown();
    const int n = int(e.characterList.size());
    ASSERT_GT(n, 1);
    // Loads characters by name without the list widget, starting over after the last one. Names
    // that begin with "bf" are passed as false, the rest as true.
    auto cycle = [&](int times) {
        for (int i = 0; i < times; ++i) {
            e.daAnim = e.characterList[size_t(i % n)];
            e.loadChar(!StringTools::startsWith(e.daAnim, "bf"));
            harness->step(1);
        }
    };
    // Two full rounds load each character at least once, so whatever stays cached is already in
    // the baseline. The 50 switches after it must not raise the count.
    cycle(n * 2);
    size_t graphics = FlxG::bitmap.count();
    cycle(50);
    EXPECT_LE(FlxG::bitmap.count(), graphics);
    // One character and one ghost: each switch has to take the old pair out of the layer.
    EXPECT_EQ(e.charLayer->members.size(), 2u);
}

TEST_F(CharacterEditor, TheCharacterKeyOfASongOpensTheOpponentAndEscapeGoesBackToPlay) {
    // A song without notes is enough to get the play screen running. Its player2 is the character
    // the key has to open.
    auto parsed = Json::parse(R"({"song":"Tutorial","bpm":100,"speed":1,"needsVoices":false,"stage":"stage",
        "player1":"bf","player2":"dad","gfVersion":"gf","notes":[{"sectionNotes":[],"mustHitSection":true}]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    PlayState::SONG = parsed.value;
    Paths::setCurrentLevel("shared");
    // The fixture's open is not used, because the editor has to be reached from the play screen.
    // The editor pointer is therefore set by hand below.
    harness = std::make_unique<Harness>([] { return make<PlayState>(); });
    harness->step(60);
    PlayState* play = harness->stateAs<PlayState>();
    ASSERT_NE(play, nullptr);
    // Held so that a later screen cannot be made at the freed one's address.
    WeakRef<FlxState> firstPlay = harness->game().state;
    TraceCapture traces;
    press(FlxKey::EIGHT); // debug_2
    EXPECT_TRUE(play->paused);
    ASSERT_TRUE(harness->stepUntil([&] { return harness->stateAs<CharacterEditorState>() != nullptr; }, 120));
    editor = harness->stateAs<CharacterEditorState>();
    EXPECT_EQ(editor->daAnim, "dad");
    EXPECT_TRUE(editor->goToPlayState);
    EXPECT_FALSE(editor->char_->isPlayer);
    EXPECT_FALSE(traces.saw("oh no its returning null")) << "a failed image lookup";
    harness->step(60); // the wipe in
    press(FlxKey::ESCAPE);
    ASSERT_TRUE(harness->stepUntil([&] { return harness->stateAs<PlayState>() != nullptr; }, 120));
    // The first play screen may be gone by now, so play serves only as an address to compare and
    // is not dereferenced.
    EXPECT_NE(harness->stateAs<PlayState>(), play);
    EXPECT_FALSE(FlxG::mouse.visible);
    // Holds when there is no music object as well as when the music has stopped.
    EXPECT_FALSE(FlxG::sound.music && FlxG::sound.music->playing());
}

// The player's road: the program as started, free play's first song, the character key, an offset
// tuned and saved, and back to the song.
TEST_F(CharacterEditor, FromTheTitleASongsOpponentIsTunedAndSaved) {
    // The session runs the whole program, and the fixture's harness stays empty. Helpers that use
    // the harness cannot be called here, so the EditorRoad functions are given the session
    // instead.
    HeadlessSession s(HeadlessSession::Options{});
    ASSERT_TRUE(EditorRoad::mainMenu(s));
    EditorRoad::press(s, FlxKey::DOWN);
    EditorRoad::press(s, FlxKey::ENTER);
    ASSERT_NE(EditorRoad::reach<FreeplayState>(s, 600), nullptr);
    s.step(30);
    EditorRoad::press(s, FlxKey::ENTER);
    PlayState* play = EditorRoad::reach<PlayState>(s, 600);
    ASSERT_NE(play, nullptr);
    s.step(60);

    EditorRoad::press(s, FlxKey::EIGHT);
    CharacterEditorState* e = EditorRoad::reach<CharacterEditorState>(s, 120);
    ASSERT_NE(e, nullptr);
    // The name is read from the loaded song, so the check does not depend on which song comes
    // first.
    EXPECT_EQ(e->daAnim, PlayState::SONG["player2"].asString());
    s.step(60); // the wipe in
    std::vector<double> start = e->char_->animationsArray[0].offsets;
    EditorRoad::press(s, FlxKey::LEFT, {FlxKey::SHIFT});
    TempFolder folder("chared-road");
    const fs::path target = folder.path() / (e->daAnim + ".json");
    FileDialog::scriptAnswers({target.string()});
    e->saveCharacter();
    s.step(2);
    auto saved = Json::parseFile(target);
    ASSERT_TRUE(saved.ok()) << saved.error;
    // A record may hold fewer than two offsets; a missing y counts as 0.
    EXPECT_EQ(CharacterFile::parse(saved.value).animations[0].offsets,
              (std::vector<double>{start[0] + 10, start.size() > 1 ? start[1] : 0}));
    EditorRoad::press(s, FlxKey::ESCAPE);
    EXPECT_NE(EditorRoad::reach<PlayState>(s, 120), nullptr);
}

// The modder's road: the editor menu's row opens "bf"; a tuned offset is saved and Escape goes back
// to the menu with its music.
TEST_F(CharacterEditor, FromTheEditorMenuAModderTunesAndSavesACharacter) {
    HeadlessSession s(HeadlessSession::Options{});
    CharacterEditorState* e = EditorRoad::open<CharacterEditorState>(s, "Character Editor");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->daAnim, "bf");
    EXPECT_FALSE(e->goToPlayState);
    EXPECT_TRUE(e->char_->isPlayer);
    // The menu's way into the editor has to pick this library by itself, while the fixture's open
    // sets it by hand.
    EXPECT_EQ(Paths::currentLevel, "shared");
    std::vector<double> start = e->char_->animationsArray[0].offsets;
    // Down for one frame and up in the next, so the key counts once and y grows by exactly 1.
    HeadlessInput::keyDown(FlxKey::UP);
    s.step(1);
    HeadlessInput::keyUp(FlxKey::UP);
    s.step(1);
    TempFolder folder("chared-menu-road");
    FileDialog::scriptAnswers({(folder.path() / "bf.json").string()});
    e->saveCharacter();
    s.step(2);
    auto saved = Json::parseFile(folder.path() / "bf.json");
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(CharacterFile::parse(saved.value).animations[0].offsets[1], start[1] + 1);
    EditorRoad::press(s, FlxKey::ESCAPE);
    ASSERT_NE(EditorRoad::reach<MasterEditorMenu>(s, 120), nullptr);
    // Fatal, because the next line dereferences the music.
    ASSERT_TRUE(FlxG::sound.music);
    EXPECT_TRUE(FlxG::sound.music->playing());
}
