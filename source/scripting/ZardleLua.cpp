#include "scripting/ZardleLua.h"

#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "util/Trace.h"

ZardleLua::ZardleLua(const std::string& path) : scriptName(path) {
    // Once per play screen, so a song with many scripts does not flood the output.
    PlayState* screen = PlayState::instance;
    if (!screen || !screen->scriptsUnsupportedTraced) {
        trace("Lua scripts are not supported yet; ignoring " + path);
        if (screen) screen->scriptsUnsupportedTraced = true;
    }
}

Dynamic ZardleLua::call(const std::string&, const std::vector<Dynamic>&) {
    return Dynamic(Function_Continue);
}

void ZardleLua::set(const std::string& name, const Dynamic& value) {
    if (closed) return;
    if (name == "luaDebugMode")
        luaDebugMode = value.isString() ? value.toString() == "true" : value.isBool() && value.toBool();
    if (name == "luaDeprecatedWarnings")
        luaDeprecatedWarnings =
            value.isString() ? value.toString() == "true" : value.isBool() && value.toBool();
}

void ZardleLua::stop() {
    closed = true;
}

bool ZardleLua::getBool(const std::string& name) {
    if (name == "luaDebugMode") return luaDebugMode;
    if (name == "luaDeprecatedWarnings") return luaDeprecatedWarnings;
    return false;
}

void ZardleLua::luaTrace(const std::string& text, bool forceShow, bool isDeprecation) {
    if (!forceShow && !getBool("luaDebugMode")) return;
    if (isDeprecation && !getBool("luaDeprecatedWarnings")) return;
    if (PlayState::instance) PlayState::instance->addTextToDebug(text);
    trace(text);
}

FlxState* ZardleLua::getInstance() {
    PlayState* play = PlayState::instance;
    if (play && play->isDead && GameOverSubstate::instance) return GameOverSubstate::instance;
    return play;
}
