/*
 * Turns a frame of input on the selected row into a stored value, a redrawn text and a change
 * callback, and builds and highlights the widgets that show the rows. The caller keeps holdTime
 * and holdValue between frames, since nothing is stored here. Check boxes and value texts know
 * their row by ID, its index in the list, so the order must stay as it was when addRowWidgets ran.
 * The refreshText and reloadCheckboxes hooks are called without a test and must be set; the other
 * two may be empty.
 */
#include "menus/OptionInput.h"

#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/Option.h"
#include "widgets/Alphabet.h"
#include "widgets/AttachedText.h"
#include "widgets/CheckboxThingie.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/FlxMath.h"

#include <algorithm>

void OptionInput::valueInput(Controls& input, Option& selected, const std::vector<Option*>& rows,
                             double elapsed, double& holdTime, double& holdValue, const Hooks& hooks) {
    if (selected.getType() == "bool") {
        if (input.ACCEPT()) {
            FlxG::sound.play(Paths::sound("scrollMenu"));
            // Stored before change() runs, so the callback reads the new value.
            selected.setValue(!selected.getValue().toBool());
            selected.change();
            hooks.reloadCheckboxes();
        }
    } else {
        stepRow(input, selected, elapsed, holdTime, holdValue, hooks);
    }
    if (input.RESET()) {
        resetRows(rows, hooks);
        // resetRows rewrites only the value texts, so the check boxes are brought up to date here.
        hooks.reloadCheckboxes();
    }
}

void OptionInput::stepRow(Controls& input, Option& row, double elapsed, double& holdTime, double& holdValue,
                          const Hooks& hooks) {
    const bool isString = row.getType() == "string";
    if (input.UI_LEFT() || input.UI_RIGHT()) {
        const bool pressed = input.UI_LEFT_P() || input.UI_RIGHT_P();
        if (pressed) {
            if (isString) {
                const int count = static_cast<int>(row.options.size());
                if (count > 0) {
                    // Wraps around: with three choices, left from index 0 gives 2.
                    row.curOption = FlxMath::wrap(row.curOption + (input.UI_LEFT_P() ? -1 : 1), 0, count - 1);
                    row.setValue(row.options[static_cast<size_t>(row.curOption)]);
                }
                if (hooks.stringStepped) hooks.stringStepped(row);
            } else {
                const double step = input.UI_LEFT() ? -row.changeValue : row.changeValue;
                const Dynamic value = row.boundedNumber(row.getValue().toFloat() + step);
                // A later slide starts from the value this press stored, already bounded and
                // rounded.
                holdValue = value.toFloat();
                row.setValue(value);
            }
            hooks.refreshText(row);
            row.change();
            FlxG::sound.play(Paths::sound("scrollMenu"));
        } else if (holdTime > HOLD_DELAY && !isString) {
            // The sum runs unrounded, so slow rows still move; only the stored value is rounded.
            holdValue += row.scrollSpeed * elapsed * (input.UI_LEFT() ? -1 : 1);
            // Holding the running sum to the bounds keeps it from building up past the limit, so
            // turning back takes effect at once.
            holdValue = FlxMath::bound(holdValue, row.minValue, row.maxValue);
            row.setValue(row.boundedNumber(holdValue));
            hooks.refreshText(row);
            row.change();
        }
        // String rows never gather hold time, so they move one choice per press. The time is added
        // after the test above, so it counts for the next frame.
        if (!isString) holdTime += elapsed;
    } else if (input.UI_LEFT_R() || input.UI_RIGHT_R()) {
        // Reached only when neither direction is held any more; letting go of one while the other
        // is down goes on with the hold.
        clearHold(holdTime);
    }
}

void OptionInput::clearHold(double& holdTime) {
    if (holdTime > HOLD_DELAY) FlxG::sound.play(Paths::sound("scrollMenu"));
    holdTime = 0;
}

void OptionInput::resetRows(const std::vector<Option*>& rows, const Hooks& hooks) {
    for (Option* row : rows) {
        row->setValue(row->defaultValue);
        if (row->getType() != "bool") {
            // A default that is not among the choices gives -1, which becomes index 0.
            if (row->getType() == "string") row->curOption = std::max(0, row->findCurOption());
            hooks.refreshText(*row);
        }
        if (hooks.afterReset) hooks.afterReset(*row);
        row->change();
    }
    FlxG::sound.play(Paths::sound("cancelMenu"));
}

void OptionInput::highlightRows(FlxTypedGroup<Alphabet>& labels, FlxTypedGroup<AttachedText>& values,
                                int curSelected) {
    for (size_t i = 0; i < labels.members.size(); ++i) {
        Alphabet* label = labels.members[i].get();
        if (!label) continue;
        // Rows above the selected one get negative distances: row 1 with row 3 selected aims at
        // -2.
        label->targetY = double(int(i) - curSelected);
        label->alpha = label->targetY == 0 ? 1 : 0.6;
    }
    // Matched by ID and not by position, because bool rows have no value text and the two lists
    // can differ in length.
    for (const auto& text : values.members)
        if (text) text->alpha = text->ID == curSelected ? 1 : 0.6;
}

void OptionInput::addRowWidgets(Option& row, int i, const RowLook& look, FlxTypedGroup<Alphabet>& labels,
                                FlxTypedGroup<CheckboxThingie>& boxes, FlxTypedGroup<AttachedText>& values) {
    auto label = make<Alphabet>(0, 70 * double(i), row.name, look.bold, false, 0.05, look.textSize);
    label->isMenuItem = true;
    label->x += 300;
    label->xAdd = look.xAdd;
    label->targetY = double(i);
    labels.add(label);

    if (row.getType() == "bool") {
        auto box = make<CheckboxThingie>(label->x - 105, label->y, row.getValue().toBool());
        box->sprTracker = label.get();
        box->offsetY = look.boxOffsetY;
        box->ID = i;
        boxes.add(box);
        label->xAdd += look.boolXAdd;
    } else {
        label->x -= look.valueShift;
        // Makes room for the value text: with the default look xAdd goes from 200 to 120.
        label->xAdd -= look.valueShift;
        auto value =
            make<AttachedText>(row.getValue().toString(), label->width + 80, 0, look.bold, look.textSize);
        value->sprTracker = label.get();
        value->copyAlpha = true;
        value->ID = i;
        values.add(value);
        // The text starts as the raw value, without displayFormat. As the row's child it can be
        // rewritten later through setText.
        row.setChild(value);
    }
}

void OptionInput::reloadCheckboxes(FlxTypedGroup<CheckboxThingie>& boxes, const std::vector<Option*>& rows) {
    for (const auto& box : boxes.members) {
        // A box whose ID points at no row is left as it is.
        if (!box || box->ID < 0 || box->ID >= int(rows.size())) continue;
        box->setDaValue(rows[size_t(box->ID)]->getValue().toBool());
    }
}
