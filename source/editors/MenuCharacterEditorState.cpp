/*
 * Edits one menu character record, characterFile, and previews it on one of three slots. Text
 * fields, the flip box, the scale stepper and the arrow keys write into the record, and
 * reloadSelectedCharacter rebuilds the selected slot from it. Choosing another type does not load
 * another record: the same one is applied to the newly selected slot. Loading replaces the record
 * only after refusal has accepted it, and saving writes the record out as JSON. create must set
 * the record before the panels are built, and build the panels before the first reload, which
 * touches their widgets.
 */
#include "editors/MenuCharacterEditorState.h"

#include "content/Paths.h"
#include "editors/EditorFileDialog.h"
#include "editors/FileNotice.h"
#include "editors/MasterEditorMenu.h"
#include "editors/TypingGuard.h"
#include "menus/MenuCharacter.h"
#include "online/DiscordClient.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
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
#include <climits>
#include <cmath>
#include <functional>

const std::string MenuCharacterEditorState::TIP_TEXT =
    "Arrow Keys - Change Offset (Hold shift for 10x speed)\n\t\t\t\n"
    "Space - Play \"Start Press\" animation (Boyfriend Character Type)";

namespace {

// Index of the middle slot and of its check box. It is the one slot that gets a "confirm"
// animation here.
constexpr int BOYFRIEND = 1;

// A record value as a text field shows it: absent and null as empty.
std::string shown(const Dynamic& value) {
    return value.isNull() ? std::string() : value.toString();
}

// The nearest whole number, kept an Int where it fits so that it is written without a fraction.
Dynamic whole(double value) {
    // Halves round up, so 2.5 gives 3 and -2.5 gives -2. The range is tested before the cast
    // because converting a double that does not fit an int is undefined in C++; such a value stays
    // a double.
    value = std::floor(value + 0.5);
    if (value >= double(INT_MIN) && value <= double(INT_MAX)) return Dynamic(int(value));
    return Dynamic(value);
}

// Only a true flag flips: a file's "yes" or 1 does not.
bool flipOf(const Dynamic& record) {
    const Dynamic flip = record.get("flipX");
    return flip.isBool() && flip.asBool();
}

// Entries after the first two are not looked at, so a longer array passes too.
bool isPosition(const Dynamic& value) {
    return value.isArray() && value.size() >= 2 && value[0].isNumber() && value[1].isNumber();
}

} // namespace

MenuCharacterEditorState::MenuCharacterEditorState() = default;
MenuCharacterEditorState::~MenuCharacterEditorState() = default;

// Holds every key the editor reads. The position has to be there with two numbers, because
// updateOffset and stepOffset index it without a check.
Dynamic MenuCharacterEditorState::defaultRecord() {
    return Dynamic::object({{"idle_anim", "M Dad Idle"},
                            {"image", "Menu_Dad"},
                            {"position", Dynamic::array({0, 0})},
                            {"flipX", false},
                            {"scale", 1},
                            {"confirm_anim", "M Dad Idle"}});
}

MenuCharacter& MenuCharacterEditorState::selected() {
    // Needs the slots to exist and curTypeSelected to be 0, 1 or 2, the values the type boxes set.
    return *grpWeekCharacters->members[size_t(curTypeSelected)];
}

void MenuCharacterEditorState::create() {
    characterFile = defaultRecord();
    DiscordClient::changePresence("Menu Character Editor", "Editting: " + shown(characterFile.get("image")));

    grpWeekCharacters = make<FlxTypedGroup<MenuCharacter>>();
    for (int i = 0; i < 3; ++i) {
        std::optional<std::string> name;
        if (size_t(i) < defaultCharacters.size()) name = defaultCharacters[size_t(i)];
        // The slots stand a quarter of the window apart: at a width of 1280 their x is 170, 490
        // and 810.
        auto slot = make<MenuCharacter>(FlxG::width * 0.25 * (1 + i) - 150, name);
        slot->y += 70;
        slot->alpha = 0.2;
        grpWeekCharacters->add(slot);
    }

    auto band = make<FlxSprite>(0, 56);
    band->makeGraphic(FlxG::width, 386, 0xFFF9CF51);
    add(band);
    // Added after the band so that the characters are drawn on top of it.
    add(grpWeekCharacters);

    txtOffsets = make<FlxText>(20, 10, 0, "[0, 0]", 32);
    txtOffsets->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
    txtOffsets->alpha = 0.7;
    add(txtOffsets);

    auto tipText = make<FlxText>(0, 540, FlxG::width, TIP_TEXT, 16);
    tipText->setFormat(Paths::font("vcr.ttf"), 16, 0xFFFFFFFF, FlxTextAlign::CENTER);
    tipText->scrollFactor.set(0, 0);
    add(tipText);

    addEditorBox();
    FlxG::mouse.visible = true;
    updateCharTypeBox();
    MusicBeatState::create();
}

void MenuCharacterEditorState::destroy() {
    // A dialog still open answers nobody once the screen is gone.
    _file.reset();
    MusicBeatState::destroy();
}

// ---------------------------------------------------------------------------------------------
// Panels

void MenuCharacterEditorState::addEditorBox() {
    UI_typebox = make<FlxUITabMenu>(
        nullptr, std::vector<FlxUITabMenu::Tab>{{"Character Type", "Character Type"}}, true);
    UI_typebox->resize(120, 180);
    UI_typebox->x = 100;
    // The box height is read after resize, so the order matters. With a window height of 720 this
    // gives 720 - 180 - 50 = 490.
    UI_typebox->y = FlxG::height - UI_typebox->height - 50;
    UI_typebox->scrollFactor.set(0, 0);
    addTypeUI();
    add(UI_typebox);

    UI_mainbox =
        make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Character", "Character"}}, true);
    UI_mainbox->resize(240, 180);
    UI_mainbox->x = FlxG::width - UI_mainbox->width - 100;
    UI_mainbox->y = FlxG::height - UI_mainbox->height - 50;
    UI_mainbox->scrollFactor.set(0, 0);
    addCharacterUI();
    add(UI_mainbox);

    auto button = [this](double shift, const std::string& label, std::function<void()> onClick) {
        auto b = make<FlxButton>(0, 480, label, std::move(onClick));
        // Centring sets x outright, so the shift has to follow it; the two buttons end up 120
        // apart around the middle.
        b->screenCenter(FlxAxes::X);
        b->x += shift;
        add(b);
    };
    button(-60, "Load Character", [this] { loadCharacter(); });
    button(60, "Save Character", [this] { saveCharacter(); });
}

void MenuCharacterEditorState::addTypeUI() {
    auto page = make<FlxUI>();
    page->name = "Character Type";
    // The type passed in is also the index of the slot in grpWeekCharacters, so boxes and slots
    // must keep the same order.
    auto choice = [this](double y, const std::string& label, int type) {
        auto box = make<FlxUICheckBox>(10, y, "", "", label, 100);
        // The three boxes act as one choice: a click selects its slot whatever its own state.
        box->callback = [this, type] {
            curTypeSelected = type;
            updateCharTypeBox();
        };
        return box;
    };
    opponentCheckbox = choice(20, "Opponent", 0);
    boyfriendCheckbox = choice(60, "Boyfriend", 1);
    girlfriendCheckbox = choice(100, "Girlfriend", 2);
    page->add(opponentCheckbox);
    page->add(boyfriendCheckbox);
    page->add(girlfriendCheckbox);
    UI_typebox->addGroup(page);
}

void MenuCharacterEditorState::addCharacterUI() {
    auto page = make<FlxUI>();
    page->name = "Character";
    // Makes a text field filled from the record and lists it in blockPressWhileTypingOn. A field
    // left out of that list would let typed spaces and arrow keys act as shortcuts in update.
    auto field = [this](double y, double width, const char* key) {
        auto input = make<FlxUIInputText>(10, y, width, shown(characterFile.get(key)), 8);
        blockPressWhileTypingOn.push_back(input);
        return input;
    };
    imageInputText = field(20, 80, "image");
    idleInputText = field(imageInputText->y + 35, 100, "idle_anim");
    confirmInputText = field(idleInputText->y + 35, 100, "confirm_anim");

    flipXCheckbox = make<FlxUICheckBox>(10, confirmInputText->y + 30, "", "", "Flip X", 100);
    // Slot and record are changed together, so the flip shows at once without a reload and is
    // there when the record is saved.
    flipXCheckbox->callback = [this] {
        const bool flip = flipXCheckbox->getChecked();
        selected().flipX = flip;
        characterFile.set("flipX", flip);
    };
    auto reloadButton =
        make<FlxButton>(140, flipXCheckbox->y, "Reload Char", [this] { reloadSelectedCharacter(); });
    // Steps by 0.05 from a start value of 1, within 0.1 and 30 and with two decimals.
    scaleStepper = make<FlxUINumericStepper>(140, imageInputText->y, 0.05, 1, 0.1, 30, 2);
    confirmDescText = make<FlxText>(10, confirmInputText->y - 18, 0, "Start Press animation on the .XML:");

    page->add(make<FlxText>(10, imageInputText->y - 18, 0, "Image file name:"));
    page->add(make<FlxText>(10, idleInputText->y - 18, 0, "Idle animation on the .XML:"));
    page->add(make<FlxText>(scaleStepper->x, scaleStepper->y - 18, 0, "Scale:"));
    page->add(flipXCheckbox);
    page->add(reloadButton);
    page->add(confirmDescText);
    page->add(imageInputText);
    page->add(idleInputText);
    page->add(confirmInputText);
    page->add(scaleStepper);
    UI_mainbox->addGroup(page);
}

void MenuCharacterEditorState::getEvent(const std::string& id, FlxBasic* sender, const Dynamic&,
                                        const std::vector<Dynamic>&) {
    if (id == FlxUIInputText::CHANGE_EVENT) {
        // Only the record changes: the slot shows a new image or prefix on the next reload.
        const std::pair<const Ref<FlxUIInputText>*, const char*> fields[] = {
            {&imageInputText, "image"}, {&idleInputText, "idle_anim"}, {&confirmInputText, "confirm_anim"}};
        // All text fields send the same event id, so the sender's address decides which key of the
        // record is written.
        for (const auto& [input, key] : fields)
            if (input->get() == sender) characterFile.set(key, (*input)->getText());
    } else if (id == FlxUINumericStepper::CHANGE_EVENT && sender == scaleStepper.get()) {
        // Unlike the text fields, a new scale reloads the slot straight away.
        characterFile.set("scale", scaleStepper->getValue());
        reloadSelectedCharacter();
    }
}

// ---------------------------------------------------------------------------------------------
// Preview

void MenuCharacterEditorState::updateCharTypeBox() {
    opponentCheckbox->setChecked(curTypeSelected == 0);
    boyfriendCheckbox->setChecked(curTypeSelected == 1);
    girlfriendCheckbox->setChecked(curTypeSelected == 2);
    updateCharacters();
}

void MenuCharacterEditorState::updateCharacters() {
    for (int i = 0; i < grpWeekCharacters->length(); ++i) {
        std::optional<std::string> name;
        if (size_t(i) < defaultCharacters.size()) name = defaultCharacters[size_t(i)];
        // A slot edited before shows the same name still, so it keeps its edited look.
        grpWeekCharacters->members[size_t(i)]->changeCharacter(name);
    }
    // Runs after the loop so that the record's look is laid over the named character the loop has
    // just set on the selected slot.
    reloadSelectedCharacter();
}

// Rebuilds the selected slot from the record. The frames come first because the prefixes are
// looked up in them. updateHitbox follows the scale it measures, and since it also sets the
// sprite's offset, updateOffset has to come later or the record's position would be lost.
void MenuCharacterEditorState::reloadSelectedCharacter() {
    MenuCharacter& slot = selected();
    slot.alpha = 1;
    slot.setFrames(Paths::getSparrowAtlas("menucharacters/" + shown(characterFile.get("image"))));
    slot.animation.addByPrefix("idle", shown(characterFile.get("idle_anim")), 24);
    // The final false makes the animation play once instead of looping, so that update can see it
    // finish and go back to "idle".
    if (curTypeSelected == BOYFRIEND)
        slot.animation.addByPrefix("confirm", shown(characterFile.get("confirm_anim")), 24, false);
    slot.flipX = flipOf(characterFile);
    // A record without a scale shows at 1, as the story menu shows it.
    const Dynamic scale = characterFile.get("scale");
    const double factor = scale.isNumber() ? scale.asFloat() : 1;
    slot.scale.set(factor, factor);
    slot.updateHitbox();
    slot.animation.play("idle");

    confirmDescText->visible = curTypeSelected == BOYFRIEND;
    confirmInputText->visible = curTypeSelected == BOYFRIEND;
    updateOffset();
    DiscordClient::changePresence("Menu Character Editor", "Editting: " + shown(characterFile.get("image")));
}

void MenuCharacterEditorState::updateOffset() {
    const Dynamic position = characterFile.get("position");
    // Reads both entries without a check; defaultRecord and refusal see to it that the record has
    // them.
    selected().offset.set(position[0].asFloat(), position[1].asFloat());
    txtOffsets->setText("[" + Std::string(position[0]) + "," + Std::string(position[1]) + "]");
}

// Moves one axis, 0 for x and 1 for y, and rounds both to whole numbers even if only one moves.
// From [12.5, 3.2], a step of 10 on axis 0 gives 13 and then 23, and the other entry becomes 3.
void MenuCharacterEditorState::stepOffset(int axis, int by) {
    Dynamic position = characterFile.get("position");
    position[0] = whole(position[0].asFloat());
    position[1] = whole(position[1].asFloat());
    position[axis] = whole(position[axis].asFloat() + by);
    updateOffset();
}

void MenuCharacterEditorState::update(double elapsed) {
    bool typing = false;
    for (const auto& input : blockPressWhileTypingOn) {
        if (!input->getHasFocus()) continue;
        typing = true;
        // ENTER takes the focus away, but typing stays true for the rest of this frame, so the
        // shortcuts below wait for the next one.
        if (FlxG::keys.justPressed(FlxKey::ENTER)) input->setHasFocus(false);
        break;
    }
    // Called every frame with the present answer, so the guard is also lifted once no field has
    // the focus.
    TypingGuard::setTyping(typing);
    if (!typing) {
        if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
            MusicBeatState::switchState(make<MasterEditorMenu>());
            FlxG::sound.playMusic(Paths::music("freakyMenu"));
        }
        const int step = FlxG::keys.pressed(FlxKey::SHIFT) ? 10 : 1;
        // A larger offset draws the sprite further left or up.
        if (FlxG::keys.justPressed(FlxKey::LEFT)) stepOffset(0, step);
        if (FlxG::keys.justPressed(FlxKey::RIGHT)) stepOffset(0, -step);
        if (FlxG::keys.justPressed(FlxKey::UP)) stepOffset(1, step);
        if (FlxG::keys.justPressed(FlxKey::DOWN)) stepOffset(1, -step);
        // Limited to the selected boyfriend slot, the case in which reloadSelectedCharacter adds
        // "confirm" from the record.
        if (FlxG::keys.justPressed(FlxKey::SPACE) && curTypeSelected == BOYFRIEND)
            grpWeekCharacters->members[BOYFRIEND]->animation.play("confirm", true);
    }
    // Checked on every frame, even while a field has the focus or another slot is selected, so a
    // started "confirm" still returns to "idle".
    MenuCharacter& boyfriend = *grpWeekCharacters->members[BOYFRIEND];
    if (boyfriend.animation.name() == "confirm" && boyfriend.animation.finished())
        boyfriend.animation.play("idle", true);
    MusicBeatState::update(elapsed);
}

// ---------------------------------------------------------------------------------------------
// Files

std::string MenuCharacterEditorState::refusal(const Dynamic& record) {
    // Returns the reason a record cannot be used, or an empty text if it can. The object test
    // comes first because the others look up keys. The animation names need only be present, as
    // shown turns other values into text. A missing scale or flipX is let through, since
    // reloadSelectedCharacter falls back to 1 and to no flip.
    if (!record.isObject()) return "it is not a JSON object";
    for (const char* key : {"idle_anim", "confirm_anim"})
        if (record[key].isNull()) return std::string("it has no \"") + key + "\"";
    if (!record["image"].isString()) return "its \"image\" is not a text";
    if (!isPosition(record["position"])) return "its \"position\" is not two numbers";
    return "";
}

void MenuCharacterEditorState::loadCharacter() {
    EditorFileDialog::browseJson(
        _file, [this] { onLoadComplete(); }, [this] { onLoadCancel(); }, [this] { onLoadError(); });
}

void MenuCharacterEditorState::onLoadComplete() {
    auto chosen = EditorFileDialog::takeChosen(_file);
    if (!chosen) return;
    // Checked before characterFile is touched, so a refused file leaves the record and the preview
    // as they were.
    const std::string why = refusal(chosen->value);
    if (!why.empty()) {
        FileNotice::show(chosen->name + " is not a menu character file (" + why + ")");
        return;
    }
    EditorFileDialog::traceLoaded(chosen->name);
    characterFile = chosen->value;
    // The loaded record goes onto whichever slot is selected. The widgets are then set from the
    // same record, so that they agree with the slot.
    reloadSelectedCharacter();
    imageInputText->setText(shown(characterFile.get("image")));
    idleInputText->setText(shown(characterFile.get("idle_anim")));
    confirmInputText->setText(shown(characterFile.get("confirm_anim")));
    const Dynamic scale = characterFile.get("scale");
    // Uses the same fallback of 1 as the reload, so stepper and slot agree when the file has no
    // numeric scale.
    scaleStepper->setValue(scale.isNumber() ? scale.asFloat() : 1);
    // The box shows the flip the slot now has, so that its next click turns that flip over.
    flipXCheckbox->setChecked(flipOf(characterFile));
    updateOffset();
}

void MenuCharacterEditorState::onLoadCancel() {
    EditorFileDialog::onLoadCancel(_file);
}

void MenuCharacterEditorState::onLoadError() {
    EditorFileDialog::onLoadError(_file);
}

// Takes the part after the last underscore, in lower case and without spaces: "Menu_Dad" gives
// "dad.json" and "Menu_Big Guy" gives "bigguy.json". A name without an underscore is used whole,
// and an empty one gives just ".json".
std::string MenuCharacterEditorState::defaultFileName(const std::string& image) {
    const std::vector<std::string> pieces = StringTools::split(StringTools::trim(image), "_");
    std::string name = StringTools::toLowerCase(pieces.empty() ? std::string() : pieces.back());
    std::erase(name, ' ');
    return name + ".json";
}

void MenuCharacterEditorState::saveCharacter() {
    // The contents come from the record and only the suggested file name from the image field. The
    // dialog shares _file with loading, and each of the three outcomes hands it back to
    // EditorFileDialog.
    EditorFileDialog::save(
        _file, Json::stringify(characterFile, Json::EDITOR_FILE), defaultFileName(imageInputText->getText()),
        [this] { onSaveComplete(); }, [this] { onSaveCancel(); }, [this] { onSaveError(); });
}

void MenuCharacterEditorState::onSaveComplete() {
    EditorFileDialog::end(_file);
}

void MenuCharacterEditorState::onSaveCancel() {
    EditorFileDialog::end(_file);
}

void MenuCharacterEditorState::onSaveError() {
    // The record stays as it is, so the modder can save again elsewhere.
    EditorFileDialog::onSaveError(_file);
}
