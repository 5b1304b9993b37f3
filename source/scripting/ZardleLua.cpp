/*
 * Runs one script of the play screen from load to close: it opens the Lua state, fills it with
 * starting globals and callable functions, then passes events in and results back. Globals and
 * functions are in place before the script's onCreate. Two members decide what reaches the script:
 * `closed` shuts the host at once, while the state behind `lua` may live on until the script's own
 * running call has returned. Event calls share one depth counter across hosts, which bounds
 * scripts that set each other off.
 */
#include "scripting/ZardleLua.h"

#include "app/Settings.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/WeekData.h"
#include "menus/MainMenuState.h"
#include "online/DiscordClient.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "scripting/ControlCallbacks.h"
#include "scripting/GameCallbacks.h"
#include "scripting/LuaState.h"
#include "scripting/PropertyCallbacks.h"
#include "scripting/QueryCallbacks.h"
#include "scripting/SongGlobals.h"
#include "scripting/SoundCallbacks.h"
#include "scripting/SpriteCallbacks.h"
#include "scripting/TextCallbacks.h"
#include "scripting/TweenCallbacks.h"

#include "core/FlxG.h"
#include "util/Std.h"
#include "util/Trace.h"

// The whole start, onCreate included, happens inside the constructor. Virtual calls made here,
// such as set and call, therefore reach this class's own versions and not those of a derived host.
ZardleLua::ZardleLua(const std::string& path) {
    load(path);
}

ZardleLua::ZardleLua(const std::string& path, NoScript) : scriptName(path) {}

// Defined here because the header only declares LuaState, and the unique_ptr needs the complete
// type to delete it.
ZardleLua::~ZardleLua() = default;

void ZardleLua::load(const std::string& path) {
    // On failure the pointer is null and the function leaves with `closed` still true and
    // scriptName still empty, so the host needs no separate failure flag.
    lua = LuaState::loadScript(path);
    if (!lua) return;
    // Must come before the globals and onCreate: set and call both drop their work while `closed`
    // is true, so the script would start without its globals and never hear onCreate.
    closed = false;
    scriptName = path;
    setInitialGlobals();
    registerCallbacks();
    call("onCreate", {});
}

namespace {

// Difficulty and week are plain numbers that may point outside their lists, so an index out of
// range becomes null in place of a bad read. With three entries, index 2 gives the last one, while
// 3 and -1 both give null.
template <typename T>
Dynamic entryOrNull(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return Dynamic();
    return Dynamic(list[static_cast<size_t>(index)]);
}

} // namespace

// Numbers and switches go over by value, so a later change in the game shows in the script only
// after another set. `require` and `os` are overwritten with false, which takes both away under
// those names.
void ZardleLua::setInitialGlobals() {
    // May be null outside a song. The globals that need the play screen object are then set to
    // null, while the static PlayState fields are read either way.
    PlayState* play = PlayState::instance;
    const Dynamic& song = PlayState::SONG;
    set("Function_Stop", Function_Stop);
    set("Function_Continue", Function_Continue);
    set("luaDebugMode", false);
    set("luaDeprecatedWarnings", true);
    set("inChartEditor", false);

    // Song values arrive through this callback and land with the host's own set. A name that is
    // also set further down ends with the later value, so the order of the two groups matters when
    // a global is added.
    SongGlobals::setOn([this](const std::string& name, const Dynamic& value) { set(name, value); });
    set("startedCountdown", false);
    set("isStoryMode", PlayState::isStoryMode);
    set("difficulty", PlayState::storyDifficulty);
    set("difficultyName", entryOrNull(CoolUtil::difficulties, PlayState::storyDifficulty));
    set("weekRaw", PlayState::storyWeek);
    set("week", entryOrNull(WeekData::weeksList, PlayState::storyWeek));
    set("seenCutscene", PlayState::seenCutscene);
    set("require", false);
    set("os", false);

    set("cameraX", 0);
    set("cameraY", 0);
    set("curBeat", 0);
    set("curStep", 0);
    set("score", 0);
    set("misses", 0);
    set("hits", 0);
    set("rating", 0);
    set("ratingName", "");
    set("ratingFC", "");
    set("version", StringTools::trim(MainMenuState::brindleEngineVersion));
    set("inGameOver", false);
    set("mustHitSection", false);
    set("altAnim", false);
    set("gfSection", false);
    set("healthGainMult", play ? Dynamic(play->healthGain) : Dynamic());
    set("healthLossMult", play ? Dynamic(play->healthLoss) : Dynamic());
    set("instakillOnMiss", play ? Dynamic(play->instakillOnMiss) : Dynamic());
    set("botPlay", play ? Dynamic(play->cpuControlled) : Dynamic());
    set("practice", play ? Dynamic(play->practiceMode) : Dynamic());
    set("defaultBoyfriendX", play ? Dynamic(play->BF_X) : Dynamic());
    set("defaultBoyfriendY", play ? Dynamic(play->BF_Y) : Dynamic());
    set("defaultOpponentX", play ? Dynamic(play->DAD_X) : Dynamic());
    set("defaultOpponentY", play ? Dynamic(play->DAD_Y) : Dynamic());
    set("defaultGirlfriendX", play ? Dynamic(play->GF_X) : Dynamic());
    set("defaultGirlfriendY", play ? Dynamic(play->GF_Y) : Dynamic());
    set("boyfriendName", song["player1"]);
    set("dadName", song["player2"]);
    set("gfName", song["gfVersion"]);

    set("framerate", ClientPrefs::framerate);
    set("ghostTapping", ClientPrefs::ghostTapping);
    set("hideHud", ClientPrefs::hideHud);
    set("timeBarType", ClientPrefs::timeBarType);
    set("scoreZoom", ClientPrefs::scoreZoom);
    set("cameraZoomOnBeat", ClientPrefs::camZooms);
    set("flashingLights", ClientPrefs::flashing);
    set("noteOffset", ClientPrefs::noteOffset);
    set("healthBarAlpha", ClientPrefs::healthBarAlpha);
    set("noResetButton", ClientPrefs::noReset);
    set("lowQuality", ClientPrefs::lowQuality);
    set("buildTarget", Settings::buildTarget());
}

// The list decides what a script can call: a function that a family builds but that is not named
// here never reaches the script. A new function needs its entry here as well as in a family.
const std::vector<std::string>& ZardleLua::callbackNames() {
    // Built once on the first call and kept for the run of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = {"addLuaScript",
                                                   "removeLuaScript",
                                                   "loadSong",
                                                   "clearUnusedMemory",
                                                   "loadGraphic",
                                                   "loadFrames",
                                                   "getProperty",
                                                   "setProperty",
                                                   "getPropertyFromGroup",
                                                   "setPropertyFromGroup",
                                                   "removeFromGroup",
                                                   "getPropertyFromClass",
                                                   "setPropertyFromClass",
                                                   "getObjectOrder",
                                                   "setObjectOrder",
                                                   "doTweenX",
                                                   "doTweenY",
                                                   "doTweenAngle",
                                                   "doTweenAlpha",
                                                   "doTweenZoom",
                                                   "doTweenColor",
                                                   "noteTweenX",
                                                   "noteTweenY",
                                                   "noteTweenAngle",
                                                   "noteTweenDirection",
                                                   "mouseClicked",
                                                   "mousePressed",
                                                   "mouseReleased",
                                                   "noteTweenAngle",
                                                   "noteTweenAlpha",
                                                   "cancelTween",
                                                   "runTimer",
                                                   "cancelTimer",
                                                   "addScore",
                                                   "addMisses",
                                                   "addHits",
                                                   "setScore",
                                                   "setMisses",
                                                   "setHits",
                                                   "setHealth",
                                                   "addHealth",
                                                   "getHealth",
                                                   "getColorFromHex",
                                                   "keyJustPressed",
                                                   "keyPressed",
                                                   "keyReleased",
                                                   "addCharacterToList",
                                                   "precacheImage",
                                                   "precacheSound",
                                                   "precacheMusic",
                                                   "triggerEvent",
                                                   "startCountdown",
                                                   "endSong",
                                                   "restartSong",
                                                   "exitSong",
                                                   "getSongPosition",
                                                   "getCharacterX",
                                                   "setCharacterX",
                                                   "getCharacterY",
                                                   "setCharacterY",
                                                   "cameraSetTarget",
                                                   "cameraShake",
                                                   "cameraFlash",
                                                   "cameraFade",
                                                   "setRatingPercent",
                                                   "setRatingName",
                                                   "setRatingFC",
                                                   "getMouseX",
                                                   "getMouseY",
                                                   "getMidpointX",
                                                   "getMidpointY",
                                                   "getGraphicMidpointX",
                                                   "getGraphicMidpointY",
                                                   "getScreenPositionX",
                                                   "getScreenPositionY",
                                                   "characterPlayAnim",
                                                   "characterDance",
                                                   "makeLuaSprite",
                                                   "makeAnimatedLuaSprite",
                                                   "makeGraphic",
                                                   "addAnimationByPrefix",
                                                   "addAnimationByIndices",
                                                   "objectPlayAnimation",
                                                   "setScrollFactor",
                                                   "addLuaSprite",
                                                   "setGraphicSize",
                                                   "scaleObject",
                                                   "updateHitbox",
                                                   "updateHitboxFromGroup",
                                                   "removeLuaSprite",
                                                   "setObjectCamera",
                                                   "setBlendMode",
                                                   "screenCenter",
                                                   "objectsOverlap",
                                                   "getPixelColor",
                                                   "getRandomInt",
                                                   "getRandomFloat",
                                                   "getRandomBool",
                                                   "startDialogue",
                                                   "startVideo",
                                                   "playMusic",
                                                   "playSound",
                                                   "stopSound",
                                                   "pauseSound",
                                                   "resumeSound",
                                                   "soundFadeIn",
                                                   "soundFadeOut",
                                                   "soundFadeCancel",
                                                   "getSoundVolume",
                                                   "setSoundVolume",
                                                   "getSoundTime",
                                                   "setSoundTime",
                                                   "debugPrint",
                                                   "close",
                                                   "changePresence",
                                                   "makeLuaText",
                                                   "setTextString",
                                                   "setTextSize",
                                                   "setTextWidth",
                                                   "setTextBorder",
                                                   "setTextColor",
                                                   "setTextFont",
                                                   "setTextItalic",
                                                   "setTextAlignment",
                                                   "getTextString",
                                                   "getTextSize",
                                                   "getTextFont",
                                                   "getTextWidth",
                                                   "addLuaText",
                                                   "removeLuaText",
                                                   "initSaveData",
                                                   "flushSaveData",
                                                   "getDataFromSave",
                                                   "setDataFromSave",
                                                   "getTextFromFile",
                                                   "luaSpriteMakeGraphic",
                                                   "luaSpriteAddAnimationByPrefix",
                                                   "luaSpriteAddAnimationByIndices",
                                                   "luaSpritePlayAnimation",
                                                   "setLuaSpriteCamera",
                                                   "setLuaSpriteScrollFactor",
                                                   "scaleLuaSprite",
                                                   "getPropertyLuaSprite",
                                                   "setPropertyLuaSprite",
                                                   "musicFadeIn",
                                                   "musicFadeOut"};
    return names;
}

// Gathers the functions of the families in one map, then registers them in the order of
// callbackNames. The repeated noteTweenAngle is registered twice with the same function, so the
// second pass changes nothing.
void ZardleLua::registerCallbacks() {
    std::map<std::string, LuaCallback> built;
    // The list holds plain function pointers, so every family's make must keep the same signature.
    // merge leaves a key that is already present alone: if two families build the same name, the
    // earlier one in this list wins.
    for (auto family :
         {&PropertyCallbacks::make, &SpriteCallbacks::make, &TextCallbacks::make, &SoundCallbacks::make,
          &QueryCallbacks::make, &ControlCallbacks::make, &TweenCallbacks::make, &GameCallbacks::make})
        built.merge(family(*this));
    for (const std::string& name : callbackNames()) {
        // This one comes from the Discord client, which is given the state itself, and not from a
        // family. It still depends on the list: without the name there, this branch would not run.
        if (name == "changePresence") {
            DiscordClient::addLuaCallbacks(*lua);
            continue;
        }
        // Every name has its function; a name without one stays unregistered (the test of the
        // registration count catches it).
        if (auto it = built.find(name); it != built.end()) addCallback(name, it->second);
    }
}

void ZardleLua::addCallback(const std::string& name,
                            std::function<Dynamic(const std::vector<Dynamic>&)> function) {
    if (lua) lua->addCallback(name, std::move(function));
}

// Each way out without a script result gives Function_Continue, so to the caller a closed or
// refused script looks like one that does not object to the event.
Dynamic ZardleLua::call(const std::string& event, const std::vector<Dynamic>& args) {
    if (closed || !lua) return Dynamic(Function_Continue);
    // Events that scripts set off from their own events (an onEvent that triggers an event) nest;
    // past a depth no song needs, the call is refused, so two such scripts cannot branch without end.
    static int nesting = 0;
    // The test comes before the increment. With a limit of 12, the first call sees 0 and the
    // twelfth sees 11, so both run; the thirteenth sees 12 and is refused. The counter is static,
    // so calls that pass through several scripts add up.
    if (nesting >= MAX_NESTING) {
        if (!nestingTraced)
            trace("Script events nested too deep; " + event + " not delivered (" + scriptName + ")");
        nestingTraced = true;
        return Dynamic(Function_Continue);
    }
    // The increment and decrement must stay paired around the call. A return added between them
    // would leave the shared counter raised, and after twelve of those every script would be
    // refused its events.
    ++nesting;
    Dynamic result = lua->call(event, args);
    --nesting;
    // A stop asked for while the script ran (a close in a nested event round) happens now that
    // the outermost call into it has returned.
    if (stopPending && lua->running() == 0) {
        // Say an event triggers a second event on this host and stop is called inside that one.
        // When the inner call returns, running() is still 1 and the state stays; when the outer
        // one returns, it is 0 and the state goes. The result was taken before that, so the event
        // still gets the script's own answer.
        stopPending = false;
        lua.reset();
    }
    return result;
}

void ZardleLua::set(const std::string& name, const Dynamic& value) {
    if (closed || !lua) return;
    lua->set(name, value);
}

void ZardleLua::stop() {
    if (closed) return;
    // Set before the state is dealt with, so that nested events and sets are turned away at once,
    // even when the state has to outlive this call.
    closed = true;
    if (!lua) return;
    // Destroying the Lua state now would remove it from under the script code still executing on
    // it, so call finishes the job after the outermost return.
    if (lua->running() > 0)
        stopPending = true;
    else
        lua.reset();
}

bool ZardleLua::getBool(const std::string& name) {
    if (closed || !lua) return false;
    // The comparison is with the exact text, so Lua's own idea of truth does not apply: a global
    // holding 1 counts as true in Lua but reads as false here.
    return lua->get(name).toString() == "true";
}

// The switches are globals of the script itself, read afresh for each message, so a script can
// turn its messages on and off while it runs. On a closed host both read as false and an unforced
// message is dropped.
void ZardleLua::luaTrace(const std::string& text, bool forceShow, bool isDeprecation) {
    if (!forceShow && !getBool("luaDebugMode")) return;
    // Forcing skips the debug switch but not this one: a forced deprecation line is still dropped
    // when luaDeprecatedWarnings is off.
    if (isDeprecation && !getBool("luaDeprecatedWarnings")) return;
    if (PlayState::instance) PlayState::instance->addTextToDebug(text);
    trace(text);
}

FlxState* ZardleLua::getInstance() {
    PlayState* play = PlayState::instance;
    // While the player counts as dead but no overlay exists, the play screen is still the answer,
    // so the caller does not get null there.
    if (play && play->isDead && GameOverSubstate::instance) return GameOverSubstate::instance;
    return play;
}
