/*
 * Edits a list of dialogue lines held in dialogueFile and previews the one at curSelected as a
 * portrait, a bubble and typed text. create builds the widgets and a one-line default file, then
 * calls changeText, which copies the current line into the widgets and rebuilds the preview from
 * them. Edits travel the other way: getEvent, onAngryClicked and stepExpression refresh the
 * preview and write through line() into the file. Adding, removing and loading lines change the
 * list and end in changeText, which brings curSelected back into range. The portrait's data must
 * be loaded before the bubble is updated, because the portrait's side picks the bubble's form.
 */
#include "editors/DialogueEditorState.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "dialogue/DialogueCharacter.h"
#include "editors/ClipboardAdd.h"
#include "editors/EditorFileDialog.h"
#include "editors/FileNotice.h"
#include "editors/MasterEditorMenu.h"
#include "editors/TypingGuard.h"
#include "online/DiscordClient.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/Clipboard.h"
#include "platform/FileReference.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/Json.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>
#include <limits>

const std::string DialogueEditorState::DEFAULT_TEXT = "coolswag";
const std::string DialogueEditorState::DEFAULT_BUBBLETYPE = "normal";
const std::string DialogueEditorState::NO_ANIMATIONS_TEXT = "ERROR! NO ANIMATIONS FOUND";

namespace {

const std::string HELP_TEXT =
    "Press O to remove the current dialogue line, Press P to add another line after the current one.";

// Characters, not bytes: the presence service wants at least two of them.
size_t characterCount(const std::string& text) {
    // UTF-8 continuation bytes look like 10xxxxxx, so the 0xC0 mask turns them into 0x80, and
    // counting the other bytes counts characters. "é" is the bytes C3 A9: C3 is counted and A9 is
    // not, giving 1. The mask also drops the sign bits a signed char gains when widened to int.
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A portrait file's position when it is two numbers, else none.
double positionAt(const Dynamic& position, int index) {
    // Both entries must be numbers before either is used, so a half-valid pair moves the portrait
    // on neither axis: [12, "a"] gives 0 for index 0 as well as for index 1.
    if (!position.isArray() || position.size() < 2 || !position[0].isNumber() || !position[1].isNumber())
        return 0;
    return position[index].asFloat();
}

} // namespace

// Defined here because the header only forward-declares FileReference, and the unique_ptr member
// needs the complete type to delete it.
DialogueEditorState::DialogueEditorState() = default;
DialogueEditorState::~DialogueEditorState() = default;

// Writes land in the file's own list entry, not in a copy. Take the reference afresh for each
// write: it belongs to the entry at curSelected and goes stale when the selection or the list
// changes.
Dynamic& DialogueEditorState::line() {
    return dialogueFile["dialogue"][curSelected];
}

const Dynamic& DialogueEditorState::shownLine() const {
    const Dynamic& file = dialogueFile;
    return file["dialogue"][curSelected];
}

int DialogueEditorState::lineCount() const {
    const Dynamic& file = dialogueFile;
    return int(file["dialogue"].size());
}

// A missing "animations" entry, or one that is not a list, counts as 0. Callers check for that,
// because expressionAt does no range check of its own.
int DialogueEditorState::expressionCount() const {
    const Dynamic& J = character->jsonFile;
    const Dynamic& list = J["animations"];
    return list.isArray() ? int(list.size()) : 0;
}

std::string DialogueEditorState::expressionAt(int index) const {
    const Dynamic& J = character->jsonFile;
    return J["animations"][index]["anim"].asString();
}

std::string DialogueEditorState::animLabel() const {
    const int count = expressionCount();
    if (count == 0) return NO_ANIMATIONS_TEXT;
    // curAnim counts from 0 and the label from 1: with three expressions and curAnim 1 it ends in
    // (2 / 3). The clamp keeps an index outside the current portrait's list from being looked up.
    const int index = std::clamp(curAnim, 0, count - 1);
    return "Animation: " + expressionAt(index) + " (" + std::to_string(index + 1) + " / " +
           std::to_string(count) + ") - Press W or S to scroll";
}

// Builds a new object on each call, so a later write to one line reaches neither the template nor
// another default line. The sound starts empty whatever the template holds.
Dynamic DialogueEditorState::copyDefaultLine() const {
    const Dynamic& d = defaultLine;
    return Dynamic::object({{"sound", ""},
                            {"speed", d["speed"]},
                            {"portrait", d["portrait"]},
                            {"boxState", d["boxState"]},
                            {"expression", d["expression"]},
                            {"text", d["text"]}});
}

void DialogueEditorState::create() {
    persistentUpdate = true;
    persistentDraw = true;
    FlxG::camera->bgColor = 0xFF808080;

    // The template has to be filled before dialogueFile, whose first line is copied from it.
    defaultLine = Dynamic::object({{"portrait", DialogueCharacter::DEFAULT_CHARACTER},
                                   {"expression", "talk"},
                                   {"text", DEFAULT_TEXT},
                                   {"boxState", DEFAULT_BUBBLETYPE},
                                   {"speed", DEFAULT_SPEED},
                                   {"sound", ""}});
    dialogueFile = Dynamic::object({{"dialogue", Dynamic::array({copyDefaultLine()})}});

    character = make<DialogueCharacter>();
    character->scrollFactor.set(0, 0);
    add(character);

    box = make<FlxSprite>(70, 370);
    box->setFrames(Paths::getSparrowAtlas("speech_bubble"));
    box->scrollFactor.set(0, 0);
    box->antialiasing = ClientPrefs::globalAntialiasing;
    box->animation.addByPrefix("normal", "speech bubble normal", 24);
    box->animation.addByPrefix("angry", "AHH speech bubble", 24);
    box->animation.addByPrefix("center", "speech bubble middle", 24);
    box->animation.addByPrefix("center-angry", "AHH Speech Bubble middle", 24);
    box->animation.play("normal", true);
    // The width is cut to whole pixels. setGraphicSize changes the sprite's scale alone, so
    // updateHitbox must follow to bring its width, height and offset in line.
    box->setGraphicSize(double(Std::int_(box->width * 0.9)));
    box->updateHitbox();
    add(box);

    addEditorBox();
    FlxG::mouse.visible = true;

    auto text = [this](double y, int size, const std::string& content) {
        auto t = make<FlxText>(10, y, FlxG::width - 20, content, size);
        t->setFormat(Paths::font("vcr.ttf"), size, 0xFFFFFFFF, FlxTextAlign::LEFT,
                     FlxTextBorderStyle::OUTLINE, 0xFF000000);
        t->scrollFactor.set(0, 0);
        add(t);
        return t;
    };
    text(10, 16, HELP_TEXT);
    selectedText = text(32, 24, "");
    animText = text(62, 24, "");

    // Runs after the portrait, the bubble, the panel and both labels exist, since it uses them
    // without null checks. It also creates daText, which update reads from its first frame on.
    changeText();
    MusicBeatState::create();
}

void DialogueEditorState::destroy() {
    // Drops an open dialog before the state is torn down, because its listeners hold this and
    // would otherwise call into a dead editor.
    _file.reset();
    MusicBeatState::destroy();
}

// ---------------------------------------------------------------------------------------------
// Preview

void DialogueEditorState::changeText(int add) {
    // The selection wraps at both ends. With three lines, a step of 1 from index 2 gives 3 and
    // then 0, and a step of -1 from index 0 gives -1 and then 2. A step of 0 redraws the current
    // line and also catches an index that a shorter list has left out of range.
    curSelected += add;
    if (curSelected < 0) curSelected = lineCount() - 1;
    if (curSelected >= lineCount()) curSelected = 0;

    // A line read from a file may lack keys or hold other kinds: those show as empty fields.
    const Dynamic& L = shownLine();
    // The widgets are filled first because the steps below read most of their input from them: the
    // portrait name, the angry flag, the text and the sound.
    characterInputText->setText(L["portrait"].asString());
    lineInputText->setText(L["text"].asString());
    angryCheckbox->setChecked(L["boxState"].asString() == "angry");
    speedStepper->setValue(L["speed"].asFloat(0));
    // The sound field follows the shown line too, so that an edit of it never writes another
    // line's sound into this one.
    soundInputText->setText(L["sound"].asString());

    // curAnim belongs to the previous portrait, so it is reset before the label and reloadText use
    // it with the new list. The portrait data is loaded next, then the frames built from it, then
    // the bubble that depends on its side.
    curAnim = 0;
    character->reloadCharacterJson(characterInputText->getText());
    reloadCharacter();
    updateTextBox();
    // Tells a missing speed from an unusable one: no key gives 0.05, a stored 0.1 gives 0.1, and a
    // stored "fast" gives NaN, which reloadText turns into showing the whole text at once.
    const Dynamic* speed = L.isObject() ? L.find("speed") : nullptr;
    reloadText(!speed              ? DEFAULT_SPEED
               : speed->isNumber() ? speed->asFloat()
                                   : std::numeric_limits<double>::quiet_NaN());

    const int count = expressionCount();
    if (count > 0) {
        // The first expression with the stored name wins when names repeat. If none matches,
        // curAnim stays 0 and the first expression is shown, while the name stored in the line is
        // left as it is.
        const std::string expression = L["expression"].asString();
        for (int i = 0; i < count; ++i) {
            if (expressionAt(i) != expression) continue;
            curAnim = i;
            break;
        }
        // Comes after reloadText, since playExpression looks at whether the new text has already
        // finished.
        playExpression(expressionAt(curAnim));
    }
    animText->setText(animLabel());
    characterAnimSpeed();

    selectedText->setText("Line: (" + std::to_string(curSelected + 1) + " / " + std::to_string(lineCount()) +
                          ") - Press A or D to scroll");
}

void DialogueEditorState::playExpression(const std::string& name) {
    character->playAnim(name, daText && daText->finishedText);
}

// Expects reloadCharacterJson to have run, as it builds the sprite from the data already in
// jsonFile. Callers follow it with updateTextBox, because a new portrait may stand on another
// side.
void DialogueEditorState::reloadCharacter() {
    const Dynamic& J = character->jsonFile;
    // A file without an image shows no frames; without a scale, scale 1; without a two-number
    // position, none.
    const std::string image = J["image"].asString();
    character->setFrames(image.empty() ? nullptr : Paths::getSparrowAtlas("dialogue/" + image));
    character->reloadAnimations();
    const double scale = J["scale"].isNumber() ? J["scale"].asFloat() : 1;
    // The scale applies to the frame width just loaded and the product is cut to whole pixels. The
    // hitbox is updated before placing, because the centre and right positions are worked out from
    // the scaled width.
    character->setGraphicSize(
        double(Std::int_(scale * (character->width * DialogueCharacter::DEFAULT_SCALE))));
    character->updateHitbox();

    const std::string side = J["dialogue_pos"].asString();
    // The left spot is the starting point, kept for a side other than "center" or "right".
    character->x = DialogueBoxBrindle::LEFT_CHAR_X;
    character->y = DialogueBoxBrindle::DEFAULT_CHAR_Y;
    if (side == "center") {
        // Half the screen minus half the portrait: on a screen 1280 wide, a portrait 400 wide
        // lands at 640 - 200 = 440.
        character->x = FlxG::width * 0.5;
        character->x -= character->width * 0.5;
    } else if (side == "right") {
        character->x = FlxG::width - character->width + DialogueBoxBrindle::RIGHT_CHAR_X;
    }
    // The file's own position is an offset added to the chosen spot, not a replacement for it.
    character->x += positionAt(J["position"], 0);
    character->y += positionAt(J["position"], 1);

    // New frames drop the earlier portrait's animations, so without expressions nothing plays and
    // no earlier expression's offset stays.
    if (expressionCount() > 0)
        character->playAnim();
    else
        character->offset.set(0, 0);
    characterAnimSpeed();
    animText->setText(character->animation.curAnim ? animLabel() : NO_ANIMATIONS_TEXT);
}

void DialogueEditorState::updateTextBox() {
    // Cleared on each call because just the "left" case sets it; otherwise the flip would carry
    // over from an earlier portrait.
    box->flipX = false;
    const bool angry = angryCheckbox->getChecked();
    const Dynamic& J = character->jsonFile;
    // The bubble's form joins two sources: the checkbox says angry or not, and the portrait's data
    // says whether it is a centred one. An angry line with a centred portrait plays
    // "center-angry".
    const std::string side = J["dialogue_pos"].asString();
    std::string form = angry ? "angry" : "normal";
    if (side == "center")
        form = angry ? "center-angry" : "center";
    else if (side == "left")
        box->flipX = true;
    box->animation.play(form, true);
    DialogueBoxBrindle::updateBoxOffsets(*box);
}

// Replaces the text object instead of changing it, so typing starts again from the first
// character. The old text's timer is stopped before the object is destroyed, so that no further
// typing step runs on it, and remove with true closes its slot in the group instead of leaving a
// gap.
void DialogueEditorState::reloadText(double speed) {
    if (daText) {
        daText->killTheTimer();
        daText->kill();
        remove(daText, true);
        daText->destroy();
    }
    // NaN fails the test too.
    if (!(speed >= 0.001)) speed = 0;

    const std::string typed = lineInputText->getText();
    // The sound is set on the class and not on one text, so it has to be in place before the new
    // text is made.
    Alphabet::setDialogueSound(soundInputText->getText());
    daText = make<Alphabet>(DialogueBoxBrindle::DEFAULT_TEXT_X, DialogueBoxBrindle::DEFAULT_TEXT_Y,
                            typed.empty() ? " " : typed, false, true, speed, 0.7);
    add(daText);

    // Typing that starts over also restarts the current expression at the matching rate. At speed
    // 0 the portrait is left alone. The range check covers a portrait without expressions, where
    // curAnim 0 is not below a count of 0.
    if (speed > 0) {
        if (curAnim >= 0 && curAnim < expressionCount()) character->playAnim(expressionAt(curAnim));
        characterAnimSpeed();
    }

    // Works on a copy, so the padding shows in the presence and does not reach the dialogue line.
    // "a" becomes "a" plus two spaces, three characters in total, and a text of three or more goes
    // out unchanged.
    std::string state = typed;
    if (typed.empty())
        state = "(Empty)";
    else if (characterCount(typed) < 3)
        state += "  ";
    DiscordClient::changePresence("Dialogue Editor", state);
}

// Slower typing gives a slower portrait. The formula takes 96 frames per second off for each whole
// unit above 0.05: 0.05 gives 24, 0.1 gives 19.2 and 0 gives 28.8. From 0.175 upwards the clamp
// holds it at 12. Without a current animation there is nothing to set.
void DialogueEditorState::characterAnimSpeed() {
    FlxAnimation* current = character->animation.curAnim;
    if (!current) return;
    const double rate = 24 - ((speedStepper->getValue() - 0.05) / 5) * 480;
    current->setFrameRate(std::clamp(rate, 12.0, 48.0));
}

// ---------------------------------------------------------------------------------------------
// Frame

void DialogueEditorState::update(double elapsed) {
    // Once Escape has started the switch to the menu, later frames skip the shortcuts and the
    // preview, but the base update still has to run.
    if (transitioning) {
        MusicBeatState::update(elapsed);
        return;
    }

    // While the text is typing, a finished expression is started again so the portrait keeps
    // moving. After that, just looping expressions are replayed, in the form the second playAnim
    // argument asks for. The name is copied first, since playAnim changes the current animation.
    if (FlxAnimation* current = character->animation.curAnim) {
        if (!daText->finishedText) {
            if (current->finished) current->play(true);
        } else if (character->animationIsLoop() && current->finished) {
            const std::string name = current->name;
            character->playAnim(name, true);
        }
    }

    // The first focused field takes the frame: the base update runs and the method returns before
    // the shortcuts, so typing an "o" or "p" does not remove or add a line.
    for (const Ref<FlxUIInputText>& field : blockPressWhileTypingOn) {
        if (!field->getHasFocus()) continue;
        TypingGuard::setTyping(true);
        if (FlxG::keys.pressed(FlxKey::CONTROL) && FlxG::keys.justPressed(FlxKey::V) &&
            Clipboard::getText()) {
            field->setText(ClipboardAdd(field->getText()));
            field->setCaretIndex(int(field->getText().size()));
            // Sent by hand so that a paste is handled like typed input: getEvent refreshes the
            // preview and stores the new text in the line.
            getEvent(FlxUIInputText::CHANGE_EVENT, field.get(), Dynamic(), {});
        }
        if (FlxG::keys.justPressed(FlxKey::ENTER)) {
            if (field == lineInputText) {
                // A line break as the dialogue box reads it; the line takes it at the next edit.
                const int caret = field->getCaretIndex();
                // Appends two characters, a backslash and an n, not a real newline, which is why
                // the caret moves by 2.
                field->setText(field->getText() + "\\n");
                field->setCaretIndex(caret + 2);
            } else {
                field->setHasFocus(false);
            }
        }
        MusicBeatState::update(elapsed);
        return;
    }
    // Reached when none of the listed fields has focus, which ends the typing state set in the
    // loop above.
    TypingGuard::setTyping(false);

    if (FlxG::keys.justPressed(FlxKey::SPACE)) reloadText(speedStepper->getValue());
    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        // Nothing is saved on leaving.
        MusicBeatState::switchState(make<MasterEditorMenu>());
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 1);
        transitioning = true;
    }
    if (FlxG::keys.justPressed(FlxKey::W)) stepExpression(-1);
    if (FlxG::keys.justPressed(FlxKey::D)) changeText(1);
    if (FlxG::keys.justPressed(FlxKey::S)) stepExpression(1);
    if (FlxG::keys.justPressed(FlxKey::A)) changeText(-1);
    // One chain, so pressing both keys in the same frame removes a line and does not add one as
    // well.
    if (FlxG::keys.justPressed(FlxKey::O))
        removeLine();
    else if (FlxG::keys.justPressed(FlxKey::P))
        addLine();

    MusicBeatState::update(elapsed);
}

// Wraps like the line selection: with three expressions, going back from 0 gives 2. A name that
// the portrait has no loaded animation for is neither played nor stored, yet curAnim and the label
// still move, so scrolling can pass over it.
void DialogueEditorState::stepExpression(int change) {
    const int count = expressionCount();
    if (count == 0) return;
    curAnim += change;
    if (curAnim < 0) curAnim = count - 1;
    if (curAnim >= count) curAnim = 0;
    const std::string name = expressionAt(curAnim);
    if (character->dialogueAnimations.count(name)) {
        playExpression(name);
        line()["expression"] = name;
    }
    animText->setText(animLabel());
}

void DialogueEditorState::removeLine() {
    // arrayPtr gives access to the list inside dialogueFile, so the erase changes the file itself.
    // curSelected must be in range here, which changeText ensures after each change of the list.
    auto lines = dialogueFile["dialogue"].arrayPtr();
    lines->erase(lines->begin() + curSelected);
    if (lines->empty()) lines->push_back(copyDefaultLine());
    // The index stays, so the following line moves into view. Removing the last of three lines
    // leaves index 2 with two lines, which wraps to 0.
    changeText();
}

void DialogueEditorState::addLine() {
    auto lines = dialogueFile["dialogue"].arrayPtr();
    // Inserting behind the current line leaves its index alone, and the step of 1 then lands on
    // the new line without wrapping, since the list has just grown.
    lines->insert(lines->begin() + curSelected + 1, copyDefaultLine());
    changeText(1);
}

// ---------------------------------------------------------------------------------------------
// Panel

void DialogueEditorState::addEditorBox() {
    UI_box =
        make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Dialogue Line", "Dialogue Line"}}, true);
    UI_box->resize(250, 210);
    // Placed after the resize because the position uses the width: on a screen 1280 wide, a width
    // of 250 gives x = 1280 - 250 - 10 = 1020.
    UI_box->setPosition(FlxG::width - UI_box->width - 10, 10);
    UI_box->scrollFactor.set(0, 0);
    UI_box->alpha = 0.8;
    addDialogueLineUI();
    add(UI_box);
}

void DialogueEditorState::addDialogueLineUI() {
    auto tab = make<FlxUI>();
    // Must equal the tab name given to UI_box in addEditorBox, since addGroup pairs a group with
    // its tab by name.
    tab->name = "Dialogue Line";

    // The rows hang from one another, so moving one shifts those below it. As written, the fields
    // sit at y 20, 60, 100 and 135 and the buttons at 160, with each label 18 above its field.
    characterInputText = make<FlxUIInputText>(10, 20, 80, DialogueCharacter::DEFAULT_CHARACTER, 8);
    speedStepper = make<FlxUINumericStepper>(10, characterInputText->y + 40, 0.005, DEFAULT_SPEED, 0, 0.5, 3);
    angryCheckbox = make<FlxUICheckBox>(speedStepper->x + 120, speedStepper->y, "", "", "Angry Textbox", 200);
    angryCheckbox->callback = [this] { onAngryClicked(); };
    soundInputText = make<FlxUIInputText>(10, speedStepper->y + 40, 150, "", 8);
    lineInputText = make<FlxUIInputText>(10, soundInputText->y + 35, 200, DEFAULT_TEXT, 8);
    auto loadButton = make<FlxButton>(20, lineInputText->y + 25, "Load Dialogue", [this] { loadDialogue(); });
    auto saveButton =
        make<FlxButton>(loadButton->x + 120, loadButton->y, "Save Dialogue", [this] { saveDialogue(); });

    auto label = [&](const FlxObject& field, const std::string& text) {
        tab->add(make<FlxText>(10, field.y - 18, 0, text));
    };
    label(*characterInputText, "Character:");
    label(*speedStepper, "Interval/Speed (ms):");
    label(*soundInputText, "Sound file name:");
    label(*lineInputText, "Text:");
    tab->add(characterInputText);
    tab->add(angryCheckbox);
    tab->add(speedStepper);
    tab->add(soundInputText);
    tab->add(lineInputText);
    tab->add(loadButton);
    tab->add(saveButton);
    UI_box->addGroup(tab);
    // update mutes the shortcuts while one of these has focus. Add a new text field here too, or
    // letters typed into it would also act as shortcuts.
    blockPressWhileTypingOn = {characterInputText, soundInputText, lineInputText};
}

void DialogueEditorState::onAngryClicked() {
    updateTextBox();
    // Just "angry" or "normal" is stored; the centred forms come from the portrait's data in
    // updateTextBox.
    line()["boxState"] = angryCheckbox->getChecked() ? "angry" : "normal";
}

void DialogueEditorState::getEvent(const std::string& id, FlxBasic* sender, const Dynamic&,
                                   const std::vector<Dynamic>&) {
    // Checks the sender as well as the event, since the three text fields share one event name.
    if (id == FlxUIInputText::CHANGE_EVENT && sender == characterInputText.get()) {
        curAnim = 0;
        character->reloadCharacterJson(characterInputText->getText());
        reloadCharacter();
        updateTextBox();
        // With no expressions there is nothing to play, and reloadCharacter has already put the
        // error text in the label.
        if (expressionCount() > 0) {
            playExpression(expressionAt(0));
            animText->setText(animLabel());
            characterAnimSpeed();
        }
        line()["portrait"] = characterInputText->getText();
    } else if (id == FlxUIInputText::CHANGE_EVENT && sender == lineInputText.get()) {
        // Speed 0 shows the edited text in full, so typing in the field does not restart the
        // effect with each change. The sound field does the same below.
        reloadText(0);
        line()["text"] = lineInputText->getText();
    } else if (id == FlxUIInputText::CHANGE_EVENT && sender == soundInputText.get()) {
        line()["sound"] = soundInputText->getText();
        reloadText(0);
    } else if (id == FlxUINumericStepper::CHANGE_EVENT && sender == speedStepper.get()) {
        const double speed = speedStepper->getValue();
        reloadText(speed);
        // Too fast to type is stored as "all at once".
        line()["speed"] = speed >= 0.001 ? Dynamic(speed) : Dynamic(0);
    }
}

// ---------------------------------------------------------------------------------------------
// Files

std::string DialogueEditorState::refusal(const Dynamic& file) {
    const Dynamic* lines = file.isObject() ? file.find("dialogue") : nullptr;
    if (!lines || !lines->isArray()) return "is not a dialogue file (it has no \"dialogue\" list)";
    if (lines->empty()) return "is not a dialogue file (its \"dialogue\" list is empty)";
    for (size_t i = 0; i < lines->size(); ++i)
        if (!(*lines)[int(i)].isObject())
            return "is not a dialogue file (line " + std::to_string(i + 1) + " is not a record)";
    return "";
}

void DialogueEditorState::loadDialogue() {
    EditorFileDialog::browseJson(
        _file, [this] { onLoadComplete(); }, [this] { onLoadCancel(); }, [this] { onLoadError(); });
}

void DialogueEditorState::onLoadComplete() {
    auto chosen = EditorFileDialog::takeChosen(_file);
    // Returns without a message of its own, because takeChosen has already shown one if the file
    // could not be parsed.
    if (!chosen) return;
    // Checked before dialogueFile is replaced, so a refused file leaves the current dialogue as it
    // was.
    if (std::string reason = refusal(chosen->value); !reason.empty()) {
        FileNotice::show(chosen->name + " " + reason);
        return;
    }
    EditorFileDialog::traceLoaded(chosen->name);
    // Replaces the edited dialogue without asking.
    dialogueFile = chosen->value;
    // Keeps the line index where the new file allows it: index 4 stays in a file of ten lines and
    // becomes 0 in a file of three.
    changeText();
}

void DialogueEditorState::onLoadCancel() {
    EditorFileDialog::onLoadCancel(_file);
}

void DialogueEditorState::onLoadError() {
    EditorFileDialog::onLoadError(_file);
}

void DialogueEditorState::saveDialogue() {
    // The text is made at the press of the button, so edits made while the dialog is open are not
    // part of that save.
    EditorFileDialog::save(
        _file, Json::stringify(dialogueFile, Json::EDITOR_FILE), "dialogue.json",
        [this] { onSaveComplete(); }, [this] { onSaveCancel(); }, [this] { onSaveError(); });
}

// Ending the dialog empties _file, and until that happens neither a load nor a save can be
// started. Cancelling needs the same step.
void DialogueEditorState::onSaveComplete() {
    EditorFileDialog::end(_file);
}

void DialogueEditorState::onSaveCancel() {
    EditorFileDialog::end(_file);
}

void DialogueEditorState::onSaveError() {
    EditorFileDialog::onSaveError(_file);
}
