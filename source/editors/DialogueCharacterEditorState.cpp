/*
 * Runs an editor screen in which one JSON record drives a previewed portrait, its two ghosts and
 * the panels. Panel callbacks and getEvent write into the record, and reloadCharacter then
 * rebuilds the three portraits from it. update reads the keys in a fixed order: text fields and
 * the open drop-down take the frame first, then come panning, offsets, zoom and tab changes, and
 * last the ghosts and bubble are moved to the portrait's place. create has to build the panels
 * before updateCharTypeBox, which writes to their checkboxes. Loading swaps in a whole new record
 * and refreshes the panels from it.
 */
#include "editors/DialogueCharacterEditorState.h"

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
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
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
#include "util/Trace.h"

#include <algorithm>
#include <filesystem>

const std::string DialogueCharacterEditorState::DEFAULT_TEXT = "Lorem ipsum dolor sit amet";
const std::string DialogueCharacterEditorState::TIP_TEXT_MAIN =
    "JKLI - Move camera (Hold Shift to move 4x faster)\n\t\nQ/E - Zoom out/in\n\t\nR - Reset Camera\n\t\n"
    "H - Toggle Speech Bubble\n\t\nSpace - Reset text";
const std::string DialogueCharacterEditorState::TIP_TEXT_OFFSET =
    "JKLI - Move camera (Hold Shift to move 4x faster)\n\t\nQ/E - Zoom out/in\n\t\nR - Reset Camera\n\t\n"
    "H - Toggle Ghosts\n\t\nWASD - Move Looping animation offset (Red)\n\t\n"
    "Arrow Keys - Move Idle/Finished animation offset (Blue)\n\t\nHold Shift to move offsets 10x faster";
const std::string DialogueCharacterEditorState::NO_ANIMATIONS_TEXT = "ERROR! NO ANIMATIONS FOUND";

namespace {

// A list as the engine writes one: [12,-3]; any other value as it prints.
std::string listText(const Dynamic& value) {
    if (!value.isArray()) return Std::string(value);
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i ? "," : "") + Std::string(value[int(i)]);
    return out + "]";
}

// Gives 0 for a value that is no list or a list too short for the index, so callers can read a
// record without a position or offsets. The index must not be negative.
double numberAt(const Dynamic& list, int index) {
    return list.isArray() && int(list.size()) > index ? list[index].asFloat(0) : 0;
}

// Writes a whole number into a two-number list, making or lengthening the list as needed.
void addTo(Dynamic& entry, const char* key, int index, int by) {
    // For example, index 1 and by -1 on [12.5] first gives [12,0], then [12,-1]. The loop also
    // covers entries past the index, so the whole list ends up as whole numbers, and anything that
    // is not a number becomes 0.
    Dynamic& list = entry[key];
    if (!list.isArray()) list = Dynamic::array();
    for (int i = 0; i <= index || i < int(list.size()); ++i) {
        const Dynamic& value = list[i];
        Dynamic whole = value.isNumber() ? Std::int_(value.asFloat()) : 0;
        list[i] = whole;
    }
    list[index] = list[index].asInt() + by;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// FileReference, and the unique_ptr member needs the complete type to delete it.
DialogueCharacterEditorState::DialogueCharacterEditorState() = default;
DialogueCharacterEditorState::~DialogueCharacterEditorState() = default;

Dynamic& DialogueCharacterEditorState::jsonFile() {
    return character->jsonFile;
}

const Dynamic& DialogueCharacterEditorState::record() const {
    return character->jsonFile;
}

// A record whose "animations" is missing or no list counts as empty, so callers test this count
// before they call expressionAt.
int DialogueCharacterEditorState::expressionCount() {
    const Dynamic& list = record()["animations"];
    return list.isArray() ? int(list.size()) : 0;
}

// The index must lie in 0 .. expressionCount() - 1. The read goes through the const record, so
// looking up a name adds no key to the file being edited.
std::string DialogueCharacterEditorState::expressionAt(int index) {
    return record()["animations"][index]["anim"].toString();
}

void DialogueCharacterEditorState::create() {
    Alphabet::setDialogueSound();
    persistentUpdate = true;
    persistentDraw = true;

    // Two cameras: camGame holds the portrait, bubble, ghosts and panels and is the one that
    // zooms, while camOther lies over it with a transparent background and keeps the help and
    // label texts at a constant size.
    camGame = make<FlxCamera>();
    camOther = make<FlxCamera>();
    camGame->bgColor = 0xFF808080;
    camOther->bgColor = 0x00000000;
    FlxG::cameras.reset(camGame);
    FlxG::cameras.add(camOther);
    // Objects given no camera of their own draw on camOther. animText below relies on this, so the
    // things that should zoom are given camGame explicitly.
    FlxG::cameras.defaults() = {camOther};

    mainGroup = make<FlxTypedSpriteGroup<FlxSprite>>();
    mainGroup->setCamera(camGame);
    hudGroup = make<FlxTypedSpriteGroup<FlxSprite>>();
    hudGroup->setCamera(camGame);
    add(mainGroup);
    add(hudGroup);

    character = make<DialogueCharacter>();
    character->scrollFactor.set(0, 0);
    mainGroup->add(character);

    // The ghosts are added to the state and not to mainGroup, because the "Animations" tab hides
    // mainGroup with alpha 0 and they must stay visible there. The price is that update has to
    // copy the portrait's position to them.
    for (Ref<DialogueCharacter>* ghost : {&ghostLoop, &ghostIdle}) {
        *ghost = make<DialogueCharacter>();
        (*ghost)->alpha = 0;
        (*ghost)->color = ghost == &ghostLoop ? 0xFFFF0000 : 0xFF0000FF;
        (*ghost)->isGhost = true;
        (*ghost)->jsonFile = character->jsonFile;
        (*ghost)->setCamera(camGame);
        add(*ghost);
    }

    box = make<FlxSprite>(70, 370);
    box->setFrames(Paths::getSparrowAtlas("speech_bubble"));
    box->scrollFactor.set(0, 0);
    box->antialiasing = ClientPrefs::globalAntialiasing;
    box->animation.addByPrefix("normal", "speech bubble normal", 24);
    box->animation.addByPrefix("center", "speech bubble middle", 24);
    box->animation.play("normal", true);
    // The width is cut to a whole pixel: a 605 wide bubble gives 544.5 and so 544. updateHitbox
    // has to follow, since scaling alone leaves the hitbox at its old size.
    box->setGraphicSize(double(Std::int_(box->width * 0.9)));
    box->updateHitbox();
    hudGroup->add(box);

    auto text = [this](double x, double y, double width, int size, FlxTextAlign align,
                       const std::string& content) {
        auto t = make<FlxText>(x, y, width, content, size);
        t->setFormat(Paths::font("vcr.ttf"), size, 0xFFFFFFFF, align, FlxTextBorderStyle::OUTLINE,
                     0xFF000000);
        t->scrollFactor.set(0, 0);
        return t;
    };
    tipText = text(10, 10, FlxG::width - 20, 16, FlxTextAlign::RIGHT, TIP_TEXT_MAIN);
    tipText->setCamera(camOther);
    add(tipText);
    offsetLoopText = text(10, 10, 0, 32, FlxTextAlign::LEFT, "");
    offsetLoopText->setCamera(camOther);
    offsetLoopText->visible = false;
    add(offsetLoopText);
    offsetIdleText = text(10, 46, 0, 32, FlxTextAlign::LEFT, "");
    offsetIdleText->setCamera(camOther);
    offsetIdleText->visible = false;
    add(offsetIdleText);
    animText = text(10, 22, FlxG::width - 20, 24, FlxTextAlign::LEFT, "");
    add(animText);

    // The portrait comes first because the later steps show what it holds. updateCharTypeBox needs
    // the checkboxes that addEditorBox makes, so it can't move above that call; it also runs
    // reloadCharacter and updateTextBox a second time.
    reloadCharacter();
    updateTextBox();
    reloadText();
    addEditorBox();
    FlxG::mouse.visible = true;
    updateCharTypeBox();

    MusicBeatState::create();
}

void DialogueCharacterEditorState::destroy() {
    // The dialog's callbacks capture this, so the dialog object is dropped before the rest of the
    // state is torn down.
    _file.reset();
    MusicBeatState::destroy();
}

// ---------------------------------------------------------------------------------------------
// Preview

void DialogueCharacterEditorState::reloadCharacter() {
    // Rebuilds the three portraits from the record, places the main one on its side of the screen
    // and goes back to the first expression. It runs after a stepper change, a side change, a load
    // and a press of "Reload Image", so it must cope with a record that lacks keys.
    const Dynamic& J = record();
    // A record without scale shows at scale 1; without an image, with no frames.
    const double scale = J["scale"].isNumber() ? J["scale"].asFloat() : 1;
    const std::string image = J["image"].isString() ? J["image"].asString() : std::string();
    for (const Ref<DialogueCharacter>& portrait : {character, ghostLoop, ghostIdle}) {
        portrait->setFrames(image.empty() ? nullptr : Paths::getSparrowAtlas("dialogue/" + image));
        // The record is handed over before reloadAnimations, which works from it. After a load
        // this line is also what moves the ghosts onto the new record.
        portrait->jsonFile = J;
        portrait->reloadAnimations();
        portrait->setGraphicSize(
            double(Std::int_(scale * (portrait->width * DialogueCharacter::DEFAULT_SCALE))));
        // The hitbox is brought up to the scaled size here, because the centre and right
        // placements below use the portrait's width.
        portrait->updateHitbox();
    }

    const std::string side = J["dialogue_pos"].toString();
    character->x = DialogueBoxBrindle::LEFT_CHAR_X;
    character->y = DialogueBoxBrindle::DEFAULT_CHAR_Y;
    // With a 1280 wide screen and a 400 wide portrait, "center" gives x = 640 - 200 = 440. A side
    // that is neither "center" nor "right" keeps the left position.
    if (side == "center") {
        character->x = FlxG::width * 0.5;
        character->x -= character->width * 0.5;
    } else if (side == "right") {
        character->x = FlxG::width - character->width + DialogueBoxBrindle::RIGHT_CHAR_X;
    }
    // The portrait is already a member of mainGroup, and members of a sprite group hold screen
    // positions, so the group's own position is added by hand. Without it a reload would put the
    // portrait back at the unpanned place while the bubble stays panned.
    character->x += numberAt(J["position"], 0) + mainGroup->x;
    character->y += numberAt(J["position"], 1) + mainGroup->y;

    // The label and the selected expression start over at the first entry, so changing a stepper
    // while another expression plays returns the preview to entry 0.
    curAnim = 0;
    if (expressionCount() > 0) {
        character->playAnim(expressionAt(0));
        curSelectedAnim = expressionAt(0);
        // The lookup uses find because the subscript operator would insert an empty entry for a
        // name the portrait did not take into its map.
        auto found = character->dialogueAnimations.find(curSelectedAnim);
        if (found != character->dialogueAnimations.end()) {
            ghostLoop->playAnim(curSelectedAnim);
            ghostIdle->playAnim(curSelectedAnim, true);
            showOffsets(found->second);
        }
    } else {
        // Nothing to play or line up.
        character->animation.play("");
        offsetLoopText->setText("");
        offsetIdleText->setText("");
    }
    animText->setText(animLabel());

    DiscordClient::changePresence("Dialogue Character Editor", "Editting: " + image);
}

// curAnim counts from 0 and the label from 1: index 0 of three expressions named "talk" first
// reads "Animation: talk (1 / 3)". curAnim must be in range when the list is not empty.
std::string DialogueCharacterEditorState::animLabel() {
    int count = expressionCount();
    if (count == 0) return NO_ANIMATIONS_TEXT;
    return "Animation: " + expressionAt(curAnim) + " (" + std::to_string(curAnim + 1) + " / " +
           std::to_string(count) + ") - Press W or S to scroll";
}

void DialogueCharacterEditorState::showOffsets(const Dynamic& entry) {
    offsetLoopText->setText("Loop: " + listText(entry["loop_offsets"]));
    offsetIdleText->setText("Idle: " + listText(entry["idle_offsets"]));
}

void DialogueCharacterEditorState::updateCharTypeBox() {
    // The three boxes act as one choice: they are cleared, then the one matching the record is
    // set. A side with another value leaves them unchecked. Portrait and bubble are redone
    // afterwards since both depend on the side.
    leftCheckbox->setChecked(false);
    centerCheckbox->setChecked(false);
    rightCheckbox->setChecked(false);
    const std::string side = record()["dialogue_pos"].toString();
    if (side == "center")
        centerCheckbox->setChecked(true);
    else if (side == "left")
        leftCheckbox->setChecked(true);
    else if (side == "right")
        rightCheckbox->setChecked(true);
    reloadCharacter();
    updateTextBox();
}

void DialogueCharacterEditorState::updateTextBox() {
    // The normal bubble is drawn for a portrait on the right, so "left" mirrors it and "center"
    // swaps the animation. flipX is cleared first, or a switch from left to another side would
    // keep the mirroring.
    box->flipX = false;
    const std::string side = record()["dialogue_pos"].toString();
    std::string form = "normal";
    if (side == "center")
        form = "center";
    else if (side == "left")
        box->flipX = true;
    box->animation.play(form, true);
    DialogueBoxBrindle::updateBoxOffsets(*box);
}

void DialogueCharacterEditorState::reloadText() {
    // The old text's timer is stopped before the text is destroyed, so it can't go on typing into
    // a dead object, and it leaves the group before destroy so the group holds no destroyed
    // member.
    if (daText) {
        daText->killTheTimer();
        daText->kill();
        hudGroup->remove(daText);
        daText->destroy();
    }
    daText = make<Alphabet>(0, 0, DEFAULT_TEXT, false, true, 0.05, 0.7);
    // The position is set before the text joins hudGroup, because adding to a sprite group shifts
    // the new member by the group's position. The text therefore appears in the bubble even while
    // the view is panned.
    daText->x = DialogueBoxBrindle::DEFAULT_TEXT_X;
    daText->y = DialogueBoxBrindle::DEFAULT_TEXT_Y;
    hudGroup->add(daText);
}

// ---------------------------------------------------------------------------------------------
// Frame

void DialogueCharacterEditorState::update(double elapsed) {
    // Once Escape has started the switch to the menu, input is ignored but the base update still
    // runs, so the transition can finish.
    if (transitioning) {
        MusicBeatState::update(elapsed);
        return;
    }

    // While the sample text is being typed, a finished animation is started again, which makes the
    // loop form repeat. When the text is done, the portrait moves to the idle form; the
    // animationIsLoop test limits that to a portrait still in its loop form.
    if (FlxAnimation* current = character->animation.curAnim) {
        if (daText && daText->finishedText) {
            if (character->animationIsLoop()) character->playAnim(current->name, true);
        } else if (current->finished) {
            current->play(true);
        }
    }

    // A focused field ends the frame early, so letters typed into it don't also pan, zoom or move
    // offsets. The fields have to be listed in blockPressWhileTypingOn for this to work.
    for (const Ref<FlxUIInputText>& field : blockPressWhileTypingOn) {
        if (!field->getHasFocus()) continue;
        TypingGuard::setTyping(true);
        if (FlxG::keys.pressed(FlxKey::CONTROL) && FlxG::keys.justPressed(FlxKey::V) &&
            Clipboard::getText()) {
            field->setText(ClipboardAdd(field->getText()));
            field->setCaretIndex(int(field->getText().size()));
            // The paste is reported by hand so it takes the same path as typed input. It matters
            // for the image field, whose text getEvent stores in the record; the expression fields
            // are read when "Add/Update" is pressed.
            getEvent(FlxUIInputText::CHANGE_EVENT, field.get(), Dynamic(), {});
        }
        // Enter gives up the focus, yet this frame still returns below, so the shortcuts start to
        // work in the next frame.
        if (FlxG::keys.justPressed(FlxKey::ENTER)) field->setHasFocus(false);
        MusicBeatState::update(elapsed);
        return;
    }
    // With the list open the shortcuts stay off too. The typing flag is cleared further down, so
    // it keeps its last value while the list is open.
    if (animationDropDown->isOpen()) {
        MusicBeatState::update(elapsed);
        return;
    }
    TypingGuard::setTyping(false);

    const std::string tab = UI_mainbox->getSelectedTabId();
    const bool shift = FlxG::keys.pressed(FlxKey::SHIFT);
    // The speed is in pixels per second and is multiplied by elapsed, so panning does not depend
    // on the frame rate: half a second moves 150 pixels, or 600 with Shift.
    const double moveSpeed = shift ? 1200 : 300;

    if (FlxG::keys.justPressed(FlxKey::SPACE) && tab == "Character") {
        // Removing an expression leaves curAnim as it was, so it can lie past the end. changeTab,
        // which corrects it, runs further down in the frame, so the index is clamped here.
        if (expressionCount() > 0)
            character->playAnim(expressionAt(std::clamp(curAnim, 0, expressionCount() - 1)));
        updateTextBox();
        reloadText();
    }

    // The camera stays put and the group moves the opposite way: J, for left, pushes the portrait
    // to the right. Bubble and ghosts are brought along at the end of the frame.
    if (FlxG::keys.pressed(FlxKey::J)) mainGroup->x += moveSpeed * elapsed;
    if (FlxG::keys.pressed(FlxKey::I)) mainGroup->y += moveSpeed * elapsed;
    if (FlxG::keys.pressed(FlxKey::L)) mainGroup->x -= moveSpeed * elapsed;
    if (FlxG::keys.pressed(FlxKey::K)) mainGroup->y -= moveSpeed * elapsed;

    // stepOffsets looks the name up with the subscript operator, which would insert a missing one,
    // so the name must be known to be in the map before the call.
    if (tab == "Animations" && !curSelectedAnim.empty() &&
        character->dialogueAnimations.count(curSelectedAnim))
        stepOffsets();

    // The step is a share of the current zoom, so zooming feels even at any size: with elapsed 0.1
    // the zoom goes from 1 to 0.9, then to 0.81. The min and max keep one long frame from
    // overshooting the range 0.1 to 1.
    if (FlxG::keys.pressed(FlxKey::Q) && camGame->getZoom() > 0.1)
        camGame->setZoom(std::max(0.1, camGame->getZoom() - camGame->getZoom() * elapsed));
    if (FlxG::keys.pressed(FlxKey::E) && camGame->getZoom() < 1)
        camGame->setZoom(std::min(1.0, camGame->getZoom() + camGame->getZoom() * elapsed));

    // On the "Animations" tab the bubble is hidden anyway, so H steps through the ghosts there
    // instead.
    if (FlxG::keys.justPressed(FlxKey::H)) {
        if (tab == "Animations")
            stepGhosts();
        else
            hudGroup->visible = !hudGroup->visible;
    }
    if (FlxG::keys.justPressed(FlxKey::R)) {
        camGame->setZoom(1);
        mainGroup->setPosition(0, 0);
        hudGroup->visible = true;
    }

    // The tab menu is polled, so a change is noticed by comparing with the last frame. This stands
    // before the W/S block because changeTab puts curAnim back in range for it.
    if (tab != lastTab) changeTab(tab);

    // W and S also move the loop offset on the other tab, hence the test on the tab.
    if (tab == "Character" && expressionCount() > 0) {
        bool stepped = false;
        for (int key : {FlxKey::W, FlxKey::S}) {
            if (!FlxG::keys.justPressed(key)) continue;
            stepped = true;
            curAnim += key == FlxKey::W ? -1 : 1;
            // Stepping wraps at both ends. With three expressions, W at 0 gives -1 and then 2, and
            // S at 2 gives 3 and then 0.
            if (curAnim < 0) curAnim = expressionCount() - 1;
            if (curAnim >= expressionCount()) curAnim = 0;
            const std::string name = expressionAt(curAnim);
            // A name missing from the portrait's map changes the label but leaves the animation
            // alone. A finished sample text selects the idle form, otherwise the loop form plays.
            if (character->dialogueAnimations.count(name)) character->playAnim(name, daText->finishedText);
        }
        if (stepped) animText->setText(animLabel());
    }

    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        MusicBeatState::switchState(make<MasterEditorMenu>());
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 1);
        // The rest of this frame still runs; the flag takes effect from the next update on.
        transitioning = true;
    }

    // Done after panning, R and any reload so that ghosts and bubble show no lag of one frame
    // behind the portrait.
    ghostLoop->setPosition(character->x, character->y);
    ghostIdle->setPosition(character->x, character->y);
    hudGroup->setPosition(mainGroup->x, mainGroup->y);
    MusicBeatState::update(elapsed);
}

void DialogueCharacterEditorState::stepOffsets() {
    // A reference into the portrait's map, so the steps below change the record itself and nothing
    // has to be copied back.
    Dynamic& entry = character->dialogueAnimations[curSelectedAnim];
    const int m = FlxG::keys.pressed(FlxKey::SHIFT) ? 10 : 1;
    struct Move {
        int key;
        const char* list;
        int index;
        int by;
    };
    // A sprite's offset is subtracted when it is drawn, so a larger value moves the picture left
    // or up. That is why A and W add while D and S subtract: Shift+A turns [12,-3] into [22,-3]
    // and the red ghost moves 10 pixels left.
    const Move moves[8] = {{FlxKey::A, "loop_offsets", 0, m},      {FlxKey::W, "loop_offsets", 1, m},
                           {FlxKey::D, "loop_offsets", 0, -m},     {FlxKey::S, "loop_offsets", 1, -m},
                           {FlxKey::LEFT, "idle_offsets", 0, m},   {FlxKey::UP, "idle_offsets", 1, m},
                           {FlxKey::RIGHT, "idle_offsets", 0, -m}, {FlxKey::DOWN, "idle_offsets", 1, -m}};
    bool moved = false;
    for (const Move& move : moves) {
        // justPressed gives one step per key press, however long the key is held. Several keys in
        // one frame are added up, so A and W together move diagonally.
        if (!FlxG::keys.justPressed(move.key)) continue;
        addTo(entry, move.list, move.index, move.by);
        moved = true;
    }
    if (!moved) return;
    showOffsets(entry);
    // The offsets go straight to the ghosts, which shows the move without starting their
    // animations again.
    ghostLoop->offset.set(numberAt(entry["loop_offsets"], 0), numberAt(entry["loop_offsets"], 1));
    ghostIdle->offset.set(numberAt(entry["idle_offsets"], 0), numberAt(entry["idle_offsets"], 1));
}

void DialogueCharacterEditorState::stepGhosts() {
    // Steps 0, 1, 2 and back to 0. A ghost shown alone is opaque; with both shown they are drawn
    // at 0.6 so that one can be seen through the other.
    currentGhosts = currentGhosts + 1 > 2 ? 0 : currentGhosts + 1;
    ghostLoop->visible = currentGhosts != 1;
    ghostIdle->visible = currentGhosts != 2;
    ghostLoop->alpha = currentGhosts == 2 ? 1 : 0.6;
    ghostIdle->alpha = currentGhosts == 1 ? 1 : 0.6;
}

void DialogueCharacterEditorState::changeTab(const std::string& tab) {
    if (tab == "Animations") {
        // The groups are hidden through alpha and not through visible, because visible on hudGroup
        // belongs to the H key. The user's choice to hide the bubble thus survives a visit to this
        // tab.
        hudGroup->alpha = 0;
        mainGroup->alpha = 0;
        ghostLoop->alpha = 0.6;
        ghostIdle->alpha = 0.6;
        tipText->setText(TIP_TEXT_OFFSET);
        offsetLoopText->visible = true;
        offsetIdleText->visible = true;
        animText->visible = false;
    } else {
        hudGroup->alpha = 1;
        mainGroup->alpha = 1;
        ghostLoop->alpha = 0;
        ghostIdle->alpha = 0;
        tipText->setText(TIP_TEXT_MAIN);
        offsetLoopText->visible = false;
        offsetIdleText->visible = false;
        animText->visible = true;
        // Back in the preview the bubble and its text start afresh, so the portrait is seen in its
        // loop form while the text types.
        updateTextBox();
        reloadText();
        const int count = expressionCount();
        if (curAnim < 0) curAnim = count - 1;
        // Expressions may have been removed on the other tab: with curAnim 2 and two entries left,
        // the index goes back to 0 before a name is read with it.
        if (curAnim >= count) curAnim = 0;
        if (count > 0) character->playAnim(expressionAt(curAnim));
        animText->setText(animLabel());
    }
    lastTab = tab;
    currentGhosts = 0;
}

// ---------------------------------------------------------------------------------------------
// Panels

void DialogueCharacterEditorState::addEditorBox() {
    // The type box is sized and placed first because the main box starts at its right edge. The
    // heights subtracted match the resize calls, so both boxes end 50 pixels above the bottom of
    // the screen; change them together.
    UI_typebox = make<FlxUITabMenu>(
        nullptr, std::vector<FlxUITabMenu::Tab>{{"Character Type", "Character Type"}}, true);
    UI_typebox->resize(120, 180);
    UI_typebox->setPosition(900, FlxG::height - 180 - 50);
    UI_typebox->scrollFactor.set(0, 0);
    UI_typebox->setCamera(camGame);
    addTypeUI();
    add(UI_typebox);

    UI_mainbox = make<FlxUITabMenu>(
        nullptr, std::vector<FlxUITabMenu::Tab>{{"Animations", "Animations"}, {"Character", "Character"}},
        true);
    UI_mainbox->resize(200, 250);
    UI_mainbox->setPosition(UI_typebox->x + UI_typebox->width, FlxG::height - 250 - 50);
    UI_mainbox->scrollFactor.set(0, 0);
    UI_mainbox->setCamera(camGame);
    addAnimationsUI();
    addCharacterUI();
    add(UI_mainbox);
    UI_mainbox->setSelectedTabId("Character");
    // Taking over the selected tab here keeps the first update from seeing a tab change and
    // running changeTab.
    lastTab = UI_mainbox->getSelectedTabId();
}

void DialogueCharacterEditorState::addTypeUI() {
    auto tab = make<FlxUI>();
    tab->name = "Character Type";
    auto side = [this](double y, const std::string& label, const std::string& pos) {
        // This local box is a checkbox and hides the member of the same name, the speech bubble
        // sprite.
        auto box = make<FlxUICheckBox>(10, y, "", "", label, 100);
        // pos is captured by value because the callback outlives this call. It ignores the
        // checkbox's own state, so a click on the side already chosen just sets its mark again
        // through updateCharTypeBox.
        box->callback = [this, pos] {
            jsonFile()["dialogue_pos"] = pos;
            updateCharTypeBox();
        };
        return box;
    };
    leftCheckbox = side(20, "Left", "left");
    centerCheckbox = side(leftCheckbox->y + 40, "Center", "center");
    rightCheckbox = side(centerCheckbox->y + 40, "Right", "right");
    tab->add(leftCheckbox);
    tab->add(centerCheckbox);
    tab->add(rightCheckbox);
    UI_typebox->addGroup(tab);
}

void DialogueCharacterEditorState::addAnimationsUI() {
    auto tab = make<FlxUI>();
    tab->name = "Animations";

    // The blank entry is a placeholder until reloadAnimationsDropDown fills the list at the end of
    // this method.
    animationDropDown =
        make<FlxUIDropDownMenuCustom>(10, 30, FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true),
                                      [this](const std::string& id) { chooseAnimation(id); });
    animationInputText = make<FlxUIInputText>(15, 85, 80, "", 8);
    loopInputText = make<FlxUIInputText>(animationInputText->x, animationInputText->y + 35, 150, "", 8);
    idleInputText = make<FlxUIInputText>(loopInputText->x, loopInputText->y + 40, 150, "", 8);
    auto addUpdateButton =
        make<FlxButton>(10, idleInputText->y + 30, "Add/Update", [this] { addOrUpdateAnimation(); });
    auto removeButton = make<FlxButton>(100, addUpdateButton->y, "Remove", [this] { removeAnimation(); });

    tab->add(make<FlxText>(animationDropDown->x, animationDropDown->y - 18, 0, "Animations:"));
    tab->add(make<FlxText>(animationInputText->x, animationInputText->y - 18, 0, "Animation name:"));
    tab->add(make<FlxText>(loopInputText->x, loopInputText->y - 18, 0, "Loop name on .XML file:"));
    tab->add(make<FlxText>(idleInputText->x, idleInputText->y - 18, 0, "Idle/Finished name on .XML file:"));
    tab->add(animationInputText);
    tab->add(loopInputText);
    tab->add(idleInputText);
    tab->add(addUpdateButton);
    tab->add(removeButton);
    // The drop-down joins the tab last so that its open list is drawn over the fields and buttons
    // below it.
    tab->add(animationDropDown);
    UI_mainbox->addGroup(tab);
    blockPressWhileTypingOn.push_back(animationInputText);
    blockPressWhileTypingOn.push_back(loopInputText);
    blockPressWhileTypingOn.push_back(idleInputText);
    reloadAnimationsDropDown();
}

void DialogueCharacterEditorState::addCharacterUI() {
    auto tab = make<FlxUI>();
    tab->name = "Character";
    const Dynamic& J = record();

    // The field starts from the record, but typing into it only stores the name. The picture
    // changes when reloadCharacter next runs, for instance through "Reload Image".
    imageInputText = make<FlxUIInputText>(10, 30, 80, J["image"].toString(), 8);
    // A value the record lacks starts the stepper at 0 (the scale stepper at its own floor).
    xStepper = make<FlxUINumericStepper>(imageInputText->x, imageInputText->y + 50, 10,
                                         numberAt(J["position"], 0), -2000, 2000, 0);
    yStepper = make<FlxUINumericStepper>(imageInputText->x + 80, xStepper->y, 10, numberAt(J["position"], 1),
                                         -2000, 2000, 0);
    scaleStepper = make<FlxUINumericStepper>(xStepper->x, xStepper->y + 50, 0.05,
                                             J["scale"].isNumber() ? J["scale"].asFloat() : 1, 0.1, 10, 2);
    noAntialiasingCheckBox =
        make<FlxUICheckBox>(scaleStepper->x + 80, scaleStepper->y, "", "", "No Antialiasing", 100);
    noAntialiasingCheckBox->setChecked(J["no_antialiasing"].asBool(false));
    // Smoothing needs no new frames, so the portrait is changed directly and its animation is not
    // interrupted. The record stores the negated sense: a checked box means antialiasing is off.
    noAntialiasingCheckBox->callback = [this] {
        jsonFile()["no_antialiasing"] = noAntialiasingCheckBox->getChecked();
        character->antialiasing = !noAntialiasingCheckBox->getChecked();
    };

    auto reloadImageButton =
        make<FlxButton>(10, scaleStepper->y + 60, "Reload Image", [this] { reloadCharacter(); });
    auto loadButton = make<FlxButton>(reloadImageButton->x + 100, reloadImageButton->y, "Load Character",
                                      [this] { loadCharacter(); });
    auto saveButton =
        make<FlxButton>(loadButton->x, loadButton->y - 25, "Save Character", [this] { saveCharacter(); });

    tab->add(make<FlxText>(10, imageInputText->y - 18, 0, "Image file name:"));
    tab->add(make<FlxText>(10, xStepper->y - 18, 0, "Position Offset:"));
    tab->add(make<FlxText>(10, scaleStepper->y - 18, 0, "Scale:"));
    tab->add(imageInputText);
    tab->add(xStepper);
    tab->add(yStepper);
    tab->add(scaleStepper);
    tab->add(noAntialiasingCheckBox);
    tab->add(reloadImageButton);
    tab->add(loadButton);
    tab->add(saveButton);
    UI_mainbox->addGroup(tab);
    // Registered like the expression fields, so that typing an image name doesn't set off
    // shortcuts.
    blockPressWhileTypingOn.push_back(imageInputText);
}

void DialogueCharacterEditorState::reloadAnimationsDropDown() {
    // animationArray and the drop-down must be rebuilt together, because chooseAnimation uses a
    // drop-down id as an index into this array. An empty record still gets one blank row.
    animationArray.clear();
    for (int i = 0; i < expressionCount(); ++i) animationArray.push_back(expressionAt(i));
    if (animationArray.empty()) animationArray.push_back("");
    animationDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(animationArray, true));
}

void DialogueCharacterEditorState::chooseAnimation(const std::string& id) {
    // An id that is no number becomes -1 and is turned away with other indexes out of range. The
    // blank row of an empty list passes this test but is stopped by the map lookup, leaving fields
    // and ghosts as they were.
    int index = Std::parseInt(id).value_or(-1);
    if (index < 0 || size_t(index) >= animationArray.size()) return;
    const std::string name = animationArray[size_t(index)];
    auto found = character->dialogueAnimations.find(name);
    if (found == character->dialogueAnimations.end()) return;
    ghostLoop->playAnim(name);
    ghostIdle->playAnim(name, true);
    curSelectedAnim = name;
    const Dynamic& entry = found->second;
    showOffsets(entry);
    animationInputText->setText(entry["anim"].toString());
    loopInputText->setText(entry["loop_name"].toString());
    idleInputText->setText(entry["idle_name"].toString());
}

void DialogueCharacterEditorState::addOrUpdateAnimation() {
    Dynamic& J = jsonFile();
    // A name already in the portrait's map is updated in place and keeps its offsets; another name
    // is appended with both offsets at [0,0]. The name is trimmed, so " talk " updates "talk".
    const std::string name = StringTools::trim(animationInputText->getText());
    if (character->dialogueAnimations.count(name)) {
        Dynamic& list = J["animations"];
        for (size_t i = 0; i < list.size(); ++i) {
            Dynamic& entry = list[int(i)];
            // The const view lets the name be read without adding an "anim" key to an entry that
            // lacks one.
            const Dynamic& view = entry;
            if (StringTools::trim(view["anim"].toString()) != name) continue;
            entry["loop_name"] = loopInputText->getText();
            entry["idle_name"] = idleInputText->getText();
            break;
        }
        for (const Ref<DialogueCharacter>& portrait : {character, ghostLoop, ghostIdle})
            portrait->reloadAnimations();
        // reloadAnimations affects the ghosts too, so they are started again if they show the
        // expression just changed.
        if (curSelectedAnim == name) {
            ghostLoop->playAnim(name);
            ghostIdle->playAnim(name, true);
        }
        return;
    }
    J["animations"].push(Dynamic::object({{"loop_name", loopInputText->getText()},
                                          {"idle_offsets", Dynamic::array({0, 0})},
                                          {"idle_name", idleInputText->getText()},
                                          {"anim", name},
                                          {"loop_offsets", Dynamic::array({0, 0})}}));
    // The selected label is read before the list is rebuilt and set again afterwards, so adding an
    // expression doesn't change the user's selection.
    const std::string selected = animationDropDown->getSelectedLabel();
    for (const Ref<DialogueCharacter>& portrait : {character, ghostLoop, ghostIdle})
        portrait->reloadAnimations();
    reloadAnimationsDropDown();
    animationDropDown->setSelectedLabel(selected);
}

void DialogueCharacterEditorState::removeAnimation() {
    const Dynamic& list = record()["animations"];
    if (!list.isArray()) return;
    const std::string name = StringTools::trim(animationInputText->getText());
    // The array is reached through its pointer because list is const, and the erase below must act
    // on the record's own entries.
    auto entries = list.arrayPtr();
    for (size_t i = 0; i < entries->size(); ++i) {
        const Dynamic& entry = (*entries)[i];
        if (!entry.isObject() || StringTools::trim(entry["anim"].toString()) != name) continue;
        const std::string selected = animationDropDown->getSelectedLabel();
        // After this erase the references into the array are stale, so the method uses its own
        // copies of the names and returns without continuing the loop. The first match is removed,
        // later entries of the same name stay.
        entries->erase(entries->begin() + std::ptrdiff_t(i));
        for (const Ref<DialogueCharacter>& portrait : {character, ghostLoop, ghostIdle})
            portrait->reloadAnimations();
        reloadAnimationsDropDown();
        // The ghosts were showing the removed expression, so they fall back to the first one left.
        // With none left there is nothing to play.
        if (expressionCount() > 0 && StringTools::trim(selected) == name) {
            ghostLoop->playAnim(expressionAt(0));
            ghostIdle->playAnim(expressionAt(0), true);
        }
        animationDropDown->setSelectedLabel(selected);
        animationInputText->setText("");
        loopInputText->setText("");
        idleInputText->setText("");
        return;
    }
}

void DialogueCharacterEditorState::getEvent(const std::string& id, FlxBasic* sender, const Dynamic&,
                                            const std::vector<Dynamic>&) {
    Dynamic& J = jsonFile();
    // The image name is stored without a reload, so a half-typed name isn't looked up as an atlas
    // at each key. Steppers, in contrast, end in reloadCharacter and show their effect at once.
    if (id == FlxUIInputText::CHANGE_EVENT && sender == imageInputText.get()) {
        J["image"] = imageInputText->getText();
        return;
    }
    if (id != FlxUINumericStepper::CHANGE_EVENT) return;
    auto setPosition = [&](int index, double value) {
        Dynamic& position = J["position"];
        // The list is brought to two entries before the write, so changing one axis leaves the
        // other usable: a missing position becomes [0,0], and [5] becomes [5,0].
        if (!position.isArray()) position = Dynamic::array({0, 0});
        if (position.size() < 2) position[1] = 0;
        if (!position[0].isNumber()) position[0] = 0;
        position[index] = value;
    };
    if (sender == scaleStepper.get()) {
        J["scale"] = scaleStepper->getValue();
    } else if (sender == xStepper.get()) {
        setPosition(0, xStepper->getValue());
    } else if (sender == yStepper.get()) {
        setPosition(1, yStepper->getValue());
    } else {
        // A stepper that is none of the three changes nothing in the record, so the portraits
        // aren't rebuilt for it.
        return;
    }
    reloadCharacter();
}

// ---------------------------------------------------------------------------------------------
// Files

void DialogueCharacterEditorState::loadCharacter() {
    // The result comes through one of the callbacks and not as a return value, so _file has to
    // stay alive until then.
    EditorFileDialog::browseJson(
        _file, [this] { onLoadComplete(); }, [this] { onLoadCancel(); }, [this] { onLoadError(); });
}

void DialogueCharacterEditorState::onLoadComplete() {
    auto chosen = EditorFileDialog::takeChosen(_file);
    if (!chosen) return;
    // A file without a side is refused before anything is replaced, so a wrong choice leaves the
    // current portrait untouched. The object test comes first because find needs an object to
    // search.
    const Dynamic* side = chosen->value.isObject() ? chosen->value.find("dialogue_pos") : nullptr;
    if (!side || side->isNull()) {
        FileNotice::show(chosen->name + " is not a dialogue portrait file (it has no \"dialogue_pos\")");
        return;
    }
    EditorFileDialog::traceLoaded(chosen->name);
    // From here on the old record is replaced. reloadCharacter has to come next, as it passes the
    // new record to the ghosts and rebuilds the expressions that the other refreshes show.
    character->jsonFile = chosen->value;
    reloadCharacter();
    reloadAnimationsDropDown();
    updateCharTypeBox();
    updateTextBox();
    reloadText();
    const Dynamic& J = record();
    // The fields and steppers keep their own values, so they are set from the new record;
    // otherwise the next click on a stepper would count on from the previous file's number.
    imageInputText->setText(J["image"].toString());
    scaleStepper->setValue(J["scale"].isNumber() ? J["scale"].asFloat() : 1);
    xStepper->setValue(numberAt(J["position"], 0));
    yStepper->setValue(numberAt(J["position"], 1));
}

void DialogueCharacterEditorState::onLoadCancel() {
    EditorFileDialog::onLoadCancel(_file);
}

void DialogueCharacterEditorState::onLoadError() {
    EditorFileDialog::onLoadError(_file);
}

std::string DialogueCharacterEditorState::defaultFileName(const std::string& image) {
    // For example, " Big Bob_Sad" is trimmed, cut to "Big Bob", and becomes "bigbob.json". An
    // empty name, or one that starts with "_", gives just ".json".
    std::string name = StringTools::trim(image);
    size_t underscore = name.find('_');
    if (underscore != std::string::npos) name = name.substr(0, underscore);
    name = StringTools::toLowerCase(name);
    std::erase(name, ' ');
    return name + ".json";
}

void DialogueCharacterEditorState::saveCharacter() {
    // The text is made from the record at the moment of the click, so edits made while the dialog
    // is open are not in the file. The suggested name comes from the image field.
    EditorFileDialog::save(
        _file, Json::stringify(jsonFile(), Json::EDITOR_FILE), defaultFileName(imageInputText->getText()),
        [this] { onSaveComplete(); }, [this] { onSaveCancel(); }, [this] { onSaveError(); });
}

void DialogueCharacterEditorState::onSaveComplete() {
    // Saving changes nothing in the record, so success and cancel alike just end the dialog, and
    // editing goes on with the same portrait.
    EditorFileDialog::end(_file);
}

void DialogueCharacterEditorState::onSaveCancel() {
    EditorFileDialog::end(_file);
}

void DialogueCharacterEditorState::onSaveError() {
    // The record stays as it is, so the player can save again elsewhere.
    EditorFileDialog::onSaveError(_file);
}
