/*
 * Turns a script's property calls into reads and writes on live game objects. A call starts from
 * the current script screen, or from an object the host finds by the first path segment, and the
 * rest of the path goes to the host's getGroupStuff or setGroupStuff. Missing objects end in nil
 * or a traced message instead of a Lua error. Several of the functions keep a plain pointer to the
 * host, so the map must not be called once the host is gone.
 */
#include "scripting/PropertyCallbacks.h"

#include "content/Paths.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"
#include "scripting/ZardleLua.h"

#include "core/FlxGroupBase.h"
#include "core/FlxState.h"
#include "display/FlxSprite.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <memory>
#include <set>

namespace {

std::string text(const LuaArgs& args, size_t i) {
    return LuaCallbacks::textArg(args, i);
}

// The script screen as a value for reflection's paths (a screen not held by a reference is lent
// without ownership for the call).
Dynamic screenValue() {
    FlxState* screen = ZardleLua::getInstance();
    if (!screen) return Dynamic();
    // A screen owned by a shared pointer is locked, which keeps it alive as long as the value
    // exists. The other branch makes a pointer without a count: it never deletes the screen, but
    // must not be stored either.
    Ref<FlxBasic> held = screen->weak_from_this().lock();
    return Dynamic(held ? held : Ref<FlxBasic>(Ref<FlxBasic>(), screen));
}

Dynamic fieldOfScreen(const std::string& name) {
    return ZardleLua::getGroupStuff(screenValue(), name);
}

// The rest of a path after its first segment.
std::string tail(const std::vector<std::string>& segments) {
    // Needs at least one segment, as begin() + 1 is invalid on an empty list; {"boyfriend",
    // "scale", "x"} gives "scale.x".
    return StringTools::join(std::vector<std::string>(segments.begin() + 1, segments.end()), ".");
}

// A script object of that tag, or a field of the screen that is an engine object.
Ref<FlxBasic> orderedObject(const std::string& name, bool** wasAdded) {
    *wasAdded = nullptr;
    // Sprites are tried before texts and both before the screen's fields, so a tag hides a field
    // of the same name. For a field the flag pointer stays null, which setObjectOrder takes as
    // already on the screen.
    PlayState* play = PlayState::instance;
    if (play) {
        if (auto it = play->modchartSprites.find(name); it != play->modchartSprites.end() && it->second) {
            *wasAdded = &it->second->wasAdded;
            return it->second;
        }
        if (auto it = play->modchartTexts.find(name); it != play->modchartTexts.end() && it->second) {
            *wasAdded = &it->second->wasAdded;
            return it->second;
        }
    }
    return fieldOfScreen(name).asRef();
}

} // namespace

std::map<std::string, LuaCallback> PropertyCallbacks::make(ZardleLua& host) {
    ZardleLua* self = &host;
    // A refused write is told once per path, so a script writing every frame does not flood.
    auto refusedTold = std::make_shared<std::set<std::string>>();
    // Copies of this function share one set, so a path refused by one setter is not told again by
    // another.
    auto refused = [self, refusedTold](const std::string& what) {
        if (refusedTold->insert(what).second)
            trace("A script write was refused (wrong kind or read-only): " + what + " (" + self->scriptName +
                  ")");
    };
    std::map<std::string, LuaCallback> f;

    f["loadGraphic"] = [self](const LuaArgs& a) {
        const std::string image = text(a, 1);
        auto sprite = self->getObjectDirectly(text(a, 0)).asRef<FlxSprite>();
        if (sprite && !image.empty()) sprite->loadGraphic(Paths::image(image));
        return Dynamic();
    };
    f["loadFrames"] = [self](const LuaArgs& a) {
        const std::string image = text(a, 1);
        const std::string kind = LuaCallbacks::textArg(a, 2, "sparrow");
        auto sprite = self->getObjectDirectly(text(a, 0)).asRef<FlxSprite>();
        if (sprite && !image.empty()) ZardleLua::loadFrames(*sprite, image, kind);
        return Dynamic();
    };
    f["getProperty"] = [self](const LuaArgs& a) {
        const std::string path = text(a, 0);
        const std::vector<std::string> segments = StringTools::split(path, ".");
        // "boyfriend.scale.x" finds boyfriend through the host and reads "scale.x" from it. A path
        // without a dot is read only as a field of the screen.
        if (segments.size() > 1)
            return ZardleLua::getGroupStuff(self->getObjectDirectly(segments[0]), tail(segments));
        return fieldOfScreen(path);
    };
    f["setProperty"] = [self, refused](const LuaArgs& a) {
        const std::string path = text(a, 0);
        const Dynamic& value = LuaCallbacks::arg(a, 1);
        const std::vector<std::string> segments = StringTools::split(path, ".");
        const Dynamic holder = segments.size() > 1 ? self->getObjectDirectly(segments[0]) : screenValue();
        // A missing holder ends the call in silence; only a write rejected by a holder that was
        // found counts as refused.
        if (holder.isNull()) return Dynamic();
        if (!ZardleLua::setGroupStuff(holder, segments.size() > 1 ? tail(segments) : path, value))
            refused(path);
        return Dynamic();
    };
    f["getPropertyFromGroup"] = [self](const LuaArgs& a) {
        const std::string name = text(a, 0);
        const int index = LuaCallbacks::intArg(a, 1);
        const Dynamic& variable = LuaCallbacks::arg(a, 2);
        const Dynamic g = fieldOfScreen(name);
        // Engine groups hold their members apart from any list value, so they are handled first,
        // with the variable taken as text even when it is a number.
        if (auto object = g.asRef(); object && object->memberGroup())
            return ZardleLua::getGroupStuff(Dynamic(object->memberGroup()->memberAt(index)), text(a, 2));
        if (!g.isArray()) return Dynamic();
        const Dynamic element = g[index];
        if (element.isNull()) {
            self->luaTrace("Object #" + std::to_string(index) + " from group: " + name + " doesn't exist!");
            return Dynamic();
        }
        // An integer variable picks an item from a nested list: index 3 with variable 1 reads
        // g[3][1]. Other variables are field paths.
        if (variable.isInt()) return Dynamic(element[variable.asInt()]);
        return ZardleLua::getGroupStuff(element, text(a, 2));
    };
    f["setPropertyFromGroup"] = [refused](const LuaArgs& a) {
        const std::string name = text(a, 0);
        const int index = LuaCallbacks::intArg(a, 1);
        const Dynamic& variable = LuaCallbacks::arg(a, 2);
        const Dynamic& value = LuaCallbacks::arg(a, 3);
        const Dynamic g = fieldOfScreen(name);
        Dynamic element;
        if (auto object = g.asRef(); object && object->memberGroup())
            element = Dynamic(object->memberGroup()->memberAt(index));
        else if (g.isArray())
            element = g[index];
        if (element.isNull()) return Dynamic();
        // An integer indexes the element only when that element is itself a list; otherwise the
        // variable is read as text and used as a field path.
        if (variable.isInt() && element.isArray()) {
            element[variable.asInt()] = value;
            return Dynamic();
        }
        if (!ZardleLua::setGroupStuff(element, text(a, 2), value))
            refused(name + "[" + std::to_string(index) + "]." + text(a, 2));
        return Dynamic();
    };
    f["removeFromGroup"] = [](const LuaArgs& a) {
        const std::string name = text(a, 0);
        const int index = LuaCallbacks::intArg(a, 1);
        // Only a boolean true sets this; nil, a number or a text leaves it false.
        const bool keep = LuaCallbacks::arg(a, 2).isBool() && LuaCallbacks::arg(a, 2).asBool();
        const Dynamic g = fieldOfScreen(name);
        if (ZardleLua::removeGroupMember(g, index, keep)) return Dynamic();
        if (!g.isArray() || index < 0 || static_cast<size_t>(index) >= g.size()) return Dynamic();
        // Lists are read as copies: the shortened list is written back whole.
        Dynamic list = g.clone();
        // The item is taken out by value, not by position: the first entry equal to it goes. With
        // {5, 7, 5} and index 2, the entry at 0 is erased, leaving {7, 5}.
        const int first = list.indexOf(g[index]);
        if (first >= 0) list.arrayPtr()->erase(list.arrayPtr()->begin() + first);
        if (FlxState* screen = ZardleLua::getInstance()) Reflection::setProperty(*screen, name, list);
        return Dynamic();
    };
    f["getPropertyFromClass"] = [](const LuaArgs& a) {
        return Reflection::getStatic(text(a, 0), text(a, 1)).value_or(Dynamic());
    };
    f["setPropertyFromClass"] = [refused](const LuaArgs& a) {
        const std::string cls = text(a, 0), path = text(a, 1);
        // A class without registered statics is passed over in silence; a refusal is told only for
        // one that has them.
        if (Reflection::hasStatics(cls) && !Reflection::setStatic(cls, path, LuaCallbacks::arg(a, 2)))
            refused(cls + "." + path);
        return Dynamic();
    };
    f["getObjectOrder"] = [self](const LuaArgs& a) {
        const std::string name = text(a, 0);
        bool* wasAdded = nullptr;
        Ref<FlxBasic> object = orderedObject(name, &wasAdded);
        FlxState* screen = ZardleLua::getInstance();
        if (!object || !screen) {
            self->luaTrace("Object " + name + " doesn't exist!");
            return Dynamic(-1);
        }
        return Dynamic(screen->indexOf(object));
    };
    f["setObjectOrder"] = [self](const LuaArgs& a) {
        const std::string name = text(a, 0);
        const int position = LuaCallbacks::intArg(a, 1);
        bool* wasAdded = nullptr;
        Ref<FlxBasic> object = orderedObject(name, &wasAdded);
        FlxState* screen = ZardleLua::getInstance();
        if (!object || !screen) {
            self->luaTrace("Object " + name + " doesn't exist!");
            return Dynamic();
        }
        // A script object never added stays "not added", so addLuaSprite adds it a second time.
        if (!wasAdded || *wasAdded) screen->remove(object, true);
        // The position counts in the list as it stands after the removal: moving the first of
        // three objects to position 2 puts it last.
        screen->insert(position, object);
        return Dynamic();
    };
    return f;
}
