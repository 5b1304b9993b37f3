/*
 * Runs an options row over a pair of get and set callbacks, so the same code serves preference
 * fields found by name and whatever store a subclass supplies. Construction settles the default,
 * writes it where the store holds null, then prepares percent and string rows. Later edits are
 * stored with setValue, which does not run onChange; the caller does that through change() once
 * the value is in place.
 */
#include "menus/Option.h"

#include "widgets/Alphabet.h"

#include "util/FlxMath.h"
#include "util/Reflection.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>

Option::Option(const std::string& name, const std::string& description, const std::string& variable,
               const std::string& type, const Dynamic& defaultValue, const std::vector<std::string>& options)
    : Option(Store{[](const std::string& field) {
                       // A field that isn't found reads as null, which the main constructor takes
                       // as having no value yet.
                       return Reflection::getStatic("ClientPrefs", field).value_or(Dynamic());
                   },
                   [](const std::string& field, const Dynamic& value) {
                       Reflection::setStatic("ClientPrefs", field, value);
                   }},
             name, description, variable, type, defaultValue, options) {}

Option::Option(Store valueStore, const std::string& rowName, const std::string& help,
               const std::string& field, const std::string& type, const Dynamic& initial,
               const std::vector<std::string>& choices)
    : variable(field), defaultValue(initial), options(choices), description(help), name(rowName),
      store(std::move(valueStore)), type_(type.empty() ? "bool" : type) {
    const std::string kind = getType();
    if (defaultValue.isNull()) {
        if (kind == "bool")
            defaultValue = false;
        else if (kind == "int" || kind == "float")
            defaultValue = 0;
        else if (kind == "percent")
            defaultValue = 1;
        else if (kind == "string")
            defaultValue = options.empty() ? std::string() : options.front();
    }
    // Only null is replaced, so a stored false or 0 survives.
    if (getValue().isNull()) setValue(defaultValue);

    if (kind == "percent") {
        // The value runs from 0 to 1 but is shown times 100, so one step of 0.01 reads as 1%.
        // These settings overwrite the members' defaults; a row that needs others must set them
        // after construction.
        displayFormat = "%v%";
        changeValue = 0.01;
        minValue = 0;
        maxValue = 1;
        scrollSpeed = 0.5;
        decimals = 2;
    } else if (kind == "string") {
        // A stored value that is not among the choices leaves curOption at 0 and the value itself
        // untouched.
        if (int found = findCurOption(); found >= 0) curOption = found;
    }
}

std::string Option::getText() const {
    return child ? child->text : std::string();
}

void Option::setText(const std::string& text) {
    if (child) child->changeText(text);
}

std::string Option::getType() {
    const std::string lowered = StringTools::toLowerCase(StringTools::trim(type_));
    if (lowered == "integer")
        type_ = "int";
    else if (lowered == "str")
        type_ = "string";
    else if (lowered == "fl")
        type_ = "float";
    else if (lowered != "int" && lowered != "float" && lowered != "percent" && lowered != "string")
        type_ = "bool";
    return type_;
}

Dynamic Option::getValue() const {
    return store.get(variable);
}

void Option::setValue(const Dynamic& value) {
    store.set(variable, value);
}

void Option::change() {
    if (onChange) onChange();
}

std::string Option::valueText() {
    Dynamic value = getValue();
    // Percent rows show hundredths; rounding away the float noise keeps 0.7 reading "70".
    if (getType() == "percent") value = FlxMath::roundDecimal(value.toFloat() * 100, 6);
    std::string text = StringTools::replace(displayFormat, "%v", Std::string(value));
    return StringTools::replace(text, "%d", Std::string(defaultValue));
}

Dynamic Option::boundedNumber(double value) {
    // A bound that is not set does not limit. For a percent row 1.01 is held to 1, and 0.734 is
    // kept as 0.73.
    value = FlxMath::bound(value, minValue, maxValue);
    if (getType() == "int") return Math::round(value);
    return FlxMath::roundDecimal(value, decimals);
}

int Option::findCurOption() const {
    // Choices are compared as text, and the first match wins if one is listed twice.
    const std::string current = Std::string(getValue());
    auto found = std::find(options.begin(), options.end(), current);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}
