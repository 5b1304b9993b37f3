/*
 * Gives the UI tests a screen with widgets at fixed positions and a single log of what happened.
 * create() builds a page of widgets with a tab menu beside it. The widget callbacks and getEvent()
 * append to the same log, so a test can check the order between them. Tests step the game, then
 * call take() to compare the events and start afresh.
 */
#pragma once
// A screen holding one of each kit widget, recording every widget event it gets as "name:data"
// (callbacks record as "cb:..."). Screen tests drive it headless with scripted input.

#include "widgets/FlxUIDropDownMenuCustom.h"

#include "ui/FlxUI.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUIState.h"
#include "ui/FlxUITabMenu.h"

#include <string>
#include <vector>

class KitScreen : public FlxUIState {
public:
    std::vector<std::string> log;
    Ref<FlxUI> page;
    Ref<FlxUIButton> button;
    Ref<FlxUICheckBox> checkBox;
    Ref<FlxUIInputText> input;
    Ref<FlxUINumericStepper> stepper;
    Ref<FlxUIDropDownMenuCustom> dropDown;
    Ref<FlxUITabMenu> tabs;
    Ref<FlxUI> songPage;
    Ref<FlxUICheckBox> songBox;

    void create() override {
        FlxUIState::create();
        page = make<FlxUI>(0, 0);
        button = make<FlxUIButton>(10, 10, "Go", [this] { log.push_back("cb:button"); });
        checkBox = make<FlxUICheckBox>(10, 40, "", "", "Mute", 100, std::vector<Dynamic>{},
                                       [this] { log.push_back("cb:check"); });
        input = make<FlxUIInputText>(10, 70, 150, "", 8);
        page->add(button);
        page->add(checkBox);
        // Steps by 0.5 from a value of 1, within 0 to 3, showing one decimal.
        stepper = make<FlxUINumericStepper>(10, 100, 0.5, 1, 0, 3, 1);
        // With true the ids are the indexes "0", "1" and "2", so picking beta records "cb:1".
        dropDown = make<FlxUIDropDownMenuCustom>(
            200, 10, FlxUIDropDownMenuCustom::makeStrIdLabelArray({"alpha", "beta", "gamma"}, true),
            [this](const std::string& id) { log.push_back("cb:" + id); });
        page->add(input);
        page->add(stepper);
        page->add(dropDown);
        add(page);

        // Tabs sort by name: Charting, Note, Song.
        tabs = make<FlxUITabMenu>(
            nullptr,
            std::vector<FlxUITabMenu::Tab>{{"Song", "Song"}, {"Charting", "Charting"}, {"Note", "Note"}},
            true);
        tabs->resize(300, 200);
        tabs->setPosition(400, 10);
        songPage = make<FlxUI>();
        // The name ties the page to the tab called Song.
        songPage->name = "Song";
        songBox = make<FlxUICheckBox>(10, 10, "", "", "Loop");
        songPage->add(songBox);
        tabs->addGroup(songPage);
        add(tabs);
    }

    void getEvent(const std::string& name, FlxBasic*, const Dynamic& data,
                  const std::vector<Dynamic>&) override {
        // Null data leaves nothing after the colon, as in "over_button:".
        log.push_back(name + ":" + (data.isNull() ? std::string() : data.toString()));
    }

    // The events since the last call.
    std::vector<std::string> take() {
        // A moved-from vector has no promised content, so the log is cleared before it is used
        // again.
        auto out = std::move(log);
        log.clear();
        return out;
    }
};
