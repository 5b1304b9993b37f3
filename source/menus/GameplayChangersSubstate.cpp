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

GameplayChangersSubstate::GameplayChangersSubstate() : MusicBeatSubstate() {
    auto bg = make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    bg->alpha = 0.6;
    add(bg);

    grpOptions = make<FlxTypedGroup<Alphabet>>();
    add(grpOptions);
    grpTexts = make<FlxTypedGroup<AttachedText>>();
    add(grpTexts);
    checkboxGroup = make<FlxTypedGroup<CheckboxThingie>>();
    add(checkboxGroup);

    getOptions();

    for (size_t i = 0; i < optionsArray.size(); ++i) {
        GameplayOption& row = *optionsArray[i];
        auto label = make<Alphabet>(0, 70 * double(i), row.name, true, false, 0.05, 0.8);
        label->isMenuItem = true;
        label->x += 300;
        label->xAdd = 120;
        label->targetY = double(i);
        grpOptions->add(label);

        if (row.getType() == "bool") {
            auto box = make<CheckboxThingie>(label->x - 105, label->y, row.getValue().toBool());
            box->sprTracker = label.get();
            box->offsetY = -60;
            box->ID = int(i);
            checkboxGroup->add(box);
            label->xAdd += 80;
        } else {
            auto value = make<AttachedText>(row.getValue().toString(), label->width + 80, 0, true, 0.8);
            value->sprTracker = label.get();
            value->copyAlpha = true;
            value->ID = int(i);
            grpTexts->add(value);
            row.setChild(value);
        }
        updateTextFrom(row);
    }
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
    const bool constant =
        ClientPrefs::getGameplaySetting("scrolltype", "multiplicative").toString() == "constant";
    speed->displayFormat = constant ? "%v" : "%vX";
    speed->maxValue = constant ? 6 : 3;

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

std::shared_ptr<GameplayOption> GameplayChangersSubstate::getOptionByName(const std::string& name) const {
    for (const auto& row : optionsArray)
        if (row->name == name) return row;
    return nullptr;
}

void GameplayChangersSubstate::changeSelection(int change) {
    if (optionsArray.empty()) return;
    const int count = int(optionsArray.size());
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    for (size_t i = 0; i < grpOptions->members.size(); ++i) {
        Alphabet* label = grpOptions->members[i].get();
        if (!label) continue;
        label->targetY = double(int(i) - curSelected);
        label->alpha = label->targetY == 0 ? 1 : 0.6;
    }
    for (const auto& text : grpTexts->members)
        if (text) text->alpha = text->ID == curSelected ? 1 : 0.6;
    curOption = optionsArray[size_t(curSelected)];
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

void GameplayChangersSubstate::reloadCheckboxes() {
    for (const auto& box : checkboxGroup->members) {
        if (!box || box->ID < 0 || box->ID >= int(optionsArray.size())) continue;
        box->setDaValue(optionsArray[size_t(box->ID)]->getValue().toBool());
    }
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
    if (!constant && speed->getValue().toFloat() > 3) speed->setValue(3.0);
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

        if (nextAccept <= 0 && curOption) {
            Option& row = *curOption;
            if (row.getType() == "bool") {
                if (input->ACCEPT()) {
                    FlxG::sound.play(Paths::sound("scrollMenu"));
                    row.setValue(!row.getValue().toBool());
                    row.change();
                    reloadCheckboxes();
                }
            } else {
                OptionInput::stepRow(
                    *input, row, elapsed, holdTime, holdValue, [this](Option& o) { updateTextFrom(o); },
                    [this](Option& o) {
                        if (o.name == "Scroll Type")
                            reboundScrollSpeed(o.getValue().toString() == "constant");
                    });
            }
            if (input->RESET()) {
                std::vector<Option*> rows;
                for (const auto& o : optionsArray) rows.push_back(o.get());
                OptionInput::resetRows(
                    rows, [this](Option& o) { updateTextFrom(o); },
                    [this](Option& o) {
                        if (o.name == "Scroll Speed") reboundScrollSpeed(false);
                    });
                reloadCheckboxes();
            }
        }
    }
    if (nextAccept > 0) nextAccept -= 1;
    MusicBeatSubstate::update(elapsed);
}
