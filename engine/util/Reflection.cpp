/*
 * Reads and writes fields of engine objects and statics of classes by text paths such as
 * "velocity.x" or "members[2].x". One registry holds the class tables, linked by parent name, and
 * the tables of statics. A path is split into steps, and walk follows them, asking the class
 * tables while it stands on an engine object and looking inside arrays and objects otherwise.
 * Entry names may contain dots, so the longest match is tried first. The engine's own classes are
 * entered at the first lookup, while classTable and staticTable go to the registry directly and do
 * not set that off.
 */
#include "util/Reflection.h"

#include "core/FlxG.h"
#include "core/FlxGroupBase.h"
#include "core/FlxObject.h"
#include "input/FlxMouse.h"
#include "util/Std.h"

#include <set>

namespace {

// std::less<> lets the maps be searched with a string_view without building a string. In statics
// the outer key is the class and the inner key the entry name.
struct Registry {
    std::map<std::string, ReflectionClassTable, std::less<>> classes;
    std::map<std::string, std::map<std::string, ReflectedStatic, std::less<>>, std::less<>> statics;
    bool coreRegistered = false;
};

// A local static is built on the first call, so the registry exists even for a definition that
// runs while other files' statics are being initialised.
Registry& registry() {
    static Registry r;
    return r;
}

void registerCoreClasses();

// The registry for lookups: the engine's own classes are registered on first use, here rather than
// in their files, so that they can never be dropped by the linker.
Registry& ready() {
    Registry& r = registry();
    if (!r.coreRegistered) {
        // Set before the call, not after: a lookup made during registration would otherwise start
        // it again without end.
        r.coreRegistered = true;
        registerCoreClasses();
    }
    return r;
}

// Parents are given by name and looked up only when a chain is climbed, so the order of these
// definitions does not matter. The spelling does: a parent name without a table simply ends the
// chain.
void registerCoreClasses() {
    Reflection::defineClass<FlxBasic>("flixel.FlxBasic", "", [](ClassFields<FlxBasic>& r) {
        r.field("ID", &FlxBasic::ID);
        r.field("active", &FlxBasic::active);
        r.field("visible", &FlxBasic::visible);
        r.field("alive", &FlxBasic::alive);
        r.field("exists", &FlxBasic::exists);
    });
    Reflection::defineClass<FlxObject>("flixel.FlxObject", "flixel.FlxBasic", [](ClassFields<FlxObject>& r) {
        r.field("x", &FlxObject::x);
        r.field("y", &FlxObject::y);
        r.field("width", &FlxObject::width);
        r.field("height", &FlxObject::height);
        r.field("angle", &FlxObject::angle);
        r.field("angularVelocity", &FlxObject::angularVelocity);
        r.field("angularAcceleration", &FlxObject::angularAcceleration);
        r.field("angularDrag", &FlxObject::angularDrag);
        r.field("maxAngular", &FlxObject::maxAngular);
        r.point("velocity", &FlxObject::velocity);
        r.point("acceleration", &FlxObject::acceleration);
        r.point("drag", &FlxObject::drag);
        r.point("maxVelocity", &FlxObject::maxVelocity);
        r.point("scrollFactor", &FlxObject::scrollFactor);
        r.field("moves", &FlxObject::moves);
        r.field("immovable", &FlxObject::immovable);
        r.field("mass", &FlxObject::mass);
        r.field("elasticity", &FlxObject::elasticity);
        r.field("health", &FlxObject::health);
    });
    // Any group, whatever its member class: its length and its members (read only: a script places
    // objects through the game's own functions).
    Reflection::defineClass<FlxGroupBase>("flixel.group.FlxTypedGroup", "flixel.FlxBasic",
                                          [](ClassFields<FlxGroupBase>& r) {
                                              r.getter("length", [](FlxGroupBase& g) { return g.length(); });
                                              r.getter("members", [](FlxGroupBase& g) {
                                                  // A new list is built at each read. It is a
                                                  // snapshot, so members added to the group later do
                                                  // not show up in it.
                                                  Dynamic list = Dynamic::array();
                                                  for (int i = 0; i < g.length(); ++i)
                                                      list.push(Dynamic(g.memberAt(i)));
                                                  return list;
                                              });
                                          });
    // Has no entries of its own; "length" and "members" are found through the parent.
    Reflection::defineClass<FlxGroupBase>("flixel.group.FlxGroup", "flixel.group.FlxTypedGroup",
                                          [](ClassFields<FlxGroupBase>&) {});
    // The hub's plain numbers; each front end adds its own entries (e.g. "camera") where it lives.
    Reflection::defineStatics("flixel.FlxG", [](StaticFields& s) {
        s.readOnly("width", &FlxG::width);
        s.readOnly("height", &FlxG::height);
        s.readOnly("elapsed", &FlxG::elapsed);
        s.field("timeScale", &FlxG::timeScale);
        s.field("maxElapsed", &FlxG::maxElapsed);
        s.field("fixedTimestep", &FlxG::fixedTimestep);
        s.field("autoPause", &FlxG::autoPause);
        s.field("fullscreen", &FlxG::fullscreen);
        // The dotted name is a single entry. No "mouse" entry is needed, because longestStatic
        // joins both steps before it looks.
        s.property(
            "mouse.visible", [] { return FlxG::mouse.visible; },
            [](const Dynamic& v) {
                // A value of the wrong kind leaves the static untouched, and the false becomes the
                // result of setStatic.
                if (!v.isBool()) return false;
                FlxG::mouse.visible = v.asBool();
                return true;
            });
        s.property(
            "updateFramerate", [] { return FlxG::getUpdateFramerate(); },
            [](const Dynamic& v) {
                if (!v.isNumber()) return false;
                FlxG::setUpdateFramerate(v.toInt());
                return true;
            });
        s.property(
            "drawFramerate", [] { return FlxG::getDrawFramerate(); },
            [](const Dynamic& v) {
                if (!v.isNumber()) return false;
                FlxG::setDrawFramerate(v.toInt());
                return true;
            });
    });
}

// The pointer leads into a map node. Nodes stay where they are when other classes are added, so it
// remains valid.
const ReflectionClassTable* classNamed(Registry& r, std::string_view name) {
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : &it->second;
}

// One step of a path: a name, or an [index].
struct Step {
    std::string name;
    // -1 marks a name; 0 is a valid index, so isIndex tests for zero or more.
    int index = -1;
    bool isIndex() const { return index >= 0; }
};

// "members[2].x" becomes the name members, the index 2 and the name x. expectName is true at the
// start and after a dot, and is what tells a misplaced dot or name from a proper one. Malformed
// paths give nullopt.
std::optional<std::vector<Step>> parsePath(std::string_view path) {
    std::vector<Step> steps;
    std::size_t i = 0;
    bool expectName = true;
    while (i < path.size()) {
        char c = path[i];
        if (c == '[') {
            std::size_t close = path.find(']', i);
            // Refuses a bracket that is never closed and an empty "[]".
            if (close == std::string_view::npos || close == i + 1) return std::nullopt;
            std::string_view digits = path.substr(i + 1, close - i - 1);
            int value = 0;
            for (char d : digits) {
                // The bound is tested before the multiplication, so value is at most 100000000
                // there and the result at most 1000000009, which fits an int. A minus sign is no
                // digit, so an index cannot come out negative, which Step relies on.
                if (d < '0' || d > '9' || value > 100000000) return std::nullopt;
                value = value * 10 + (d - '0');
            }
            steps.push_back({"", value});
            i = close + 1;
            expectName = false;
        } else if (c == '.') {
            // Refuses ".a" and "a..b".
            if (expectName) return std::nullopt;
            ++i;
            expectName = true;
        } else {
            // After a closing bracket a name needs a dot first, so "a[0]b" is refused.
            if (!expectName) return std::nullopt;
            std::size_t end = path.find_first_of(".[", i);
            if (end == std::string_view::npos) end = path.size();
            steps.push_back({std::string(path.substr(i, end - i)), -1});
            i = end;
            expectName = false;
        }
    }
    // Refuses the empty path and one ending in a dot, such as "a.". Callers can thus count on at
    // least one step.
    if (steps.empty() || expectName) return std::nullopt;
    return steps;
}

// The dotted name of steps[from..from+count), or "" when an index is among them.
std::string joined(const std::vector<Step>& steps, std::size_t from, std::size_t count) {
    std::string out;
    for (std::size_t k = from; k < from + count; ++k) {
        // An entry name cannot span an index, and callers take "" to mean that there is nothing to
        // look up.
        if (steps[k].isIndex()) return "";
        if (k > from) out += '.';
        out += steps[k].name;
    }
    return out;
}

// Where a path walk stands: an engine object (raw, since the root may not be shared) or a value.
struct Cursor {
    FlxBasic* object = nullptr;
    Dynamic value;
};

// The Dynamic is kept beside the raw pointer so that walk can return it when the path ends on an
// object.
Cursor cursorOf(const Dynamic& d) {
    Cursor c;
    c.value = d;
    if (auto ref = d.asRef()) c.object = ref.get();
    return c;
}

// The longest run of names starting at `from` that the object's class table names.
const ReflectedProperty* longestEntry(FlxBasic& object, const std::vector<Step>& steps, std::size_t from,
                                      std::size_t& used) {
    std::string_view cls = object.className();
    // For "velocity.x" this tries "velocity.x" and then "velocity", so a dotted entry wins over a
    // shorter one. count is unsigned and the loop ends at 0, before it could wrap. used is set
    // only on a match.
    for (std::size_t count = steps.size() - from; count >= 1; --count) {
        std::string name = joined(steps, from, count);
        if (name.empty()) continue;
        if (const ReflectedProperty* p = Reflection::find(cls, name)) {
            used = count;
            return p;
        }
    }
    return nullptr;
}

const ReflectedStatic* longestStatic(std::string_view cls, const std::vector<Step>& steps,
                                     std::size_t& used) {
    // Same search as longestEntry but always from the first step, and in the class's own statics
    // only: findStatic does not climb to parents.
    for (std::size_t count = steps.size(); count >= 1; --count) {
        std::string name = joined(steps, 0, count);
        if (name.empty()) continue;
        if (const ReflectedStatic* p = Reflection::findStatic(cls, name)) {
            used = count;
            return p;
        }
    }
    return nullptr;
}

// Reads one step from a non-object value; nullopt when it names nothing.
std::optional<Dynamic> valueStep(const Dynamic& v, const Step& step) {
    if (step.isIndex()) {
        if (!v.isArray() || static_cast<std::size_t>(step.index) >= v.size()) return std::nullopt;
        return v[step.index];
    }
    if (v.isObject()) {
        // The pointer tells a missing key, which is nullopt, from a key that holds null, which is
        // a value.
        const Dynamic* found = v.find(step.name);
        if (!found) return std::nullopt;
        return *found;
    }
    // Reached only by values that are not objects; an object's own "length" key is served above.
    if ((v.isArray() || v.isString()) && step.name == "length") return Dynamic(static_cast<int>(v.size()));
    return std::nullopt;
}

// Walks steps[from..]; with a value to write, writes it at the end. Returns the value read (get) or
// a Bool-ish marker through `written` (set).
std::optional<Dynamic> walk(Cursor cur, const std::vector<Step>& steps, std::size_t from,
                            const Dynamic* write, bool& written) {
    // written must be false on entry, since the early returns leave it alone. When from is already
    // past the last step the loop does not run and the starting value is returned, which getStatic
    // uses for a path that is just the static's name.
    std::size_t i = from;
    while (i < steps.size()) {
        if (cur.object) {
            std::size_t used = 0;
            const ReflectedProperty* p = longestEntry(*cur.object, steps, i, used);
            if (!p) return std::nullopt;
            // Only an entry that reaches the last step is written. A shorter one is read, and the
            // walk goes on from what it returned.
            if (write && i + used == steps.size()) {
                // An entry without a setter leaves written false, so a read-only field counts as
                // not written.
                written = p->set && p->set(*cur.object, *write);
                return std::nullopt;
            }
            Dynamic next = p->get(*cur.object);
            cur = cursorOf(next);
            i += used;
            continue;
        }
        const Step& step = steps[i];
        // The last step of a write into a plain value: an index into an array or a name into an
        // object. Other pairs, such as "length" on an array, leave written false. A key need not
        // exist yet, as set is called without looking it up first.
        if (write && i + 1 == steps.size()) {
            if (step.isIndex() && cur.value.isArray()) {
                Dynamic target = cur.value;
                target[step.index] = *write;
                written = true;
            } else if (!step.isIndex() && cur.value.isObject()) {
                Dynamic target = cur.value;
                target.set(step.name, *write);
                written = true;
            }
            return std::nullopt;
        }
        auto next = valueStep(cur.value, step);
        if (!next) return std::nullopt;
        cur = cursorOf(*next);
        ++i;
    }
    return cur.value;
}

} // namespace

ReflectionClassTable& Reflection::classTable(std::string_view name, std::string_view parent) {
    Registry& r = registry();
    auto it = r.classes.find(name);
    if (it == r.classes.end()) it = r.classes.emplace(std::string(name), ReflectionClassTable{}).first;
    it->second.name = std::string(name);
    // A class may be opened again to add entries: an empty parent keeps the one given earlier, any
    // other replaces it. The reference returned stays valid while more classes are added.
    if (!parent.empty()) it->second.parent = std::string(parent);
    return it->second;
}

std::map<std::string, ReflectedStatic, std::less<>>& Reflection::staticTable(std::string_view className) {
    Registry& r = registry();
    auto it = r.statics.find(className);
    // The table is created on the first request, so hasStatics reports the class from then on,
    // even with no entries in it.
    if (it == r.statics.end()) it = r.statics.emplace(std::string(className), decltype(it->second){}).first;
    return it->second;
}

const ReflectedProperty* Reflection::find(std::string_view className, std::string_view name) {
    Registry& r = ready();
    // The chain is short; the depth cap guards against a table naming itself as an ancestor.
    const ReflectionClassTable* table = classNamed(r, className);
    for (int depth = 0; table && depth < 64; ++depth) {
        // The object's own class is asked before its parents, so an entry there hides one of the
        // same name further up.
        auto it = table->entries.find(name);
        if (it != table->entries.end()) return &it->second;
        if (table->parent.empty()) break;
        table = classNamed(r, table->parent);
    }
    return nullptr;
}

const ReflectedStatic* Reflection::findStatic(std::string_view className, std::string_view name) {
    Registry& r = ready();
    auto it = r.statics.find(className);
    if (it == r.statics.end()) return nullptr;
    auto entry = it->second.find(name);
    return entry == it->second.end() ? nullptr : &entry->second;
}

bool Reflection::hasClass(std::string_view className) {
    return classNamed(ready(), className) != nullptr;
}

bool Reflection::hasStatics(std::string_view className) {
    Registry& r = ready();
    return r.statics.find(className) != r.statics.end();
}

std::vector<std::string> Reflection::fieldNames(std::string_view className) {
    Registry& r = ready();
    // The set merges a name that several classes of the chain define and leaves the result sorted.
    std::set<std::string> names;
    const ReflectionClassTable* table = classNamed(r, className);
    for (int depth = 0; table && depth < 64; ++depth) {
        for (const auto& e : table->entries) names.insert(e.first);
        if (table->parent.empty()) break;
        table = classNamed(r, table->parent);
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Reflection::staticNames(std::string_view className) {
    Registry& r = ready();
    std::vector<std::string> names;
    // Only the class's own statics, in the order of the map's keys; an unknown class gives an
    // empty list.
    auto it = r.statics.find(className);
    if (it != r.statics.end())
        for (const auto& e : it->second) names.push_back(e.first);
    return names;
}

std::optional<Dynamic> Reflection::getProperty(FlxBasic& object, std::string_view path) {
    auto steps = parsePath(path);
    if (!steps) return std::nullopt;
    // cur.value stays null for the root. It cannot be returned by mistake, because a parsed path
    // has at least one step and the first one replaces the cursor.
    Cursor cur;
    cur.object = &object;
    bool written = false;
    return walk(cur, *steps, 0, nullptr, written);
}

bool Reflection::setProperty(FlxBasic& object, std::string_view path, const Dynamic& value) {
    auto steps = parsePath(path);
    if (!steps) return false;
    Cursor cur;
    cur.object = &object;
    bool written = false;
    // When writing, walk returns nullopt whatever happens; the outcome is in written alone.
    walk(cur, *steps, 0, &value, written);
    return written;
}

std::optional<Dynamic> Reflection::getPath(const Dynamic& root, std::string_view path) {
    auto steps = parsePath(path);
    if (!steps) return std::nullopt;
    bool written = false;
    return walk(cursorOf(root), *steps, 0, nullptr, written);
}

// The path has at least one step, so this writes to something below the root and cannot replace
// the root itself.
bool Reflection::setPath(const Dynamic& root, std::string_view path, const Dynamic& value) {
    auto steps = parsePath(path);
    if (!steps) return false;
    bool written = false;
    walk(cursorOf(root), *steps, 0, &value, written);
    return written;
}

std::optional<Dynamic> Reflection::getStatic(std::string_view className, std::string_view path) {
    auto steps = parsePath(path);
    if (!steps) return std::nullopt;
    std::size_t used = 0;
    const ReflectedStatic* p = longestStatic(className, *steps, used);
    if (!p) return std::nullopt;
    bool written = false;
    // The steps that named the static are skipped; the rest is followed inside its value.
    return walk(cursorOf(p->get()), *steps, used, nullptr, written);
}

bool Reflection::setStatic(std::string_view className, std::string_view path, const Dynamic& value) {
    auto steps = parsePath(path);
    if (!steps) return false;
    std::size_t used = 0;
    const ReflectedStatic* p = longestStatic(className, *steps, used);
    if (!p) return false;
    // For "mouse.visible" both steps are used, so the entry's own setter decides. With steps left
    // over, the static is read and the write goes into what it returned, without calling that
    // setter.
    if (used == steps->size()) return p->set && p->set(value);
    bool written = false;
    walk(cursorOf(p->get()), *steps, used, &value, written);
    return written;
}
