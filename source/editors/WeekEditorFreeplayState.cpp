/*
 * Shows a week's songs as a scrolling list and lets the user change the icon and colour of the
 * selected one. The constructor takes the record, create() mends it and builds one text row and
 * one icon per song, and changeSelection() copies the selected row into the panel. Edits travel
 * back through getEvent() and updateBG(), which write into the record. Opening a file replaces the
 * whole page: update() finds the record in WeekEditorState::loadedWeek and switches to a new page
 * built on it.
 */
#include "editors/WeekEditorFreeplayState.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "content/WeekData.h"
#include "controls/Controls.h"
#include "editors/MasterEditorMenu.h"
#include "editors/TypingGuard.h"
#include "editors/WeekEditorState.h"
#include "sprites/HealthIcon.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "platform/Clipboard.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/FlxColor.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Halves up, as the colour steppers round.
int rounded(double value) {
    // Converting NaN or an infinity to int is undefined in C++, so both become 0. Otherwise 12.5
    // gives 13 and -2.5 gives -2.
    if (!std::isfinite(value)) return 0;
    // A file's colour can hold any number: one past the Int range is cut to it, not converted.
    const double whole = std::floor(value + 0.5);
    return int(
        std::clamp(whole, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int channel(double value) {
    return std::clamp(rounded(value), 0, 255);
}

} // namespace

WeekEditorFreeplayState::WeekEditorFreeplayState(std::optional<Dynamic> week) : MusicBeatState() {
    weekFile = week ? *week : WeekData::createWeekFile();
}

// The returned row is a handle to the list inside the record, so assigning to row[1] or row[2]
// edits the week itself. Callers test for null before writing.
Dynamic WeekEditorFreeplayState::selectedRow() const {
    const Dynamic songs = weekFile.get("songs");
    if (curSelected < 0 || size_t(curSelected) >= songs.size()) return Dynamic();
    return songs[curSelected];
}

void WeekEditorFreeplayState::create() {
    // Must come before the rows are built: the loop below and changeSelection() index name, icon
    // and colour without checking that a row has them.
    WeekEditorState::takeOver(weekFile);
    bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));
    bg->antialiasing = ClientPrefs::globalAntialiasing;
    bg->color = 0xFFFFFFFF;
    add(bg);

    grpSongs = make<FlxTypedGroup<Alphabet>>();
    add(grpSongs);
    const Dynamic songs = weekFile.get("songs");
    for (size_t i = 0; i < songs.size(); ++i) {
        auto row = make<Alphabet>(0, 70.0 * double(i) + 30, songs[i][0].toString(), true, false);
        row->isMenuItem = true;
        row->targetY = double(i);
        grpSongs->add(row);
        auto icon = make<HealthIcon>(songs[i][1].toString());
        icon->sprTracker = row.get();
        // Icons and text rows run parallel to the song list: index i means the same song in
        // iconArray, grpSongs and the record.
        iconArray.push_back(icon);
        add(icon);
    }
    // The panel has to exist before changeSelection(), which fills its icon field and steppers.
    // The default step of 0 keeps the first song selected and only refreshes the page.
    addEditorBox();
    changeSelection();
    MusicBeatState::create();
}

void WeekEditorFreeplayState::addEditorBox() {
    UI_box = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Freeplay", "Freeplay"}}, true);
    UI_box->resize(250, 200);
    UI_box->x = FlxG::width - UI_box->width - 100;
    UI_box->y = FlxG::height - UI_box->height - 60;
    UI_box->scrollFactor.set(0, 0);
    addFreeplayUI();
    add(UI_box);

    auto strip = make<FlxSprite>(0, 670);
    strip->makeGraphic(FlxG::width, 50, 0xFF000000);
    strip->alpha = 0.6;
    add(strip);

    auto button = [this](double shift, const std::string& label, std::function<void()> onClick) {
        auto b = make<FlxButton>(0, 685, label, std::move(onClick));
        b->screenCenter(FlxAxes::X);
        b->x += shift;
        add(b);
    };
    button(-120, "Load Week", [] { WeekEditorState::loadWeek(); });
    button(0, "Story Mode", [this] { MusicBeatState::switchState(make<WeekEditorState>(weekFile)); });
    button(120, "Save Week", [this] { WeekEditorState::saveWeek(weekFile); });
}

void WeekEditorFreeplayState::addFreeplayUI() {
    auto page = make<FlxUI>();
    page->name = "Freeplay";
    bgColorStepperR = make<FlxUINumericStepper>(10, 40, 20, 255, 0, 255, 0);
    bgColorStepperG = make<FlxUINumericStepper>(80, 40, 20, 255, 0, 255, 0);
    bgColorStepperB = make<FlxUINumericStepper>(150, 40, 20, 255, 0, 255, 0);
    auto copy = make<FlxButton>(10, bgColorStepperR->y + 25, "Copy Color", [this] { copyColor(); });
    auto paste = make<FlxButton>(140, copy->y, "Paste Color", [this] { pasteColor(); });
    iconInputText = make<FlxUIInputText>(10, bgColorStepperR->y + 70, 100, "", 8);
    hideFreeplayCheckbox =
        make<FlxUICheckBox>(10, iconInputText->y + 30, "", "", "Hide Week from Freeplay?", 100);
    hideFreeplayCheckbox->setChecked(weekFile.get("hideFreeplay").toBool());
    hideFreeplayCheckbox->callback = [this] {
        weekFile.set("hideFreeplay", hideFreeplayCheckbox->getChecked());
    };

    page->add(make<FlxText>(10, bgColorStepperR->y - 18, 0, "Selected background Color R/G/B:"));
    page->add(make<FlxText>(10, iconInputText->y - 18, 0, "Selected icon:"));
    page->add(bgColorStepperR);
    page->add(bgColorStepperG);
    page->add(bgColorStepperB);
    page->add(copy);
    page->add(paste);
    page->add(iconInputText);
    page->add(hideFreeplayCheckbox);
    UI_box->addGroup(page);
}

void WeekEditorFreeplayState::copyColor() {
    const FlxColor tint(bg->color);
    Clipboard::setText(std::to_string(tint.red()) + "," + std::to_string(tint.green()) + "," +
                       std::to_string(tint.blue()));
}

void WeekEditorFreeplayState::pasteColor() {
    const std::optional<std::string> text = Clipboard::getText();
    if (!text) return;
    // A piece that is not a number counts as 0, a minus sign is dropped and large values stop at
    // 255: "300,-20,x" gives 255, 20, 0.
    std::vector<int> values;
    for (const std::string& piece : StringTools::split(StringTools::trim(*text), ",")) {
        const int value = std::abs(Std::parseInt(piece).value_or(0));
        values.push_back(std::min(value, 255));
    }
    // Checked before a stepper is touched, so a short text changes nothing. Numbers after the
    // third are ignored.
    if (values.size() < 3) return;
    bgColorStepperR->setValue(values[0]);
    bgColorStepperG->setValue(values[1]);
    bgColorStepperB->setValue(values[2]);
    updateBG();
}

void WeekEditorFreeplayState::getEvent(const std::string& name, FlxBasic* sender, const Dynamic&,
                                       const std::vector<Dynamic>&) {
    if (name == FlxUIInputText::CHANGE_EVENT && sender == iconInputText.get()) {
        Dynamic row = selectedRow();
        if (row.isNull()) return;
        // Stored as typed: a name with blanks is the modder's to fix.
        row[1] = iconInputText->getText();
        iconArray[size_t(curSelected)]->changeIcon(iconInputText->getText());
    } else if (name == FlxUINumericStepper::CHANGE_EVENT &&
               (sender == bgColorStepperR.get() || sender == bgColorStepperG.get() ||
                sender == bgColorStepperB.get())) {
        updateBG();
    }
}

void WeekEditorFreeplayState::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    const int count = grpSongs->length();
    // A week without songs has nothing to select.
    if (count == 0) return;
    // Stepping past an end wraps to the other one: with three songs, -1 from index 0 gives 2, and
    // +1 from index 2 gives 0.
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    for (const Ref<HealthIcon>& icon : iconArray) icon->alpha = 0.6;
    iconArray[size_t(curSelected)]->alpha = 1;
    int k = 0;
    for (const Ref<Alphabet>& row : *grpSongs) {
        // The distance from the selection places each row: with index 2 selected, rows 0 to 3 get
        // -2, -1, 0 and 1. Only the row at 0 is fully opaque.
        row->targetY = double(k++ - curSelected);
        row->alpha = row->targetY == 0 ? 1 : 0.6;
    }
    const Dynamic row = selectedRow();
    trace(row.toString());
    iconInputText->setText(row[1].toString());
    const Dynamic colour = row[2];
    bgColorStepperR->setValue(rounded(colour[0].toFloat()));
    bgColorStepperG->setValue(rounded(colour[1].toFloat()));
    bgColorStepperB->setValue(rounded(colour[2].toFloat()));
    // Also writes the colour back, so selecting a row already stores its rounded form: a component
    // of 12.5 in the file becomes 13 in the record.
    updateBG();
}

void WeekEditorFreeplayState::updateBG() {
    Dynamic row = selectedRow();
    if (row.isNull()) return;
    const int r = rounded(bgColorStepperR->getValue());
    const int g = rounded(bgColorStepperG->getValue());
    const int b = rounded(bgColorStepperB->getValue());
    // The record keeps the stepper values as rounded, while the background gets each of them
    // limited to 0 to 255.
    row[2] = Dynamic::array({r, g, b});
    bg->color = FlxColor::fromRGB(channel(r), channel(g), channel(b));
}

void WeekEditorFreeplayState::update(double elapsed) {
    // Rows and icons are built in create(), so a loaded week needs a new page rather than a
    // refresh. The transitions are skipped to make the swap direct.
    if (WeekEditorState::loadedWeek) {
        MusicBeatState::update(elapsed);
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        MusicBeatState::switchState(make<WeekEditorFreeplayState>(*WeekEditorState::loadedWeek));
        // Cleared only after its value went into the new page; left set, it would make a later
        // update() switch again. Returning keeps this frame's keys from acting on the outgoing
        // page.
        WeekEditorState::loadedWeek.reset();
        return;
    }
    const bool typing = iconInputText->getHasFocus();
    // The typing flag was read before the focus is dropped, so the frame of the Enter press still
    // counts as typing: volume and list keys come back one frame later.
    if (typing && FlxG::keys.justPressed(FlxKey::ENTER)) iconInputText->setHasFocus(false);
    TypingGuard::setTyping(typing);
    if (!typing) {
        if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
            MusicBeatState::switchState(make<MasterEditorMenu>());
            FlxG::sound.playMusic(Paths::music("freakyMenu"));
        }
        if (Controls* input = controls()) {
            if (input->UI_UP_P()) changeSelection(-1);
            if (input->UI_DOWN_P()) changeSelection(1);
        }
    }
    MusicBeatState::update(elapsed);
}
