/*
 * Edits the three integers each lane keeps in ClientPrefs::arrowHSV, in two modes told apart by
 * changingNote: browsing, where up and down pick a lane and left and right a column, and editing,
 * where left and right move the picked value. Edits go through updateValue or resetValue, which
 * write the preference, the lane's shader and the number's text together. The lists run in
 * parallel: lane i owns note i, shader i and numbers i * 3 to i * 3 + 2, so they must be filled in
 * that order. curValue holds the picked cell's unrounded value and must be reloaded whenever the
 * selection moves.
 */
#include "menus/NotesSubState.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/BaseOptionsMenu.h"
#include "sprites/ColorSwap.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "graphics/FlxAtlasFrames.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/FlxMath.h"
#include "util/Std.h"

#include <algorithm>
#include <array>
#include <string>

int NotesSubState::curSelected = 0;
int NotesSubState::typeSelected = 0;

namespace {
constexpr std::array<const char*, 4> LANE_PREFIXES = {"purple0", "blue0", "green0", "red0"};
constexpr double HOLD_DELAY = 0.5;

void scrollSound() {
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

// The text's draw offset. A sprite group does not pass its offset on, so each letter (laid out
// fresh, with its own offset) takes it too.
void setDrawOffset(Alphabet& text, double offsetX) {
    // The text's own offset is set, but the letters' offsets are added to, so a second call
    // without a new layout in between would shift the letters twice.
    text.offset.x = offsetX;
    text.forEach([offsetX](const Ref<AlphaCharacter>& letter) { letter->offset.x += offsetX; });
}
} // namespace

NotesSubState::NotesSubState() : MusicBeatSubstate() {
    add(BaseOptionsMenu::tintedBackground());

    blackBG = make<FlxSprite>(posX - 25);
    blackBG->makeGraphic(870, 200, 0xFF000000);
    blackBG->alpha = 0.4;
    add(blackBG);

    grpNotes = make<FlxTypedGroup<FlxSprite>>();
    add(grpNotes);
    grpNumbers = make<FlxTypedGroup<Alphabet>>();
    add(grpNumbers);

    // A saved list from a damaged store may be short: every lane gets its three values.
    ClientPrefs::arrowHSV.resize(std::max<size_t>(ClientPrefs::arrowHSV.size(), LANE_PREFIXES.size()));
    // New entries are 0, which means no shift. changeSelection and updateValue index these lists
    // without checking, so the sizes must be right before either runs.
    for (std::vector<int>& lane : ClientPrefs::arrowHSV) lane.resize(std::max<size_t>(lane.size(), 3), 0);

    const auto atlas = Paths::getSparrowAtlas("NOTE_assets");
    // A stored list longer than four lanes keeps its extra entries, but they get no widgets and
    // can't be selected.
    for (size_t i = 0; i < ClientPrefs::arrowHSV.size() && i < LANE_PREFIXES.size(); ++i) {
        const double yPos = 165.0 * double(i) + 35;
        const std::vector<int>& lane = ClientPrefs::arrowHSV[i];
        for (int j = 0; j < 3; ++j) {
            const int value = size_t(j) < lane.size() ? lane[size_t(j)] : 0;
            auto number = make<Alphabet>(0, yPos + 60, std::to_string(value), true);
            // With posX at 230 the three columns start at x 480, 705 and 930.
            number->x = posX + 225.0 * j + 250;
            // Every number stands where editing would put it, from the first frame on.
            setDrawOffset(*number, numberOffset(value));
            grpNumbers->add(number);
        }

        auto note = make<FlxSprite>(posX, yPos);
        note->setFrames(atlas);
        note->animation.addByPrefix("idle", LANE_PREFIXES[i]);
        note->animation.play("idle");
        note->antialiasing = ClientPrefs::globalAntialiasing;
        grpNotes->add(note);

        auto swap = std::make_unique<ColorSwap>();
        note->shader = swap->shader;
        // Hue is stored in degrees and the other two in percent, while the shader takes fractions:
        // a hue of 90 becomes 0.25, a saturation of 50 becomes 0.5.
        swap->setHue((lane.size() > 0 ? lane[0] : 0) / 360.0);
        swap->setSaturation((lane.size() > 1 ? lane[1] : 0) / 100.0);
        swap->setBrightness((lane.size() > 2 ? lane[2] : 0) / 100.0);
        // The move leaves swap null, so everything that reads it has to come before this. The page
        // owns the ColorSwap from here on, one per note, which lets lanes be tinted separately.
        shaderArray.push_back(std::move(swap));
    }

    hsbText = make<Alphabet>(0, 0, "Hue    Saturation  Brightness", false, false, 0, 0.65);
    hsbText->x = posX + 240;
    add(hsbText);

    // Has to come last: it counts the lanes by shaderArray and moves hsbText and blackBG to the
    // selected note.
    changeSelection(0);
}

// Defined here because the header only forward-declares ColorSwap, and unique_ptr needs the full
// type to delete it.
NotesSubState::~NotesSubState() = default;

// Counts 40 pixels a character and shifts by half of what goes beyond one character, plus 10 for a
// minus sign: 5 gives 0, 100 gives 40, -25 gives 50.
double NotesSubState::numberOffset(int value) {
    const std::string text = std::to_string(value);
    double offset = (double(text.size()) * 40 - 40) * 0.5;
    if (value < 0) offset += 10;
    return offset;
}

void NotesSubState::highlightNumber() {
    for (const auto& number : grpNumbers->members)
        if (number) number->alpha = 0.6;
    // Three numbers per lane: lane 2, column 1 is number 7.
    const size_t index = size_t(curSelected * 3 + typeSelected);
    if (index < grpNumbers->members.size() && grpNumbers->members[index])
        grpNumbers->members[index]->alpha = 1;
}

// Wraps at both ends, so up from the first lane lands on the last. A change of 0 keeps the lane
// and redraws the highlight, which is how edit mode is left.
void NotesSubState::changeSelection(int change) {
    const int lanes = int(shaderArray.size());
    if (lanes == 0) return;
    curSelected = FlxMath::wrap(curSelected + change, 0, lanes - 1);

    // Must be loaded before updateValue(0), which writes curValue into the selected cell and would
    // otherwise copy the previous cell's value there.
    curValue = ClientPrefs::arrowHSV[size_t(curSelected)][size_t(typeSelected)];
    updateValue(0);
    highlightNumber();
    for (size_t i = 0; i < grpNotes->members.size(); ++i) {
        FlxSprite* note = grpNotes->members[i].get();
        if (!note) continue;
        note->alpha = 0.6;
        note->scale.set(0.75, 0.75);
        if (int(i) == curSelected) {
            note->alpha = 1;
            note->scale.set(1, 1);
            hsbText->y = note->y - 70;
            blackBG->y = note->y - 20;
        }
    }
    scrollSound();
}

void NotesSubState::changeType(int change) {
    typeSelected = FlxMath::wrap(typeSelected + change, 0, 2);
    curValue = ClientPrefs::arrowHSV[size_t(curSelected)][size_t(typeSelected)];
    updateValue(0);
    highlightNumber();
}

void NotesSubState::applyToShader(int lane, int type, double value) {
    ColorSwap& swap = *shaderArray[size_t(lane)];
    if (type == 0)
        swap.setHue(value / 360);
    else if (type == 1)
        swap.setSaturation(value / 100);
    else
        swap.setBrightness(value / 100);
}

void NotesSubState::updateValue(double change) {
    curValue += change;
    const double bound = typeSelected == 0 ? 180 : 100;
    // The limits test the rounded value, so a hue of 180.4 passes and is stored as 180, while
    // 180.6 rounds to 181 and is pulled back to 180.
    if (Math::round(curValue) < -bound) curValue = -bound;
    if (Math::round(curValue) > bound) curValue = bound;

    // Only the rounded value is stored and shown. curValue keeps its fraction, so a slide adding
    // less than one per frame still moves on.
    const int rounded = Math::round(curValue);
    ClientPrefs::arrowHSV[size_t(curSelected)][size_t(typeSelected)] = rounded;
    applyToShader(curSelected, typeSelected, rounded);

    const size_t index = size_t(curSelected * 3 + typeSelected);
    if (index >= grpNumbers->members.size() || !grpNumbers->members[index]) return;
    Alphabet& number = *grpNumbers->members[index];
    number.changeText(std::to_string(rounded));
    setDrawOffset(number, numberOffset(rounded));
}

void NotesSubState::resetValue(int selected, int type) {
    curValue = 0;
    ClientPrefs::arrowHSV[size_t(selected)][size_t(type)] = 0;
    applyToShader(selected, type, 0);
    const size_t index = size_t(selected * 3 + type);
    if (index >= grpNumbers->members.size() || !grpNumbers->members[index]) return;
    grpNumbers->members[index]->changeText("0");
    // The same shift numberOffset(0) gives for a single digit.
    setDrawOffset(*grpNumbers->members[index], 0);
}

void NotesSubState::update(double elapsed) {
    Controls* input = controls();
    if (!input) {
        MusicBeatSubstate::update(elapsed);
        return;
    }
    if (changingNote) {
        // Until a direction has been held for half a second only fresh presses count, one unit
        // each; after that the value slides with time.
        if (holdTime < HOLD_DELAY) {
            if (input->UI_LEFT_P()) {
                updateValue(-1);
                scrollSound();
            } else if (input->UI_RIGHT_P()) {
                updateValue(1);
                scrollSound();
            } else if (input->RESET()) {
                resetValue(curSelected, typeSelected);
                scrollSound();
            }
            if (input->UI_LEFT_R() || input->UI_RIGHT_R())
                holdTime = 0;
            else if (input->UI_LEFT() || input->UI_RIGHT())
                holdTime += elapsed;
        } else {
            // Units per second: either speed crosses its full range, 360 for hue or 200 for the
            // others, in four seconds.
            const double speed = typeSelected == 0 ? 90 : 50;
            if (input->UI_LEFT())
                updateValue(-speed * elapsed);
            else if (input->UI_RIGHT())
                updateValue(speed * elapsed);
            if (input->UI_LEFT_R() || input->UI_RIGHT_R()) {
                scrollSound();
                holdTime = 0;
            }
        }
    } else {
        if (input->UI_UP_P()) {
            changeSelection(-1);
            scrollSound();
        }
        if (input->UI_DOWN_P()) {
            changeSelection(1);
            scrollSound();
        }
        if (input->UI_LEFT_P()) {
            changeType(-1);
            scrollSound();
        }
        if (input->UI_RIGHT_P()) {
            changeType(1);
            scrollSound();
        }
        if (input->RESET()) {
            // While browsing, reset clears the whole lane; in edit mode it clears only the picked
            // value.
            for (int type = 0; type < 3; ++type) resetValue(curSelected, type);
            scrollSound();
        }
        // nextAccept starts at 5 and drops by one per update, so the accept press that opened the
        // page can't start an edit straight away.
        if (input->ACCEPT() && nextAccept <= 0) {
            scrollSound();
            changingNote = true;
            holdTime = 0;
            const size_t edited = size_t(curSelected * 3 + typeSelected);
            for (size_t i = 0; i < grpNumbers->members.size(); ++i)
                if (grpNumbers->members[i]) grpNumbers->members[i]->alpha = i == edited ? 1 : 0;
            for (size_t i = 0; i < grpNotes->members.size(); ++i)
                if (grpNotes->members[i]) grpNotes->members[i]->alpha = int(i) == curSelected ? 1 : 0;
            MusicBeatSubstate::update(elapsed);
            // Returning here keeps this same accept press from reaching the test below, which
            // would end the edit it has just begun.
            return;
        }
    }

    if (input->BACK() || (changingNote && input->ACCEPT())) {
        // Leaving an edit keeps the new value, since it is already stored; changeSelection(0)
        // brings back the notes and numbers that were hidden. Without an edit the page closes.
        if (changingNote)
            changeSelection(0);
        else
            close();
        changingNote = false;
        FlxG::sound.play(Paths::sound("cancelMenu"));
    }
    if (nextAccept > 0) nextAccept -= 1;
    MusicBeatSubstate::update(elapsed);
}
