#include "menus/BaseOptionsMenu.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/LanguageSubState.h"
#include "menus/OptionInput.h"
#include "online/DiscordClient.h"
#include "sprites/Character.h"
#include "widgets/Alphabet.h"
#include "widgets/AttachedText.h"
#include "widgets/CheckboxThingie.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundFrontEnd.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::uint32_t MENU_TINT = 0xFFEA71FD;
}

BaseOptionsMenu::BaseOptionsMenu() : MusicBeatSubstate() {}

std::shared_ptr<Option> BaseOptionsMenu::addOption(std::shared_ptr<Option> option) {
    optionsArray.push_back(option);
    return option;
}

void BaseOptionsMenu::buildPage() {
    nextAccept = 5;
    holdTime = holdValue = 0;
    curSelected = 0;
    if (title.empty()) title = "Options";
    if (rpcTitle.empty()) rpcTitle = "Options Menu";

    DiscordClient::changePresence(rpcTitle, std::nullopt);

    auto bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));
    bg->color = MENU_TINT & 0xFFFFFF;
    bg->screenCenter();
    bg->antialiasing = ClientPrefs::globalAntialiasing;
    add(bg);

    grpOptions = make<FlxTypedGroup<Alphabet>>();
    add(grpOptions);
    grpTexts = make<FlxTypedGroup<AttachedText>>();
    add(grpTexts);
    checkboxGroup = make<FlxTypedGroup<CheckboxThingie>>();
    add(checkboxGroup);

    descBox = make<FlxSprite>();
    descBox->makeGraphic(1, 1, 0xFF000000);
    descBox->alpha = 0.6;
    add(descBox);

    auto titleText = make<Alphabet>(0, 0, title, true, false, 0, 0.6);
    titleText->x += 60;
    titleText->y += 40;
    titleText->alpha = 0.4;
    add(titleText);

    descText = make<FlxText>(50, 600, 1180, "", 32);
    descText->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::CENTER,
                        FlxTextBorderStyle::OUTLINE, 0xFF000000);
    descText->scrollFactor.set(0, 0);
    descText->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2.4);
    add(descText);

    for (size_t i = 0; i < optionsArray.size(); ++i) {
        Option& row = *optionsArray[i];
        auto label = make<Alphabet>(0, 70 * double(i), row.name, false, false);
        label->isMenuItem = true;
        label->x += 300;
        label->xAdd = 200;
        label->targetY = double(i);
        grpOptions->add(label);

        if (row.getType() == "bool") {
            auto box = make<CheckboxThingie>(label->x - 105, label->y, row.getValue().toBool());
            box->sprTracker = label.get();
            box->ID = int(i);
            checkboxGroup->add(box);
        } else {
            label->x -= 80;
            label->xAdd -= 80;
            auto value = make<AttachedText>(row.getValue().toString(), label->width + 80, 0, false, 1);
            value->sprTracker = label.get();
            value->copyAlpha = true;
            value->ID = int(i);
            grpTexts->add(value);
            row.setChild(value);
        }
        if (row.showBoyfriend && !boyfriend) reloadBoyfriend();
        updateTextFrom(row);
    }
    changeSelection(0);
    reloadCheckboxes();
}

void BaseOptionsMenu::changeSelection(int change) {
    if (optionsArray.empty()) return;
    const int count = int(optionsArray.size());
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    const Option& selected = *optionsArray[size_t(curSelected)];
    descText->setText(selected.description);
    descText->screenCenter(FlxAxes::Y);
    descText->y += 270;
    descBox->setPosition(descText->x - 10, descText->y - 10);
    descBox->setGraphicSize(int(descText->width + 20), int(descText->height + 25));
    descBox->updateHitbox();

    for (size_t i = 0; i < grpOptions->members.size(); ++i) {
        Alphabet* label = grpOptions->members[i].get();
        if (!label) continue;
        label->targetY = double(int(i) - curSelected);
        label->alpha = label->targetY == 0 ? 1 : 0.6;
    }
    for (const auto& text : grpTexts->members) {
        if (!text) continue;
        text->alpha = text->ID == curSelected ? 1 : 0.6;
    }
    if (boyfriend) boyfriend->visible = selected.showBoyfriend;
    curOption = optionsArray[size_t(curSelected)];
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

void BaseOptionsMenu::updateTextFrom(Option& option) {
    option.setText(option.valueText());
}

void BaseOptionsMenu::reloadCheckboxes() {
    for (const auto& box : checkboxGroup->members) {
        if (!box || box->ID < 0 || box->ID >= int(optionsArray.size())) continue;
        box->setDaValue(optionsArray[size_t(box->ID)]->getValue().toBool());
    }
}

void BaseOptionsMenu::reloadBoyfriend() {
    bool wasVisible = false;
    if (boyfriend) {
        wasVisible = boyfriend->visible;
        boyfriend->kill();
        remove(boyfriend);
        boyfriend->destroy();
    }
    boyfriend = make<Character>(840, 170, "bf-graphics", true);
    boyfriend->setGraphicSize(int(boyfriend->width * 0.75));
    boyfriend->updateHitbox();
    boyfriend->dance();
    insert(1, boyfriend);
    boyfriend->visible = wasVisible;
}

void BaseOptionsMenu::clearHold() {
    OptionInput::clearHold(holdTime);
}

void BaseOptionsMenu::update(double elapsed) {
    Controls* input = controls();
    if (input) {
        if (input->UI_UP_P()) changeSelection(-1);
        if (input->UI_DOWN_P()) changeSelection(1);

        if (input->BACK()) {
            // The options menu flushes the store when the page closes, so the key reaches the disk then.
            if (FlxG::save.data.isObject())
                FlxG::save.data.set("idioma", LanguageSubState::saveValue(ClientPrefs::idioma));
            close();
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
                OptionInput::stepRow(*input, row, elapsed, holdTime, holdValue,
                                     [this](Option& o) { updateTextFrom(o); });
            }
            if (input->RESET()) {
                std::vector<Option*> rows;
                for (const auto& o : optionsArray) rows.push_back(o.get());
                OptionInput::resetRows(rows, [this](Option& o) { updateTextFrom(o); });
                reloadCheckboxes();
            }
        }
    }

    if (boyfriend && boyfriend->animation.finished()) boyfriend->dance();
    if (nextAccept > 0) nextAccept -= 1;
    MusicBeatSubstate::update(elapsed);
}
