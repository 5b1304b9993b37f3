#pragma once
// Rich presence: what the player is doing, shown by the presence service's desktop client.
// initialize() starts the presence thread once; it connects and then polls every 2 seconds. The
// screens call changePresence from the main thread. With no application id set, or nothing
// listening, all of this is silent and costs nothing.

#include "util/Dynamic.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class LuaState;

class DiscordClient {
public:
    static bool isInitialized;

    // The record sent to the service.
    struct Presence {
        std::string details;
        std::optional<std::string> state;
        std::string largeImageKey = "icon";
        std::string largeImageText;
        std::optional<std::string> smallImageKey;
        // Seconds since 1970; 0 for none.
        std::int64_t startTimestamp = 0;
        std::int64_t endTimestamp = 0;

        // As the service takes it (fields that are empty or 0 are left out).
        Dynamic toActivity() const;
    };

    // Starts the presence thread (once; callers check isInitialized).
    static void initialize();
    // The body of the presence thread: starts the client and polls it until shutdown().
    DiscordClient();

    static void onReady();
    static void onError(int code, const std::string& message);
    static void onDisconnected(int code, const std::string& message);

    // endTimestamp is a duration in ms (the song time left), counted from now when hasStartTimestamp
    // is set, else from 1970.
    static void changePresence(const std::string& details, const std::optional<std::string>& state,
                               const std::optional<std::string>& smallImageKey = std::nullopt,
                               bool hasStartTimestamp = false, double endTimestamp = 0);
    // The record changePresence sends at the given time (ms since 1970).
    static Presence makePresence(const std::string& details, const std::optional<std::string>& state,
                                 const std::optional<std::string>& smallImageKey, bool hasStartTimestamp,
                                 double endTimestamp, double nowMs);
    // The script function "changePresence" (details, state, smallImageKey, hasStartTimestamp,
    // endTimestamp) in the given script state's own table.
    static void addLuaCallbacks(LuaState& lua);
    // Closes the connection and ends the presence thread.
    static void shutdown();

    // The last record sent or queued (tests and the debug overlay).
    static std::optional<Presence> lastPresence();

    // Milliseconds since 1970 (replaceable in tests).
    static std::function<double()> clock;
    // Time between two polls of the connection.
    static int pollIntervalMs;
};
