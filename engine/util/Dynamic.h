#pragma once
// One value type for content records, the save store, reflection and scripts: null, Bool, Int (32-bit),
// Float (double), String, Array, Object (string keys, insertion order kept) and a reference to an engine
// object. Int and Float stay apart; a missing object key (absent) is told apart from a stored null by
// has()/find().
//
// Arrays and objects are shared, as in a garbage-collected language: copying a Dynamic copies the
// handle, so every holder sees a push or a set. clone() makes an independent deep copy. Handles are
// reference counted: a container that holds itself is never freed, so avoid building such loops
// (printing, writing and cloning stop at them rather than running forever).
//
//   Dynamic rec = Dynamic::object({{"song", "tutorial"}, {"bpm", 100}});
//   rec["notes"] = Dynamic::array({1, 2.5, "x"});
//   int bpm = rec["bpm"].toInt();                   // 100
//   if (const Dynamic* v = rec.find("speed")) ...   // absent: nullptr; stored null: a null value

#include "core/FlxBasic.h"
#include "core/Ref.h"
#include "util/DynamicArena.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class Dynamic;
class DynamicObject;

// The shared list behind an Array value (a parsed document's lists draw on the parse's arena).
using DynamicArray = std::vector<Dynamic, DynamicAllocator<Dynamic>>;

class Dynamic {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object, Ref };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool b) : v(b) {}
    // Any other integer: an Int when it fits 32 bits, else a Float.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Dynamic(T i) {
        if (std::in_range<int32_t>(i))
            v = static_cast<int32_t>(i);
        else
            v = static_cast<double>(i);
    }
    Dynamic(double d) : v(d) {}
    Dynamic(float d) : v(static_cast<double>(d)) {}
    Dynamic(const char* s) : v(std::string(s ? s : "")) {}
    Dynamic(std::string s) : v(std::move(s)) {}
    Dynamic(std::string_view s) : v(std::string(s)) {}
    Dynamic(std::shared_ptr<DynamicArray> a);
    Dynamic(std::shared_ptr<DynamicObject> o);
    // A strong reference to an engine object; a null pointer gives a null value.
    template <typename T>
    requires std::is_base_of_v<FlxBasic, T> Dynamic(const Ref<T>& ref) {
        if (ref) v = std::static_pointer_cast<FlxBasic>(ref);
    }

    // New empty or filled containers (each call makes a new shared one).
    static Dynamic array(std::initializer_list<Dynamic> items = {});
    static Dynamic array(std::vector<Dynamic> items);
    static Dynamic object(std::initializer_list<std::pair<std::string, Dynamic>> entries = {});

    Kind kind() const { return static_cast<Kind>(v.index()); }
    // "null", "Bool", "Int", "Float", "String", "Array", "Object", "Ref".
    static const char* kindName(Kind k);
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isRef() const { return kind() == Kind::Ref; }

    // Strict reads: the value when the kind fits (an Int also reads as a Float), else the fallback.
    // (Inline: chart and save walks read tens of thousands of these.)
    bool asBool(bool fallback = false) const {
        auto b = std::get_if<bool>(&v);
        return b ? *b : fallback;
    }
    int asInt(int fallback = 0) const {
        auto i = std::get_if<int32_t>(&v);
        return i ? *i : fallback;
    }
    double asFloat(double fallback = 0) const {
        if (auto d = std::get_if<double>(&v)) return *d;
        if (auto i = std::get_if<int32_t>(&v)) return *i;
        return fallback;
    }
    std::string asString(std::string_view fallback = {}) const;
    // Null unless a String.
    const std::string* stringPtr() const;
    std::optional<int> optInt() const;
    std::optional<double> optFloat() const;

    // Loose conversions as the game's language makes them. toBool: null, false, 0 and NaN are false,
    // everything else true. toInt: Float truncated and wrapped to 32 bits, Bool 0/1, String through
    // Std::parseInt (0 when none), else 0. toFloat: Bool 0/1, null 0, String through Std::parseFloat
    // (NaN when none), other kinds NaN. toString: as the language prints values (Float 2.0 is "2").
    bool toBool() const;
    int toInt() const;
    double toFloat() const {
        if (auto d = std::get_if<double>(&v)) return *d;
        if (auto i = std::get_if<int32_t>(&v)) return *i;
        return otherToFloat();
    }
    std::string toString() const;

    // The engine object, or null (also when it is not a T).
    Ref<FlxBasic> asRef() const;
    template <typename T>
    Ref<T> asRef() const {
        return std::dynamic_pointer_cast<T>(asRef());
    }

    // The shared containers, or null for other kinds.
    std::shared_ptr<DynamicArray> arrayPtr() const;
    // The array's elements without taking a share of it (valid while the value holds the array),
    // or null for other kinds: for walks over big trees such as a chart's notes.
    const DynamicArray* arrayView() const {
        auto a = std::get_if<std::shared_ptr<DynamicArray>>(&v);
        return a ? a->get() : nullptr;
    }
    std::shared_ptr<DynamicObject> objectPtr() const;

    // Array: element count; Object: key count; String: byte length; else 0.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Arrays. Reading outside the array gives null. Writing at index >= size grows it with nulls, as the
    // language's arrays do; a negative index writes nowhere. A null value becomes an array on push.
    const Dynamic& operator[](int index) const;
    Dynamic& operator[](int index);
    void push(Dynamic value);
    // Removes and returns the last element (null when empty).
    Dynamic pop();
    // Index of the first element equal (==) to value, or -1.
    int indexOf(const Dynamic& value) const;

    // Objects. Reading a missing key gives null (use has()/find() to tell absent from null). Writing
    // through operator[] or set() on a null value turns it into an object first. Writes on other kinds
    // go nowhere (a content mistake must not crash the game).
    const Dynamic& operator[](std::string_view key) const;
    Dynamic& operator[](std::string_view key);
    const Dynamic& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    Dynamic& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    Dynamic get(std::string_view key) const;
    void set(std::string_view key, Dynamic value);
    bool has(std::string_view key) const;
    const Dynamic* find(std::string_view key) const;
    Dynamic* find(std::string_view key);
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;

    // The language's ==: numbers by value (Int 3 == Float 3.0), strings by content, arrays, objects and
    // engine objects by identity, null only equals null.
    friend bool operator==(const Dynamic& a, const Dynamic& b);
    // Structural equality: arrays and objects by content (key order ignored), Int and Float must
    // match in kind. For tests and change detection.
    static bool deepEquals(const Dynamic& a, const Dynamic& b);

    // An independent deep copy of arrays and objects (engine objects stay shared). A structure nested
    // deeper than 256 levels (or one that contains itself) is cut there with a null.
    Dynamic clone() const;

private:
    // toFloat for the kinds other than numbers.
    double otherToFloat() const;

    std::variant<std::monostate, bool, int32_t, double, std::string, std::shared_ptr<DynamicArray>,
                 std::shared_ptr<DynamicObject>, Ref<FlxBasic>>
        v;
};

// The shared map behind an Object value: string keys in insertion order, each key once.
class DynamicObject {
public:
    using Entry = std::pair<std::string, Dynamic>;

    DynamicObject() = default;

    // Null when the key is absent.
    Dynamic* find(std::string_view key);
    const Dynamic* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Adds the key at the end when absent, else replaces the value in place (order unchanged).
    void set(std::string_view key, Dynamic value);
    // The value under key, inserting a null at the end when absent.
    Dynamic& at(std::string_view key);
    // True when the key was there.
    bool remove(std::string_view key);
    void clear();
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    std::vector<std::string> keys() const;

    std::vector<Entry>::iterator begin() { return entries.begin(); }
    std::vector<Entry>::iterator end() { return entries.end(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
    void reindex();
    std::vector<Entry> entries;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    // Key -> position in entries; kept only once the map is big enough for a scan to cost.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
};
