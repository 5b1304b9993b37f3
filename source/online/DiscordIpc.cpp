#include "online/DiscordIpc.h"

#include "util/Json.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t getU32(const std::string& in, size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

DiscordIpc::~DiscordIpc() {
    std::lock_guard lock(mutex);
    closeLocked();
}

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

std::string DiscordIpc::encodeFrame(int opcode, const std::string& json) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(opcode));
    putU32(out, static_cast<std::uint32_t>(json.size()));
    out += json;
    return out;
}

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
    if (fd >= 0) return true;
    if (appId.empty()) return false;
    for (const std::string& path : socketPaths()) {
        sockaddr_un addr{};
        if (path.size() >= sizeof addr.sun_path) continue;
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return false;
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
            fd = s;
            inbox.clear();
            ready = false;
            if (!sendLocked(OP_HANDSHAKE, Dynamic::object({{"v", 1}, {"client_id", appId}}))) return false;
            return true;
        }
        ::close(s);
    }
    return false;
}

void DiscordIpc::closeLocked() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    ready = false;
    inbox.clear();
}

bool DiscordIpc::sendLocked(int opcode, const Dynamic& body) {
    if (fd < 0) return false;
    std::string frame = encodeFrame(opcode, Json::stringify(body));
    size_t sent = 0;
    while (sent < frame.size()) {
        ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closeLocked();
            auto cb = handlers.disconnected;
            events.push_back([cb] {
                if (cb) cb(1, "Pipe closed");
            });
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

void DiscordIpc::sendActivityLocked() {
    if (!ready || !pendingActivity) return;
    Dynamic args = Dynamic::object({{"pid", static_cast<int>(::getpid())}, {"activity", *pendingActivity}});
    Dynamic body =
        Dynamic::object({{"cmd", "SET_ACTIVITY"}, {"args", args}, {"nonce", std::to_string(++nonce)}});
    if (sendLocked(OP_FRAME, body)) pendingActivity.reset();
}

void DiscordIpc::runCallbacks() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        if (connectLocked()) {
            char buffer[4096];
            bool closed = false;
            for (;;) {
                ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n > 0) {
                    inbox.append(buffer, static_cast<size_t>(n));
                    if (inbox.size() > 2 * MAX_FRAME) break;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n == 0) closed = true;
                break;
            }
            std::vector<Message> messages;
            if (!takeFrames(inbox, messages)) {
                closeLocked();
                auto cb = handlers.errored;
                events.push_back([cb] {
                    if (cb) cb(4000, "Frame too large");
                });
            }
            for (const Message& frame : messages) {
                if (fd < 0) break;
                std::uint32_t op = frame.opcode;
                const std::string& payload = frame.payload;
                auto parsed = Json::parse(payload);
                if (op == OP_PING) {
                    std::string pong = encodeFrame(OP_PONG, payload);
                    ssize_t ignored = ::send(fd, pong.data(), pong.size(), MSG_NOSIGNAL);
                    (void)ignored;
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
            if (closed && fd >= 0) {
                closeLocked();
                auto cb = handlers.disconnected;
                events.push_back([cb] {
                    if (cb) cb(1, "Pipe closed");
                });
            }
            sendActivityLocked();
        }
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
    events.clear();
}

bool DiscordIpc::isReady() {
    std::lock_guard lock(mutex);
    return ready;
}
