#pragma once
// What the option pages and the modifiers overlay share: the highlight of the selected row, and the
// value input (accept toggles a bool row; left and right step a number row, a hold past half a
// second slides it, or cycle a string row; reset puts every row back to its default).

#include <functional>
#include <memory>
#include <vector>

class Alphabet;
class AttachedText;
class CheckboxThingie;
class Controls;
class Option;
template <typename T>
class FlxTypedGroup;

class OptionInput {
public:
    using RowStep = std::function<void(Option&)>;

    // The screen's part in the value input.
    struct Hooks {
        // Rewrites the row's value text.
        RowStep refreshText;
        // Sets every check box from its row.
        std::function<void()> reloadCheckboxes;
        // After a string row took its new choice, before its text is rewritten.
        RowStep stringStepped = nullptr;
        // After reset gave a row its default back, before the row's change callback.
        RowStep afterReset = nullptr;
    };

    // One frame of value input on the selected row, once the page's accept gate has passed.
    static void valueInput(Controls& input, Option& selected, const std::vector<Option*>& rows,
                           double elapsed, double& holdTime, double& holdValue, const Hooks& hooks);
    // Ends a hold: a hold long enough to slide ends with the scroll sound.
    static void clearHold(double& holdTime);
    // How a screen draws its rows.
    struct RowLook {
        bool bold = false;
        double textSize = 1;
        double xAdd = 200;
        double boxOffsetY = 0;
        // Added to a bool row's xAdd.
        double boolXAdd = 0;
        // A value row's label moves this much left (x and xAdd).
        double valueShift = 80;
    };
    // Row i's label, and its check box (a bool row) or its value text, which the row then owns.
    static void addRowWidgets(Option& row, int i, const RowLook& look, FlxTypedGroup<Alphabet>& labels,
                              FlxTypedGroup<CheckboxThingie>& boxes, FlxTypedGroup<AttachedText>& values);
    // A screen's rows as the value input and the check boxes take them.
    template <typename Row>
    static std::vector<Option*> rowsOf(const std::vector<std::shared_ptr<Row>>& list) {
        std::vector<Option*> rows;
        for (const auto& row : list) rows.push_back(row.get());
        return rows;
    }
    // Each check box shows its row's value.
    static void reloadCheckboxes(FlxTypedGroup<CheckboxThingie>& boxes, const std::vector<Option*>& rows);
    // Labels aim at their distance from the selected row; the selected label and value text are lit.
    static void highlightRows(FlxTypedGroup<Alphabet>& labels, FlxTypedGroup<AttachedText>& values,
                              int curSelected);

    static constexpr double HOLD_DELAY = 0.5;

private:
    static void stepRow(Controls& input, Option& row, double elapsed, double& holdTime, double& holdValue,
                        const Hooks& hooks);
    static void resetRows(const std::vector<Option*>& rows, const Hooks& hooks);
};
