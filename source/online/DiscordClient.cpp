/*
 * Runs the presence client on a thread of its own and turns what screens and scripts report into
 * activity records. initialize starts the thread, whose body is the DiscordClient constructor: it
 * polls the connection, then sleeps until the interval passes or shutdown wakes it. changePresence
 * builds a record, remembers it for lastPresence and hands it to the connection on the calling
 * thread. stateMutex guards the stop flag and the remembered record, and is released before the
 * connection is called.
 */
#include "online/DiscordClient.h"

#include "app/Settings.h"
#include "menus/MainMenuState.h"
#include "online/DiscordIpc.h"
#include "scripting/LuaState.h"

#include "util/Trace.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

bool DiscordClient::isInitialized = false;
int DiscordClient::pollIntervalMs = 2000;
std::function<double()> DiscordClient::clock = [] {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
};

namespace {

std::mutex stateMutex;
std::condition_variable wake;
bool stopping = false;
std::optional<DiscordClient::Presence> lastSent;
DiscordIpc client;

DiscordIpc& ipc() {
    return client;
}

// Ends a presence thread still running when the process exits (declared last: destroyed first,
// while the client it uses still exists).
struct PresenceThread {
    std::thread thread;
    ~PresenceThread() {
        if (!thread.joinable()) return;
        {
            // The flag changes under the lock so that the waiting thread cannot test it, miss the
            // notify and sleep out a full interval.
            std::lock_guard lock(stateMutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    bool joinable() const { return thread.joinable(); }
} presenceThread;

} // namespace

// Assets and instance are in every record, even when no image is named. A state that is present
// but empty counts as missing.
Dynamic DiscordClient::Presence::toActivity() const {
    Dynamic activity = Dynamic::object();
    if (!details.empty()) activity.set("details", details);
    if (state && !state->empty()) activity.set("state", *state);
    if (startTimestamp != 0 || endTimestamp != 0) {
        Dynamic timestamps = Dynamic::object();
        if (startTimestamp != 0) timestamps.set("start", static_cast<double>(startTimestamp));
        if (endTimestamp != 0) timestamps.set("end", static_cast<double>(endTimestamp));
        activity.set("timestamps", timestamps);
    }
    Dynamic assets = Dynamic::object();
    if (!largeImageKey.empty()) assets.set("large_image", largeImageKey);
    if (!largeImageText.empty()) assets.set("large_text", largeImageText);
    if (smallImageKey && !smallImageKey->empty()) assets.set("small_image", *smallImageKey);
    activity.set("assets", assets);
    activity.set("instance", false);
    return activity;
}

void DiscordClient::initialize() {
    std::string appId = Settings::discordAppId();
    // Set even when presence is off, so callers checking the flag do not come back here.
    isInitialized = true;
    // No application id: presence is off, and nothing starts.
    if (appId.empty()) return;
    {
        std::lock_guard lock(stateMutex);
        // shutdown leaves the flag true; a thread started that way would quit after its first
        // poll.
        stopping = false;
    }
    if (presenceThread.joinable()) return;
    presenceThread.thread = std::thread([] { DiscordClient client; });
    trace("Discord Client initialized");
}

DiscordClient::DiscordClient() {
    trace("Discord Client starting...");
    // Only stores the id and handlers; runCallbacks makes the connection and tries again at each
    // poll while it is closed.
    ipc().initialize(Settings::discordAppId(),
                     {.ready = [] { onReady(); },
                      .errored = [](int c, const std::string& m) { onError(c, m); },
                      .disconnected = [](int c, const std::string& m) { onDisconnected(c, m); }});
    trace("Discord Client started.");
    for (;;) {
        ipc().runCallbacks();
        // Taken only after runCallbacks returns: onReady locks stateMutex from inside that call,
        // and one thread cannot lock a std::mutex twice.
        std::unique_lock lock(stateMutex);
        if (wake.wait_for(lock, std::chrono::milliseconds(pollIntervalMs), [] { return stopping; })) break;
    }
}

void DiscordClient::onReady() {
    Presence p;
    p.details = "In the Menus";
    p.largeImageText = "Brindle Engine";
    {
        std::lock_guard lock(stateMutex);
        lastSent = p;
    }
    ipc().updatePresence(p.toActivity());
}

void DiscordClient::onError(int code, const std::string& message) {
    trace("Error! " + std::to_string(code) + " : " + message);
}

// Can run on the presence thread or, when a send fails inside changePresence, on the caller's
// thread.
void DiscordClient::onDisconnected(int code, const std::string& message) {
    trace("Disconnected! " + std::to_string(code) + " : " + message);
}

// With now at 1700000000500 and 90000 ms left, start is 1700000000 and end 1700000090 after the
// cut to whole seconds. Without the start flag the same duration gives start 0 and end 90. A
// duration of 0 stays 0, so toActivity leaves the end out.
DiscordClient::Presence DiscordClient::makePresence(const std::string& details,
                                                    const std::optional<std::string>& state,
                                                    const std::optional<std::string>& smallImageKey,
                                                    bool hasStartTimestamp, double endTimestamp,
                                                    double nowMs) {
    double start = hasStartTimestamp ? nowMs : 0;
    if (endTimestamp > 0) endTimestamp = start + endTimestamp;
    Presence p;
    p.details = details;
    p.state = state;
    p.smallImageKey = smallImageKey;
    p.largeImageKey = "icon";
    p.endTimestamp = static_cast<std::int64_t>(std::trunc(endTimestamp / 1000));
    p.startTimestamp = static_cast<std::int64_t>(std::trunc(start / 1000));
    p.largeImageText = "Engine Version: " + MainMenuState::brindleEngineVersion;
    return p;
}

void DiscordClient::addLuaCallbacks(LuaState& lua) {
    lua.addCallback("changePresence", [](const LuaArgs& a) {
        auto optionalText = [](const Dynamic& v) -> std::optional<std::string> {
            if (v.isNull()) return std::nullopt;
            return v.isString() ? *v.stringPtr() : v.toString();
        };
        // Null details become empty text and an end that is not a number becomes 0, while a null
        // state or image stays absent.
        const Dynamic& details = LuaCallbacks::arg(a, 0);
        const Dynamic& end = LuaCallbacks::arg(a, 4);
        changePresence(details.isNull() ? "" : details.toString(), optionalText(LuaCallbacks::arg(a, 1)),
                       optionalText(LuaCallbacks::arg(a, 2)), LuaCallbacks::arg(a, 3).toBool(),
                       end.isNumber() ? end.asFloat() : 0.0);
        return Dynamic();
    });
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey, bool hasStartTimestamp,
                                   double endTimestamp) {
    Presence p = makePresence(details, state, smallImageKey, hasStartTimestamp, endTimestamp, clock());
    {
        std::lock_guard lock(stateMutex);
        // Remembered before the thread check, so lastPresence reports it even with presence off.
        lastSent = p;
    }
    // Without a running client there is no one to tell.
    if (!presenceThread.joinable()) return;
    ipc().updatePresence(p.toActivity());
}

void DiscordClient::shutdown() {
    {
        std::lock_guard lock(stateMutex);
        stopping = true;
    }
    wake.notify_all();
    if (presenceThread.joinable()) {
        // A thread cannot join itself, so a call from the presence thread has to let it go
        // instead.
        if (presenceThread.thread.get_id() == std::this_thread::get_id())
            presenceThread.thread.detach();
        else
            presenceThread.thread.join();
    }
    // Once the thread is joined, no poll can reopen the connection behind this close.
    ipc().shutdown();
    isInitialized = false;
}

std::optional<DiscordClient::Presence> DiscordClient::lastPresence() {
    std::lock_guard lock(stateMutex);
    return lastSent;
}
