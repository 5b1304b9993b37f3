/*
 * Talks to the presence service over a local socket, in frames of an 8-byte header and a JSON
 * body. runCallbacks is the pump: it connects and sends the handshake, reads frames, answers pings
 * and marks the connection ready at READY. updatePresence keeps just the newest activity, which
 * goes out at once when ready and otherwise waits. Methods ending in Locked need the mutex held;
 * handlers are queued as events meanwhile and run after its release, so a handler may call
 * updatePresence.
 */
#include "online/DiscordIpc.h"

#include "platform/SystemInfo.h"
#include "util/Json.h"

#include <cstdlib>

namespace {

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t getU32(const std::string& in, size_t at) {
    std::uint32_t v = 0;
    // Without the unsigned cast, a byte such as 0x80 could be sign-extended and set all the higher
    // bits. The caller must make sure that four bytes exist at this offset.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

DiscordIpc::~DiscordIpc() {
    std::lock_guard lock(mutex);
    closeLocked();
}

// Uses the first of the two variables that is set and not empty. "/run/user/1000/" loses its slash
// and gives "/run/user/1000/discord-ipc-0" up to "-9".
std::vector<std::string> DiscordIpc::socketPaths() {
    std::string dir;
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        if (const char* value = std::getenv(name); value && *value) {
            dir = value;
            break;
        }
    }
    if (dir.empty()) dir = "/tmp";
    if (dir.back() == '/') dir.pop_back();
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) paths.push_back(dir + "/discord-ipc-" + std::to_string(i));
    return paths;
}

// Both numbers go out lowest byte first: opcode 1 with body "{}" is 01 00 00 00, 02 00 00 00, then
// the 2 body bytes.
std::string DiscordIpc::encodeFrame(int opcode, const std::string& json) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(opcode));
    putU32(out, static_cast<std::uint32_t>(json.size()));
    out += json;
    return out;
}

// With 25 bytes waiting and a first length of 10, 18 bytes are taken; the 7 left cannot hold a
// header and stay for the next read. False means a length over MAX_FRAME, and the whole inbox is
// dropped.
bool DiscordIpc::takeFrames(std::string& inbox, std::vector<Message>& out) {
    size_t at = 0;
    while (inbox.size() - at >= 8) {
        std::uint32_t op = getU32(inbox, at);
        std::uint32_t len = getU32(inbox, at + 4);
        if (len > MAX_FRAME) {
            inbox.clear();
            return false;
        }
        if (inbox.size() - at - 8 < len) break;
        out.push_back({op, inbox.substr(at + 8, len)});
        at += 8 + len;
    }
    inbox.erase(0, at);
    return true;
}

void DiscordIpc::initialize(const std::string& applicationId, Handlers h) {
    std::lock_guard lock(mutex);
    appId = applicationId;
    handlers = std::move(h);
}

bool DiscordIpc::connectLocked() {
    if (socket.isOpen()) return true;
    if (appId.empty()) return false;
    for (const std::string& path : socketPaths()) {
        if (!socket.connect(path)) continue;
        // Leftover bytes from an earlier connection would be read as frame headers.
        inbox.clear();
        ready = false;
        // A failed handshake closes the socket and ends this attempt; the remaining paths are not
        // tried.
        return sendLocked(OP_HANDSHAKE, Dynamic::object({{"v", 1}, {"client_id", appId}}));
    }
    return false;
}

void DiscordIpc::closeLocked() {
    socket.close();
    ready = false;
    inbox.clear();
}

bool DiscordIpc::sendLocked(int opcode, const Dynamic& body) {
    if (!socket.isOpen()) return false;
    if (socket.sendAll(encodeFrame(opcode, Json::stringify(body)))) return true;
    closeLocked();
    auto cb = handlers.disconnected;
    events.push_back([cb] {
        if (cb) cb(1, "Pipe closed");
    });
    return false;
}

void DiscordIpc::sendActivityLocked() {
    if (!ready || !pendingActivity) return;
    Dynamic args = Dynamic::object({{"pid", SystemInfo::processId()}, {"activity", *pendingActivity}});
    Dynamic body =
        Dynamic::object({{"cmd", "SET_ACTIVITY"}, {"args", args}, {"nonce", std::to_string(++nonce)}});
    // A failed send keeps the activity for the next connection.
    if (sendLocked(OP_FRAME, body)) pendingActivity.reset();
}

void DiscordIpc::runCallbacks() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        if (connectLocked()) {
            // A hang-up is only noted here, so frames that arrived before it, such as a close with
            // its code, are still handled.
            bool closed = !socket.receiveAvailable(inbox, 2 * MAX_FRAME);
            std::vector<Message> messages;
            if (!takeFrames(inbox, messages)) {
                closeLocked();
                auto cb = handlers.errored;
                events.push_back([cb] {
                    if (cb) cb(4000, "Frame too large");
                });
            }
            for (const Message& frame : messages) {
                // A close frame or an oversized one has shut the socket; the remaining frames are
                // dropped.
                if (!socket.isOpen()) break;
                std::uint32_t op = frame.opcode;
                const std::string& payload = frame.payload;
                auto parsed = Json::parse(payload);
                if (op == OP_PING) {
                    // A lost pong shows as a closed socket on the next read.
                    socket.sendAll(encodeFrame(OP_PONG, payload));
                } else if (op == OP_CLOSE) {
                    int code = parsed.ok() ? parsed.value.get("code").toInt() : 0;
                    std::string message = parsed.ok() ? parsed.value.get("message").toString() : "";
                    closeLocked();
                    auto cb = handlers.disconnected;
                    events.push_back([cb, code, message] {
                        if (cb) cb(code, message);
                    });
                } else if (op == OP_FRAME && parsed.ok()) {
                    const Dynamic& v = parsed.value;
                    std::string evt = v.get("evt").toString();
                    if (v.get("cmd").toString() == "DISPATCH" && evt == "READY") {
                        ready = true;
                        auto cb = handlers.ready;
                        events.push_back([cb] {
                            if (cb) cb();
                        });
                    } else if (evt == "ERROR") {
                        int code = v.get("data").get("code").toInt();
                        std::string message = v.get("data").get("message").toString();
                        auto cb = handlers.errored;
                        events.push_back([cb, code, message] {
                            if (cb) cb(code, message);
                        });
                    }
                }
            }
            // If a close frame already shut the socket, its own event stands and the loss is not
            // reported twice.
            if (closed && socket.isOpen()) {
                closeLocked();
                auto cb = handlers.disconnected;
                events.push_back([cb] {
                    if (cb) cb(1, "Pipe closed");
                });
            }
            sendActivityLocked();
        }
        // Outside the connect check, because a failed handshake also queues an event.
        due.swap(events);
    }
    for (auto& fn : due) fn();
}

void DiscordIpc::updatePresence(const Dynamic& activity) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        pendingActivity = activity;
        sendActivityLocked();
        due.swap(events);
    }
    for (auto& fn : due) fn();
}

void DiscordIpc::shutdown() {
    std::lock_guard lock(mutex);
    closeLocked();
    pendingActivity.reset();
    // Dropped unheard, so no handler runs for them. The id stays, so a later runCallbacks would
    // connect again.
    events.clear();
}

bool DiscordIpc::isReady() {
    std::lock_guard lock(mutex);
    return ready;
}
