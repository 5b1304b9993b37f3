#pragma once
// The value input that the option pages and the modifiers overlay share: left and right step a
// number row (a hold past half a second slides it), cycle a string row, and reset puts every row back
// to its default.

#include <functional>
#include <vector>

class Controls;
class Option;

class OptionInput {
public:
    using RowStep = std::function<void(Option&)>;

    // Left and right on a non-bool row. `refreshText` rewrites the row's value text; `stringStepped`
    // runs after a string row took its new choice and before that rewrite.
    static void stepRow(Controls& input, Option& row, double elapsed, double& holdTime, double& holdValue,
                        const RowStep& refreshText, const RowStep& stringStepped = nullptr);
    // Ends a hold: a hold long enough to slide ends with the scroll sound.
    static void clearHold(double& holdTime);
    // Every row gets its default back (a value row also its choice index and text); `afterRow` runs
    // before the row's change callback.
    static void resetRows(const std::vector<Option*>& rows, const RowStep& refreshText,
                          const RowStep& afterRow = nullptr);

    static constexpr double HOLD_DELAY = 0.5;
};
