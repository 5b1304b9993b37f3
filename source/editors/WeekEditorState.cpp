/*
 * Edits one story-mode week: its songs, characters, background, titles and lock settings, with a
 * live preview of the menu. The record weekFile is the centre: getEvent() and the checkbox
 * callbacks write widget changes into it, while reloadAllShit() goes the other way and fills the
 * widgets from it. Opening and saving are static and work for the free-play page too. A loaded
 * record waits in loadedWeek until the page on screen takes it in update(). takeOver() mends a
 * record before either page indexes it.
 */
#include "editors/WeekEditorState.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "content/WeekData.h"
#include "editors/FileNotice.h"
#include "editors/MasterEditorMenu.h"
#include "editors/TypingGuard.h"
#include "editors/WeekEditorFreeplayState.h"
#include "menus/MenuCharacter.h"
#include "menus/MenuItem.h"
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
#include "ui/FlxUITabMenu.h"
#include "util/Json.h"
#include "util/Std.h"
#include "util/Trace.h"

// Static, so the name survives switching between the two pages. It is the file name without its
// ending, used for the save dialog and not stored in the record.
std::string WeekEditorState::weekFileName = "week1";
// A one-slot mailbox: onLoadComplete() fills it and the page on screen empties it in update().
std::optional<Dynamic> WeekEditorState::loadedWeek;
// Owned here and not by a page, so an open dialog outlives a switch between pages. Assigning a new
// one frees the previous.
std::unique_ptr<FileReference> WeekEditorState::_file;

namespace {

Dynamic defaultColour() {
    return Dynamic::array({146, 113, 253});
}

std::string trimmed(const Ref<FlxUIInputText>& input) {
    return StringTools::trim(input->getText());
}

// A text field's text for a record value: absent and null show as empty.
std::string shown(const Dynamic& value) {
    return value.isNull() ? std::string() : value.toString();
}

// Three numbers, as a colour must be.
bool isColour(const Dynamic& value) {
    // The size is tested first so that only existing entries are read. Ranges are not checked: 900
    // or -5 pass here and are limited when the free-play page draws them.
    if (!value.isArray() || value.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!value[i].isNumber()) return false;
    return true;
}

// An image under images/ that exists in a mod folder or among the assets.
bool imageExists(const std::string& key) {
    return Paths::fileExists("images/" + key + ".png", "IMAGE");
}

} // namespace

WeekEditorState::WeekEditorState(std::optional<Dynamic> week) : MusicBeatState() {
    weekFile = WeekData::createWeekFile();
    // A given week keeps the current file name; a fresh one starts again as week1.
    if (week)
        weekFile = *week;
    else
        weekFileName = "week1";
}

// Mends the record in place so both pages can index songs and their rows. A row that is the plain
// text "Test" becomes ["Test", "dad", [146, 113, 253]]. A row already in order is left alone, so a
// second call changes nothing.
void WeekEditorState::takeOver(Dynamic& record) {
    std::vector<std::string> mended;
    for (const char* key : {"songs", "weekCharacters"}) {
        if (!record.get(key).isArray()) {
            record.set(key, Dynamic::array());
            mended.push_back(std::string(key) + " was not a list");
        }
    }
    Dynamic songs = record.get("songs");
    for (size_t i = 0; i < songs.size(); ++i) {
        Dynamic row = songs[i];
        if (!row.isArray()) {
            songs[i] = Dynamic::array({shown(row), "dad", defaultColour()});
            mended.push_back("song row " + std::to_string(i) + " was not a list");
            continue;
        }
        // Icon and colour are repaired together: a row with a good icon but a colour of only two
        // numbers loses both, and just the name is kept.
        if (row.size() < 2 || row[1].isNull() || !isColour(row[2])) {
            // An empty row first gets an empty name, then nulls up to three entries, so that
            // indexes 1 and 2 exist before they are written.
            if (row.size() < 1) row.push("");
            while (row.size() < 3) row.push(Dynamic());
            row[1] = "dad";
            row[2] = defaultColour();
            mended.push_back("song row " + std::to_string(i) + " had no icon or colour");
        }
    }
    for (const std::string& what : mended) trace("Week record taken over: " + what);
}

// Create text fields through this helper: update() looks for keyboard focus only in
// blockPressWhileTypingOn, so an unlisted field would let Escape leave the editor and volume keys
// act while typing.
Ref<FlxUIInputText> WeekEditorState::input(double x, double y, double width) {
    auto field = make<FlxUIInputText>(x, y, width, "", 8);
    blockPressWhileTypingOn.push_back(field);
    return field;
}

// Things are drawn in the order they are added, so the add() calls below decide what covers what.
void WeekEditorState::create() {
    takeOver(weekFile);
    txtWeekTitle = make<FlxText>(FlxG::width * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::RIGHT);
    txtWeekTitle->alpha = 0.7;

    auto uiFrames = Paths::getSparrowAtlas("campaign_menu_UI_assets");
    auto band = make<FlxSprite>(0, 56);
    band->makeGraphic(FlxG::width, 386, 0xFFF9CF51);
    bgSprite = make<FlxSprite>(0, 56);
    bgSprite->antialiasing = ClientPrefs::globalAntialiasing;

    weekThing = make<MenuItem>(0, bgSprite->y + 396, weekFileName);
    weekThing->y += weekThing->height + 20;
    weekThing->antialiasing = ClientPrefs::globalAntialiasing;
    add(weekThing);

    auto topBar = make<FlxSprite>();
    topBar->makeGraphic(FlxG::width, 56, 0xFF000000);
    add(topBar);

    // Filled here but added further down, after the band and the background image, so the
    // characters stand in front of both.
    grpWeekCharacters = make<FlxTypedGroup<MenuCharacter>>();

    lock = make<FlxSprite>();
    lock->setFrames(uiFrames);
    lock->animation.addByPrefix("lock", "lock");
    lock->animation.play("lock");
    lock->antialiasing = ClientPrefs::globalAntialiasing;
    add(lock);

    missingFileText = make<FlxText>(0, 0, FlxG::width, "");
    missingFileText->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 24, 0xFFFFFFFF, FlxTextAlign::CENTER);
    missingFileText->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
    missingFileText->visible = false;
    add(missingFileText);

    const Dynamic characters = weekFile.get("weekCharacters");
    // Slots sit a quarter of the width apart: on a 1280 pixel screen x is 170, 490 and 810. An
    // entry the list lacks passes no name, while a null entry passes an empty one.
    for (int i = 0; i < 3; ++i) {
        std::optional<std::string> name;
        if (size_t(i) < characters.size()) name = shown(characters[i]);
        auto character = make<MenuCharacter>(FlxG::width * 0.25 * (i + 1) - 150, name);
        character->y += 70;
        grpWeekCharacters->add(character);
    }

    add(band);
    add(bgSprite);
    add(grpWeekCharacters);

    auto tracksLabel = make<FlxSprite>(FlxG::width * 0.07, bgSprite->y + 435);
    tracksLabel->loadGraphic(Paths::image("Menu_Tracks"));
    tracksLabel->antialiasing = ClientPrefs::globalAntialiasing;
    add(tracksLabel);

    txtTracklist = make<FlxText>(FlxG::width * 0.05, tracksLabel->y + 60, 0, "", 32);
    txtTracklist->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFE55777, FlxTextAlign::CENTER);
    add(txtTracklist);
    add(txtWeekTitle);

    addEditorBox();
    reloadAllShit();
    FlxG::mouse.visible = true;
    MusicBeatState::create();
}

void WeekEditorState::addEditorBox() {
    UI_box = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Week", "Week"}, {"Other", "Other"}},
                                true);
    UI_box->resize(250, 375);
    UI_box->x = FlxG::width - UI_box->width;
    UI_box->y = FlxG::height - UI_box->height;
    UI_box->scrollFactor.set(0, 0);
    // addWeekUI() calls reloadWeekThing(), which touches the title image, the lock and the
    // missing-file text, so create() has to make those before the box.
    addWeekUI();
    addOtherUI();
    UI_box->setSelectedTabId("Week");
    add(UI_box);

    auto button = [this](double shift, const std::string& label, std::function<void()> onClick) {
        auto b = make<FlxButton>(0, 650, label, std::move(onClick));
        b->screenCenter(FlxAxes::X);
        b->x += shift;
        add(b);
    };
    button(-120, "Load Week", [] { loadWeek(); });
    button(0, "Freeplay", [this] { MusicBeatState::switchState(make<WeekEditorFreeplayState>(weekFile)); });
    button(120, "Save Week", [this] { saveWeek(weekFile); });
}

// Fields are placed from one another, so moving one shifts those below it: songs at y 30,
// characters 70, background 110, display name 170, week name 230, week file 270 and the checkbox
// 310.
void WeekEditorState::addWeekUI() {
    auto page = make<FlxUI>();
    page->name = "Week";
    auto label = [&](const Ref<FlxUIInputText>& field, const std::string& text) {
        page->add(make<FlxText>(field->x, field->y - 18, 0, text));
    };
    songsInputText = input(10, 30, 200);
    opponentInputText = input(10, songsInputText->y + 40, 70);
    boyfriendInputText = input(opponentInputText->x + 75, opponentInputText->y, 70);
    girlfriendInputText = input(boyfriendInputText->x + 75, opponentInputText->y, 70);
    backgroundInputText = input(10, opponentInputText->y + 40, 120);
    displayNameInputText = input(10, backgroundInputText->y + 60, 200);
    weekNameInputText = input(10, displayNameInputText->y + 60, 150);
    weekFileInputText = input(10, weekNameInputText->y + 40, 100);
    // Set before reloadWeekThing(), which reads the name from this field and not from
    // weekFileName.
    weekFileInputText->setText(weekFileName);
    reloadWeekThing();

    hideCheckbox =
        make<FlxUICheckBox>(10, weekFileInputText->y + 40, "", "", "Hide Week from Story Mode?", 100);
    hideCheckbox->callback = [this] { weekFile.set("hideStoryMode", hideCheckbox->getChecked()); };

    label(songsInputText, "Songs:");
    label(opponentInputText, "Characters:");
    label(backgroundInputText, "Background Asset:");
    label(displayNameInputText, "Display Name:");
    label(weekNameInputText, "Week Name (for Reset Score Menu):");
    label(weekFileInputText, "Week File:");
    for (const auto& field :
         {songsInputText, opponentInputText, boyfriendInputText, girlfriendInputText, backgroundInputText,
          displayNameInputText, weekNameInputText, weekFileInputText})
        page->add(field);
    page->add(hideCheckbox);
    UI_box->addGroup(page);
}

void WeekEditorState::addOtherUI() {
    auto page = make<FlxUI>();
    page->name = "Other";
    lockedCheckbox = make<FlxUICheckBox>(10, 30, "", "", "Week starts Locked", 100);
    // The record stores the opposite of the checkbox: ticked writes startUnlocked as false. The
    // callback may use hiddenUntilUnlockCheckbox although it is created below, since it reads the
    // member only when clicked.
    lockedCheckbox->callback = [this] {
        const bool locked = lockedCheckbox->getChecked();
        weekFile.set("startUnlocked", !locked);
        lock->visible = locked;
        hiddenUntilUnlockCheckbox->alpha = locked ? 1 : 0.4;
    };
    hiddenUntilUnlockCheckbox =
        make<FlxUICheckBox>(10, lockedCheckbox->y + 25, "", "", "Hidden until Unlocked", 110);
    hiddenUntilUnlockCheckbox->alpha = 0.4;
    hiddenUntilUnlockCheckbox->callback = [this] {
        weekFile.set("hiddenUntilUnlocked", hiddenUntilUnlockCheckbox->getChecked());
    };
    weekBeforeInputText = input(10, hiddenUntilUnlockCheckbox->y + 55, 100);
    difficultiesInputText = input(10, weekBeforeInputText->y + 60, 200);

    page->add(make<FlxText>(weekBeforeInputText->x, weekBeforeInputText->y - 28, 0,
                            "Week File name of the Week you have\nto finish for Unlocking:"));
    page->add(make<FlxText>(difficultiesInputText->x, difficultiesInputText->y - 20, 0, "Difficulties:"));
    page->add(make<FlxText>(difficultiesInputText->x, difficultiesInputText->y + 20, 0,
                            "Default difficulties are \"Easy, Normal, Hard\"\nwithout quotes."));
    page->add(weekBeforeInputText);
    page->add(difficultiesInputText);
    page->add(hiddenUntilUnlockCheckbox);
    page->add(lockedCheckbox);
    UI_box->addGroup(page);
}

// Matches names to rows by position, so icons and colours stay with their index. If the rows are A
// with icon x and B with icon y, the text "B" leaves one row named B with icon x. An empty text
// leaves a single song with an empty name.
void WeekEditorState::setSongsFromText(const std::string& text) {
    std::vector<std::string> names = StringTools::split(StringTools::trim(text), ",");
    if (names.empty()) names.push_back("");
    Dynamic songs = weekFile.get("songs");
    while (names.size() < songs.size()) songs.arrayPtr()->pop_back();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = StringTools::trim(names[i]);
        if (i < songs.size()) {
            Dynamic row = songs[i];
            row[0] = name;
            // An icon whose integer reading is not 0 is taken as no icon at all.
            const std::optional<int> number = Std::parseInt(shown(row[1]));
            // For example "7" is replaced, while "0" and "dad" stay. The colour is reset along
            // with the icon.
            if (row[1].isNull() || (number && *number != 0)) {
                row[1] = "dad";
                row[2] = defaultColour();
            }
        } else {
            songs.push(Dynamic::array({name, "dad", defaultColour()}));
        }
    }
}

void WeekEditorState::getEvent(const std::string& name, FlxBasic* sender, const Dynamic&,
                               const std::vector<Dynamic>&) {
    if (name != FlxUIInputText::CHANGE_EVENT) return;
    auto* field = dynamic_cast<FlxUIInputText*>(sender);
    if (!field) return;
    auto is = [field](const Ref<FlxUIInputText>& candidate) { return candidate.get() == field; };
    if (is(weekFileInputText)) {
        // The name must be updated before reloadWeekThing(), which passes weekFileName to the
        // presence display. It is not part of the record, so weekFile stays as it is.
        weekFileName = trimmed(weekFileInputText);
        reloadWeekThing();
    } else if (is(opponentInputText) || is(boyfriendInputText) || is(girlfriendInputText)) {
        // All three names are rewritten whichever field changed, in the order reloadAllShit()
        // reads them.
        weekFile.set("weekCharacters",
                     Dynamic::array({trimmed(opponentInputText), trimmed(boyfriendInputText),
                                     trimmed(girlfriendInputText)}));
        updateText();
    } else if (is(backgroundInputText)) {
        weekFile.set("weekBackground", trimmed(backgroundInputText));
        reloadBG();
    } else if (is(displayNameInputText)) {
        weekFile.set("storyName", trimmed(displayNameInputText));
        updateText();
    } else if (is(weekNameInputText)) {
        weekFile.set("weekName", trimmed(weekNameInputText));
    } else if (is(songsInputText)) {
        setSongsFromText(songsInputText->getText());
        updateText();
    } else if (is(weekBeforeInputText)) {
        weekFile.set("weekBefore", trimmed(weekBeforeInputText));
    } else if (is(difficultiesInputText)) {
        weekFile.set("difficulties", trimmed(difficultiesInputText));
    }
}

// Brings the page in line with weekFile, after creation and after a load. The record needs
// takeOver() first, and reloadWeekThing() stays below the field updates because it reads the
// file-name field.
void WeekEditorState::reloadAllShit() {
    const Dynamic songs = weekFile.get("songs");
    std::vector<std::string> names;
    for (size_t i = 0; i < songs.size(); ++i) names.push_back(shown(songs[i][0]));
    songsInputText->setText(StringTools::join(names, ", "));
    backgroundInputText->setText(shown(weekFile.get("weekBackground")));
    displayNameInputText->setText(shown(weekFile.get("storyName")));
    weekNameInputText->setText(shown(weekFile.get("weekName")));
    weekFileInputText->setText(weekFileName);

    const Dynamic characters = weekFile.get("weekCharacters");
    opponentInputText->setText(shown(characters[0]));
    boyfriendInputText->setText(shown(characters[1]));
    girlfriendInputText->setText(shown(characters[2]));

    hideCheckbox->setChecked(weekFile.get("hideStoryMode").toBool());
    weekBeforeInputText->setText(shown(weekFile.get("weekBefore")));
    difficultiesInputText->setText(shown(weekFile.get("difficulties")));

    const bool locked = !weekFile.get("startUnlocked").toBool();
    lockedCheckbox->setChecked(locked);
    lock->visible = locked;
    hiddenUntilUnlockCheckbox->setChecked(weekFile.get("hiddenUntilUnlocked").toBool());
    hiddenUntilUnlockCheckbox->alpha = locked ? 1 : 0.4;

    reloadBG();
    reloadWeekThing();
    updateText();
}

void WeekEditorState::updateText() {
    const Dynamic characters = weekFile.get("weekCharacters");
    for (int i = 0; i < grpWeekCharacters->length(); ++i) {
        std::optional<std::string> name;
        if (size_t(i) < characters.size()) name = shown(characters[i]);
        grpWeekCharacters->members[size_t(i)]->changeCharacter(name);
    }
    std::string list;
    const Dynamic songs = weekFile.get("songs");
    for (size_t i = 0; i < songs.size(); ++i) list += shown(songs[i][0]) + "\n";
    txtTracklist->setText(StringTools::toUpperCase(list));
    // The width follows the text, so the list is centred again after each change, then moved left
    // by 0.35 of the screen, 448 pixels at a width of 1280.
    txtTracklist->screenCenter(FlxAxes::X);
    txtTracklist->x -= FlxG::width * 0.35;

    txtWeekTitle->setText(StringTools::toUpperCase(shown(weekFile.get("storyName"))));
    // Keeps the right edge 10 pixels from the screen's edge: a title 300 wide on a 1280 screen
    // starts at 970.
    txtWeekTitle->x = FlxG::width - (txtWeekTitle->width + 10);
}

// The image is optional. With an empty name or no such file the sprite is hidden and the plain
// band behind it shows.
void WeekEditorState::reloadBG() {
    bgSprite->visible = true;
    const std::string background = shown(weekFile.get("weekBackground"));
    const std::string key = "menubackgrounds/menu_" + background;
    if (!background.empty() && imageExists(key))
        bgSprite->loadGraphic(Paths::image(key));
    else
        bgSprite->visible = false;
}

// Uses the text field as it is now, so callers that take the name from elsewhere must fill the
// field first. Without an image the sprite is hidden, not cleared, and a message names the
// expected path.
void WeekEditorState::reloadWeekThing() {
    weekThing->visible = true;
    missingFileText->visible = false;
    const std::string name = trimmed(weekFileInputText);
    if (!name.empty() && imageExists("storymenu/" + name)) {
        weekThing->loadGraphic(Paths::image("storymenu/" + name));
    } else {
        weekThing->visible = false;
        missingFileText->visible = true;
        missingFileText->setText("MISSING FILE: images/storymenu/" + name + ".png");
    }
    recalculateStuffPosition();
    DiscordClient::changePresence("Week Editor", "Editting: " + weekFileName);
}

// The image is centred first, because the lock's x is its right edge plus 10. This has to run
// again whenever a new image may have changed the width. The lock's y is set in update().
void WeekEditorState::recalculateStuffPosition() {
    weekThing->screenCenter(FlxAxes::X);
    lock->x = weekThing->x + weekThing->width + 10;
}

void WeekEditorState::update(double elapsed) {
    // Unlike the free-play page, this one has fixed widgets and takes the new record in place.
    // Emptying the slot makes this happen once per load, and mending comes before reloadAllShit()
    // indexes the record.
    if (loadedWeek) {
        weekFile = *loadedWeek;
        loadedWeek.reset();
        takeOver(weekFile);
        reloadAllShit();
    }
    bool typing = false;
    // The search ends at the first focused field. Enter drops its focus, but typing stays true for
    // this frame, so Escape and the volume keys return on the next one.
    for (const auto& field : blockPressWhileTypingOn) {
        if (!field->getHasFocus()) continue;
        typing = true;
        if (FlxG::keys.justPressed(FlxKey::ENTER)) field->setHasFocus(false);
        break;
    }
    TypingGuard::setTyping(typing);
    if (!typing && FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        MusicBeatState::switchState(make<MasterEditorMenu>());
        FlxG::sound.playMusic(Paths::music("freakyMenu"));
    }
    // The base update runs first, so that a move it gives the title image is followed by the lock
    // and the message in the same frame.
    MusicBeatState::update(elapsed);
    lock->y = weekThing->y;
    missingFileText->y = weekThing->y + 36;
}

// ---- Files ----

bool WeekEditorState::isWeekFile(const Dynamic& record) {
    // Only presence is tested. A weekCharacters that is not a list passes, and takeOver() later
    // replaces it with an empty one.
    return record.isObject() && !record.get("weekCharacters").isNull() && !record.get("weekName").isNull();
}

void WeekEditorState::dropFile() {
    if (!_file) return;
    for (const char* type :
         {FileReference::SELECT, FileReference::CANCEL, FileReference::COMPLETE, FileReference::IO_ERROR})
        _file->removeEventListener(type);
    // Freed from inside its own dispatch: the reference stops dispatching once it is gone.
    _file.reset();
}

// The listeners call static functions and hold no page, so a switch of pages in the meantime does
// not matter to them. They are added before browse() so that no event is missed.
void WeekEditorState::loadWeek() {
    _file = std::make_unique<FileReference>();
    _file->addEventListener(FileReference::SELECT, [](FileReference&) { onLoadComplete(); });
    _file->addEventListener(FileReference::CANCEL, [](FileReference&) { onLoadCancel(); });
    _file->addEventListener(FileReference::IO_ERROR, [](FileReference&) { onLoadError(); });
    _file->browse({{"JSON", "json"}});
}

void WeekEditorState::onLoadComplete() {
    if (!_file) return;
    // Path and name are copied out because dropFile() frees the reference that holds them.
    const std::string path = _file->path;
    const std::string name = _file->name;
    dropFile();
    // An older record still waiting must not be taken for the result of this load if the file is
    // refused below.
    loadedWeek.reset();
    if (path.empty()) return;
    const Json::ParseResult parsed = Json::parseFile(path);
    if (!parsed.ok()) {
        FileNotice::show("Not a week file: " + name + " (" + parsed.error + ")");
        return;
    }
    if (!isWeekFile(parsed.value)) {
        FileNotice::show("Not a week file: " + name + " (no weekCharacters or weekName)");
        return;
    }
    loadedWeek = parsed.value;
    // Cuts the five characters of ".json": "week5.json" gives "week5". A name of five characters
    // or fewer gives an empty one.
    const std::string cut = name.size() > 5 ? name.substr(0, name.size() - 5) : std::string();
    trace("Successfully loaded file: " + cut);
    weekFileName = cut;
}

void WeekEditorState::onLoadCancel() {
    dropFile();
    trace("Cancelled file loading.");
}

void WeekEditorState::onLoadError() {
    dropFile();
    trace("Problem loading file");
}

// The text is made before the dialog opens, so edits made while it is open do not reach the file.
// Both pages save under the shared weekFileName.
void WeekEditorState::saveWeek(const Dynamic& weekFile) {
    const std::string data = Json::stringify(weekFile, Json::EDITOR_FILE);
    if (data.empty()) return;
    _file = std::make_unique<FileReference>();
    _file->addEventListener(FileReference::COMPLETE, [](FileReference&) { onSaveComplete(); });
    _file->addEventListener(FileReference::CANCEL, [](FileReference&) { onSaveCancel(); });
    _file->addEventListener(FileReference::IO_ERROR, [](FileReference&) { onSaveError(); });
    _file->save(data, weekFileName + ".json");
}

void WeekEditorState::onSaveComplete() {
    dropFile();
}

void WeekEditorState::onSaveCancel() {
    dropFile();
}

void WeekEditorState::onSaveError() {
    // A failed write must not pass for a saved week: the old file stays, and the notice says so.
    const std::string why = _file ? _file->errorText : std::string();
    // The reason was copied into why beforehand, and the reference is dropped last. With no reason
    // given, the notice ends after its first part.
    FileNotice::show("Could not save the file" + (why.empty() ? std::string() : ": " + why));
    dropFile();
}
