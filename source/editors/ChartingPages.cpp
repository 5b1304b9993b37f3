// The side panel: one page per tab, and the widget events that write into the chart.
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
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

void ChartingState::addChartingUI() {
    UI_box->addGroup(page("Charting"));
}

void ChartingState::getEvent(const std::string&, FlxBasic*, const Dynamic&, const std::vector<Dynamic>&) {}
