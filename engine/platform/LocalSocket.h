#pragma once
// A stream connection to a local (Unix domain) socket that another program on this machine listens
// on. Reads never wait: after connecting, the socket is non-blocking.

#include <cstddef>
#include <string>
#include <string_view>

class LocalSocket {
public:
    LocalSocket() = default;
    ~LocalSocket();
    LocalSocket(LocalSocket&& other) noexcept;
    LocalSocket& operator=(LocalSocket&& other) noexcept;
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;

    // Closes any previous connection first. False when nothing listens at `path` or the path is too
    // long for a socket address.
    bool connect(const std::string& path);
    bool isOpen() const { return fd >= 0; }
    void close();

    // Sends every byte (retrying short writes); false when the peer is gone or would not take them.
    // The connection stays open: the caller decides whether to close it.
    bool sendAll(std::string_view bytes);
    // Appends what has arrived, without waiting, until nothing more is there or `into` holds more
    // than `limit` bytes. False when the peer closed the connection.
    bool receiveAvailable(std::string& into, std::size_t limit);

private:
    int fd = -1;
};
