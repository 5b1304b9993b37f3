#pragma once
// A small client of the presence service's local socket: discord-ipc-0..9 under $XDG_RUNTIME_DIR,
// then $TMPDIR, then /tmp. Frames are a little-endian u32 opcode, a u32 length and that many bytes
// of JSON (0 handshake, 1 frame, 2 close, 3 ping, 4 pong). With nothing listening it stays quiet and
// retries on the next poll. Every call may come from any thread; the handlers run on the thread
// that polls, outside the client's lock.

#include "platform/LocalSocket.h"
#include "util/Dynamic.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class DiscordIpc {
public:
    struct Handlers {
        std::function<void()> ready;
        std::function<void(int code, const std::string& message)> errored;
        std::function<void(int code, const std::string& message)> disconnected;
    };

    static constexpr int OP_HANDSHAKE = 0;
    static constexpr int OP_FRAME = 1;
    static constexpr int OP_CLOSE = 2;
    static constexpr int OP_PING = 3;
    static constexpr int OP_PONG = 4;
    // A frame larger than this ends the connection: nothing the service sends comes near it.
    static constexpr std::uint32_t MAX_FRAME = 64 * 1024;

    DiscordIpc() = default;
    ~DiscordIpc();
    DiscordIpc(const DiscordIpc&) = delete;
    DiscordIpc& operator=(const DiscordIpc&) = delete;

    void initialize(const std::string& applicationId, Handlers handlers);
    // Connects when not connected, reads what arrived, answers pings, then runs the handlers.
    void runCallbacks();
    // The activity to show (an Object, or null to clear it); sent now when the service is ready,
    // else when it next becomes ready.
    void updatePresence(const Dynamic& activity);
    void shutdown();
    bool isReady();

    // The socket paths tried, in order.
    static std::vector<std::string> socketPaths();
    // One frame as sent on the socket.
    static std::string encodeFrame(int opcode, const std::string& json);

    struct Message {
        std::uint32_t opcode = 0;
        std::string payload;
    };
    // Moves the complete frames at the front of inbox into out, leaving a partial one in place.
    // False when a frame claims more than MAX_FRAME bytes: the connection cannot be trusted further.
    static bool takeFrames(std::string& inbox, std::vector<Message>& out);

private:
    bool connectLocked();
    void closeLocked();
    bool sendLocked(int opcode, const Dynamic& body);
    void sendActivityLocked();

    std::mutex mutex;
    std::string appId;
    Handlers handlers;
    LocalSocket socket;
    bool ready = false;
    std::string inbox;
    std::optional<Dynamic> pendingActivity;
    int nonce = 0;
    // Events collected under the lock, run after it is released.
    std::vector<std::function<void()>> events;
};
