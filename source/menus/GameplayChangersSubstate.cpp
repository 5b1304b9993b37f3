/*
 * Builds a dimmed overlay of modifier rows and lets the player move through and edit them. The
 * constructor makes the widget groups, getOptions fills optionsArray, and each row then gets its
 * widgets and value text. On each frame update turns input into a selection move, a close with a
 * save, or a value edit through OptionInput::valueInput. changeSelection sets curSelected and
 * curOption together so that both name the same row. The Scroll Speed row depends on Scroll Type,
 * so its format and upper bound are set when the rows are built and again through
 * reboundScrollSpeed.
 */
#include "menus/GameplayChangersSubstate.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/OptionInput.h"
#include "widgets/Alphabet.h"
#include "widgets/AttachedText.h"
#include "widgets/CheckboxThingie.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/FlxMath.h"

GameplayChangersSubstate::GameplayChangersSubstate() : MusicBeatSubstate() {
    auto bg = make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    bg->alpha = 0.6;
    add(bg);

    // The groups must exist before addRowWidgets below dereferences them, and they are added after
    // the backdrop so that the rows draw over it.
    grpOptions = make<FlxTypedGroup<Alphabet>>();
    add(grpOptions);
    grpTexts = make<FlxTypedGroup<AttachedText>>();
    add(grpTexts);
    checkboxGroup = make<FlxTypedGroup<CheckboxThingie>>();
    add(checkboxGroup);

    getOptions();

    for (size_t i = 0; i < optionsArray.size(); ++i) {
        GameplayOption& row = *optionsArray[i];
        OptionInput::addRowWidgets(
            row, int(i),
            {.bold = true, .textSize = 0.8, .xAdd = 120, .boxOffsetY = -60, .boolXAdd = 80, .valueShift = 0},
            *grpOptions, *checkboxGroup, *grpTexts);
        updateTextFrom(row);
    }
    // A change of 0 keeps the first row but sets curOption, which update needs before it takes
    // value input.
    changeSelection(0);
    reloadCheckboxes();
}

void GameplayChangersSubstate::getOptions() {
    auto add = [this](std::shared_ptr<GameplayOption> row) {
        optionsArray.push_back(row);
        return row;
    };
    add(std::make_shared<GameplayOption>("Scroll Type", "scrolltype", "string", "multiplicative",
                                         std::vector<std::string>{"multiplicative", "constant"}));
    auto speed = add(std::make_shared<GameplayOption>("Scroll Speed", "scrollspeed", "float", 1));
    speed->scrollSpeed = 1.5;
    speed->minValue = 0.5;
    speed->changeValue = 0.1;
    // The stored scroll type decides the starting format and bound, so a saved "constant" speed of
    // 5 opens within its range of 6 instead of meeting the multiplier limit of 3.
    const bool constant =
        ClientPrefs::getGameplaySetting("scrolltype", "multiplicative").toString() == "constant";
    speed->displayFormat = constant ? "%v" : "%vX";
    speed->maxValue = constant ? 6 : 3;

    // The two health rows differ in label, key and lower bound: gain can go down to 0, loss stops
    // at 0.5.
    for (const char* key : {"healthgain", "healthloss"}) {
        const bool gain = std::string(key) == "healthgain";
        auto row = add(std::make_shared<GameplayOption>(
            gain ? "Health Gain Multiplier" : "Health Loss Multiplier", key, "float", 1));
        row->scrollSpeed = 2.5;
        row->minValue = gain ? 0 : 0.5;
        row->maxValue = 5;
        row->changeValue = 0.1;
        row->displayFormat = "%vX";
    }
    add(std::make_shared<GameplayOption>("Instakill on Miss", "instakill", "bool", false));
    add(std::make_shared<GameplayOption>("Practice Mode", "practice", "bool", false));
    add(std::make_shared<GameplayOption>("Botplay", "botplay", "bool", false));
}

// Matches the shown name, not the settings key, so changing a row's label also means changing the
// names looked up here and compared in update. Gives nullptr when no row matches.
std::shared_ptr<GameplayOption> GameplayChangersSubstate::getOptionByName(const std::string& name) const {
    for (const auto& row : optionsArray)
        if (row->name == name) return row;
    return nullptr;
}

void GameplayChangersSubstate::changeSelection(int change) {
    if (optionsArray.empty()) return;
    // The selection wraps at both ends: with the seven rows of getOptions, -1 from row 0 gives row
    // 6, and +1 from row 6 gives row 0.
    curSelected = FlxMath::wrap(curSelected + change, 0, int(optionsArray.size()) - 1);
    OptionInput::highlightRows(*grpOptions, *grpTexts, curSelected);
    curOption = optionsArray[size_t(curSelected)];
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

void GameplayChangersSubstate::reloadCheckboxes() {
    OptionInput::reloadCheckboxes(*checkboxGroup, rows());
}

std::vector<Option*> GameplayChangersSubstate::rows() const {
    return OptionInput::rowsOf(optionsArray);
}

void GameplayChangersSubstate::updateTextFrom(Option& option) {
    option.setText(option.valueText());
}

void GameplayChangersSubstate::clearHold() {
    OptionInput::clearHold(holdTime);
}

void GameplayChangersSubstate::reboundScrollSpeed(bool constant) {
    auto speed = getOptionByName("Scroll Speed");
    if (!speed) return;
    speed->displayFormat = constant ? "%v" : "%vX";
    speed->maxValue = constant ? 6 : 3;
    // Only the change to the multiplier can leave the value out of range: a constant speed of 4.5
    // is cut to 3, while a multiplier of at most 3 already fits under 6.
    if (!constant && speed->getValue().toFloat() > 3) speed->setValue(3.0);
    // The text is refreshed even when the value stays, because the "X" suffix may have come or
    // gone.
    updateTextFrom(*speed);
}

void GameplayChangersSubstate::update(double elapsed) {
    if (Controls* input = controls()) {
        if (input->UI_UP_P()) changeSelection(-1);
        if (input->UI_DOWN_P()) changeSelection(1);
        if (input->BACK()) {
            // The opener refreshes on the close at once; the save then holds the new modifiers.
            close();
            ClientPrefs::saveSettings();
            FlxG::sound.play(Paths::sound("cancelMenu"));
        }

        // nextAccept starts at 5 and drops by one per update, so values cannot be edited during
        // the first five updates; moving the selection and BACK work from the first.
        if (nextAccept <= 0 && curOption) {
            OptionInput::valueInput(*input, *curOption, rows(), elapsed, holdTime, holdValue,
                                    {.refreshText = [this](Option& o) { updateTextFrom(o); },
                                     .reloadCheckboxes = [this] { reloadCheckboxes(); },
                                     .stringStepped =
                                         [this](Option& o) {
                                             if (o.name == "Scroll Type")
                                                 reboundScrollSpeed(o.getValue().toString() == "constant");
                                         },
                                     .afterReset =
                                         [this](Option& o) {
                                             if (o.name == "Scroll Speed") reboundScrollSpeed(false);
                                         }});
        }
    }
    if (nextAccept > 0) nextAccept -= 1;
    MusicBeatSubstate::update(elapsed);
}
