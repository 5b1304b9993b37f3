#pragma once
// The host of one script file of the play screen: a sandboxed Lua state (LuaState) that has run the
// file, holds the script's globals and its callable functions, and hears the game's events by name.
// A file that does not load shows "Error on .LUA script!" and leaves a host without a state, which
// answers every event with Function_Continue; the song goes on.
//
// call, set, stop and getBool are virtual so that tests can stand a recording host in for a script.

#include "graphics/BlendMode.h"
#include "tween/FlxEase.h"
#include "util/Dynamic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlxCamera;
class FlxSprite;
class FlxState;
class FlxText;
class LuaState;

class ZardleLua {
public:
    static constexpr int Function_Stop = 1;
    static constexpr int Function_Continue = 0;
    // Calls into scripts nested deeper than this (across every host) are refused.
    static constexpr int MAX_NESTING = 12;

    // Loads and starts the script (see load()); never fails to the caller.
    explicit ZardleLua(const std::string& path);
    virtual ~ZardleLua();
    ZardleLua(const ZardleLua&) = delete;
    ZardleLua& operator=(const ZardleLua&) = delete;

    // The script's global function `event` with the arguments: its result as a game value, else
    // Function_Continue (no state, no such function, a run-time error).
    virtual Dynamic call(const std::string& event, const std::vector<Dynamic>& args);
    // A script global; nothing without a state.
    virtual void set(const std::string& name, const Dynamic& value);
    // Closes the state; a stopped host stays stopped. While a call into the script runs, the state
    // is closed when the outermost call returns.
    virtual void stop();
    // The global read as text: true only for true or "true".
    virtual bool getBool(const std::string& name);

    // A script message for the play screen's debug list, shown only when the script's debug mode
    // is on (or when forced); deprecation lines also need the script's deprecation switch.
    void luaTrace(const std::string& text, bool forceShow = false, bool isDeprecation = false);

    // The screen scripts address: the game-over overlay while the player is dead, else the play
    // screen (null outside a song).
    static FlxState* getInstance();

    // Whether this host has a Lua state that events reach.
    bool hasState() const { return !closed; }
    // The state itself (null without one), for the callable functions and tests.
    LuaState* state() const { return lua.get(); }

    // ---- Shared look-ups of the callable functions ----

    // A script sprite by tag, else (with includeTexts) a script text, else the screen's field.
    Dynamic getObjectDirectly(const std::string& name, bool includeTexts = true);
    // The object that holds the last segment of a path (the first segment through
    // getObjectDirectly, the middle ones as fields).
    Dynamic getPropertyLoopThingWhatever(const std::vector<std::string>& segments, bool includeTexts = true);
    // The value at a dotted path below `target`; null when a step names nothing.
    static Dynamic getGroupStuff(const Dynamic& target, const std::string& path);
    // False when the path names nothing writable or the value was refused.
    static bool setGroupStuff(const Dynamic& target, const std::string& path, const Dynamic& value);
    // removeFromGroup on an engine group: the member at `index` leaves it, killed and destroyed unless
    // kept. False when `target` is no group (a list is each host's own case).
    static bool removeGroupMember(const Dynamic& target, int index, bool keep);
    // A script text by tag, else the play screen's field of that name, when it is a text.
    static Ref<FlxText> getTextObject(const std::string& name);
    // "camhud"/"hud", "camother"/"other" in any case (not trimmed); camGame otherwise.
    static Ref<FlxCamera> cameraFromString(const std::string& name);
    static BlendMode blendModeFromString(const std::string& name);
    // Lower-cased and trimmed, matched without case over the engine's curves; linear otherwise.
    static EaseFunction getFlxEaseByString(const std::string& name);
    // Frames from an atlas of the kind: packer text, Animate texture atlas (with or without
    // smoothing) or, by default, Sparrow XML.
    static void loadFrames(FlxSprite& sprite, const std::string& image, const std::string& kind);
    static void resetSpriteTag(const std::string& tag);
    static void resetTextTag(const std::string& tag);
    // The object a tween of `tag` moves along `path` (spaces removed; every segment read); a
    // running tween of the tag stops first.
    static Dynamic tweenShit(const std::string& tag, const std::string& path);
    static void cancelTween(const std::string& tag);
    static void cancelTimer(const std::string& tag);

    // A callable function for this host's script (a later one of the same name replaces it).
    void addCallback(const std::string& name, std::function<Dynamic(const std::vector<Dynamic>&)> function);
    // Registration names in their order (146; "noteTweenAngle" twice).
    static const std::vector<std::string>& callbackNames();

    // The path the host was made for (empty when the file did not load).
    std::string scriptName;
    // The script asked to be closed after the current event round.
    bool gonnaClose = false;
    // Without a state (never loaded, or stopped).
    bool closed = true;

protected:
    // A host that loads nothing (tests stand one in for a script).
    struct NoScript {};
    ZardleLua(const std::string& path, NoScript);

private:
    void load(const std::string& path);
    void setInitialGlobals();
    void registerCallbacks();

    std::unique_ptr<LuaState> lua;
    bool stopPending = false;
    bool nestingTraced = false;
};
