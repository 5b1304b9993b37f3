/*
 * Builds and runs an options page from a list of rows. buildPage creates the widgets once from
 * optionsArray, then changeSelection moves the cursor, refreshes the help box and sets curOption,
 * the row that update passes to OptionInput for value changes. OptionInput does the shared row
 * work and calls back into the page when a value text or check box has to be redrawn. Rows have to
 * be added before buildPage, since one added later gets no widgets.
 */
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
#include "util/FlxMath.h"

#include <algorithm>
#include <cmath>

BaseOptionsMenu::BaseOptionsMenu() : MusicBeatSubstate() {}

std::shared_ptr<Option> BaseOptionsMenu::addOption(std::shared_ptr<Option> option) {
    // The list and the caller share the row, so a page can go on setting its fields through the
    // returned pointer until buildPage reads them.
    optionsArray.push_back(option);
    return option;
}

std::shared_ptr<Option> BaseOptionsMenu::addRow(const std::string& name, const std::string& description,
                                                const std::string& variable, const std::string& type,
                                                const Dynamic& defaultValue,
                                                const std::vector<std::string>& options) {
    return addOption(std::make_shared<Option>(name, description, variable, type, defaultValue, options));
}

void BaseOptionsMenu::setSteps(Option& row, double scrollSpeed, double min, double max, double changeValue,
                               int decimals) {
    row.scrollSpeed = scrollSpeed;
    row.minValue = min;
    row.maxValue = max;
    row.changeValue = changeValue;
    row.decimals = decimals;
}

Ref<FlxSprite> BaseOptionsMenu::tintedBackground() {
    auto bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));
    bg->color = 0xEA71FD;
    bg->screenCenter();
    bg->antialiasing = ClientPrefs::globalAntialiasing;
    return bg;
}

void BaseOptionsMenu::buildPage() {
    // update counts this down by one a frame and ignores value input until it reaches zero, so the
    // first five updates cannot change a value, for instance through a key press that opened the
    // page.
    nextAccept = 5;
    holdTime = holdValue = 0;
    curSelected = 0;
    // Fallbacks for a page that set no titles; they have to be filled before the presence call and
    // the title widget use them.
    if (title.empty()) title = "Options";
    if (rpcTitle.empty()) rpcTitle = "Options Menu";

    DiscordClient::changePresence(rpcTitle, std::nullopt);

    // Added first so that it lies behind everything else and takes index 0, which reloadBoyfriend
    // counts on when it inserts the preview at index 1.
    add(tintedBackground());

    grpOptions = make<FlxTypedGroup<Alphabet>>();
    add(grpOptions);
    grpTexts = make<FlxTypedGroup<AttachedText>>();
    add(grpTexts);
    checkboxGroup = make<FlxTypedGroup<CheckboxThingie>>();
    add(checkboxGroup);

    descBox = make<FlxSprite>();
    // A single black pixel, stretched by changeSelection to fit each help text.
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
        OptionInput::addRowWidgets(row, int(i), {}, *grpOptions, *checkboxGroup, *grpTexts);
        // One preview character serves all rows that ask for it, so it is built at the first such
        // row and only shown or hidden afterwards.
        if (row.showBoyfriend && !boyfriend) reloadBoyfriend();
        updateTextFrom(row);
    }
    // A zero step leaves the cursor on the first row but fills the help box, the highlight and
    // curOption, and sets the preview's visibility. It also plays the scroll sound.
    changeSelection(0);
    reloadCheckboxes();
}

void BaseOptionsMenu::changeSelection(int change) {
    // With no rows curOption stays null, which update checks before it handles value input.
    if (optionsArray.empty()) return;
    // Wraps at both ends: with 5 rows, a step of -1 from row 0 lands on row 4.
    curSelected = FlxMath::wrap(curSelected + change, 0, int(optionsArray.size()) - 1);

    const Option& selected = *optionsArray[size_t(curSelected)];
    descText->setText(selected.description);
    // Centring comes after setText because the height depends on the text; the shift then puts the
    // text's middle 270 pixels below the screen's, however many lines it has.
    descText->screenCenter(FlxAxes::Y);
    descText->y += 270;
    descBox->setPosition(descText->x - 10, descText->y - 10);
    // The box starts 10 pixels left of and above the text, so the extra 20 and 25 leave margins of
    // 10 at the sides and 15 below.
    descBox->setGraphicSize(int(descText->width + 20), int(descText->height + 25));
    descBox->updateHitbox();

    OptionInput::highlightRows(*grpOptions, *grpTexts, curSelected);
    if (boyfriend) boyfriend->visible = selected.showBoyfriend;
    curOption = optionsArray[size_t(curSelected)];
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

void BaseOptionsMenu::updateTextFrom(Option& option) {
    option.setText(option.valueText());
}

void BaseOptionsMenu::reloadCheckboxes() {
    OptionInput::reloadCheckboxes(*checkboxGroup, rows());
}

std::vector<Option*> BaseOptionsMenu::rows() const {
    return OptionInput::rowsOf(optionsArray);
}

void BaseOptionsMenu::reloadBoyfriend() {
    bool wasVisible = false;
    if (boyfriend) {
        // Carried over to the new character, so a rebuild while the preview is showing does not
        // hide it. On the first build it stays hidden until changeSelection decides.
        wasVisible = boyfriend->visible;
        boyfriend->kill();
        remove(boyfriend);
        boyfriend->destroy();
    }
    boyfriend = make<Character>(840, 170, "bf-graphics", true);
    boyfriend->setGraphicSize(int(boyfriend->width * 0.75));
    boyfriend->updateHitbox();
    boyfriend->dance();
    // Just above the background and beneath the rows and the help box.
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

        // The hold counters are members because a held key slides the value over many frames.
        if (nextAccept <= 0 && curOption) {
            OptionInput::valueInput(*input, *curOption, rows(), elapsed, holdTime, holdValue,
                                    {.refreshText = [this](Option& o) { updateTextFrom(o); },
                                     .reloadCheckboxes = [this] { reloadCheckboxes(); }});
        }
    }

    // Starts the dance again each time it runs out, so the preview keeps moving.
    if (boyfriend && boyfriend->animation.finished()) boyfriend->dance();
    if (nextAccept > 0) nextAccept -= 1;
    MusicBeatSubstate::update(elapsed);
}
