#include "menus/OptionInput.h"

#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/Option.h"

#include "core/FlxG.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/FlxMath.h"

#include <algorithm>

void OptionInput::stepRow(Controls& input, Option& row, double elapsed, double& holdTime, double& holdValue,
                          const RowStep& refreshText, const RowStep& stringStepped) {
    const bool isString = row.getType() == "string";
    if (input.UI_LEFT() || input.UI_RIGHT()) {
        const bool pressed = input.UI_LEFT_P() || input.UI_RIGHT_P();
        if (pressed) {
            if (isString) {
                const int count = static_cast<int>(row.options.size());
                if (count > 0) {
                    row.curOption += input.UI_LEFT_P() ? -1 : 1;
                    if (row.curOption < 0) row.curOption = count - 1;
                    if (row.curOption >= count) row.curOption = 0;
                    row.setValue(row.options[static_cast<size_t>(row.curOption)]);
                }
                if (stringStepped) stringStepped(row);
            } else {
                const double step = input.UI_LEFT() ? -row.changeValue : row.changeValue;
                const Dynamic value = row.boundedNumber(row.getValue().toFloat() + step);
                holdValue = value.toFloat();
                row.setValue(value);
            }
            refreshText(row);
            row.change();
            FlxG::sound.play(Paths::sound("scrollMenu"));
        } else if (holdTime > HOLD_DELAY && !isString) {
            // The sum runs unrounded, so slow rows still move; only the stored value is rounded.
            holdValue += row.scrollSpeed * elapsed * (input.UI_LEFT() ? -1 : 1);
            holdValue = FlxMath::bound(holdValue, row.minValue, row.maxValue);
            row.setValue(row.boundedNumber(holdValue));
            refreshText(row);
            row.change();
        }
        if (!isString) holdTime += elapsed;
    } else if (input.UI_LEFT_R() || input.UI_RIGHT_R()) {
        clearHold(holdTime);
    }
}

void OptionInput::clearHold(double& holdTime) {
    if (holdTime > HOLD_DELAY) FlxG::sound.play(Paths::sound("scrollMenu"));
    holdTime = 0;
}

void OptionInput::resetRows(const std::vector<Option*>& rows, const RowStep& refreshText,
                            const RowStep& afterRow) {
    for (Option* row : rows) {
        row->setValue(row->defaultValue);
        if (row->getType() != "bool") {
            if (row->getType() == "string") row->curOption = std::max(0, row->findCurOption());
            refreshText(*row);
        }
        if (afterRow) afterRow(*row);
        row->change();
    }
    FlxG::sound.play(Paths::sound("cancelMenu"));
}
