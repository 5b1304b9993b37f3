// The dialogue editor driven headless over the demo pack: the line and expression keys, the preview's
// portrait, bubble and typed text, the panel's fields with scripted typing and clipboard, and dialogue
// files loaded and saved through scripted dialogs.
#include "content/Paths.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "dialogue/DialogueCharacter.h"
#include "editors/DialogueEditorState.h"
#include "editors/FileNotice.h"
#include "online/DiscordClient.h"
#include "widgets/Alphabet.h"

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

// The text an untouched dialogue saves as.
const std::string UNTOUCHED = "{\n"
                              "\t\"dialogue\": [\n"
                              "\t\t{\n"
                              "\t\t\t\"sound\": \"\",\n"
                              "\t\t\t\"speed\": 0.05,\n"
                              "\t\t\t\"portrait\": \"bf\",\n"
                              "\t\t\t\"boxState\": \"normal\",\n"
                              "\t\t\t\"expression\": \"talk\",\n"
                              "\t\t\t\"text\": \"coolswag\"\n"
                              "\t\t}\n"
                              "\t]\n"
                              "}";

// The first line differs from the default line in all six keys, so a field the load fails to
// refresh still shows its old value. The second line has speed 0, which the load test uses to see
// text appear at once.
const char* const THREE_LINES = R"({"dialogue":[
    {"portrait":"dad","expression":"still","text":"one","boxState":"angry","speed":0.1,"sound":"x"},
    {"portrait":"gf","expression":"talk","text":"two","boxState":"normal","speed":0,"sound":""},
    {"portrait":"bf","expression":"still","text":"three","boxState":"normal","speed":0.05,"sound":""}]})";

// The fixture drives one open editor, e, in two ways: press() and click() go through the scripted
// input, while edit() calls the editor's event handler directly. After an edit the preview and the
// stored line can therefore be checked at once, without stepping a frame. The checks compare three
// views of the same line: the record in dialogueFile, the fields of the panel and the preview.
class DialogueEditor : public EditorScreen<DialogueEditorState> {
protected:
    // The search covers the "Dialogue Line" tab alone, and the label must match exactly. Members
    // that are not buttons fail the cast and are passed over.
    Ref<FlxButton> button(const std::string& label) {
        for (const auto& member : e->UI_box->getTabGroup("Dialogue Line")->members())
            if (auto b = std::dynamic_pointer_cast<FlxButton>(member); b && b->getText() == label) return b;
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    // A field edited as typing would, with its change event.
    void edit(const Ref<FlxUIInputText>& field, const std::string& text) {
        // The text has to be in the field before the event goes out, because the event carries a
        // null value and the handler can get the new text from the field alone.
        field->setText(text);
        e->getEvent(FlxUIInputText::CHANGE_EVENT, field.get(), Dynamic(), {});
    }
    // The file is bound as const so that indexing uses the read-only form; a check can then not
    // add a key to the dialogue it is checking. Tests call this anew for each look, since a load
    // replaces the whole dialogue.
    const Dynamic& lines() const {
        const Dynamic& file = e->dialogueFile;
        return file["dialogue"];
    }
    // The whole record as text, so one comparison covers the values, the order of the keys and the
    // absence of extra keys.
    std::string shown() const { return Json::stringify(lines()[e->curSelected]); }
    void load(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the dialog hands the path out. Truncating lets one test load several texts
        // through the same file name, as the loop over broken files does.
        std::ofstream(folder.path() / "picked.json", std::ios::binary | std::ios::trunc) << text;
        FileDialog::scriptAnswers({(folder.path() / "picked.json").string()});
        e->loadDialogue();
        harness->step(2);
    }
    // The two marker texts keep a missing state and another screen's presence apart from the
    // editor's own, so neither can pass for the expected line text.
    std::string presence() const {
        auto p = DiscordClient::lastPresence();
        return p && p->details == "Dialogue Editor" ? p->state.value_or("<none>") : "<other>";
    }
    // The rates expected in these tests fall on 28.8 − 96 × speed: 28.8 at speed 0, 24 at 0.05 and
    // 19.2 at 0.1. At 0.5 the line would give −19.2, and the expected 12 shows the lower bound.
    // The portrait must have a current animation, so this is not for portraits without
    // expressions.
    double frameRate() const { return e->character->animation.curAnim->getFrameRate(); }

    // GoogleTest builds a new fixture object for each test, so no test sees the files another one
    // wrote.
    TempFolder folder{"dialogue-editor"};
};

} // namespace

TEST_F(DialogueEditor, ANewScreenTypesTheDefaultLineBesideTheDefaultPortrait) {
    EXPECT_EQ(e->selectedText->getText(), "Line: (1 / 1) - Press A or D to scroll");
    EXPECT_EQ(e->animText->getText(), "Animation: talk (1 / 2) - Press W or S to scroll");
    EXPECT_EQ(e->daText->text, "coolswag");
    EXPECT_DOUBLE_EQ(e->daText->typingSpeed, 0.05);
    EXPECT_DOUBLE_EQ(e->daText->x, DialogueBoxBrindle::DEFAULT_TEXT_X);
    EXPECT_EQ(e->character->jsonFile["image"].asString(), "bf_portrait");
    EXPECT_DOUBLE_EQ(e->character->x, DialogueBoxBrindle::LEFT_CHAR_X + 20);
    EXPECT_EQ(e->character->animation.curAnim->name, "talk");
    EXPECT_DOUBLE_EQ(frameRate(), 24);
    EXPECT_EQ(e->box->animation.curAnim->name, "normal");
    EXPECT_TRUE(e->box->flipX); // a left speaker
    EXPECT_EQ(FlxG::camera->bgColor, 0xFF808080u);
    EXPECT_DOUBLE_EQ(e->UI_box->x, FlxG::width - 250 - 10);
    EXPECT_EQ(e->characterInputText->getText(), "bf");
    EXPECT_EQ(e->lineInputText->getText(), "coolswag");
    EXPECT_DOUBLE_EQ(e->speedStepper->getValue(), 0.05);
    EXPECT_EQ(presence(), "coolswag");

    // The loop form repeats while the text types and gives way to the idle form once it is done.
    DialogueCharacter& c = *e->character;
    // The frame after the loop's end gives the editor its chance to react before the name is
    // checked; without it the check would look at the same frame that ended the animation. The
    // frame limits turn an animation or text that never ends into a failure instead of a hang.
    ASSERT_TRUE(harness->stepUntil([&] { return c.animation.curAnim->finished; }, 120));
    harness->step(1);
    EXPECT_EQ(c.animation.curAnim->name, "talk");
    ASSERT_TRUE(harness->stepUntil([&] { return e->daText->finishedText; }, 600));
    harness->step(2);
    EXPECT_EQ(c.animation.curAnim->name, "talk" + DialogueCharacter::IDLE_SUFFIX);
}

TEST_F(DialogueEditor, LineKeysAddRemoveAndWrap) {
    const std::string fresh = shown();
    // This fixes the order of the keys as well as their values, the same order in which the
    // untouched dialogue is saved.
    EXPECT_EQ(fresh, R"({"sound":"","speed":0.05,"portrait":"bf","boxState":"normal","expression":"talk",)"
                     R"("text":"coolswag"})");
    press(FlxKey::O); // the only line: a new default line takes its place
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(shown(), fresh);

    // One key press with the selection, counted from zero, and the number of lines expected after
    // it.
    struct Step {
        int key;
        int selected;
        int count;
    };
    // The rows form one run, each starting where the last one ended. After two P the third line is
    // selected; A goes back to index 1, and the next P selects index 2 rather than 3, which shows
    // that a new line goes in right after the selected one and not at the end.
    const Step steps[] = {
        {FlxKey::P, 1, 2}, {FlxKey::P, 2, 3}, {FlxKey::A, 1, 3}, {FlxKey::P, 2, 4}, // line 2 of 3 → 3 of 4
        {FlxKey::D, 3, 4}, {FlxKey::D, 0, 4}, {FlxKey::A, 3, 4}, {FlxKey::O, 0, 3}, // O on the last → 1
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(e->curSelected, s.selected) << s.key;
        EXPECT_EQ(int(lines().size()), s.count) << s.key;
    }
    EXPECT_EQ(e->selectedText->getText(), "Line: (1 / 3) - Press A or D to scroll");
    // O and P in one frame: only O acts.
    HeadlessInput::keyDown(FlxKey::O);
    // Both keys go down before the step, so the editor sees them as pressed in the same frame.
    // Three lines then become two; had P acted as well, there would be three again.
    HeadlessInput::keyDown(FlxKey::P);
    harness->step(1);
    HeadlessInput::keyUp(FlxKey::O);
    HeadlessInput::keyUp(FlxKey::P);
    harness->step(1);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(DialogueEditor, ExpressionKeysWrapAndStoreTheExpression) {
    press(FlxKey::W); // the first goes to the last
    EXPECT_EQ(e->curAnim, 1);
    EXPECT_EQ(lines()[0]["expression"].asString(), "still");
    EXPECT_EQ(e->animText->getText(), "Animation: still (2 / 2) - Press W or S to scroll");
    press(FlxKey::S); // the last goes to the first
    EXPECT_EQ(e->curAnim, 0);
    EXPECT_EQ(lines()[0]["expression"].asString(), "talk");
    // This leaves the line on "still", index 1, so the portrait change that follows can be seen to
    // reset the index while the stored name stays.
    press(FlxKey::S);
    // A new portrait starts at its first expression; the line keeps its expression.
    edit(e->characterInputText, "dad");
    EXPECT_EQ(e->curAnim, 0);
    EXPECT_EQ(e->animText->getText(), "Animation: talk (1 / 2) - Press W or S to scroll");
    EXPECT_EQ(lines()[0]["portrait"].asString(), "dad");
    EXPECT_EQ(lines()[0]["expression"].asString(), "still");
    // Shown again, the line picks its stored expression.
    press(FlxKey::P);
    // Going to a new line and back is what shows the first line again; until then the index stays
    // at the new portrait's first expression.
    press(FlxKey::A);
    EXPECT_EQ(e->curAnim, 1);
    // This tests the beginning of the name alone, because the idle form adds a suffix to it once
    // the text is done.
    EXPECT_EQ(e->character->animation.curAnim->name.rfind("still", 0), 0u);

    // A portrait without expressions says so, and W and S rest.
    e->character->jsonFile = Dynamic::object({{"dialogue_pos", "left"}, {"animations", Dynamic::array()}});
    // The record was swapped behind the portrait field's back, so the reload is called by hand. It
    // works from the record the character holds and does not fetch the portrait's file again.
    e->reloadCharacter();
    EXPECT_EQ(e->animText->getText(), DialogueEditorState::NO_ANIMATIONS_TEXT);
    press(FlxKey::W);
    press(FlxKey::S);
    press(FlxKey::SPACE);
    EXPECT_EQ(e->animText->getText(), DialogueEditorState::NO_ANIMATIONS_TEXT);
    EXPECT_EQ(lines()[0]["expression"].asString(), "still");
}

TEST_F(DialogueEditor, ThePortraitSidePicksTheBubbleAndTheAngryBoxItsForm) {
    struct Case {
        const char* portrait;
        const char* calm;
        const char* angry;
        bool flipped;
        const char* image;
    };
    // The cases run in one screen, so each portrait replaces the one before it. The flip goes with
    // the left side alone, and the centre has a pair of bubble forms of its own.
    const Case cases[] = {
        {"bf", "normal", "angry", true, "bf_portrait"},
        {"dad", "normal", "angry", false, "dad_portrait"},
        {"gf", "center", "center-angry", false, "gf_portrait"},
        // Unsafe or unknown names count as missing: the default portrait, the name kept in the line.
        {"../x", "normal", "angry", true, "bf_portrait"},
        {"nobody", "normal", "angry", true, "bf_portrait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portrait);
        edit(e->characterInputText, c.portrait);
        // The name is stored as typed even when the preview falls back to another portrait, so a
        // half-typed name is not overwritten.
        EXPECT_EQ(lines()[0]["portrait"].asString(), c.portrait);
        EXPECT_EQ(e->character->jsonFile["image"].asString(), c.image);
        EXPECT_EQ(e->box->animation.curAnim->name, c.calm);
        EXPECT_EQ(e->box->flipX, c.flipped);
        click(*e->angryCheckbox->box);
        EXPECT_EQ(lines()[0]["boxState"].asString(), "angry");
        EXPECT_EQ(e->box->animation.curAnim->name, c.angry);
        EXPECT_EQ(e->box->flipX, c.flipped);
        // The second click has to undo the first, and it also returns the box to normal before the
        // next portrait is tried.
        click(*e->angryCheckbox->box);
        EXPECT_EQ(lines()[0]["boxState"].asString(), "normal");
        EXPECT_EQ(e->box->animation.curAnim->name, c.calm);
    }
    edit(e->characterInputText, "gf");
    // A centred portrait depends on its own width: 400 wide on a screen of 1280, it would stand at
    // 640 − 200 = 440.
    EXPECT_DOUBLE_EQ(e->character->x, FlxG::width * 0.5 - e->character->width * 0.5);
    edit(e->characterInputText, "dad");
    // The width cancels out on the right side: x plus width comes to the screen width plus
    // RIGHT_CHAR_X + 20, so wide and narrow portraits share the same right edge.
    EXPECT_DOUBLE_EQ(e->character->x,
                     FlxG::width - e->character->width + DialogueBoxBrindle::RIGHT_CHAR_X + 20);
}

TEST_F(DialogueEditor, TextAndSpeedFieldsRetypeAndSetThePresence) {
    struct Case {
        const char* text;
        const char* typed;
        const char* presence;
    };
    // An empty text is typed as one space while the line keeps the empty string. For the presence,
    // texts of one or two characters get two spaces added rather than being filled up to three, so
    // "ab" becomes four characters long.
    const Case cases[] = {
        {"", " ", "(Empty)"}, {"a", "a", "a  "}, {"ab", "ab", "ab  "}, {"abc", "abc", "abc"}};
    for (const Case& c : cases) {
        edit(e->lineInputText, c.text);
        EXPECT_EQ(e->daText->text, c.typed);
        EXPECT_TRUE(e->daText->finishedText) << "an edit shows the whole text at once";
        EXPECT_EQ(presence(), c.presence);
        EXPECT_EQ(lines()[0]["text"].asString(), c.text);
    }

    // The stepper: 0.05 − 0.005 is stored and written as 0.045; the bottom stores 0; the top is 0.5.
    click(*e->speedStepper->button_minus);
    // Subtracting in binary floating point can leave a tail past the fifteenth digit. Writing with
    // fifteen significant digits drops it, which is how the value comes out as 0.045.
    EXPECT_EQ(Json::stringify(lines()[0]["speed"], Json::WriteOptions{false, Json::FloatStyle::PRINTF_15G}),
              "0.045");
    EXPECT_DOUBLE_EQ(e->daText->typingSpeed, e->speedStepper->getValue());
    // The value stands at 0.045 and a click takes 0.005, so nine clicks reach 0 and the last three
    // must leave it there.
    for (int i = 0; i < 12; ++i) click(*e->speedStepper->button_minus);
    EXPECT_DOUBLE_EQ(e->speedStepper->getValue(), 0);
    EXPECT_EQ(Json::stringify(lines()[0]["speed"]), "0");
    EXPECT_TRUE(e->daText->finishedText);
    // With a single line D wraps back onto it, which is enough to have it shown again. The rate is
    // compared with a tolerance because it is computed from the stepper's value.
    press(FlxKey::D); // the portrait takes the stepper's pace when a line is shown
    EXPECT_NEAR(frameRate(), 28.8, 1e-9);
    // The value is set in code and its change event sent by hand, the same two steps as for a text
    // field.
    e->speedStepper->setValue(0.5);
    e->getEvent(FlxUINumericStepper::CHANGE_EVENT, e->speedStepper.get(), Dynamic(), {});
    EXPECT_DOUBLE_EQ(frameRate(), 12);
    click(*e->speedStepper->button_plus);
    EXPECT_DOUBLE_EQ(e->speedStepper->getValue(), 0.5);

    // The sound field writes the shown line and follows the line shown.
    edit(e->soundInputText, "../x"); // unsafe: the default typing sound
    // The line keeps the name as typed, while the sound that is played falls back to the default
    // one.
    EXPECT_EQ(lines()[0]["sound"].asString(), "../x");
    EXPECT_EQ(Alphabet::dialogueSoundAsset(), Paths::sound("dialogue"));
    press(FlxKey::P);
    EXPECT_EQ(e->soundInputText->getText(), "");
    press(FlxKey::A);
    EXPECT_EQ(e->soundInputText->getText(), "../x");
    // The name written while the first line was shown must not have reached the line added after
    // it.
    EXPECT_EQ(lines()[1]["sound"].asString(), "");
}

TEST_F(DialogueEditor, TypingInAFieldHoldsTheEditorKeysOff) {
    click(*e->lineInputText);
    ASSERT_TRUE(e->lineInputText->getHasFocus());
    // "coolswag" has eight letters, so this puts the caret at the end wherever the click landed.
    e->lineInputText->setCaretIndex(8);
    for (int key : {FlxKey::O, FlxKey::P, FlxKey::W, FlxKey::A, FlxKey::S, FlxKey::D, FlxKey::ESCAPE}) {
        HeadlessInput::keyDown(key);
        // A key press and the character it types are separate inputs here, so both are sent. The
        // letter codes are consecutive: O lies 14 after A, which gives 'o'. Escape types no
        // character.
        if (key != FlxKey::ESCAPE) HeadlessInput::text(std::string(1, char('a' + (key - FlxKey::A))));
        harness->step(1);
        HeadlessInput::keyUp(key);
        harness->step(1);
    }
    // Escape must not have started to leave the screen, and O and P must not have changed the
    // number of lines.
    EXPECT_FALSE(e->transitioning);
    EXPECT_EQ(lines().size(), 1u);
    // The mute keys are taken away while a text field has the focus, and they must be back once
    // the focus is gone.
    EXPECT_TRUE(FlxG::sound.muteKeys.empty());
    EXPECT_EQ(e->lineInputText->getText(), "coolswagopwasd");
    EXPECT_EQ(lines()[0]["text"].asString(), "coolswagopwasd");

    // Enter adds the two characters of a line break; the line takes them at the next edit.
    press(FlxKey::ENTER);
    EXPECT_TRUE(e->lineInputText->getHasFocus());
    EXPECT_EQ(e->lineInputText->getText(), "coolswagopwasd\\n");
    // Fourteen letters plus a backslash and an n make 16. The break is stored as these two
    // characters, not as a real line feed.
    EXPECT_EQ(e->lineInputText->getCaretIndex(), 16);
    EXPECT_EQ(lines()[0]["text"].asString(), "coolswagopwasd");

    // Control+V: the typed v goes, the clipboard comes without its line feeds, and the line takes it.
    Clipboard::setText("it\nends");
    // The clipboard holds a real line feed, which is dropped, so "it" and "ends" join up. The \n
    // in the result is the one Enter added earlier, and this edit is also what finally carries it
    // into the line.
    press(FlxKey::V, {FlxKey::CONTROL});
    EXPECT_EQ(e->lineInputText->getText(), "coolswagopwasd\\nitends");
    EXPECT_EQ(lines()[0]["text"].asString(), "coolswagopwasd\\nitends");
    EXPECT_EQ(e->lineInputText->getCaretIndex(), int(e->lineInputText->getText().size()));

    // Enter in another field only takes the focus away; then the keys act again.
    click(*e->characterInputText);
    ASSERT_TRUE(e->characterInputText->getHasFocus());
    press(FlxKey::ENTER);
    EXPECT_FALSE(e->characterInputText->getHasFocus());
    EXPECT_FALSE(FlxG::sound.muteKeys.empty());
    press(FlxKey::P);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(DialogueEditor, TheUntouchedDialogueSavesAsOneDefaultLine) {
    const fs::path target = folder.path() / "dialogue.json";
    FileDialog::scriptAnswers({target.string()});
    // This save goes through the panel's button, while the other tests call saveDialogue directly.
    click(*button("Save Dialogue"));
    harness->step(2);
    EXPECT_EQ(readFile(target), UNTOUCHED);
    // The file reference held during a save must be let go once the save is over.
    EXPECT_EQ(e->_file, nullptr);
}

TEST_F(DialogueEditor, LoadedFilesReplaceTheDialogueAndSavedFilesReadBack) {
    // Five new lines make six with the last selected, and A goes back to index 4. That index does
    // not exist in the three-line file loaded next, so the load has to move the selection.
    for (int i = 0; i < 5; ++i) press(FlxKey::P);
    press(FlxKey::A);
    ASSERT_EQ(e->selectedText->getText(), "Line: (5 / 6) - Press A or D to scroll");

    TraceCapture traces;
    load(THREE_LINES);
    EXPECT_TRUE(traces.saw("Successfully loaded file: picked"));
    EXPECT_EQ(e->selectedText->getText(), "Line: (1 / 3) - Press A or D to scroll");
    EXPECT_EQ(e->characterInputText->getText(), "dad");
    EXPECT_EQ(e->lineInputText->getText(), "one");
    EXPECT_TRUE(e->angryCheckbox->getChecked());
    EXPECT_EQ(e->box->animation.curAnim->name, "angry");
    EXPECT_DOUBLE_EQ(e->speedStepper->getValue(), 0.1);
    EXPECT_DOUBLE_EQ(frameRate(), 19.2);
    EXPECT_EQ(e->soundInputText->getText(), "x");
    // The expression is stored by name, and "still" is the second one of this portrait.
    EXPECT_EQ(e->curAnim, 1);
    press(FlxKey::D);
    EXPECT_TRUE(e->daText->finishedText) << "speed 0 types at once";

    // Edit, save, and load the saved file back.
    edit(e->lineInputText, "two, again");
    // S changes the second line's expression, so the saved file differs from the loaded one in
    // more than its text.
    press(FlxKey::S);
    const std::string edited = Json::stringify(e->dialogueFile);
    const fs::path target = folder.path() / "saved.json";
    FileDialog::scriptAnswers({target.string()});
    e->saveDialogue();
    harness->step(2);
    // Removing a line makes the dialogue differ from the saved one, which the next check confirms;
    // a load that did nothing could then not pass.
    press(FlxKey::O);
    ASSERT_NE(Json::stringify(e->dialogueFile), edited);
    load(readFile(target));
    EXPECT_EQ(Json::stringify(e->dialogueFile), edited);
    // Index 1 exists in the three lines read back, so the selection rests there. The first load
    // went from index 4 to 0 because 4 was out of range.
    EXPECT_EQ(e->curSelected, 1);

    // A failing save keeps the dialogue and says so; a cancelled load only logs.
    const auto held = [&] { return Json::stringify(e->dialogueFile); };
    expectFailedSaveKeeps(&DialogueEditorState::saveDialogue, edited, held);
    expectCancelledOpenKeeps(&DialogueEditorState::loadDialogue, edited, held);
}

TEST_F(DialogueEditor, BrokenOrForeignFilesNeverEndTheEditor) {
    struct Case {
        const char* text;
        const char* notice; // empty: taken
    };
    const Case cases[] = {
        {"not json", "Problem loading file"},
        {"", "Problem loading file"},
        {R"({"dialogue_pos":"left","animations":[]})", "has no \"dialogue\" list"},
        {R"([{"portrait":"bf"}])", "has no \"dialogue\" list"},
        {R"({"dialogue":"hello"})", "has no \"dialogue\" list"},
        {R"({"dialogue":[]})", "list is empty"},
        {R"({"dialogue":[{"text":"ok"},5]})", "line 2 is not a record"},
        {R"({"dialogue":["text"]})", "line 1 is not a record"},
        {R"({"dialogue":[{}]})", ""},
        {R"({"dialogue":[{"portrait":5,"text":["x"],"speed":"fast","boxState":null,"sound":7},{}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A refused file is finished with after this call. The checks further down are for
        // accepted files, whose line is now on screen.
        if (!loadTaken([&](const std::string& text) { load(text); }, c.text, c.notice,
                       [&] { return Json::stringify(e->dialogueFile); }))
            continue;
        // Showing a line adds none of the keys it lacks; missing or mistyped keys show as empty
        // fields over the default portrait.
        EXPECT_EQ(shown(), Json::stringify(Json::parse(c.text).value["dialogue"][0]));
        EXPECT_EQ(e->characterInputText->getText(), "");
        EXPECT_EQ(e->character->jsonFile["image"].asString(), "bf_portrait");
        EXPECT_EQ(e->daText->text, " ");
        EXPECT_FALSE(e->angryCheckbox->getChecked());
        // A missing speed shows as 0 in the stepper, although the text of such a line types at
        // 0.05, as the load after the loop checks.
        EXPECT_DOUBLE_EQ(e->speedStepper->getValue(), 0);
        EXPECT_EQ(e->soundInputText->getText(), "");
        // Nothing is checked after these keys; the point is that the editor gets through them with
        // records like these. P comes before O so that an added line is removed again.
        for (int key : {FlxKey::W, FlxKey::S, FlxKey::D, FlxKey::SPACE, FlxKey::A, FlxKey::P, FlxKey::O})
            press(key);
    }
    // Speed: missing types at 0.05, not a number types at once.
    e->curSelected = 0;
    load(R"({"dialogue":[{"text":"slow"},{"text":"fast","speed":"x"}]})");
    EXPECT_DOUBLE_EQ(e->daText->typingSpeed, 0.05);
    press(FlxKey::D);
    EXPECT_DOUBLE_EQ(e->daText->typingSpeed, 0);
}

TEST_F(DialogueEditor, PortraitFilesWithoutImageScaleOrPositionShowWithoutFrames) {
    // The first record has no keys at all. The second has an image and a scale of the wrong type
    // and a position with one number instead of two. The third names an image that does not exist
    // and lists an animation without its frames next to an entry that is no record.
    const char* const records[] = {
        R"({})",
        R"({"dialogue_pos":"right","image":5,"scale":"big","position":[30]})",
        R"({"dialogue_pos":"left","image":"missing","position":"ab","animations":[{"anim":"x"},3]})",
    };
    for (const char* text : records) {
        SCOPED_TRACE(text);
        e->character->jsonFile = Json::parse(text).value;
        const std::string before = Json::stringify(e->character->jsonFile);
        // An offset other than zero is planted so that the check for 0 proves the reload clears it
        // even when there is no animation to play.
        e->character->offset.set(7, 7);
        e->reloadCharacter();
        e->updateTextBox();
        EXPECT_EQ(e->character->numFrames(), 0);
        EXPECT_DOUBLE_EQ(e->character->offset.x, 0);
        EXPECT_DOUBLE_EQ(e->character->y, DialogueBoxBrindle::DEFAULT_CHAR_Y);
        for (int key : {FlxKey::W, FlxKey::S, FlxKey::SPACE}) press(key);
        EXPECT_EQ(Json::stringify(e->character->jsonFile), before) << "nothing is written back";
    }
}

TEST_F(DialogueEditor, LineChangesAndRetypesLeaveNothingBehind) {
    press(FlxKey::P);
    // The two lines now have different portraits, so D swaps the portrait at each press. The
    // counts are taken after both have been shown, so loading them for the first time does not
    // count as growth.
    edit(e->characterInputText, "dad");
    const size_t members = e->members.size();
    const size_t graphics = FlxG::bitmap.count();
    // Even rounds press D and odd ones SPACE, 150 times each. An even number of line changes ends
    // on the line the counts were taken on.
    for (int i = 0; i < 300; ++i) press(i % 2 ? FlxKey::SPACE : FlxKey::D);
    EXPECT_EQ(e->members.size(), members);
    // Fewer graphics than before are fine, since unused ones may be released; more would mean that
    // changing lines piles them up.
    EXPECT_LE(FlxG::bitmap.count(), graphics);
}

// The modder's road: the editor menu's row opens a new dialogue; a line is typed into the text field,
// the dialogue saved and loaded back, and Escape goes back to the menu with its music.
TEST(DialogueEditorRoad, FromTheEditorMenuADialogueIsWrittenSavedAndReloaded) {
    ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
    {
        // The root is declared before the session, so it is destroyed after it and stays in place
        // while the session shuts down.
        EditorRoad::DemoRoot demoRoot;
        HeadlessSession s(HeadlessSession::Options{});
        auto* e = EditorRoad::open<DialogueEditorState>(s, "Dialogue Editor");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->selectedText->getText(), "Line: (1 / 1) - Press A or D to scroll");
        EditorRoad::press(s, FlxKey::P);
        EditorRoad::click(s, *e->lineInputText);
        ASSERT_TRUE(e->lineInputText->getHasFocus());
        // The text goes through the focused field this time, with no event sent by hand, so the
        // field itself has to tell the editor of the change.
        HeadlessInput::text("!");
        s.step(1);
        EXPECT_EQ(e->daText->text, "coolswag!");
        // The focus must go first, because the editor ignores its keys while a field has it and
        // the two O presses later would do nothing.
        e->lineInputText->setHasFocus(false);
        s.step(1);

        TempFolder folder("dialogue-road");
        const fs::path target = folder.path() / "dialogue.json";
        // The answers are used in order: the first by the save, the second by the load from the
        // same path.
        FileDialog::scriptAnswers({target.string(), target.string()});
        e->saveDialogue();
        s.step(2);
        // The first O removes the typed line and the second replaces the remaining one with a
        // default line, so "coolswag!" can come back from the file alone.
        EditorRoad::press(s, FlxKey::O);
        EditorRoad::press(s, FlxKey::O);
        e->loadDialogue();
        s.step(2);
        EXPECT_EQ(e->selectedText->getText(), "Line: (1 / 2) - Press A or D to scroll");
        const Dynamic& file = e->dialogueFile;
        EXPECT_EQ(file["dialogue"][1]["text"].asString(), "coolswag!");
        EditorRoad::press(s, FlxKey::ESCAPE);
        EXPECT_NE(EditorRoad::reach<MasterEditorMenu>(s, 120), nullptr);
        ASSERT_TRUE(FlxG::sound.music);
        EXPECT_TRUE(FlxG::sound.music->playing());
        FileDialog::clearScript();
    }
}
