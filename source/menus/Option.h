#pragma once
// One adjustable row of an options page: a label, a help text and the preference it edits, reached by
// field name. "bool" rows show a check box; "int", "float", "percent" and "string" rows a value text.

#include "core/Ref.h"
#include "util/Dynamic.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Alphabet;

class Option {
public:
    Option(const std::string& name, const std::string& description, const std::string& variable,
           const std::string& type = "bool", const Dynamic& defaultValue = Dynamic(),
           const std::vector<std::string>& options = {});

    Ref<Alphabet> child;
    std::function<void()> onChange;
    bool showBoyfriend = false;
    double scrollSpeed = 50;
    std::string variable;
    Dynamic defaultValue;
    int curOption = 0;
    std::vector<std::string> options;
    double changeValue = 1;
    std::optional<double> minValue;
    std::optional<double> maxValue;
    int decimals = 1;
    std::string displayFormat = "%v";
    std::string description;
    std::string name = "Unknown";

    // The child's text; "" without a child. Writing does nothing without one.
    std::string getText() const;
    void setText(const std::string& text);
    // Normalises the stored type and stores the result back: "integer", "str" and "fl" become "int",
    // "string" and "float"; "int", "float", "percent" and "string" in any case or spacing stay as
    // set; anything else becomes "bool".
    std::string getType();
    void setType(const std::string& type) { type_ = type; }

    Dynamic getValue() const;
    void setValue(const Dynamic& value);
    void setChild(Ref<Alphabet> text) { child = std::move(text); }
    void change();

    // The value shown in the row's text: displayFormat with "%v" and "%d" filled in.
    std::string valueText();
    // A number held to the row's bounds, then rounded as the row keeps it (int: floor(x + 0.5);
    // float and percent: `decimals` places).
    Dynamic boundedNumber(double value);
    // The index of the current value in `options`, -1 when it is not one of them.
    int findCurOption() const;

protected:
    // Where the value lives: the preference fields by name, or a map the subclass gives.
    struct Store {
        std::function<Dynamic(const std::string&)> get;
        std::function<void(const std::string&, const Dynamic&)> set;
    };
    Option(Store store, const std::string& name, const std::string& description, const std::string& variable,
           const std::string& type, const Dynamic& defaultValue, const std::vector<std::string>& options);

private:
    Store store;
    std::string type_ = "bool";
};
