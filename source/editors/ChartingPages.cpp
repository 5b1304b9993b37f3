// The side panel's Section, Note and Charting pages, and the widget events that write into the chart.
#include "editors/ChartingState.h"
#include "editors/EditorLists.h"
#include "play/Conductor.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/Std.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

// Each builder below fills one such group with widgets and hands it to UI_box as its last step.
Ref<FlxUI> page(const char* name) {
    auto tab = make<FlxUI>();
    tab->name = name;
    return tab;
}

} // namespace

// Builds the widgets from the section that is current at this moment. Later changes travel the
// other way through getEvent, which finds the steppers by the names given here and the checkboxes
// by their label text, so either string must be changed in both places.
void ChartingState::addSectionUI() {
    auto tab = page("Section");
    const Dynamic sec = currentSection();
    stepperLength = make<FlxUINumericStepper>(10, 10, 4, 0, 0, 999, 0);
    stepperLength->setValue(sec.get("lengthInSteps").toFloat());
    stepperLength->name = "section_length";
    blockPressWhileTypingOnStepper.push_back(stepperLength);

    // The label is what getEvent compares for a checkbox; the name set here plays no part in that
    // match.
    auto box = [](double x, double y, const char* label, const char* name, bool value) {
        auto b = make<FlxUICheckBox>(x, y, "", "", label, 100);
        b->name = name;
        b->setChecked(value);
        return b;
    };
    check_mustHitSection =
        box(10, 30, "Must hit section", "check_mustHit", sec.get("mustHitSection").toBool());
    check_gfSection = box(130, 30, "GF section", "check_gf", sec.get("gfSection").toBool());
    check_altAnim = box(10, 60, "Alt Animation", "check_altAnim", sec.get("altAnim").toBool());
    check_changeBPM = box(10, 90, "Change BPM", "check_changeBPM", sec.get("changeBPM").toBool());

    stepperSectionBPM = make<FlxUINumericStepper>(10, 110, 1, 0, 0, 999, 1);
    // A section that does not change the tempo shows the tempo now in force, not whatever bpm
    // value it may hold.
    stepperSectionBPM->setValue(check_changeBPM->getChecked() ? sec.get("bpm").toFloat() : Conductor::bpm);
    stepperSectionBPM->name = "section_bpm";
    blockPressWhileTypingOnStepper.push_back(stepperSectionBPM);

    // The button callbacks hold a plain pointer to the state, so the state has to outlive the
    // panel.
    auto copyButton = make<FlxButton>(10, 150, "Copy Section", [this] { copySection(); });
    auto pasteButton = make<FlxButton>(10, 180, "Paste Section", [this] { pasteSection(); });
    auto clearSectionButton = make<FlxButton>(10, 210, "Clear", [this] { clearSection(); });
    auto swapSection = make<FlxButton>(10, 240, "Swap section", [this] { swapSectionSides(); });
    // Negative amounts are allowed and copy from a later section: -1 while in section 4 reads
    // section 5. An amount of 0 makes copyLastSection return at once.
    auto stepperCopy = make<FlxUINumericStepper>(110, 276, 1, 1, -999, 999, 0);
    blockPressWhileTypingOnStepper.push_back(stepperCopy);
    auto copyLastButton =
        make<FlxButton>(10, 270, "Copy last section", [this, weak = std::weak_ptr(stepperCopy)] {
            if (auto stepper = weak.lock()) copyLastSection(int(stepper->getValue()));
        });
    // setGraphicSize only scales the picture; updateHitbox has to follow it so that the clickable
    // area matches the new size.
    copyLastButton->setGraphicSize(80, 30);
    copyLastButton->updateHitbox();
    auto duetButton = make<FlxButton>(10, 320, "Duet Notes", [this] { duetNotes(); });
    auto mirrorButton = make<FlxButton>(10, 350, "Mirror Notes", [this] { mirrorNotes(); });

    for (const Ref<FlxSprite>& w : std::vector<Ref<FlxSprite>>{
             stepperLength, stepperSectionBPM, check_mustHitSection, check_gfSection, check_altAnim,
             check_changeBPM, copyButton, pasteButton, clearSectionButton, swapSection, stepperCopy,
             copyLastButton, duetButton, mirrorButton})
        tab->add(w);
    UI_box->addGroup(tab);
}

namespace {

// A group's own copy: new lists for the group and each of its events.
Dynamic copyEvents(const Dynamic& events) {
    // Anything that is not an array gives an empty list, so callers always get an array they can
    // store.
    Dynamic copied = Dynamic::array();
    // Exactly three entries are taken from each event; the new inner arrays keep an edit in one
    // group from showing up in the other.
    for (int k = 0; events.isArray() && k < int(events.size()); k++)
        copied.push(Dynamic::array({events[k][0], events[k][1], events[k][2]}));
    return copied;
}

// The window is half open: with sections starting at 2000 and 4000 ms, a group at 4000 belongs
// only to the second. A malformed group, or one without a numeric time, is in no window, which
// lets callers read its time after this test.
bool inWindow(const Dynamic& group, double start, double end) {
    if (!group.isArray() || !group[0].isNumber()) return false;
    const double t = group[0].toFloat();
    return t >= start && t < end;
}

} // namespace

// Fills one clipboard with two kinds of entry. Notes go in as they are, while event groups become
// [time, -1, events], the -1 sitting where a note has its column so that pasteSection can tell
// them apart. Times stay absolute, and sectionToCopy is kept to work out the shift later.
void ChartingState::copySection() {
    notesCopied = Dynamic::array();
    sectionToCopy = curSection;
    const Dynamic& notes = currentSection()["sectionNotes"];
    // The entries themselves: a later edit of a copied note is what a later paste uses.
    for (int k = 0; notes.isArray() && k < int(notes.size()); k++) notesCopied.push(notes[k]);
    // Event groups are stored on the song and not in a section, so the ones that belong here are
    // found by time.
    const double start = sectionStartTime(), end = sectionStartTime(1);
    const Dynamic& events = _song["events"];
    for (int k = 0; events.isArray() && k < int(events.size()); k++)
        if (inWindow(events[k], start, end))
            notesCopied.push(Dynamic::array({events[k][0], -1, copyEvents(events[k][1])}));
}

// Moves every clipboard entry by the distance between the two sections. With 16 steps of 125 ms, a
// copy from section 2 pasted in section 5 moves by 16 * 3 = 48 steps, or 6000 ms; pasting into an
// earlier section gives a negative shift. Existing notes are kept and the pasted ones are added
// behind them.
void ChartingState::pasteSection() {
    // Covers both a paste before the first copy and a copy of a section that had nothing in it.
    if (!notesCopied.isArray() || notesCopied.empty()) return;
    Dynamic sec = currentSection();
    if (!sec.isObject()) return;
    // Every section between is taken to have this one's length and step time.
    const double addToTime = Conductor::stepCrochet *
                             double(int(sec.get("lengthInSteps").toFloat() * (curSection - sectionToCopy)));
    // This relies on a Dynamic sharing its array: pushing to the local handle adds to the section
    // itself.
    Dynamic notes = sec.get("sectionNotes");
    for (int k = 0; k < int(notesCopied.size()); k++) {
        const Dynamic& note = std::as_const(notesCopied)[k];
        const double newStrumTime = note[0].toFloat() + addToTime;
        // A negative column is the marker copySection gave to event groups; real notes have
        // columns from 0 up.
        if (note[1].isNumber() && note[1].toFloat() < 0) {
            // The group returns to its stored form of [time, events]. Its events are copied again
            // here, so pasting the same clipboard twice gives two independent groups.
            _song["events"].push(Dynamic::array({newStrumTime, copyEvents(note[2])}));
        } else if (note.size() > 4) {
            // Only a note that has a fifth entry gets one in the copy; the others keep the
            // four-entry form.
            notes.push(Dynamic::array({newStrumTime, note[1], note[2], note[3], note[4]}));
        } else {
            notes.push(Dynamic::array({newStrumTime, note[1], note[2], note[3]}));
        }
    }
    updateGrid();
}

// Notes go by section and event groups by time window. The section receives a new list instead of
// having the old one emptied, and the note entries held by the clipboard are untouched.
void ChartingState::clearSection() {
    Dynamic sec = currentSection();
    if (sec.isObject()) sec.set("sectionNotes", Dynamic::array());
    const double start = sectionStartTime(), end = sectionStartTime(1);
    // The groups are erased in place from the back, so an erase only shifts entries that were
    // already looked at. Going forwards would skip the one after each erased group.
    if (auto events = _song.get("events").arrayPtr())
        for (int k = int(events->size()) - 1; k >= 0; k--)
            if (inWindow((*events)[size_t(k)], start, end)) events->erase(events->begin() + k);
    updateGrid();
    updateNoteUI();
}

// Moves every note to the same lane of the other side, without moving its time or adding notes.
void ChartingState::swapSectionSides() {
    const Dynamic& notes = currentSection()["sectionNotes"];
    for (int k = 0; notes.isArray() && k < int(notes.size()); k++) {
        // The local is a handle on the stored note, so the write below changes the chart, and also
        // the clipboard if this same entry was copied.
        Dynamic note = notes[k];
        // Adding 4 and wrapping at 8 swaps the two halves: column 1 becomes 5, and column 6
        // becomes 10, then 2.
        if (note.isArray()) note[1] = std::fmod(std::as_const(note)[1].toFloat() + 4, 8);
    }
    updateGrid();
}

// Appends the notes and event groups from value sections back, shifted forward in time. In section
// 5 with a value of 2, section 3 is copied into 5.
void ChartingState::copyLastSection(int value) {
    // With 0 the source and target would be one list, and the note loop, which reads the size anew
    // on each pass, would keep feeding itself.
    if (value == 0) return;
    // Taking the larger number keeps the source from going below 0: in section 1 with a value of
    // 3, the target is 3 and the source 0.
    const int target = std::max(curSection, value), source = target - value;
    Dynamic from = section(source), to = section(target);
    // Either index may lie past the last section, for instance with a negative value; nothing is
    // changed then.
    if (!from.isObject() || !to.isObject()) return;
    // The shift is counted in the target's length: 16 steps, a value of 2 and 125 ms per step give
    // 4000 ms. A negative value moves the copies back in time.
    const double addToTime = Conductor::stepCrochet * double(int(to.get("lengthInSteps").toFloat() * value));
    Dynamic targetNotes = to.get("sectionNotes");
    const Dynamic& notes = std::as_const(from)["sectionNotes"];
    for (int k = 0; notes.isArray() && k < int(notes.size()); k++) {
        const Dynamic& n = notes[k];
        targetNotes.push(Dynamic::array({n[0].toFloat() + addToTime, n[1], n[2], n[3]}));
    }
    // The window is counted from the current section; only the groups there before this step are read.
    const double start = sectionStartTime(-value), end = sectionStartTime(-value + 1);
    const Dynamic events = _song.get("events");
    const int count = events.isArray() ? int(events.size()) : 0;
    for (int k = 0; k < count; k++)
        if (inWindow(events[k], start, end))
            _song["events"].push(
                Dynamic::array({events[k][0].toFloat() + addToTime, copyEvents(events[k][1])}));
    updateGrid();
}

// Adds a partner on the other side for every note and keeps the original, unlike swapSectionSides,
// which moves it.
void ChartingState::duetNotes() {
    Dynamic notes = currentSection().get("sectionNotes");
    // The partners are gathered apart first, because pushing them while walking the same list
    // would make the loop meet its own additions.
    std::vector<Dynamic> duetNotes;
    for (int k = 0; notes.isArray() && k < int(notes.size()); k++) {
        const Dynamic& n = std::as_const(notes)[k];
        int boob = n[1].toInt();
        // Column 2 gets a partner in 6, and column 6 one in 2.
        boob = boob > 3 ? boob - 4 : boob + 4;
        duetNotes.push_back(Dynamic::array({n[0], boob, n[2], n[3]}));
    }
    for (auto& n : duetNotes) notes.push(n);
    updateGrid();
}

// Reverses the lanes within each side, so no note changes sides: column 0 becomes 3, and column 5
// becomes 3 - 1 = 2, then 6 once its side is added back.
void ChartingState::mirrorNotes() {
    const Dynamic& notes = currentSection()["sectionNotes"];
    for (int k = 0; notes.isArray() && k < int(notes.size()); k++) {
        Dynamic note = notes[k];
        if (!note.isArray()) continue;
        const double column = std::as_const(note)[1].toFloat();
        double mirrored = 3 - std::fmod(column, 4);
        if (column > 3) mirrored += 4;
        note[1] = mirrored;
    }
    updateGrid();
}

// The labels and both type maps are filled in step, so a type's position in the menu is also its
// key. The menu callback depends on this to turn the chosen id back into a name.
void ChartingState::addNoteUI() {
    auto tab = page("Note");
    // The limits are taken from the step time when the page is built: at 125 ms per step the
    // length goes up to 4000 ms in moves of 62.5.
    stepperSusLength =
        make<FlxUINumericStepper>(10, 25, Conductor::stepCrochet / 2, 0, 0, Conductor::stepCrochet * 32, 0);
    stepperSusLength->setValue(0);
    stepperSusLength->name = "note_susLength";
    blockPressWhileTypingOnStepper.push_back(stepperSusLength);
    strumTimeInputText = make<FlxUIInputText>(10, 65, 180, "0", 8);
    tab->add(strumTimeInputText);
    blockPressWhileTypingOn.push_back(strumTimeInputText);

    // The maps are members and outlive a build of the page, so they are emptied before the keys
    // start again from 0.
    noteTypeMap.clear();
    noteTypeIntMap.clear();
    std::vector<std::string> displayNameList;
    int key = 0;
    for (const std::string& name : noteTypeList) {
        displayNameList.push_back(name);
        noteTypeMap[name] = key;
        noteTypeIntMap[key] = name;
        key++;
    }
    // The mods' note types: mods/custom_notetypes, then the active mod's; a name met before is skipped.
    std::set<std::string> known(noteTypeList.begin(), noteTypeList.end());
    // Keys carry on after the built-in types, so the numbers of those do not depend on which mods
    // are present.
    for (const std::string& name : EditorLists::customNoteTypes(known)) {
        displayNameList.push_back(name);
        noteTypeMap[name] = key;
        noteTypeIntMap[key] = name;
        key++;
    }
    // Numbers are put on the labels only after the maps are filled, since the map's plain name is
    // what gets written into a note. Entry 0 stays without a number, and the label at index 2
    // gains "2. " in front.
    for (size_t i = 1; i < displayNameList.size(); i++)
        displayNameList[i] = std::to_string(i) + ". " + displayNameList[i];

    noteTypeDropDown = make<FlxUIDropDownMenuCustom>(
        10, 105, FlxUIDropDownMenuCustom::makeStrIdLabelArray(displayNameList, true),
        [this](const std::string& id) {
            // The id is the label's index as text; one that cannot be parsed selects type 0.
            currentType = Std::parseInt(id).value_or(0);
            // Only a real note takes a type. A selected event group has an array in this slot, so
            // the number test turns it away while currentType still changes.
            if (curSelectedNote.isArray() && std::as_const(curSelectedNote)[1].isNumber() &&
                std::as_const(curSelectedNote)[1].toInt() > -1) {
                auto it = noteTypeIntMap.find(currentType);
                curSelectedNote[3] = it == noteTypeIntMap.end() ? Dynamic() : Dynamic(it->second);
                updateGrid();
            }
        });
    blockPressWhileScrolling.push_back(noteTypeDropDown);

    tab->add(make<FlxText>(10, 10, 0, "Sustain length:"));
    tab->add(make<FlxText>(10, 50, 0, "Strum time (in miliseconds):"));
    tab->add(make<FlxText>(10, 90, 0, "Note type:"));
    tab->add(stepperSusLength);
    // The menu is added last so that its opened list is drawn over the other widgets.
    tab->add(noteTypeDropDown);
    UI_box->addGroup(tab);
}

namespace {

// A switch kept in the save store: an absent key is written as false first. Never flushed here;
// the next flush of the store (the autosave, the exit) carries it.
bool storedSwitch(const char* key) {
    // Without a usable store the switch reads as off and nothing is written.
    if (!FlxG::save.data.isObject()) return false;
    if (!FlxG::save.data.has(key)) FlxG::save.data.set(key, false);
    return FlxG::save.data.get(key).toBool();
}

void storeSwitch(const char* key, bool value) {
    if (FlxG::save.data.isObject()) FlxG::save.data.set(key, value);
}

} // namespace

// The checkboxes here act through their own callbacks, while the two volume steppers go by name
// through getEvent. Switches read with storedSwitch come back as they were left; the mute boxes
// and the instrumental waveform choice start unticked each time the page is built.
void ChartingState::addChartingUI() {
    auto tab = page("Charting");
    auto box = [](double x, double y, const char* label, double width = 100) {
        return make<FlxUICheckBox>(x, y, "", "", label, width);
    };

    waveformEnabled = box(10, 90, "Visible Waveform");
    waveformEnabled->setChecked(storedSwitch("chart_waveform"));
    waveformEnabled->callback = [this] {
        storeSwitch("chart_waveform", waveformEnabled->getChecked());
        updateWaveform();
    };
    waveformUseInstrumental = box(waveformEnabled->x + 120, waveformEnabled->y, "Waveform for Instrumental");
    waveformUseInstrumental->setChecked(false);
    waveformUseInstrumental->callback = [this] { updateWaveform(); };

    check_mute_inst = box(10, 310, "Mute Instrumental (in editor)");
    check_mute_inst->setChecked(false);
    check_mute_inst->callback = [this] {
        if (FlxG::sound.music) FlxG::sound.music->setVolume(check_mute_inst->getChecked() ? 0 : 1);
    };
    check_vortex = box(10, 160, "Vortex Editor (BETA)");
    check_vortex->setChecked(storedSwitch("chart_vortex"));
    // The flag is read back from the store, so the store has to be written first, and the grid
    // layer is reloaded only once the flag is up to date.
    check_vortex->callback = [this] {
        storeSwitch("chart_vortex", check_vortex->getChecked());
        vortex = FlxG::save.data.get("chart_vortex").toBool();
        reloadGridLayer();
    };
    check_warnings = box(10, 120, "Ignore Progress Warnings");
    check_warnings->setChecked(storedSwitch("ignoreWarnings"));
    check_warnings->callback = [this] {
        storeSwitch("ignoreWarnings", check_warnings->getChecked());
        ignoreWarnings = FlxG::save.data.get("ignoreWarnings").toBool();
    };
    auto check_mute_vocals = box(check_mute_inst->x + 120, check_mute_inst->y, "Mute Vocals (in editor)");
    check_mute_vocals->setChecked(false);
    // Capturing the box strongly in its own callback would make it own itself and never be freed,
    // hence the weak pointer.
    check_mute_vocals->callback = [this, weak = std::weak_ptr<FlxUICheckBox>(check_mute_vocals)] {
        auto self = weak.lock();
        if (vocals && self) vocals->setVolume(self->getChecked() ? 0 : 1);
    };
    playSoundBf = box(check_mute_inst->x, check_mute_vocals->y + 30, "Play Sound (Boyfriend notes)");
    playSoundBf->setChecked(storedSwitch("chart_playSoundBf"));
    playSoundBf->callback = [this] { storeSwitch("chart_playSoundBf", playSoundBf->getChecked()); };
    playSoundDad = box(check_mute_inst->x + 120, playSoundBf->y, "Play Sound (Opponent notes)");
    playSoundDad->setChecked(storedSwitch("chart_playSoundDad"));
    playSoundDad->callback = [this] { storeSwitch("chart_playSoundDad", playSoundDad->getChecked()); };
    metronome = box(10, 15, "Metronome Enabled");
    metronome->setChecked(storedSwitch("chart_metronome"));
    metronome->callback = [this] { storeSwitch("chart_metronome", metronome->getChecked()); };
    disableAutoScrolling = box(metronome->x + 120, metronome->y, "Disable Autoscroll (Not Recommended)", 120);
    disableAutoScrolling->setChecked(storedSwitch("chart_noAutoScroll"));
    disableAutoScrolling->callback = [this] {
        storeSwitch("chart_noAutoScroll", disableAutoScrolling->getChecked());
    };

    // This stepper and the offset one get no name here, so getEvent has no branch for them; their
    // values stay in the widgets.
    metronomeStepper = make<FlxUINumericStepper>(15, 55, 5, _song.get("bpm").toFloat(), 1, 1500, 1);
    metronomeOffsetStepper =
        make<FlxUINumericStepper>(metronomeStepper->x + 100, metronomeStepper->y, 25, 0, 0, 1000, 1);
    instVolume = make<FlxUINumericStepper>(metronomeStepper->x, 270, 0.1, 1, 0, 1, 1);
    // Starts from the volume the music has now, or full volume when none is loaded. generateSong
    // later applies this stepper's value to newly loaded music, so the setting survives a reload.
    instVolume->setValue(FlxG::sound.music ? FlxG::sound.music->volume() : 1);
    instVolume->name = "inst_volume";
    voicesVolume = make<FlxUINumericStepper>(instVolume->x + 100, instVolume->y, 0.1, 1, 0, 1, 1);
    voicesVolume->setValue(vocals ? vocals->volume() : 1);
    voicesVolume->name = "voices_volume";
    for (const auto& stepper : {metronomeStepper, metronomeOffsetStepper, instVolume, voicesVolume})
        blockPressWhileTypingOnStepper.push_back(stepper);

    const std::pair<const char*, Ref<FlxUINumericStepper>> captions[] = {
        {"BPM:", metronomeStepper},
        {"Offset (ms):", metronomeOffsetStepper},
        {"Inst Volume", instVolume},
        {"Voices Volume", voicesVolume}};
    for (const auto& [caption, stepper] : captions)
        tab->add(make<FlxText>(stepper->x, stepper->y - 15, 0, caption));
    for (const Ref<FlxSprite>& w : std::vector<Ref<FlxSprite>>{
             metronome, disableAutoScrolling, metronomeStepper, metronomeOffsetStepper, waveformEnabled,
             waveformUseInstrumental, instVolume, voicesVolume, check_mute_inst, check_mute_vocals,
             check_vortex, check_warnings, playSoundBf, playSoundDad})
        tab->add(w);
    UI_box->addGroup(tab);
}

// Carries widget changes into the chart. The event id decides which widget type the sender is cast
// to, and a sender of another type, or none, is ignored. Section edits write through the shared
// handle fetched at the start.
void ChartingState::getEvent(const std::string& id, FlxBasic* sender, const Dynamic&,
                             const std::vector<Dynamic>&) {
    Dynamic sec = currentSection();
    if (id == FlxUICheckBox::CLICK_EVENT) {
        auto* check = dynamic_cast<FlxUICheckBox*>(sender);
        if (!check || !check->button_label || !sec.isObject()) return;
        const std::string label = check->button_label->getText();
        const bool checkedNow = check->getChecked();
        if (label == "Alt Animation") {
            sec.set("altAnim", checkedNow);
        } else if (label == "Change BPM") {
            sec.set("changeBPM", checkedNow);
        } else if (label == "GF section") {
            sec.set("gfSection", checkedNow);
            updateGrid();
            updateHeads();
        } else if (label == "Must hit section") {
            sec.set("mustHitSection", checkedNow);
            updateGrid();
            updateHeads();
        }
    } else if (id == FlxUINumericStepper::CHANGE_EVENT) {
        auto* stepper = dynamic_cast<FlxUINumericStepper*>(sender);
        if (!stepper) return;
        const std::string& name = stepper->name;
        const double value = stepper->getValue();
        if (name == "section_length") {
            // Stored as a whole number of steps; any fraction is cut off.
            if (sec.isObject()) sec.set("lengthInSteps", int(value));
            updateGrid();
        } else if (name == "song_speed") {
            _song["speed"] = value;
        } else if (name == "song_bpm") {
            tempBpm = value;
            Conductor::mapBPMChanges(_song);
            Conductor::changeBPM(value);
        } else if (name == "note_susLength") {
            // An event group is only [time, events] and has no length to set, so for it, or with
            // nothing selected, the stepper is put back to 0.
            if (curSelectedNote.isArray() && !std::as_const(curSelectedNote)[2].isNull()) {
                curSelectedNote[2] = value;
                updateGrid();
            } else {
                stepper->setValue(0);
            }
        } else if (name == "section_bpm") {
            if (sec.isObject()) sec.set("bpm", value);
            updateGrid();
        } else if (name == "inst_volume") {
            if (FlxG::sound.music) FlxG::sound.music->setVolume(value);
        } else if (name == "voices_volume") {
            if (vocals) vocals->setVolume(value);
        }
    } else if (id == FlxUIInputText::CHANGE_EVENT) {
        auto* input = dynamic_cast<FlxUIInputText*>(sender);
        if (!input) return;
        // The splash skin belongs to the song, so it is handled before the check that needs a
        // selected entry.
        if (noteSplashesInputText && input == noteSplashesInputText.get()) {
            _song["splashSkin"] = input->getText();
            return;
        }
        if (curSelectedNote.isNull()) return;
        const Dynamic& sel = curSelectedNote;
        // Slot 1 tells the two kinds of entry apart: a column number for a note, a list of events
        // for a group.
        const bool eventGroup = sel[1].isArray();
        if (input == value1InputText.get() || input == value2InputText.get()) {
            if (!eventGroup) return;
            // Only the event picked by curEventSelected is edited. Its slot 0 is left alone, and
            // the two inputs write slots 1 and 2.
            Dynamic event = sel[1][curEventSelected];
            if (!event.isArray()) return;
            event[input == value1InputText.get() ? 1 : 2] = input->getText();
            updateGrid();
        } else if (input == strumTimeInputText.get()) {
            // A text that does not start with a number puts the entry at 0.
            const double value = Std::parseFloat(input->getText());
            curSelectedNote[0] = std::isnan(value) ? 0.0 : value;
            updateGrid();
        }
    }
}
