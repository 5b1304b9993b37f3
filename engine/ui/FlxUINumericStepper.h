#pragma once
// A number with a text field and plus/minus buttons. The value is clamped to [min, max] but never
// rounded; the field shows it at `decimals` places without trailing zeros ("1.5"). A button sends
// "click_numeric_stepper" then "change_numeric_stepper"; typing sends "edit_numeric_stepper" then
// "change_numeric_stepper" (data = the value). Typed text: empty gives the minimum, one trailing "."
// is allowed, anything that is not a number keeps the old value; the field shows the value again
// when it loses the focus. Setting value, min or max from code sends nothing.

#include "ui/FlxUIButton.h"
#include "ui/FlxUIGroup.h"
#include "ui/FlxUIInputText.h"

#include <string>

class FlxUINumericStepper : public FlxUIGroup {
public:
    static constexpr const char* CLICK_EVENT = "click_numeric_stepper";
    static constexpr const char* EDIT_EVENT = "edit_numeric_stepper";
    static constexpr const char* CHANGE_EVENT = "change_numeric_stepper";
    static constexpr int STACK_HORIZONTAL = 0;
    static constexpr int STACK_VERTICAL = 1;

    FlxUINumericStepper(double x = 0, double y = 0, double stepSize = 1, double defaultValue = 0,
                        double min = -999, double max = 999, int decimals = 0, int stack = STACK_HORIZONTAL);

    Ref<FlxUIInputText> text_field;
    Ref<FlxUIButton> button_plus;
    Ref<FlxUIButton> button_minus;
    double stepSize;

    double getValue() const { return value; }
    void setValue(double v);
    double getMin() const { return min; }
    void setMin(double v);
    double getMax() const { return max; }
    void setMax(double v);
    int getDecimals() const { return decimals; }
    void setDecimals(int d);

    // The value as the field shows it.
    static std::string formatValue(double value, int decimals);

    std::string_view className() const override { return "flixel.addons.ui.FlxUINumericStepper"; }

private:
    void step(double by);
    void typed(const std::string& text);
    void showValue();
    void send(const char* first);

    double value = 0;
    double min;
    double max;
    int decimals;
};
