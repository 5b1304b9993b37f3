/*
 * Owns one descriptor, with -1 meaning closed. connect() stores it after success, the send and
 * receive calls work on it, and close() or the destructor releases it. Moving hands it over and
 * leaves the source closed, so two objects do not close the same descriptor.
 */
#include "platform/LocalSocket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

LocalSocket::~LocalSocket() {
    close();
}

LocalSocket::LocalSocket(LocalSocket&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

LocalSocket& LocalSocket::operator=(LocalSocket&& other) noexcept {
    if (this != &other) {
        close();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

bool LocalSocket::connect(const std::string& path) {
    close();
    sockaddr_un addr{};
    // The comparison is >= because the terminating NUL must fit in sun_path too.
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // Connects while the socket still blocks, so the result is final; non-blocking mode is
    // switched on afterwards.
    if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(s);
        return false;
    }
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
    fd = s;
    return true;
}

void LocalSocket::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool LocalSocket::sendAll(std::string_view bytes) {
    if (fd < 0) return false;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a peer that went away is an error to return, not a signal that ends the game.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // A full send buffer also ends here, and earlier bytes may already have been sent.
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool LocalSocket::receiveAvailable(std::string& into, std::size_t limit) {
    if (fd < 0) return false;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            // Checked after appending, so `into` can pass the limit by up to one buffer: with
            // limit 1000 and an empty `into`, a 4096-byte read leaves 4096. Bytes already in
            // `into` count.
            if (into.size() > limit) return true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Zero is end of stream. Having nothing to read yet gives -1, which counts as still
        // connected.
        return n != 0;
    }
}
