/*
 * Hosts a chart's note-type script during the editor's test play. The constructor loads the
 * script, hands it globals and functions and then sends onCreate; afterwards the owner can call
 * events, set globals or close the state. None of the functions registered here captures the play:
 * those that need it look up EditorPlayState::instance at each call and walk from there by field
 * name, so without a play they find null and answer null. A null Lua state is an ordinary
 * condition, and the public methods check for it.
 */
#include "editors/EditorLua.h"

#include "editors/EditorPlayState.h"
#include "online/DiscordClient.h"
#include "scripting/LuaState.h"
#include "scripting/SongGlobals.h"
#include "scripting/ZardleLua.h"

#include "core/FlxGroupBase.h"
#include "display/FlxSprite.h"
#include "util/Reflection.h"
#include "util/Std.h"

namespace {

// A name argument; a missing one reads as the text "null", as the script language prints it.
std::string name(const LuaArgs& args, size_t i) {
    return LuaCallbacks::arg(args, i).toString();
}

// The test play as a value for reflection's paths; lent without ownership when nothing holds it.
Dynamic screen() {
    EditorPlayState* play = EditorPlayState::instance;
    if (!play) return Dynamic();
    Ref<FlxBasic> held = play->weak_from_this().lock();
    return Dynamic(held ? held : Ref<FlxBasic>(Ref<FlxBasic>(), play));
}

Dynamic fieldOfScreen(const std::string& field) {
    return ZardleLua::getGroupStuff(screen(), field);
}

Ref<FlxSprite> spriteOfScreen(const std::string& field) {
    return fieldOfScreen(field).asRef<FlxSprite>();
}

// The element a group call addresses: member `index` of a group, or element `index` of a list.
Dynamic groupElement(const Dynamic& g, int index) {
    // Groups are tried before plain lists, because a group is an object whose members have to be
    // reached through its own member list.
    if (auto object = g.asRef(); object && object->memberGroup())
        return Dynamic(object->memberGroup()->memberAt(index));
    if (g.isArray()) return g[index];
    return Dynamic();
}

// The field of a group call is one name: a dotted one names nothing here.
bool singleName(const std::string& field) {
    return field.find('.') == std::string::npos;
}

} // namespace

EditorLua::EditorLua(const std::string& path) {
    lua = LuaState::loadScript(path);
    if (!lua) return;
    setGlobals();
    registerCallbacks();
    // onCreate comes last so that it can already read the globals and call the functions set up
    // above.
    call("onCreate", {});
}

// Defined here because the header only forward-declares LuaState, and unique_ptr needs the
// complete type to delete it.
EditorLua::~EditorLua() = default;

void EditorLua::setGlobals() {
    set("Function_Stop", Function_Stop);
    set("Function_Continue", Function_Continue);
    set("inChartEditor", true);
    SongGlobals::setOn([this](const std::string& name, const Dynamic& value) { set(name, value); });
}

void EditorLua::registerCallbacks() {
    lua->addCallback("getProperty", [](const LuaArgs& a) { return fieldOfScreen(name(a, 0)); });
    lua->addCallback("setProperty", [](const LuaArgs& a) {
        ZardleLua::setGroupStuff(screen(), name(a, 0), LuaCallbacks::arg(a, 1));
        return Dynamic();
    });
    lua->addCallback("getPropertyFromGroup", [](const LuaArgs& a) {
        const Dynamic element = groupElement(fieldOfScreen(name(a, 0)), LuaCallbacks::intArg(a, 1));
        const Dynamic& field = LuaCallbacks::arg(a, 2);
        if (element.isNull()) return Dynamic();
        // An integer in place of a field name indexes the element itself, for elements that are
        // lists.
        if (field.isInt()) return Dynamic(element[field.asInt()]);
        if (!singleName(field.toString())) return Dynamic();
        return ZardleLua::getGroupStuff(element, field.toString());
    });
    lua->addCallback("setPropertyFromGroup", [](const LuaArgs& a) {
        Dynamic element = groupElement(fieldOfScreen(name(a, 0)), LuaCallbacks::intArg(a, 1));
        const Dynamic& field = LuaCallbacks::arg(a, 2);
        const Dynamic& value = LuaCallbacks::arg(a, 3);
        if (element.isNull()) return Dynamic();
        if (field.isInt()) {
            if (element.isArray()) element[field.asInt()] = value;
            return Dynamic();
        }
        if (singleName(field.toString())) ZardleLua::setGroupStuff(element, field.toString(), value);
        return Dynamic();
    });
    lua->addCallback("removeFromGroup", [](const LuaArgs& a) {
        const std::string field = name(a, 0);
        const int index = LuaCallbacks::intArg(a, 1);
        // Only a real boolean true counts: a missing argument or the number 1 gives false.
        const bool keep = LuaCallbacks::arg(a, 2).isBool() && LuaCallbacks::arg(a, 2).asBool();
        const Dynamic g = fieldOfScreen(field);
        if (ZardleLua::removeGroupMember(g, index, keep)) return Dynamic();
        // Reached when the field is not a group that could drop the member. A list of three
        // accepts indexes 0 to 2; anything else leaves it untouched.
        if (!g.isArray() || index < 0 || size_t(index) >= g.size()) return Dynamic();
        // Lists are read as copies: the shortened list is written back whole.
        Dynamic list = g.clone();
        list.arrayPtr()->erase(list.arrayPtr()->begin() + index);
        if (EditorPlayState* play = EditorPlayState::instance) Reflection::setProperty(*play, field, list);
        return Dynamic();
    });
    lua->addCallback("getColorFromHex", [](const LuaArgs& a) {
        std::string color = name(a, 0);
        // "FF0000" becomes "0xffFF0000", with full alpha in front, while text already starting
        // with "0x" keeps its digits as given. Text that is no number returns null.
        if (!StringTools::startsWith(color, "0x")) color = "0xff" + color;
        const std::optional<int> value = Std::parseInt(color);
        return value ? Dynamic(*value) : Dynamic();
    });
    lua->addCallback("setGraphicSize", [](const LuaArgs& a) {
        if (auto sprite = spriteOfScreen(name(a, 0))) {
            sprite->setGraphicSize(LuaCallbacks::intArg(a, 1), LuaCallbacks::intArg(a, 2));
            // Changing the graphic's scale does not resize the hitbox, so it is recomputed here.
            sprite->updateHitbox();
        }
        return Dynamic();
    });
    lua->addCallback("scaleObject", [](const LuaArgs& a) {
        if (auto sprite = spriteOfScreen(name(a, 0))) {
            // The scale is replaced, not multiplied: calling this twice with 2 leaves the sprite
            // at 2, not 4.
            sprite->scale.set(LuaCallbacks::arg(a, 1).toFloat(), LuaCallbacks::arg(a, 2).toFloat());
            sprite->updateHitbox();
        }
        return Dynamic();
    });
    lua->addCallback("updateHitbox", [](const LuaArgs& a) {
        if (auto sprite = spriteOfScreen(name(a, 0))) sprite->updateHitbox();
        return Dynamic();
    });
    DiscordClient::addLuaCallbacks(*lua);
}

Dynamic EditorLua::call(const std::string& event, const std::vector<Dynamic>& args) {
    if (!lua) return Dynamic(Function_Continue);
    return lua->call(event, args);
}

void EditorLua::set(const std::string& name, const Dynamic& value) {
    if (lua) lua->set(name, value);
}

bool EditorLua::getBool(const std::string& name) {
    // The comparison is on text, so a global holding the number 1 reads as false, as does an unset
    // one.
    return lua && lua->get(name).toString() == "true";
}

void EditorLua::stop() {
    // From here on call answers Function_Continue, set does nothing and getBool is false. A second
    // stop finds null and changes nothing.
    lua.reset();
}
