// The side panel: one page per tab, and the widget events that write into the chart.
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/Std.h"

namespace {

Ref<FlxUI> page(const char* name) {
    auto tab = make<FlxUI>();
    tab->name = name;
    return tab;
}

} // namespace

void ChartingState::addSongUI() {
    auto tab = page("Song");
    UI_songTitle = make<FlxUIInputText>(10, 10, 70, _song.get("song").toString(), 8);
    blockPressWhileTypingOn.push_back(UI_songTitle);
    tab->add(UI_songTitle);
    UI_box->addGroup(tab);
    FlxG::camera->follow(camPos);
}

void ChartingState::addSectionUI() {
    auto tab = page("Section");
    const Dynamic sec = currentSection();
    check_mustHitSection = make<FlxUICheckBox>(10, 15, "", "", "Must hit section", 100);
    check_mustHitSection->setChecked(sec.get("mustHitSection").toBool());
    check_gfSection = make<FlxUICheckBox>(10, 40, "", "", "GF section", 100);
    check_gfSection->setChecked(sec.get("gfSection").toBool());
    check_altAnim = make<FlxUICheckBox>(10, 75, "", "", "Alt Animation", 100);
    check_altAnim->setChecked(sec.get("altAnim").toBool());
    check_changeBPM = make<FlxUICheckBox>(10, 100, "", "", "Change BPM", 100);
    check_changeBPM->setChecked(sec.get("changeBPM").toBool());
    stepperLength = make<FlxUINumericStepper>(10, 125, 4, 0, 0, 999, 0);
    stepperLength->setValue(sec.get("lengthInSteps").toFloat());
    blockPressWhileTypingOnStepper.push_back(stepperLength);
    stepperSectionBPM = make<FlxUINumericStepper>(10, 145, 1, Conductor::bpm, 0, 999, 1);
    blockPressWhileTypingOnStepper.push_back(stepperSectionBPM);
    for (const Ref<FlxSprite>& w :
         std::vector<Ref<FlxSprite>>{check_mustHitSection, check_gfSection, check_altAnim, check_changeBPM,
                                     stepperLength, stepperSectionBPM})
        tab->add(w);
    UI_box->addGroup(tab);
}

void ChartingState::addNoteUI() {
    auto tab = page("Note");
    stepperSusLength = make<FlxUINumericStepper>(10, 25, 0, 0, 0, 0);
    blockPressWhileTypingOnStepper.push_back(stepperSusLength);
    strumTimeInputText = make<FlxUIInputText>(10, 65, 180, "0");
    blockPressWhileTypingOn.push_back(strumTimeInputText);

    std::vector<std::string> displayNameList;
    for (size_t key = 0; key < noteTypeList.size(); key++) {
        noteTypeMap[noteTypeList[key]] = int(key);
        noteTypeIntMap[int(key)] = noteTypeList[key];
        displayNameList.push_back(key == 0 ? std::string() : std::to_string(key) + ". " + noteTypeList[key]);
    }
    noteTypeDropDown = make<FlxUIDropDownMenuCustom>(
        10, 105, FlxUIDropDownMenuCustom::makeStrIdLabelArray(displayNameList, true));
    blockPressWhileScrolling.push_back(noteTypeDropDown);
    tab->add(stepperSusLength);
    tab->add(strumTimeInputText);
    tab->add(noteTypeDropDown);
    UI_box->addGroup(tab);
}

void ChartingState::addEventsUI() {
    auto tab = page("Events");
    std::vector<std::string> leEvents;
    for (const auto& event : eventStuff) leEvents.push_back(event.first);
    descText = make<FlxText>(20, 200, 0, eventStuff.empty() ? "" : eventStuff[0].second);
    eventDropDown =
        make<FlxUIDropDownMenuCustom>(20, 50, FlxUIDropDownMenuCustom::makeStrIdLabelArray(leEvents, true));
    blockPressWhileScrolling.push_back(eventDropDown);
    value1InputText = make<FlxUIInputText>(20, 110, 100, "");
    blockPressWhileTypingOn.push_back(value1InputText);
    value2InputText = make<FlxUIInputText>(20, 150, 100, "");
    blockPressWhileTypingOn.push_back(value2InputText);
    selectedEventText = make<FlxText>(20, 20, 0, "Selected Event: None");
    tab->add(descText);
    tab->add(value1InputText);
    tab->add(value2InputText);
    tab->add(selectedEventText);
    tab->add(eventDropDown);
    UI_box->addGroup(tab);
}

namespace {

// A switch kept in the save store: an absent key is written as false first. Never flushed here;
// the next flush of the store (the autosave, the exit) carries it.
bool storedSwitch(const char* key) {
    if (!FlxG::save.data.isObject()) return false;
    if (!FlxG::save.data.has(key)) FlxG::save.data.set(key, false);
    return FlxG::save.data.get(key).toBool();
}

void storeSwitch(const char* key, bool value) {
    if (FlxG::save.data.isObject()) FlxG::save.data.set(key, value);
}

} // namespace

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

    metronomeStepper = make<FlxUINumericStepper>(15, 55, 5, _song.get("bpm").toFloat(), 1, 1500, 1);
    metronomeOffsetStepper =
        make<FlxUINumericStepper>(metronomeStepper->x + 100, metronomeStepper->y, 25, 0, 0, 1000, 1);
    instVolume = make<FlxUINumericStepper>(metronomeStepper->x, 270, 0.1, 1, 0, 1, 1);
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

void ChartingState::getEvent(const std::string&, FlxBasic*, const Dynamic&, const std::vector<Dynamic>&) {}
