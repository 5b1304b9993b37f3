/*
 * Couples a text field and two sign buttons to one number held between two limits. Button presses
 * go through step() and setValue(), which clamp the number and rewrite the field. Typing goes
 * through typed(), which changes the number but leaves the text alone, so a half-typed entry is
 * not replaced under the caret; losing the focus rewrites it. Both paths end in send(), while the
 * setters call only setValue() or showValue() and stay silent.
 */
#include "ui/FlxUINumericStepper.h"

#include "ui/FlxUI.h"
#include "ui/FlxUIAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double FIELD_WIDTH = 25;

Ref<FlxUIButton> signButton(const char* mark, std::function<void()> onClick) {
    auto b = make<FlxUIButton>(0, 0, "", std::move(onClick));
    b->loadGraphicSlice9(
        {FlxUIAssets::IMG_BUTTON, FlxUIAssets::IMG_BUTTON_OVER, FlxUIAssets::IMG_BUTTON_DOWN}, 11, 11,
        {2, 2, 6, 6});
    b->broadcastToFlxUI = false;
    // The sign is the button's label picture: a small sprite drawn as its label.
    b->label->setText(mark);
    b->label->setFieldWidth(11);
    b->labelOffsets = {FlxPoint(-2, -2), FlxPoint(-2, -2), FlxPoint(-2, -1)};
    return b;
}
} // namespace

FlxUINumericStepper::FlxUINumericStepper(double x, double y, double step_, double defaultValue, double min_,
                                         double max_, int decimals_, int stack)
    : FlxUIGroup(x, y), stepSize(step_), min(min_), max(max_), decimals(std::max(0, decimals_)) {
    text_field = make<FlxUIInputText>(0, 0, FIELD_WIDTH, "", 8);
    text_field->broadcastToFlxUI = false;
    // Enter changes no text, so it is kept out of typed() and sends no edit event.
    text_field->callback = [this](const std::string& text, const std::string& action) {
        if (action != "enter") typed(text);
    };
    text_field->focusLost = [this] { showValue(); };
    double h = std::max(11.0, text_field->height);
    button_plus = signButton("+", [this] { step(stepSize); });
    button_minus = signButton("-", [this] { step(-stepSize); });
    button_plus->resize(h, h);
    button_minus->resize(h, h);
    // Stacked buttons share the field's height: a 16 px field gives two buttons 16 wide and 8
    // high, the minus one at y = 8.
    if (stack == STACK_VERTICAL) {
        button_plus->x = FIELD_WIDTH + 1;
        button_minus->x = FIELD_WIDTH + 1;
        button_plus->resize(h, h / 2);
        button_minus->resize(h, h / 2);
        button_minus->y = h / 2;
    } else {
        button_plus->x = FIELD_WIDTH + 1;
        button_minus->x = FIELD_WIDTH + 1 + h;
    }
    // Done after the last resize, because the label width is taken from the button's final width.
    for (auto* b : {&button_plus, &button_minus}) {
        (*b)->label->setFieldWidth((*b)->width);
        (*b)->autoCenterLabel();
    }
    add(text_field);
    add(button_plus);
    add(button_minus);
    setValue(defaultValue);
}

std::string FlxUINumericStepper::formatValue(double v, int decimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    decimals = std::clamp(decimals, 0, 15);
    // Halves round up (towards +∞), then the rounded value is printed.
    double scale = std::pow(10.0, decimals);
    // At one decimal 1.25 becomes floor(13.0) / 10 = 1.3, while -1.25 becomes floor(-12.0) / 10 =
    // -1.2.
    double rounded = std::floor(v * scale + 0.5) / scale;
    // For a huge value the scaling overflows to infinity; the unrounded value is printed then.
    if (std::isfinite(rounded)) v = rounded;
    // The largest double has 309 digits before the point, so with sign, point and 15 decimals it
    // still fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    // Only text with a point is trimmed: "2.00" becomes "2", but "100" keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

void FlxUINumericStepper::showValue() {
    if (text_field) text_field->setText(formatValue(value, decimals));
}

void FlxUINumericStepper::setValue(double v) {
    // NaN keeps the old value. The limits are put in order first because std::clamp needs low <=
    // high, so min 10 with max 5 works as the range 5 to 10.
    if (!std::isnan(v)) value = std::clamp(v, std::min(min, max), std::max(min, max));
    showValue();
}

void FlxUINumericStepper::setMin(double v) {
    min = v;
    setValue(value);
}

void FlxUINumericStepper::setMax(double v) {
    max = v;
    setValue(value);
}

void FlxUINumericStepper::setDecimals(int d) {
    decimals = std::max(0, d);
    showValue();
}

void FlxUINumericStepper::send(const char* first) {
    if (!broadcastToFlxUI) return;
    FlxUI::event(first, this, Dynamic(value), params);
    // A handler of the first event may have destroyed this stepper, so the second is sent only if
    // it still lives.
    if (!destroyed) FlxUI::event(CHANGE_EVENT, this, Dynamic(value), params);
}

// Both events go out even when the value is already at its limit and does not move.
void FlxUINumericStepper::step(double by) {
    setValue(value + by);
    send(CLICK_EVENT);
}

void FlxUINumericStepper::typed(const std::string& text) {
    if (text.empty()) {
        value = std::min(min, max);
    } else {
        std::string number = text;
        if (number.back() == '.') number.pop_back();
        char* end = nullptr;
        // strtod must consume the whole text: "7." is read as 7 and "1e3" as 1000, while "-" and
        // "12a" leave characters over and are refused.
        double parsed = number.empty() ? NAN : std::strtod(number.c_str(), &end);
        // Not a number: the old value stays (the field keeps what was typed until it loses focus).
        if (!number.empty() && end && *end == '\0' && std::isfinite(parsed))
            value = std::clamp(parsed, std::min(min, max), std::max(min, max));
    }
    // Refused text is reported too, with the old value as data.
    send(EDIT_EVENT);
}
