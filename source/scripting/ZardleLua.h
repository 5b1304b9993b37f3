#pragma once
// The host of one script file. The Lua run-time is not part of the game yet: a host is made for
// every script the play screen finds (so load order, de-duplication by scriptName and the event
// protocol already work), but it holds no Lua state. Such a host answers every event with
// Function_Continue, ignores globals and stops quietly, exactly as a script that failed to load.
// The virtual operations are where the real host takes over.

#include "util/Dynamic.h"

#include <string>
#include <vector>

class FlxState;

class ZardleLua {
public:
    static constexpr int Function_Stop = 1;
    static constexpr int Function_Continue = 0;

    explicit ZardleLua(const std::string& path);
    virtual ~ZardleLua() = default;
    ZardleLua(const ZardleLua&) = delete;
    ZardleLua& operator=(const ZardleLua&) = delete;

    // Calls the script's global function `event`; Function_Continue without a live state or when
    // the script has no such function.
    virtual Dynamic call(const std::string& event, const std::vector<Dynamic>& args);
    // Sets a script global; nothing without a live state.
    virtual void set(const std::string& name, const Dynamic& value);
    // Closes the state; a stopped host stays stopped and answers as a failed one.
    virtual void stop();
    // A global read as its text form: true only for "true".
    virtual bool getBool(const std::string& name);

    // A script message for the play screen's debug list, shown only when the script's debug mode
    // is on (or when forced); deprecation lines also need the script's deprecation switch.
    void luaTrace(const std::string& text, bool forceShow = false, bool isDeprecation = false);

    // The screen scripts address: the game-over overlay while the player is dead, else the play
    // screen (null outside a song).
    static FlxState* getInstance();

    // Whether this host has a Lua state that events reach.
    bool hasState() const { return !closed; }

    // The path the host was made for (the play screen de-duplicates scripts by it).
    std::string scriptName;
    // The script asked to be closed after the current event round.
    bool gonnaClose = false;
    // Without a state (never loaded, or stopped).
    bool closed = true;
    // The script's debug switch as last known to the game.
    bool luaDebugMode = false;
    bool luaDeprecatedWarnings = true;
};
