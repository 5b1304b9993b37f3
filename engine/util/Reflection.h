#pragma once
// Access by name, for tweens by field name, option pages and scripts. Each class that is reached by
// name registers a table of fields and properties (name -> getter/setter over Dynamic) once, under
// its dotted class name (FlxBasic::className()); a table inherits its parent's entries. Statics are
// registered under a dotted class name too ("ClientPrefs", "PlayState", "flixel.FlxG"). Nothing is
// reachable that no table names.
//
// Registering a class: in the class's own .cpp (so the registration is always linked with it):
//
//   REFLECT_CLASS(FlxSprite, "flixel.FlxSprite", "flixel.FlxObject") {
//       r.field("alpha", &FlxSprite::alpha);                   // plain member: read and write
//       r.point("scale", &FlxSprite::scale);                   // "scale.x", "scale.y" (and "scale")
//       r.field("colorTransform.redOffset", &FlxSprite::colorTransform, &ColorTransform::redOffset);
//       r.readOnly("frameWidth", &FlxSprite::frameWidth);
//       r.property("color", &FlxSprite::getColor, &FlxSprite::setColor);   // accessor methods
//       r.property("flipX", [](FlxSprite& s) { return Dynamic(s.flipX); },
//                  [](FlxSprite& s, const Dynamic& v) { s.flipX = v.toBool(); }); // any callables
//   }
//
//   REFLECT_STATICS(ClientPrefsStatics, "ClientPrefs") {
//       s.field("downScroll", &ClientPrefs::downScroll);       // a static variable
//       s.property("framerate", [] { return Dynamic(ClientPrefs::framerate); },
//                  [](const Dynamic& v) { ClientPrefs::setFramerate(v.toInt()); });
//   }
//
// The type argument of REFLECT_CLASS must be a plain identifier (use an alias for nested names).
// Supported member types: bool, any integer or enum (as Int), float/double, std::string, Dynamic,
// Ref<T> of an engine object, FlxPoint (through point()), and std::vector / std::map<std::string, _>
// of those. A vector or map is read as a fresh copy (writing into that copy changes nothing; set
// the whole field instead); a Dynamic field is shared, so paths can write into it. A setter gets the Dynamic
// converted the language's way (Float to Int truncates, a number or Bool to String prints); a Ref setter
// refuses a value of the wrong class.
//
// Paths: "boyfriend.scale.x", "members[0].alpha", "strumLineNotes.members[2].x", "notes.length".
// Each step takes the longest run of dotted names that the current object's table has (so "scale.x"
// above is one entry), then continues in what the getter gave: an engine object (its own table),
// an Array ([index], "length"), an Object (by key) or a String ("length").

#include "core/FlxBasic.h"
#include "core/FlxPoint.h"
#include "util/Dynamic.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct ReflectedProperty {
    // Always set. Returns null when the object is not of the registering class.
    std::function<Dynamic(FlxBasic&)> get;
    // Empty for read-only entries. False when the value was refused.
    std::function<bool(FlxBasic&, const Dynamic&)> set;
};

struct ReflectedStatic {
    std::function<Dynamic()> get;
    std::function<bool(const Dynamic&)> set;
};

namespace reflect_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename V, typename C, typename A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <typename M>
bool fromDynamic(const Dynamic& d, M& out);

template <typename M>
Dynamic toDynamic(const M& m) {
    if constexpr (std::is_same_v<M, Dynamic>)
        return m;
    else if constexpr (std::is_same_v<M, bool>)
        return Dynamic(m);
    else if constexpr (std::is_enum_v<M>)
        return Dynamic(static_cast<int>(m));
    else if constexpr (std::is_integral_v<M>)
        return Dynamic(m);
    else if constexpr (std::is_floating_point_v<M>)
        return Dynamic(static_cast<double>(m));
    else if constexpr (std::is_convertible_v<const M&, std::string_view>)
        return Dynamic(std::string_view(m));
    else if constexpr (std::is_same_v<M, FlxPoint>)
        return Dynamic::object({{"x", m.x}, {"y", m.y}});
    else if constexpr (IsVector<M>::value) {
        std::vector<Dynamic> items;
        items.reserve(m.size());
        for (const auto& e : m) items.push_back(toDynamic(e));
        return Dynamic::array(std::move(items));
    } else if constexpr (IsStringMap<M>::value) {
        Dynamic o = Dynamic::object();
        for (const auto& [k, e] : m) o.set(k, toDynamic(e));
        return o;
    } else if constexpr (requires { std::dynamic_pointer_cast<FlxBasic>(m); })
        return Dynamic(std::static_pointer_cast<FlxBasic>(m));
    else
        static_assert(sizeof(M) == 0, "no Dynamic conversion for this member type");
}

template <typename M>
bool fromDynamic(const Dynamic& d, M& out) {
    if constexpr (std::is_same_v<M, Dynamic>) {
        out = d;
        return true;
    } else if constexpr (std::is_same_v<M, bool>) {
        out = d.toBool();
        return true;
    } else if constexpr (std::is_enum_v<M>) {
        if (!d.isNumber()) return false;
        out = static_cast<M>(d.toInt());
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        if (!d.isNumber() && !d.isBool()) return false;
        out = static_cast<M>(d.toInt());
        return true;
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!d.isNumber() && !d.isBool()) return false;
        out = static_cast<M>(d.toFloat());
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        // A number or a flag is taken as its text; a list, a record, an object or null is refused.
        if (d.isString())
            out = *d.stringPtr();
        else if (d.isNumber() || d.isBool())
            out = d.toString();
        else
            return false;
        return true;
    } else if constexpr (std::is_same_v<M, FlxPoint>) {
        if (!d.isObject()) return false;
        if (d.has("x")) out.x = d["x"].toFloat();
        if (d.has("y")) out.y = d["y"].toFloat();
        return true;
    } else if constexpr (IsVector<M>::value) {
        // All or nothing: one refused element leaves the list as it was.
        if (!d.isArray()) return false;
        M result;
        for (const auto& e : *d.arrayPtr()) {
            typename M::value_type item{};
            if (!fromDynamic(e, item)) return false;
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<M>::value) {
        if (!d.isObject()) return false;
        M result;
        for (const auto& [k, e] : *d.objectPtr()) {
            typename M::mapped_type item{};
            if (!fromDynamic(e, item)) return false;
            result.emplace(k, std::move(item));
        }
        out = std::move(result);
        return true;
    } else if constexpr (requires { typename M::element_type; }) {
        using E = typename M::element_type;
        if (d.isNull()) {
            out = nullptr;
            return true;
        }
        auto ref = d.asRef<E>();
        if (!ref) return false;
        out = ref;
        return true;
    } else {
        static_assert(sizeof(M) == 0, "no Dynamic conversion for this member type");
    }
}

template <typename>
struct MethodArg;
template <typename C, typename R, typename A>
struct MethodArg<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};

template <typename S, typename T>
bool callSetter(S& setter, T& obj, const Dynamic& value) {
    if constexpr (std::is_member_function_pointer_v<S>) {
        typename MethodArg<S>::type arg{};
        if (!fromDynamic(value, arg)) return false;
        (obj.*setter)(arg);
        return true;
    } else if constexpr (std::is_same_v<std::invoke_result_t<S&, T&, const Dynamic&>, bool>) {
        return setter(obj, value);
    } else {
        setter(obj, value);
        return true;
    }
}

} // namespace reflect_detail

// One class's table while it is being filled.
class ReflectionClassTable {
public:
    std::string name;
    std::string parent;
    std::map<std::string, ReflectedProperty, std::less<>> entries;
};

template <typename T>
class ClassFields {
public:
    explicit ClassFields(ReflectionClassTable& table) : table(table) {}

    template <typename M>
    ClassFields& field(std::string name, M T::*member) {
        ReflectedProperty p;
        p.get = [member](FlxBasic& b) -> Dynamic {
            T* o = dynamic_cast<T*>(&b);
            return o ? reflect_detail::toDynamic(o->*member) : Dynamic();
        };
        p.set = [member](FlxBasic& b, const Dynamic& v) {
            T* o = dynamic_cast<T*>(&b);
            return o && reflect_detail::fromDynamic(v, o->*member);
        };
        table.entries[std::move(name)] = std::move(p);
        return *this;
    }

    // A member of a member: field("colorTransform.alphaMultiplier", &S::colorTransform,
    // &ColorTransform::alphaMultiplier).
    template <typename S, typename M>
    ClassFields& field(std::string name, S T::*outer, M S::*inner) {
        ReflectedProperty p;
        p.get = [outer, inner](FlxBasic& b) -> Dynamic {
            T* o = dynamic_cast<T*>(&b);
            return o ? reflect_detail::toDynamic((o->*outer).*inner) : Dynamic();
        };
        p.set = [outer, inner](FlxBasic& b, const Dynamic& v) {
            T* o = dynamic_cast<T*>(&b);
            return o && reflect_detail::fromDynamic(v, (o->*outer).*inner);
        };
        table.entries[std::move(name)] = std::move(p);
        return *this;
    }

    template <typename M>
    ClassFields& readOnly(std::string name, M T::*member) {
        field(name, member);
        table.entries[name].set = nullptr;
        return *this;
    }

    // "name.x", "name.y", and "name" itself as an object {x, y} (set from one with x and/or y).
    ClassFields& point(const std::string& name, FlxPoint T::*member) {
        field(name, member);
        field(name + ".x", member, &FlxPoint::x);
        field(name + ".y", member, &FlxPoint::y);
        return *this;
    }

    // getter: a callable (T&) -> anything convertible, or a const method; setter: a callable
    // (T&, const Dynamic&) -> void or bool, or a one-argument method.
    template <typename G, typename S>
    ClassFields& property(std::string name, G getter, S setter) {
        ReflectedProperty p;
        p.get = makeGetter(getter);
        p.set = [setter](FlxBasic& b, const Dynamic& v) mutable {
            T* o = dynamic_cast<T*>(&b);
            return o && reflect_detail::callSetter(setter, *o, v);
        };
        table.entries[std::move(name)] = std::move(p);
        return *this;
    }

    template <typename G>
    ClassFields& getter(std::string name, G get) {
        ReflectedProperty p;
        p.get = makeGetter(get);
        table.entries[std::move(name)] = std::move(p);
        return *this;
    }

private:
    template <typename G>
    static std::function<Dynamic(FlxBasic&)> makeGetter(G getter) {
        return [getter](FlxBasic& b) -> Dynamic {
            T* o = dynamic_cast<T*>(&b);
            if (!o) return {};
            using R = std::remove_cvref_t<std::invoke_result_t<G&, T&>>;
            return reflect_detail::toDynamic<R>(std::invoke(getter, *o));
        };
    }
    ReflectionClassTable& table;
};

class StaticFields {
public:
    explicit StaticFields(std::map<std::string, ReflectedStatic, std::less<>>& entries) : entries(entries) {}

    template <typename M>
    StaticFields& field(std::string name, M* variable) {
        entries[std::move(name)] = {
            [variable] { return reflect_detail::toDynamic(*variable); },
            [variable](const Dynamic& v) { return reflect_detail::fromDynamic(v, *variable); }};
        return *this;
    }
    template <typename M>
    StaticFields& readOnly(std::string name, M* variable) {
        entries[std::move(name)] = {[variable] { return reflect_detail::toDynamic(*variable); }, nullptr};
        return *this;
    }
    StaticFields& point(const std::string& name, FlxPoint* variable) {
        field(name, variable);
        field(name + ".x", &variable->x);
        field(name + ".y", &variable->y);
        return *this;
    }
    // getter: () -> anything convertible; setter: (const Dynamic&) -> void or bool.
    template <typename G, typename S>
    StaticFields& property(std::string name, G getter, S setter) {
        ReflectedStatic p;
        p.get = [getter]() -> Dynamic { return reflect_detail::toDynamic(getter()); };
        p.set = [setter](const Dynamic& v) mutable {
            if constexpr (std::is_same_v<std::invoke_result_t<S&, const Dynamic&>, bool>)
                return setter(v);
            else {
                setter(v);
                return true;
            }
        };
        entries[std::move(name)] = std::move(p);
        return *this;
    }
    template <typename G>
    StaticFields& getter(std::string name, G get) {
        entries[std::move(name)] = {[get]() -> Dynamic { return reflect_detail::toDynamic(get()); }, nullptr};
        return *this;
    }

private:
    std::map<std::string, ReflectedStatic, std::less<>>& entries;
};

class Reflection {
public:
    // Registration (normally through the macros below). Defining a class twice adds to its table.
    template <typename T, typename Fill>
    static void defineClass(std::string_view name, std::string_view parent, Fill fill) {
        ClassFields<T> fields(classTable(name, parent));
        fill(fields);
    }
    template <typename Fill>
    static void defineStatics(std::string_view className, Fill fill) {
        StaticFields fields(staticTable(className));
        fill(fields);
    }
    static ReflectionClassTable& classTable(std::string_view name, std::string_view parent);
    static std::map<std::string, ReflectedStatic, std::less<>>& staticTable(std::string_view className);

    // Lookup of one entry through the class and its parents; null when no table names it. The
    // pointer stays valid for the process (tweens may keep it).
    static const ReflectedProperty* find(std::string_view className, std::string_view name);
    static const ReflectedStatic* findStatic(std::string_view className, std::string_view name);
    static bool hasClass(std::string_view className);
    static bool hasStatics(std::string_view className);
    // Every entry name of the class and its parents, sorted.
    static std::vector<std::string> fieldNames(std::string_view className);
    static std::vector<std::string> staticNames(std::string_view className);

    // A path from an engine object; nullopt when some step names nothing reachable.
    static std::optional<Dynamic> getProperty(FlxBasic& object, std::string_view path);
    // False when the path names nothing writable or the value was refused.
    static bool setProperty(FlxBasic& object, std::string_view path, const Dynamic& value);
    // A path from any value (an engine object, an array, an object).
    static std::optional<Dynamic> getPath(const Dynamic& root, std::string_view path);
    static bool setPath(const Dynamic& root, std::string_view path, const Dynamic& value);
    // A path whose first step is a static of the class ("instance.boyfriend.x" from "PlayState").
    static std::optional<Dynamic> getStatic(std::string_view className, std::string_view path);
    static bool setStatic(std::string_view className, std::string_view path, const Dynamic& value);
};

#define REFLECT_CLASS(Type, dottedName, parentName)                                                          \
    static void velmoraReflect_##Type(ClassFields<Type>& r);                                                 \
    [[maybe_unused]] static const bool velmoraReflected_##Type =                                             \
        (Reflection::defineClass<Type>(dottedName, parentName, &velmoraReflect_##Type), true);               \
    static void velmoraReflect_##Type(ClassFields<Type>& r)

#define REFLECT_STATICS(Tag, dottedName)                                                                     \
    static void velmoraReflectStatics_##Tag(StaticFields& s);                                                \
    [[maybe_unused]] static const bool velmoraReflectedStatics_##Tag =                                       \
        (Reflection::defineStatics(dottedName, &velmoraReflectStatics_##Tag), true);                         \
    static void velmoraReflectStatics_##Tag(StaticFields& s)
