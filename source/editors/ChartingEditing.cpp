// Placing, selecting and removing notes and events; sections; the selection shown in the pages.
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/StrumNote.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxButton.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "util/Std.h"

#include <cmath>
#include <utility>

namespace {

// The third element tells the two kinds of entry apart: a note holds its sustain there, while an
// event group has only a time and a list of events. A null selection is not an array, so it is
// neither kind.
bool isNote(const Dynamic& entry) {
    return entry.isArray() && !entry[2].isNull();
}

bool isEventGroup(const Dynamic& entry) {
    return entry.isArray() && entry[2].isNull();
}

// The chart column behind a drawn note: the right half when its side is not the section's.
int chartColumn(const Note& note, bool mustHit) {
    int data = note.noteData;
    // Events carry -1 and are left alone. Otherwise a drawn note with data 2 whose side differs
    // from the section's comes out as column 6, the form in which the section stores it.
    if (data > -1 && note.mustPress != mustHit) data += 4;
    return data;
}

// Compares identity, not contents: two notes with equal values are still different entries unless
// they share one array.
bool sameEntry(const Dynamic& a, const Dynamic& b) {
    return a.isArray() && b.isArray() && a.arrayPtr() == b.arrayPtr();
}

} // namespace

// Arguments left out are filled from the editor: time from the arrow's row, column from the mouse,
// type from the last one chosen. The new entry becomes the selection.
void ChartingState::addNote(std::optional<double> strum, std::optional<int> data, std::optional<int> type) {
    const double noteStrum = strum ? *strum : getStrumTime(dummyArrow->y, false) + sectionStartTime();
    // Floor matters left of the first note column: half a cell to the left gives -0.5, which
    // becomes -1 and so places an event. Truncation would give column 0.
    const int noteData = data ? *data : int(std::floor((FlxG::mouse.x - GRID_SIZE) / double(GRID_SIZE)));
    const int daType = type ? *type : currentType;
    auto typeName = [&]() -> Dynamic {
        auto it = noteTypeIntMap.find(daType);
        return it == noteTypeIntMap.end() ? Dynamic() : Dynamic(it->second);
    };

    Dynamic sec = currentSection();
    // A section without a note list gets one first, so that the pushes below land in the chart.
    if (sec.isObject() && !std::as_const(sec)["sectionNotes"].isArray())
        sec["sectionNotes"] = Dynamic::array();
    Dynamic sectionNotes = std::as_const(sec)["sectionNotes"];
    if (noteData > -1) {
        Dynamic entry = Dynamic::array({noteStrum, noteData, 0, typeName()});
        sectionNotes.push(entry);
        curSelectedNote = entry;
    } else {
        // An id that does not parse, or is negative, falls back to entry 0; one past the end of
        // the list gives an empty event name.
        const int index = std::max(0, Std::parseInt(eventDropDown->getSelectedId()).value_or(0));
        const std::string event =
            index < int(eventStuff.size()) ? eventStuff[size_t(index)].first : std::string();
        Dynamic group =
            Dynamic::array({noteStrum, Dynamic::array({Dynamic::array({event, value1InputText->getText(),
                                                                       value2InputText->getText()})})});
        _song["events"].push(group);
        curSelectedNote = group;
        // The index is reset before the refresh because the new group holds a single event, and an
        // index left from a larger group would not fit it.
        curEventSelected = 0;
        changeEventSelected();
    }

    // With Control held, a twin goes to the same lane on the other side: column 2 also fills 6,
    // and 6 also fills 2. The selection stays on the first note.
    if (FlxG::keys.pressed(FlxKey::CONTROL) && noteData > -1)
        sectionNotes.push(Dynamic::array({noteStrum, (noteData + 4) % 8, 0, typeName()}));

    strumTimeInputText->setText(std::as_const(curSelectedNote)[0].toString());
    updateGrid();
    updateNoteUI();
}

// Finds the chart entry by exact time and, for notes, column. Only the first match goes, so of two
// stacked duplicates one remains.
void ChartingState::deleteNote(const Note& note) {
    const Dynamic sec = currentSection();
    const int data = chartColumn(note, sec["mustHitSection"].toBool());
    if (note.noteData > -1) {
        Dynamic notes = sec["sectionNotes"];
        auto arr = notes.arrayPtr();
        for (size_t k = 0; arr && k < arr->size(); k++) {
            const Dynamic i = (*arr)[k];
            if (i.isArray() && i[0] == Dynamic(note.strumTime) && i[1].toInt() == data) {
                // The selection is dropped along with its entry; otherwise later edits would
                // change an array the chart no longer holds.
                if (sameEntry(i, curSelectedNote)) curSelectedNote = Dynamic();
                arr->erase(arr->begin() + long(k));
                break;
            }
        }
    } else {
        auto arr = _song["events"].arrayPtr();
        for (size_t k = 0; arr && k < arr->size(); k++) {
            const Dynamic i = (*arr)[k];
            if (i.isArray() && i[0] == Dynamic(note.strumTime)) {
                if (sameEntry(i, curSelectedNote)) {
                    curSelectedNote = Dynamic();
                    // Runs after the selection is cleared, so that it resets the event index and
                    // shows "None".
                    changeEventSelected();
                }
                arr->erase(arr->begin() + long(k));
                break;
            }
        }
    }
    updateGrid();
}

void ChartingState::selectNote(const Note& note) {
    const Dynamic sec = currentSection();
    const int noteDataToCheck = chartColumn(note, sec["mustHitSection"].toBool());
    if (noteDataToCheck > -1) {
        const Dynamic& notes = sec["sectionNotes"];
        for (int k = 0; notes.isArray() && k < int(notes.size()); k++) {
            const Dynamic i = notes[k];
            // Skipping the current selection lets repeated clicks alternate between two notes
            // stacked at the same time and column. With no other match the selection stays as it
            // was.
            if (!i.isArray() || sameEntry(i, curSelectedNote) || i.size() <= 2) continue;
            if (i[0] == Dynamic(note.strumTime) && i[1].toInt() == noteDataToCheck) {
                curSelectedNote = i;
                break;
            }
        }
    } else {
        const Dynamic& events = _song["events"];
        for (int k = 0; events.isArray() && k < int(events.size()); k++) {
            const Dynamic i = events[k];
            if (!i.isArray() || sameEntry(i, curSelectedNote)) continue;
            if (i[0] == Dynamic(note.strumTime)) {
                curSelectedNote = i;
                // Starts at the group's last event: a group of three gives index 2.
                curEventSelected = int(i[1].size()) - 1;
                changeEventSelected();
                break;
            }
        }
    }
    updateGrid();
    updateNoteUI();
}

void ChartingState::changeNoteSustain(double value) {
    // Event groups are left out because a number in their third element would make them count as
    // notes.
    if (isNote(curSelectedNote)) {
        double sus = std::as_const(curSelectedNote)[2].toFloat() + value;
        // Not above 0 becomes 0; a sustain that is not a number stays as it is.
        if (sus <= 0) sus = 0;
        curSelectedNote[2] = sus;
    }
    updateNoteUI();
    updateGrid();
}

// Works as a toggle: if a drawn note of this lane lies under the receptor at the strum line it is
// deleted, otherwise one is added at the given time. A column without a receptor goes straight to
// adding.
void ChartingState::doANoteThing(double cs, int d, std::optional<int> style) {
    bool delnote = false;
    Ref<StrumNote> receptor =
        d >= 0 && d < strumLineNotes->length() ? strumLineNotes->members[size_t(d)] : nullptr;
    if (receptor && FlxG::overlap(receptor, curRenderedNotes)) {
        // One pixel inward, so the tested point lies inside a note that starts exactly at the
        // receptor's edge rather than on its border.
        const double px = receptor->x + 1, py = strumLine->y + 1;
        // Deleting calls updateGrid while the loop is running, so the loop walks its own list of
        // references instead of the rendered group.
        std::vector<Ref<Note>> living;
        for (const auto& note : *curRenderedNotes)
            if (note && note->alive) living.push_back(note);
        for (const auto& note : living) {
            const bool inside =
                px >= note->x && px < note->x + note->width && py >= note->y && py < note->y + note->height;
            // Drawn notes carry the lane within a side, so column 6 is compared as 2.
            if (inside && note->noteData == d % 4) {
                if (!delnote) deleteNote(*note);
                delnote = true;
            }
        }
    }
    if (!delnote) addNote(cs, d, style);
}

// Appends to the end of the song and leaves the current section alone. The song's tempo is copied
// in, but changeBPM starts off.
void ChartingState::addSection(int lengthInSteps) {
    Dynamic sec = Dynamic::object({{"lengthInSteps", lengthInSteps},
                                   {"bpm", _song["bpm"]},
                                   {"changeBPM", false},
                                   {"mustHitSection", true},
                                   {"gfSection", false},
                                   {"sectionNotes", Dynamic::array()},
                                   {"typeOfSection", 0},
                                   {"altAnim", false}});
    _song["notes"].push(sec);
}

void ChartingState::changeSection(int sec, bool updateMusic) {
    if (section(sec).isNull()) {
        changeSection();
        return;
    }
    // Set before the refreshes below, which read the current section.
    curSection = sec;
    updateGrid();
    if (updateMusic && FlxG::sound.music) {
        FlxG::sound.music->pause();
        FlxG::sound.music->setTime(sectionStartTime());
        resyncVocals();
        updateCurStep();
    }
    updateGrid();
    updateSectionUI();
    // Follows the music even when it was not moved here, and is 0 when no music is loaded.
    Conductor::songPosition = FlxG::sound.music ? FlxG::sound.music->time() : 0;
    updateWaveform();
}

void ChartingState::resetSection(bool songBeginning) {
    updateGrid();
    if (FlxG::sound.music) {
        FlxG::sound.music->pause();
        FlxG::sound.music->setTime(sectionStartTime());
        // Going back to the start also selects section 0, but only when music is loaded.
        if (songBeginning) {
            FlxG::sound.music->setTime(0);
            curSection = 0;
        }
        resyncVocals();
    }
    updateCurStep();
    // The section may have become 0 since the first call, so the grid is drawn again.
    updateGrid();
    updateSectionUI();
    updateWaveform();
}

void ChartingState::clearEvents() {
    _song["events"] = Dynamic::array();
    updateGrid();
}

// Empties the note list of each section but keeps the sections, their settings and the events.
void ChartingState::clearSong() {
    const Dynamic& notes = _song["notes"];
    for (int k = 0; notes.isArray() && k < int(notes.size()); k++) {
        Dynamic sec = notes[k];
        if (sec.isObject()) sec["sectionNotes"] = Dynamic::array();
    }
    updateGrid();
}

void ChartingState::changeEventSelected(int change) {
    if (isEventGroup(curSelectedNote)) {
        const int count = int(std::as_const(curSelectedNote)[1].size());
        // Wraps at both ends: in a group of three, one step on from index 2 gives 0, and one step
        // back from 0 gives 2.
        curEventSelected += change;
        if (curEventSelected < 0)
            curEventSelected = count - 1;
        else if (curEventSelected >= count)
            curEventSelected = 0;
        selectedEventText->setText("Selected Event: " + std::to_string(curEventSelected + 1) + " / " +
                                   std::to_string(count));
    } else {
        curEventSelected = 0;
        selectedEventText->setText("Selected Event: None");
    }
    updateNoteUI();
}

std::string ChartingState::getEventName(const Dynamic& names) {
    std::string retStr;
    bool addedOne = false;
    for (int k = 0; names.isArray() && k < int(names.size()); k++) {
        // A flag rather than a test for empty text, so an empty first name still gets its
        // separator: "" and "B" give ", B". Anything but an array gives an empty string.
        if (addedOne) retStr += ", ";
        retStr += names[k][0].toString();
        addedOne = true;
    }
    return retStr;
}

void ChartingState::updateNoteUI() {
    // With nothing selected, the fields keep their last values.
    if (curSelectedNote.isNull()) return;
    const Dynamic& sel = curSelectedNote;
    if (isNote(curSelectedNote)) {
        stepperSusLength->setValue(sel[2].toFloat());
        if (!sel[3].isNull() || curSelectedNote.size() > 3) {
            const std::string type = sel[3].toString();
            auto it = noteTypeMap.find(type);
            // Selecting a typed note also changes the type that addNote uses by default. A name
            // missing from the map counts as type 0, shown as an empty label.
            currentType = it == noteTypeMap.end() ? 0 : it->second;
            noteTypeDropDown->setSelectedLabel(currentType <= 0 ? std::string()
                                                                : std::to_string(currentType) + ". " + type);
        }
    } else {
        const Dynamic event = sel[1][curEventSelected];
        eventDropDown->setSelectedLabel(event[0].toString());
        const int selected = Std::parseInt(eventDropDown->getSelectedId()).value_or(0);
        // Entry 0 or an unreadable id leaves the previous description in place.
        if (selected > 0 && selected < int(eventStuff.size()))
            descText->setText(eventStuff[size_t(selected)].second);
        value1InputText->setText(event[1].toString());
        value2InputText->setText(event[2].toString());
    }
    strumTimeInputText->setText(sel[0].toString());
}

// Copies the current section's values into its controls, so it has to run whenever the current
// section changes.
void ChartingState::updateSectionUI() {
    const Dynamic sec = currentSection();
    stepperLength->setValue(sec["lengthInSteps"].toFloat());
    check_mustHitSection->setChecked(sec["mustHitSection"].toBool());
    check_gfSection->setChecked(sec["gfSection"].toBool());
    check_altAnim->setChecked(sec["altAnim"].toBool());
    check_changeBPM->setChecked(sec["changeBPM"].toBool());
    stepperSectionBPM->setValue(sec["bpm"].toFloat());
    updateHeads();
}

void ChartingState::setAllLabelsOffset(FlxButton& button, double x, double y) {
    for (auto& point : button.labelOffsets) point.set(x, y);
}
