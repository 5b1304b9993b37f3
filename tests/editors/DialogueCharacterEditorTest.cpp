// The dialogue portrait editor driven headless over the demo pack: the preview with its bubble and
// sample text, the ghosts and their offset keys, the camera keys, the two panels on the zoomed
// camera, and portrait files loaded and saved through scripted dialogs.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "dialogue/DialogueCharacter.h"
#include "editors/DialogueCharacterEditorState.h"
#include "editors/FileNotice.h"
#include "widgets/Alphabet.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxText.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/TempFolder.h"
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

// Drives the editor through clicks, keys and scripted file dialogs, then checks the portrait's
// JSON record against the widgets, the preview and the ghosts. The helpers take the road a user
// would: a widget is clicked where the zoomed camera draws it, a tab is switched before its
// buttons are used, and a file is loaded through the editor's own loader.
class PortraitEditor : public EditorScreen<DialogueCharacterEditorState> {
protected:
    // A left click at the middle of a widget as camGame draws it (zoomed about the screen centre).
    void click(const FlxObject& target) { EditorRoad::click(*harness, target, e->camGame->getZoom()); }
    // Looks through both tabs and returns the first button with this label, Animations before
    // Character. Finding a button does not show it, so a test switches to its tab before clicking.
    // An unknown label records a failure and gives null.
    Ref<FlxButton> button(const std::string& label) {
        for (const char* tab : {"Animations", "Character"})
            for (const auto& member : e->UI_mainbox->getTabGroup(tab)->members())
                if (auto b = std::dynamic_pointer_cast<FlxButton>(member); b && b->getText() == label)
                    return b;
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    // Switching the tab by id is only noticed by the editor on its next update, so one frame runs
    // before anything is checked.
    void tab(const std::string& name) {
        e->UI_mainbox->setSelectedTabId(name);
        harness->step(1);
    }
    // Opens the list by its header button and clicks the entry at this zero-based index. The
    // ASSERT leaves only this helper, so callers that depend on the choice check curSelectedAnim
    // themselves or go on to the fields.
    void pick(int index) {
        click(*e->animationDropDown->header->button);
        ASSERT_TRUE(e->animationDropDown->isOpen());
        click(*e->animationDropDown->getBtnByIndex(index));
    }
    // Returned by reference, so a test can write into the live record. It is looked up anew on
    // each call because loading a file puts another record in its place.
    Dynamic& J() { return e->character->jsonFile; }
    // Writes the text to one reused file, queues that path as the dialog's answer and lets the
    // editor load it. The stream is a temporary, closed at the end of its statement, so the file
    // is complete before it is read. The two frames give the dialog's answer time to arrive.
    void load(const std::string& text) {
        std::ofstream(folder.path() / "picked.json", std::ios::binary | std::ios::trunc) << text;
        FileDialog::scriptAnswers({(folder.path() / "picked.json").string()});
        e->loadCharacter();
        harness->step(2);
    }

    TempFolder folder{"portrait-editor"};
};

// Three expressions for the loading and offset tests. "a" has full pairs that differ from each
// other, "b" has a one-element list and a string where pairs belong, and "c" starts at zero. The
// position, scale and side all differ from the default portrait's, so a load that fails to reach a
// widget shows.
const char* const THREE = R"({"image":"dad_portrait","dialogue_pos":"right","scale":0.9,"position":[5,-10],
    "no_antialiasing":false,"animations":[
    {"anim":"a","loop_name":"dad talk","loop_offsets":[1,2],"idle_name":"dad idle","idle_offsets":[3,4]},
    {"anim":"b","loop_name":"dad idle","loop_offsets":[5],"idle_name":"dad talk","idle_offsets":"x"},
    {"anim":"c","loop_name":"dad talk","loop_offsets":[0,0],"idle_name":"dad idle","idle_offsets":[0,0]}]})";

} // namespace

TEST_F(PortraitEditor, ANewScreenShowsTheDefaultPortraitAsTheGameDoes) {
    DialogueCharacter& c = *e->character;
    EXPECT_EQ(J()["image"].asString(), "bf_portrait");
    // Shared: the ghosts and the expression map hold J itself.
    EXPECT_EQ(e->ghostLoop->jsonFile.objectPtr(), J().objectPtr());
    EXPECT_EQ(e->ghostIdle->jsonFile.objectPtr(), J().objectPtr());
    EXPECT_EQ(c.dialogueAnimations["talk"].objectPtr(), J()["animations"][0].objectPtr());
    // The 20 is the x of the default record's position [20, 0]; its y is 0, so nothing is added
    // below.
    EXPECT_DOUBLE_EQ(c.x, DialogueBoxBrindle::LEFT_CHAR_X + 20);
    EXPECT_DOUBLE_EQ(c.y, DialogueBoxBrindle::DEFAULT_CHAR_Y);
    EXPECT_EQ(c.animation.curAnim->name, "talk");
    // The label counts from 1 while curAnim counts from 0.
    EXPECT_EQ(e->animText->getText(), "Animation: talk (1 / 2) - Press W or S to scroll");
    EXPECT_EQ(e->tipText->getText(), DialogueCharacterEditorState::TIP_TEXT_MAIN);
    EXPECT_EQ(e->box->animation.curAnim->name, "normal");
    EXPECT_TRUE(e->box->flipX); // a left speaker
    EXPECT_EQ(e->daText->text, "Lorem ipsum dolor sit amet");
    EXPECT_DOUBLE_EQ(e->daText->typingSpeed, 0.05);
    EXPECT_FALSE(e->offsetLoopText->visible);
    EXPECT_DOUBLE_EQ(e->ghostLoop->alpha, 0);

    // The loop form repeats while the text types, and gives way to the idle form once it is done.
    ASSERT_TRUE(harness->stepUntil([&] { return c.animation.curAnim->finished; }, 120));
    // The animation has just ended. One more frame lets the editor see that and start it again,
    // and since the text is still typing it must be the loop form.
    harness->step(1);
    EXPECT_EQ(c.animation.curAnim->name, "talk");
    ASSERT_TRUE(harness->stepUntil([&] { return e->daText->finishedText; }, 600));
    harness->step(1);
    EXPECT_EQ(c.animation.curAnim->name, "talk" + DialogueCharacter::IDLE_SUFFIX);
}

TEST_F(PortraitEditor, CameraKeysZoomWithThePanelsAndPanThePreview) {
    // 400 frames are more than the zoom needs to reach its limit, so this checks the lower stop at
    // 0.1 and the next hold the upper stop at 1.
    hold(FlxKey::Q, 400);
    EXPECT_DOUBLE_EQ(e->camGame->getZoom(), 0.1);
    // The panels are drawn by the preview's camera, so they zoom with it. That is why clicks have
    // to take the zoom into account.
    EXPECT_EQ(e->UI_mainbox->cameras ? e->UI_mainbox->cameras->at(0) : nullptr, e->camGame);
    hold(FlxKey::E, 400);
    EXPECT_DOUBLE_EQ(e->camGame->getZoom(), 1);

    const double x = e->character->x, boxX = e->box->x;
    // 300 px in 60 frames is 5 px a frame. With Shift the same hold adds 1500 - 300 = 1200 px, 20
    // a frame, four times as fast.
    hold(FlxKey::J, 60);
    harness->step(1);
    EXPECT_NEAR(e->character->x, x + 300, 1e-6);
    // The ghosts and the bubble have to travel with the portrait; otherwise offsets lined up after
    // panning would be wrong.
    EXPECT_NEAR(e->ghostLoop->x, e->character->x, 1e-6);
    EXPECT_NEAR(e->box->x, boxX + 300, 1e-6);
    hold(FlxKey::J, 60, {FlxKey::SHIFT});
    harness->step(1);
    EXPECT_NEAR(e->character->x, x + 1500, 1e-6);

    press(FlxKey::H);
    EXPECT_FALSE(e->hudGroup->visible);
    // The view is now panned, zoomed out and without its panels, so the single R has all three to
    // put back.
    hold(FlxKey::Q, 30);
    press(FlxKey::R);
    EXPECT_TRUE(e->hudGroup->visible);
    EXPECT_DOUBLE_EQ(e->camGame->getZoom(), 1);
    EXPECT_NEAR(e->character->x, x, 1e-6);
}

TEST_F(PortraitEditor, AnimationsTabGhostsAndOffsetKeysEditTheRecord) {
    tab("Animations");
    EXPECT_DOUBLE_EQ(e->mainGroup->alpha, 0);
    EXPECT_DOUBLE_EQ(e->ghostLoop->alpha, 0.6);
    EXPECT_EQ(e->tipText->getText(), DialogueCharacterEditorState::TIP_TEXT_OFFSET);
    EXPECT_TRUE(e->offsetLoopText->visible);

    // H cycles: the blue ghost alone, the red alone, both at 0.6.
    press(FlxKey::H);
    EXPECT_TRUE(!e->ghostLoop->visible && e->ghostIdle->visible && e->ghostIdle->alpha == 1);
    press(FlxKey::H);
    EXPECT_TRUE(e->ghostLoop->visible && !e->ghostIdle->visible && e->ghostLoop->alpha == 1);
    press(FlxKey::H);
    EXPECT_TRUE(e->ghostLoop->visible && e->ghostIdle->visible && e->ghostLoop->alpha == 0.6 &&
                e->ghostIdle->alpha == 0.6);

    ASSERT_EQ(e->curSelectedAnim, "talk");
    // A raises the loop form's x, and Shift makes the step 10 instead of 1, so [0,0] becomes
    // [10,0]. A larger offset draws a sprite further left, which matches the key's direction.
    press(FlxKey::A, {FlxKey::SHIFT});
    EXPECT_EQ(Json::stringify(J()["animations"][0]["loop_offsets"]), "[10,0]");
    EXPECT_EQ(e->offsetLoopText->getText(), "Loop: [10,0]");
    // The ghost takes the new offset at once, without the expression being chosen again.
    EXPECT_DOUBLE_EQ(e->ghostLoop->offset.x, 10);
    // The arrows edit the idle form as W, A, S and D edit the loop form. Down takes 1 from y and
    // Right takes 1 from x, giving [-1,-1].
    press(FlxKey::DOWN);
    press(FlxKey::RIGHT);
    EXPECT_EQ(e->offsetIdleText->getText(), "Idle: [-1,-1]");

    // A one-element list grows; a value of another kind becomes a list on its first step.
    load(THREE);
    tab("Animations");
    pick(1);
    ASSERT_EQ(e->curSelectedAnim, "b");
    EXPECT_EQ(e->animationInputText->getText(), "b");
    EXPECT_EQ(e->loopInputText->getText(), "dad idle");
    EXPECT_EQ(e->offsetLoopText->getText(), "Loop: [5]");
    // Up adds 1 to y. In [5] the missing y counts as 0, so the list becomes [5,1]; the string in
    // idle_offsets counts as [0,0] and becomes [0,1].
    press(FlxKey::W);
    press(FlxKey::UP);
    EXPECT_EQ(Json::stringify(J()["animations"][1]["loop_offsets"]), "[5,1]");
    EXPECT_EQ(Json::stringify(J()["animations"][1]["idle_offsets"]), "[0,1]");

    // Back to the Character tab: the ghost counter restarts and curAnim comes back into the list.
    press(FlxKey::H);
    // Far past the three expressions, as an index can be after a longer list. The tab switch must
    // bring it back to 0 before the label or the keys use it.
    e->curAnim = 7;
    tab("Character");
    EXPECT_EQ(e->currentGhosts, 0);
    EXPECT_EQ(e->curAnim, 0);
    EXPECT_EQ(e->animText->getText(), "Animation: a (1 / 3) - Press W or S to scroll");
    // On this tab W and S choose the expression instead of moving offsets. W steps back from 0 and
    // wraps to 2; S steps on from 2 and wraps to 0.
    press(FlxKey::W);
    EXPECT_EQ(e->curAnim, 2);
    press(FlxKey::S);
    EXPECT_EQ(e->curAnim, 0);
}

TEST_F(PortraitEditor, TypingAndAnOpenListHoldEveryKeyOff) {
    tab("Animations");
    click(*e->animationInputText);
    ASSERT_TRUE(e->animationInputText->getHasFocus());
    // The record as text, compared after each group of keys to prove that none of them edited it.
    const std::string before = Json::stringify(J());
    press(FlxKey::H);
    press(FlxKey::ESCAPE);
    EXPECT_FALSE(e->transitioning);
    // The mute keys are taken away while a field has focus, so typing one of them does not silence
    // the game.
    EXPECT_TRUE(FlxG::sound.muteKeys.empty());
    e->animationInputText->setText("ne");
    e->animationInputText->setCaretIndex(2);
    Clipboard::setText("w\none");
    // The caret is behind "ne" and the paste loses its line feed, so "w\none" goes in as "wone"
    // and the field reads "newone".
    press(FlxKey::V, {FlxKey::CONTROL});
    EXPECT_EQ(e->animationInputText->getText(), "newone");
    press(FlxKey::ENTER);
    EXPECT_FALSE(e->animationInputText->getHasFocus());
    // Text in the fields is only a draft; the record changes when Add/Update is pressed.
    EXPECT_EQ(Json::stringify(J()), before);

    click(*e->animationDropDown->header->button);
    ASSERT_TRUE(e->animationDropDown->isOpen());
    // The text field has already lost its focus, so here the open list alone holds the keys off.
    // Otherwise A would add 1 to the loop offset and H would move the ghosts on.
    press(FlxKey::A);
    press(FlxKey::H);
    EXPECT_EQ(e->currentGhosts, 0);
    EXPECT_EQ(Json::stringify(J()), before);
}

TEST_F(PortraitEditor, PanelsOnTheZoomedCameraEditTheRecord) {
    hold(FlxKey::Q, 40); // the panels shrink with the view and still take clicks where drawn
    ASSERT_LT(e->camGame->getZoom(), 0.7);
    click(*e->rightCheckbox->box);
    EXPECT_EQ(J()["dialogue_pos"].asString(), "right");
    EXPECT_TRUE(e->rightCheckbox->getChecked());
    // The three boxes work as one choice: ticking one clears the others, and clicking the ticked
    // one again, as below, leaves it ticked, so the record always has a side.
    EXPECT_FALSE(e->leftCheckbox->getChecked() || e->centerCheckbox->getChecked());
    EXPECT_FALSE(e->box->flipX);
    EXPECT_EQ(e->box->animation.curAnim->name, "normal");
    // A right speaker is placed from the screen's right edge by its own width. The 20 is still the
    // record's position, and the group's x is the distance the preview has been panned.
    EXPECT_DOUBLE_EQ(e->character->x, FlxG::width - e->character->width + DialogueBoxBrindle::RIGHT_CHAR_X +
                                          20 + e->mainGroup->x);
    click(*e->rightCheckbox->box);
    EXPECT_TRUE(e->rightCheckbox->getChecked());
    press(FlxKey::R);

    // The list: the file's expressions in order; Add/Update appends or changes only the prefixes.
    tab("Animations");
    EXPECT_EQ(e->animationArray, (std::vector<std::string>{"talk", "still"}));
    // Choosing an entry fills the three fields. Changing the name afterwards makes Add/Update
    // append a new expression instead of changing "talk".
    pick(0);
    e->animationInputText->setText("shout");
    e->loopInputText->setText("bf talk");
    e->idleInputText->setText("bf idle");
    click(*button("Add/Update"));
    const Dynamic& added = J()["animations"][2];
    EXPECT_EQ(
        Json::stringify(added),
        R"({"loop_name":"bf talk","idle_offsets":[0,0],"idle_name":"bf idle","anim":"shout","loop_offsets":[0,0]})");
    // Adding leaves the choice alone: the new expression is in the list, but the offset keys still
    // edit "talk".
    EXPECT_EQ(e->animationDropDown->getSelectedLabel(), "talk");
    EXPECT_EQ(e->curSelectedAnim, "talk");
    // Offsets other than zero, so that the update below can be seen to keep them and not write the
    // [0,0] of a new expression.
    J()["animations"][0]["loop_offsets"] = Dynamic::array({4, 4});
    // The spaces are trimmed before the name is looked up, so this updates "talk" and the count
    // stays at 3.
    e->animationInputText->setText("  talk ");
    e->loopInputText->setText("bf idle");
    click(*button("Add/Update"));
    EXPECT_EQ(J()["animations"][0]["loop_name"].asString(), "bf idle");
    EXPECT_EQ(Json::stringify(J()["animations"][0]["loop_offsets"]), "[4,4]");
    EXPECT_EQ(J()["animations"].size(), 3u);

    // Remove: an unknown name changes nothing; the chosen one empties the fields.
    e->animationInputText->setText("nobody");
    click(*button("Remove"));
    EXPECT_EQ(J()["animations"].size(), 3u);
    e->animationInputText->setText("talk");
    click(*button("Remove"));
    EXPECT_EQ(J()["animations"].size(), 2u);
    EXPECT_EQ(e->loopInputText->getText(), "");
    // With "talk" removed the ghosts move to "still", now the first expression left.
    EXPECT_EQ(e->ghostIdle->animation.curAnim->name, "still" + DialogueCharacter::IDLE_SUFFIX);
    press(FlxKey::A); // the chosen name is gone: the offset keys rest
    EXPECT_EQ(e->curSelectedAnim, "talk");

    // Taking every expression away leaves nothing to play and a label that says so.
    for (const char* name : {"still", "shout"}) {
        e->animationInputText->setText(name);
        click(*button("Remove"));
    }
    // With nothing left the list holds one empty name instead of no entry at all, so code reading
    // animationArray has to treat that as "no expressions".
    EXPECT_EQ(e->animationArray, std::vector<std::string>{""});
    tab("Character");
    EXPECT_EQ(e->animText->getText(), DialogueCharacterEditorState::NO_ANIMATIONS_TEXT);
    // Nothing is checked after these two keys; the test only needs the editor to come through them
    // with no expression to play or step to.
    press(FlxKey::SPACE);
    press(FlxKey::W);

    // The Character page.
    ClientPrefs::globalAntialiasing = false;
    click(*e->noAntialiasingCheckBox->box);
    EXPECT_TRUE(J()["no_antialiasing"].asBool());
    click(*e->noAntialiasingCheckBox->box);
    // Smoothing returns although the global preference is off: the preview follows the record's
    // own flag here.
    EXPECT_TRUE(e->character->antialiasing);
    const double width = e->character->width;
    // One step up from the default scale of 1. The ghosts must be resized with the portrait or
    // they would no longer lie over it.
    click(*e->scaleStepper->button_plus);
    EXPECT_DOUBLE_EQ(J()["scale"].asFloat(), 1.05);
    EXPECT_GT(e->character->width, width);
    EXPECT_DOUBLE_EQ(e->ghostIdle->width, e->character->width);
    e->imageInputText->setText("../x");
    // Hands the editor the change event directly. It only notes the new image name; the frames
    // stay until Reload Image is clicked.
    e->getEvent(FlxUIInputText::CHANGE_EVENT, e->imageInputText.get(), Dynamic(), {});
    EXPECT_GT(e->character->numFrames(), 0); // nothing reloads until asked
    click(*button("Reload Image"));
    EXPECT_TRUE(e->character->animation.getNameList().empty()); // an unsafe name counts as missing
}

TEST_F(PortraitEditor, TheUntouchedDefaultPortraitSavesAsItsOwnRecord) {
    EXPECT_EQ(DialogueCharacterEditorState::defaultFileName("bf_portrait"), "bf.json");
    // The name is trimmed and cut at the underscore, its spaces are removed and its letters
    // lowered: "  Big Cat_talk " becomes "Big Cat", then "bigcat". An empty image leaves only the
    // extension.
    EXPECT_EQ(DialogueCharacterEditorState::defaultFileName("  Big Cat_talk "), "bigcat.json");
    EXPECT_EQ(DialogueCharacterEditorState::defaultFileName("Big Cat"), "bigcat.json");
    EXPECT_EQ(DialogueCharacterEditorState::defaultFileName(""), ".json");

    const fs::path target = folder.path() / "bf.json";
    FileDialog::scriptAnswers({target.string()});
    tab("Character");
    click(*button("Save Character"));
    harness->step(2);
    // An offsets list sits three levels deep, so its numbers have four tabs and its closing
    // bracket three. The text is compared whole, which fixes key order, tabs and the missing line
    // feed at the end.
    const std::string offsets = "[\n\t\t\t\t0,\n\t\t\t\t0\n\t\t\t]";
    EXPECT_EQ(readFile(target), "{\n"
                                "\t\"image\": \"bf_portrait\",\n"
                                "\t\"dialogue_pos\": \"left\",\n"
                                "\t\"scale\": 1,\n"
                                "\t\"position\": [\n\t\t20,\n\t\t0\n\t],\n"
                                "\t\"no_antialiasing\": false,\n"
                                "\t\"animations\": [\n"
                                "\t\t{\n"
                                "\t\t\t\"anim\": \"talk\",\n"
                                "\t\t\t\"loop_name\": \"bf talk\",\n"
                                "\t\t\t\"loop_offsets\": " +
                                    offsets +
                                    ",\n"
                                    "\t\t\t\"idle_name\": \"bf idle\",\n"
                                    "\t\t\t\"idle_offsets\": " +
                                    offsets +
                                    "\n"
                                    "\t\t},\n"
                                    "\t\t{\n"
                                    "\t\t\t\"anim\": \"still\",\n"
                                    "\t\t\t\"loop_name\": \"bf idle\",\n"
                                    "\t\t\t\"loop_offsets\": " +
                                    offsets +
                                    ",\n"
                                    "\t\t\t\"idle_name\": \"bf idle\",\n"
                                    "\t\t\t\"idle_offsets\": " +
                                    offsets +
                                    "\n"
                                    "\t\t}\n"
                                    "\t]\n"
                                    "}");
    // A finished save lets go of its file reference.
    EXPECT_EQ(e->_file, nullptr);
}

TEST_F(PortraitEditor, LoadedFilesReplaceTheRecordAndEditsSaveAndLoadBack) {
    // Has to exist before the load, since it is the load that writes the message.
    TraceCapture traces;
    load(THREE);
    EXPECT_TRUE(traces.saw("Successfully loaded file: picked"));
    EXPECT_EQ(J()["image"].asString(), "dad_portrait");
    EXPECT_TRUE(e->rightCheckbox->getChecked());
    EXPECT_EQ(e->imageInputText->getText(), "dad_portrait");
    EXPECT_DOUBLE_EQ(e->xStepper->getValue(), 5);
    EXPECT_DOUBLE_EQ(e->yStepper->getValue(), -10);
    EXPECT_DOUBLE_EQ(e->scaleStepper->getValue(), 0.9);
    EXPECT_EQ(e->animationArray, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(e->ghostLoop->jsonFile.objectPtr(), J().objectPtr());

    // Edit offsets and a prefix, save, and load the saved file back.
    tab("Animations");
    pick(2);
    // Takes 10 from the loop form's x, so "c" goes from [0,0] to [-10,0]. The update below keeps
    // the name and changes only the prefix, so both edits must reach the file.
    press(FlxKey::D, {FlxKey::SHIFT});
    e->animationInputText->setText("c");
    e->loopInputText->setText("dad idle");
    click(*button("Add/Update"));
    const std::string edited = Json::stringify(J());
    const fs::path target = folder.path() / "saved.json";
    FileDialog::scriptAnswers({target.string()});
    e->saveCharacter();
    harness->step(2);
    const std::string text = readFile(target);
    EXPECT_NE(text.find("\"loop_name\": \"dad idle\""), std::string::npos);
    std::ofstream(folder.path() / "picked.json", std::ios::trunc) << "{}";
    // load writes the saved text over the "{}" in picked.json, so the record read back can only
    // come from what was saved. Equal text also means that the order of the keys survived.
    load(text);
    EXPECT_EQ(Json::stringify(J()), edited);

    // A failing save keeps the record and says so.
    expectFailedSaveKeeps(&DialogueCharacterEditorState::saveCharacter, edited,
                          [&] { return Json::stringify(J()); });
}

TEST_F(PortraitEditor, BrokenOrForeignFilesNeverEndTheEditor) {
    struct Case {
        const char* text;
        const char* notice; // empty: taken
    };
    // A file is taken as a portrait when it has a dialogue_pos that is not null; everything else
    // may be missing. The last case is taken too, although its offsets are of odd kinds and two of
    // its entries are not objects.
    const Case cases[] = {
        {"not json", "Problem loading file"},
        {R"({"dialogue":[{"portrait":"bf","text":"hi"}]})", "not a dialogue portrait file"},
        {R"({"dialogue_pos":null})", "not a dialogue portrait file"},
        {R"({"dialogue_pos":"left"})", ""},
        {R"({"dialogue_pos":"center","animations":[]})", ""},
        {R"({"dialogue_pos":"left","animations":[{"anim":"x","loop_name":"bf talk","loop_offsets":[3],
            "idle_name":"bf idle","idle_offsets":{"a":1}}, 5, "text"]})",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // False means the file was refused with the expected notice, and there is no new record to
        // examine.
        if (!loadTaken([&](const std::string& text) { load(text); }, c.text, c.notice,
                       [&] { return Json::stringify(J()); }))
            continue;
        // Missing values read as no frames, scale 1 and position [0, 0].
        EXPECT_TRUE(e->character->animation.getNameList().empty());
        EXPECT_DOUBLE_EQ(e->xStepper->getValue(), 0);
        EXPECT_DOUBLE_EQ(e->scaleStepper->getValue(), 1);
        // Every key acts on what is there.
        for (const char* t : {"Animations", "Character"}) {
            tab(t);
            // On the Animations tab A, Up, W and S edit offsets, on the Character tab W and S
            // change the expression, so each key meets the incomplete record in both roles.
            for (int key : {FlxKey::A, FlxKey::UP, FlxKey::W, FlxKey::S, FlxKey::SPACE, FlxKey::H})
                press(key);
        }
        // Holds for the records without expressions. The last case keeps its "x" in the list even
        // though no frames were found for it.
        if (e->animationArray.size() == 1 && e->animationArray[0].empty()) {
            EXPECT_EQ(e->animText->getText(), DialogueCharacterEditorState::NO_ANIMATIONS_TEXT);
            EXPECT_EQ(e->character->animation.curAnim, nullptr);
        }
        // A key is written only once an edit adds it.
        EXPECT_FALSE(J().has("scale"));
    }
}

TEST_F(PortraitEditor, RetypesAndLoadsLeaveNothingBehind) {
    const size_t members = e->hudGroup->members().size();
    // Each Space starts the sample text anew. The key goes down and up in separate frames so that
    // every round counts as a fresh press.
    for (int i = 0; i < 300; ++i) {
        HeadlessInput::keyDown(FlxKey::SPACE);
        harness->step(1);
        HeadlessInput::keyUp(FlxKey::SPACE);
        harness->step(1);
    }
    EXPECT_EQ(e->hudGroup->members().size(), members);
    load(THREE);
    // Counted after a first load, so that the graphics this portrait itself needs are already in
    // the number. The fifty further loads may not raise it.
    const size_t graphics = FlxG::bitmap.count();
    for (int i = 0; i < 50; ++i) load(THREE);
    EXPECT_LE(FlxG::bitmap.count(), graphics);
    EXPECT_EQ(e->hudGroup->members().size(), members);
}

// The modder's road: the editor menu's row opens the default portrait; an offset is lined up, the
// file saved and loaded back, and Escape goes back to the menu.
TEST(PortraitEditorRoad, FromTheEditorMenuAPortraitIsLinedUpSavedAndReloaded) {
    ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
    {
        // Declared before the session and therefore destroyed after it, so the demo content stays
        // in place until the editor is gone.
        EditorRoad::DemoRoot demoRoot;
        HeadlessSession s(HeadlessSession::Options{});
        auto* e = EditorRoad::open<DialogueCharacterEditorState>(s, "Dialogue Portrait Editor");
        ASSERT_NE(e, nullptr);
        e->UI_mainbox->setSelectedTabId("Animations");
        s.step(1);
        EditorRoad::press(s, FlxKey::A);
        EXPECT_EQ(e->offsetLoopText->getText(), "Loop: [1,0]");
        TempFolder folder("portrait-road");
        const fs::path target = folder.path() / "bf.json";
        // One answer for the save and one for the load, used in that order, both naming the same
        // file.
        FileDialog::scriptAnswers({target.string(), target.string()});
        e->saveCharacter();
        s.step(2);
        // Replaces the record with a bare one that has no animations, so the [1,0] read below can
        // only have come from the saved file.
        e->character->jsonFile = Dynamic::object({{"dialogue_pos", "left"}});
        e->loadCharacter();
        s.step(2);
        EXPECT_EQ(Json::stringify(e->character->jsonFile["animations"][0]["loop_offsets"]), "[1,0]");
        EditorRoad::press(s, FlxKey::ESCAPE);
        EXPECT_NE(EditorRoad::reach<MasterEditorMenu>(s, 120), nullptr);
        // Drops any dialog answers still queued, so that they do not reach a later test.
        FileDialog::clearScript();
    }
}
