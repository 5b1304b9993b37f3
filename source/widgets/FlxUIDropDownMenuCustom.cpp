/*
 * Implements a drop-down list: a header showing the selection, a panel behind the rows, and one
 * button per row. The header button toggles the list; a row click selects the row, closes the
 * list, then informs the callback and the UI event system. The list order, each button's captured
 * index and the scroll position must agree, so changes to rows go through setData and end in
 * updateButtonPositions. Since the rows and panel are group members with their own visibility,
 * group syncs go through syncKeepingList.
 */
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "ui/FlxUI.h"
#include "ui/FlxUIAssets.h"
#include "ui/UIMouse.h"

#include <algorithm>

FlxUIDropDownMenuCustom::FlxUIDropDownMenuCustom(double x, double y, const std::vector<StrNameLabel>& rows,
                                                 std::function<void(const std::string&)> cb,
                                                 Ref<FlxUIDropDownHeader> withHeader,
                                                 Ref<FlxUI9SliceSprite> withPanel,
                                                 std::vector<Ref<FlxUIButton>> buttons)
    : FlxUIGroup(x, y), header(std::move(withHeader)), dropPanel(std::move(withPanel)),
      callback(std::move(cb)) {
    if (!header) header = make<FlxUIDropDownHeader>();
    if (!dropPanel)
        dropPanel = make<FlxUI9SliceSprite>(0, 0, FlxUIAssets::IMG_BOX, rowWidth(), rowHeight(),
                                            FlxUI9SliceSprite::Slice9{1, 1, 14, 14});
    // Rows take precedence; the supplied buttons are used only when there are no rows, and nothing
    // is selected then.
    if (!rows.empty()) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            list.push_back(makeListButton(int(i), rows[i].label, rows[i].name));
        selectSomething(rows[0].name, rows[0].label);
    } else {
        for (auto& b : buttons) {
            if (!b) continue;
            b->resize(rowWidth(), rowHeight());
            b->x = 1;
            list.push_back(b);
        }
    }
    updateButtonPositions();
    dropPanel->resize(rowWidth(), getPanelHeight());
    dropPanel->visible = false;
    // Panel first, rows next, header last: later members draw on top.
    add(dropPanel);
    for (auto& b : list) {
        add(b);
        b->visible = false;
    }
    header->button->onUp.callback = [this] { onDropdown(); };
    add(header);
    seenVisible = visible;
}

std::vector<StrNameLabel>
FlxUIDropDownMenuCustom::makeStrIdLabelArray(const std::vector<std::string>& strings, bool indexIds) {
    std::vector<StrNameLabel> rows;
    rows.reserve(strings.size());
    // With indexIds, the strings "a" and "b" get the ids "0" and "1"; without it, each string is
    // its own id.
    for (std::size_t i = 0; i < strings.size(); ++i)
        rows.push_back({indexIds ? std::to_string(i) : strings[i], strings[i]});
    return rows;
}

double FlxUIDropDownMenuCustom::rowWidth() const {
    // Falls back to 120 by 20 when the header has no background to measure.
    return header && header->background ? header->background->width : 120;
}
double FlxUIDropDownMenuCustom::rowHeight() const {
    return header && header->background ? header->background->height : 20;
}

void FlxUIDropDownMenuCustom::setSkipButtonUpdate(bool value) {
    skipButtonUpdate = value;
    if (header && header->button) header->button->skipButtonUpdate = value;
}

Ref<FlxUIButton> FlxUIDropDownMenuCustom::makeListButton(int index, const std::string& label,
                                                         const std::string& id) {
    double w = rowWidth(), h = rowHeight();
    auto b = make<FlxUIButton>(0, 0, label);
    // The row stays quiet so that a click is reported once, by the menu's own CLICK_EVENT.
    b->broadcastToFlxUI = false;
    // The captured index stays valid because setData reuses rows in place and adds or removes them
    // at the end.
    b->onUp.callback = [this, index] { onClickItem(index); };
    b->name = id;
    b->loadGraphicSlice9({FlxUIAssets::IMG_INVIS, FlxUIAssets::IMG_HILIGHT, FlxUIAssets::IMG_HILIGHT}, int(w),
                         int(h), {1, 1, 3, 3});
    // The label stays put when pressed.
    b->labelOffsets[FlxButton::PRESSED].y -= 1;
    b->labelColors = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
    // Together with x = 1 this leaves a one pixel margin on each side: a width of 120 gives a row
    // 118 wide.
    b->resize(w - 2, h - 1);
    b->setLabelAlign(FlxTextAlign::LEFT);
    b->autoCenterLabel();
    b->x = 1;
    for (auto& o : b->labelOffsets) o.x += 2;
    return b;
}

void FlxUIDropDownMenuCustom::updateButtonPositions() {
    // Positions are read in the world: moves of the widget and of its header are passed on first.
    syncKeepingList();
    header->sync();
    double h = rowHeight();
    // The panel starts level with the header and moves by whole rows: with header y 300, row
    // height 20 and 5 rows, it lands at 200 going up or 320 going down.
    dropPanel->y = header->background->y;
    if (dropsUp())
        dropPanel->y -= double(list.size()) * h;
    else
        dropPanel->y += h;
    int n = int(list.size());
    // Rows scrolled past are parked far off screen instead of hidden, so their visible flags still
    // tell whether the list is open. With currentScroll 3, row 3 takes the panel's top place.
    for (int i = 0; i < n && i < currentScroll; ++i)
        if (list[i]) list[i]->y = -99999;
    double rowY = dropPanel->y;
    for (int i = currentScroll; i < n; ++i) {
        if (!list[i]) continue;
        list[i]->y = rowY;
        rowY += h;
    }
}

double FlxUIDropDownMenuCustom::getPanelHeight() const {
    return double(list.size()) * rowHeight();
}

bool FlxUIDropDownMenuCustom::exceedsHeight() const {
    // Counts the header row too: at y 600, five rows of 20 end at 720, which still fits a height
    // of 720; at y 601 the list would drop up.
    return y + getPanelHeight() + rowHeight() > FlxG::height;
}

bool FlxUIDropDownMenuCustom::dropsUp() const {
    return dropDirection == FlxUIDropDownMenuDropDirection::Up ||
           (dropDirection == FlxUIDropDownMenuDropDirection::Automatic && exceedsHeight());
}

void FlxUIDropDownMenuCustom::setDropDirection(FlxUIDropDownMenuDropDirection direction) {
    dropDirection = direction;
    updateButtonPositions();
}

void FlxUIDropDownMenuCustom::showList(bool open) {
    for (auto& b : list) {
        if (!b) continue;
        b->visible = open;
        b->active = open;
    }
    dropPanel->visible = open;
    // Both opening and closing return the list to its first row.
    if (currentScroll != 0) {
        currentScroll = 0;
        updateButtonPositions();
    }
    FlxUI::forceFocus(open, this);
}

void FlxUIDropDownMenuCustom::onDropdown() {
    showList(!dropPanel->visible);
}

void FlxUIDropDownMenuCustom::onClickItem(int index) {
    if (index < 0 || index >= int(list.size()) || !list[index]) return;
    // The callback may drop the last reference to this menu, so one is held until the method
    // returns.
    auto keep = refAs<FlxUIDropDownMenuCustom>();
    // Copied, because the callback may replace the rows and with them the button's name. The
    // selection and closing come first, so the callback sees the menu's new state.
    std::string id = list[index]->name;
    selectSomething(id, list[index]->getText());
    showList(false);
    if (callback) callback(id);
    if (broadcastToFlxUI && !destroyed) FlxUI::event(CLICK_EVENT, this, Dynamic(id), params);
}

// Shows the label even if no row matches, then looks up the row by id and by label. Where two rows
// share a label, a newly chosen id sets that label as well, so the label lookup returns early and
// does not jump to the first of them.
void FlxUIDropDownMenuCustom::selectSomething(const std::string& id, const std::string& label) {
    header->text->setText(label);
    setSelectedId(id);
    setSelectedLabel(label);
}

// An unknown id leaves the selection as it was. Neither this nor setSelectedLabel runs the
// callback or sends an event.
void FlxUIDropDownMenuCustom::setSelectedId(const std::string& id) {
    if (id == _selectedId) return;
    for (const auto& b : list) {
        if (!b || b->name != id) continue;
        _selectedId = id;
        _selectedLabel = b->label ? b->getText() : std::string();
        header->text->setText(_selectedLabel);
        return;
    }
}

void FlxUIDropDownMenuCustom::setSelectedLabel(const std::string& label) {
    if (label == _selectedLabel) return;
    for (const auto& b : list) {
        if (!b || !b->label || b->getText() != label) continue;
        _selectedId = b->name;
        _selectedLabel = label;
        header->text->setText(label);
        return;
    }
}

// Replaces the rows while reusing existing buttons: going from 5 rows to 3 relabels three and
// destroys the last two. The first new row becomes the selection, without running the callback.
void FlxUIDropDownMenuCustom::setData(const std::vector<StrNameLabel>& rows) {
    syncKeepingList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < list.size() && list[i]) {
            list[i]->setText(rows[i].label);
            list[i]->name = rows[i].name;
            continue;
        }
        auto b = makeListButton(int(i), rows[i].label, rows[i].name);
        if (i < list.size())
            list[i] = b;
        else
            list.push_back(b);
        // Added under the header, which keeps drawing on top.
        insert(std::max(0, length() - 1), b);
        b->visible = false;
        b->active = false;
    }
    while (list.size() > rows.size()) {
        // This reference keeps the button alive after it leaves the list, until it has been
        // removed from the group and destroyed.
        auto b = list.back();
        list.pop_back();
        if (!b) continue;
        b->visible = false;
        b->active = false;
        remove(b, true);
        b->destroy();
    }
    if (!rows.empty()) {
        selectSomething(rows[0].name, rows[0].label);
    } else {
        // Nothing to select: no selection and an empty header.
        _selectedId.clear();
        _selectedLabel.clear();
        header->text->setText("");
    }
    dropPanel->resize(rowWidth(), getPanelHeight());
    updateButtonPositions();
}

void FlxUIDropDownMenuCustom::changeLabelById(const std::string& id, const std::string& label) {
    if (auto b = getBtnById(id); b && b->label) b->setText(label);
}

void FlxUIDropDownMenuCustom::changeLabelByIndex(int index, const std::string& label) {
    if (auto b = getBtnByIndex(index); b && b->label) b->setText(label);
}

Ref<FlxUIButton> FlxUIDropDownMenuCustom::getBtnById(const std::string& id) const {
    for (const auto& b : list)
        if (b && b->name == id) return b;
    return nullptr;
}

Ref<FlxUIButton> FlxUIDropDownMenuCustom::getBtnByIndex(int index) const {
    // An index out of range gives null, which the label setter above ignores.
    return index >= 0 && index < int(list.size()) ? list[index] : nullptr;
}

// Passing the group's visibility on would also change the panel and rows, so a closed list would
// open when the menu is shown again. Their flags are saved before the sync and put back after it;
// seenVisible limits this to actual changes. The final sync passes on moves.
void FlxUIDropDownMenuCustom::syncKeepingList() {
    if (visible != seenVisible) {
        bool panelShown = dropPanel && dropPanel->visible;
        std::vector<bool> rowsShown;
        rowsShown.reserve(list.size());
        for (const auto& b : list) rowsShown.push_back(b && b->visible);
        sync();
        if (dropPanel) dropPanel->visible = panelShown;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]) list[i]->visible = rowsShown[i];
        seenVisible = visible;
    }
    sync();
}

void FlxUIDropDownMenuCustom::setVisible(bool value) {
    visible = value;
    syncKeepingList();
}

// Tests the panel and rows only while visible, so a closed list does not claim the area under it.
bool FlxUIDropDownMenuCustom::mouseOverWidget() const {
    if (header && header->background && UIMouse::overlaps(*header->background)) return true;
    if (header && header->button && UIMouse::overlaps(*header->button)) return true;
    if (dropPanel && dropPanel->visible && UIMouse::overlaps(*dropPanel)) return true;
    return std::any_of(list.begin(), list.end(),
                       [](const Ref<FlxUIButton>& b) { return b && b->visible && UIMouse::overlaps(*b); });
}

void FlxUIDropDownMenuCustom::update(double elapsed) {
    if (destroyed) return;
    syncKeepingList();
    // A hidden list (open or not) takes no input.
    if (!visible) return;
    // A row click inside the group update can run a callback that destroys or releases this menu;
    // the reference keeps it alive and the destroyed flag is tested again afterwards.
    auto keep = refAs<FlxUIDropDownMenuCustom>();
    FlxUIGroup::update(elapsed);
    if (destroyed || !dropPanel->visible) return;
    int n = int(list.size());
    if (n > 1 && canScroll) {
        if (FlxG::mouse.wheel > 0 || FlxG::keys.justPressed(FlxKey::UP)) {
            // The scroll moves one row per frame of input and stays within 0 to n - 1, so with 5
            // rows it ends at 4, with the last row on top.
            currentScroll = std::max(0, currentScroll - 1);
            updateButtonPositions();
        } else if (FlxG::mouse.wheel < 0 || FlxG::keys.justPressed(FlxKey::DOWN)) {
            currentScroll = std::min(n - 1, currentScroll + 1);
            updateButtonPositions();
        }
    }
    // A press outside the header, panel and visible rows closes the list without changing the
    // selection.
    if (FlxG::mouse.justPressed() && !UIMouse::blocked() && !mouseOverWidget()) showList(false);
}

void FlxUIDropDownMenuCustom::draw() {
    if (destroyed) return;
    // Repeated here because position or visibility may have changed since update.
    syncKeepingList();
    FlxUIGroup::draw();
}

void FlxUIDropDownMenuCustom::destroy() {
    if (destroyed) return;
    // Focus is given up first, while the menu's members still exist.
    FlxUI::forceFocus(false, this);
    FlxUIGroup::destroy();
    if (dropPanel) dropPanel->destroy();
    dropPanel = nullptr;
    for (auto& b : list)
        if (b) b->destroy();
    list.clear();
    // Releases whatever the callback captured.
    callback = nullptr;
}
