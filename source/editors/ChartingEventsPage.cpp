// The Events page: the kind a placed event carries, and the events of the selected time.
#include "editors/ChartingState.h"
#include "editors/EditorLists.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "display/FlxText.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUITabMenu.h"
#include "util/Std.h"

#include <utility>

namespace {

// Builds the tab that edits event groups and handles its buttons. A chart entry is an array, and a
// null third item marks it as a group of events at one time, whose second item lists the events as
// name, value 1 and value 2. The drop-down, "-" and "+" act on the group in curSelectedNote, with
// curEventSelected as the index of the event shown. They change the chart's own arrays in place
// and then call updateGrid, so the drawn labels follow the data.
bool isEventGroup(const Dynamic& entry) {
    return entry.isArray() && entry[2].isNull();
}

// The row's small buttons: sized as asked, with a bigger label moved onto the smaller face.
Ref<FlxButton> sized(Ref<FlxButton> button, double width, double height) {
    // The hitbox must be updated after the resize: the row is laid out from each button's width
    // and height, which would otherwise still be the old ones.
    button->setGraphicSize(width, height);
    button->updateHitbox();
    button->label->setSize(12);
    ChartingState::setAllLabelsOffset(*button, -30, 0);
    return button;
}

} // namespace

void ChartingState::addEventsUI() {
    auto tab = make<FlxUI>();
    tab->name = "Events";

    for (auto& event : EditorLists::customEvents()) eventStuff.push_back(std::move(event));
    std::vector<std::string> leEvents;
    // Keeps the order of eventStuff, because the drop-down hands back a position in this list as
    // its id.
    for (const auto& event : eventStuff) leEvents.push_back(event.first);

    auto eventLabel = make<FlxText>(20, 30, 0, "Event:");
    eventDropDown = make<FlxUIDropDownMenuCustom>(
        20, 50, FlxUIDropDownMenuCustom::makeStrIdLabelArray(leEvents, true), [this](const std::string& id) {
            // The id is an index in text form; text that is no number becomes -1 and is ignored,
            // like an index past the list.
            const int selected = Std::parseInt(id).value_or(-1);
            if (selected < 0 || selected >= int(eventStuff.size())) return;
            // Comes before the selection test, so the descriptions can be browsed with nothing
            // selected.
            descText->setText(eventStuff[size_t(selected)].second);
            if (curSelectedNote.isNull()) return;
            if (isEventGroup(curSelectedNote)) {
                // Read through the const view, since a writing index would grow the entry. The
                // copy still refers to the same array, so setting its item 0 renames the event in
                // the chart.
                Dynamic event = std::as_const(curSelectedNote)[1][curEventSelected];
                if (event.isArray()) event[0] = eventStuff[size_t(selected)].first;
            }
            updateGrid();
        });
    blockPressWhileScrolling.push_back(eventDropDown);

    // Placed from the list's right edge, so the row follows the list's width.
    auto removeButton = make<FlxButton>(eventDropDown->x + eventDropDown->width + 10, eventDropDown->y, "-",
                                        [this] { removeShownEvent(); });
    sized(removeButton, removeButton->height, removeButton->height);
    removeButton->color = 0xFFFF0000;
    removeButton->label->setColor(0xFFFFFFFF);
    auto addButton = sized(make<FlxButton>(removeButton->x + removeButton->width + 10, removeButton->y, "+",
                                           [this] { addEventToGroup(); }),
                           removeButton->width, removeButton->height);
    addButton->color = 0xFF008000;
    addButton->label->setColor(0xFFFFFFFF);
    auto moveLeftButton = sized(make<FlxButton>(addButton->x + addButton->width + 20, addButton->y, "<",
                                                [this] { changeEventSelected(-1); }),
                                addButton->width, addButton->height);
    auto moveRightButton = sized(make<FlxButton>(moveLeftButton->x + moveLeftButton->width + 10,
                                                 moveLeftButton->y, ">", [this] { changeEventSelected(1); }),
                                 moveLeftButton->width, moveLeftButton->height);

    auto value1Label = make<FlxText>(20, 90, 0, "Value 1:");
    value1InputText = make<FlxUIInputText>(20, 110, 100, "");
    blockPressWhileTypingOn.push_back(value1InputText);
    auto value2Label = make<FlxText>(20, 130, 0, "Value 2:");
    value2InputText = make<FlxUIInputText>(20, 150, 100, "");
    blockPressWhileTypingOn.push_back(value2InputText);

    descText = make<FlxText>(20, 200, 0, eventStuff.empty() ? "" : eventStuff[0].first);
    selectedEventText = make<FlxText>(addButton->x - 100, addButton->y + addButton->height + 6,
                                      (moveRightButton->x - addButton->x) + 186, "Selected Event: None");
    selectedEventText->setAlignment(FlxTextAlign::CENTER);

    // The drop-down is added last so that its open list is drawn over the fields below it.
    for (const Ref<FlxSprite>& w : std::vector<Ref<FlxSprite>>{
             eventLabel, removeButton, addButton, moveLeftButton, moveRightButton, value1Label, value2Label,
             selectedEventText, descText, value1InputText, value2InputText, eventDropDown})
        tab->add(w);
    UI_box->addGroup(tab);
}

// Takes out the shown event, or the whole group when it holds fewer than two, so no empty group
// stays in the chart.
void ChartingState::removeShownEvent() {
    if (!isEventGroup(curSelectedNote)) return;
    Dynamic group = curSelectedNote;
    auto events = std::as_const(group)[1].arrayPtr();
    if (!events) return;
    if (events->size() < 2) {
        // The group is found by the identity of its array, not by its time, so another group at
        // the same time is left alone.
        if (auto groups = _song.get("events").arrayPtr())
            for (size_t k = 0; k < groups->size(); k++)
                if ((*groups)[k].arrayPtr() == group.arrayPtr()) {
                    groups->erase(groups->begin() + long(k));
                    break;
                }
        // The selection is cleared because its group is no longer in the chart; the tests below
        // then treat it as no group.
        curSelectedNote = Dynamic();
    } else if (curEventSelected >= 0 && curEventSelected < int(events->size())) {
        events->erase(events->begin() + curEventSelected);
    }
    // The selection moves to the event before the removed one. With three events and index 2
    // shown, two remain and index 1 is shown; removing index 0 gives -1, which is set back to 0.
    --curEventSelected;
    if (curEventSelected < 0)
        curEventSelected = 0;
    else if (isEventGroup(curSelectedNote) && curEventSelected >= int(events->size()))
        curEventSelected = int(events->size()) - 1;
    changeEventSelected();
    updateGrid();
}

void ChartingState::addEventToGroup() {
    if (!isEventGroup(curSelectedNote)) return;
    Dynamic events = std::as_const(curSelectedNote)[1];
    if (!events.isArray()) return;
    // Name, value 1 and value 2 start as empty strings, so the new event has its three items
    // before the drop-down writes a name.
    events.push(Dynamic::array({"", "", ""}));
    changeEventSelected(1);
    updateGrid();
}
