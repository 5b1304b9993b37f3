/*
 * Checks LocalSocket against a real Unix-domain stream socket: connects that must be refused, then
 * one exchange that ends with the peer hanging up. Both ends run in a single thread. That works
 * because the kernel completes the connect through the listen backlog before accept() is called,
 * and holds sent bytes until they are read.
 */
#include "platform/LocalSocket.h"

#include "support/ContentTree.h"

#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening socket in a temporary folder, accepting one peer.
class Listener {
public:
    explicit Listener(const std::string& path) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address is zeroed and one byte is kept back, so sun_path stays terminated even when
        // the path is cut.
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        listening = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 1) == 0;
    }
    ~Listener() {
        if (peer >= 0) ::close(peer);
        ::close(fd);
    }
    bool accept() {
        pollfd p{fd, POLLIN, 0};
        // Waits at most three seconds, so a client that never came fails the test instead of
        // blocking it in ::accept.
        if (::poll(&p, 1, 3000) <= 0) return false;
        peer = ::accept(fd, nullptr, nullptr);
        return peer >= 0;
    }
    int fd = -1;
    int peer = -1;
    bool listening = false;
};

TEST(LocalSocket, RefusesPathsWithNothingListening) {
    ContentTree tree;
    LocalSocket socket;
    for (const std::string& path :
         {std::string(), tree.folder + "/absent", tree.folder + "/" + std::string(200, 'x')}) {
        EXPECT_FALSE(socket.connect(path)) << path;
        EXPECT_FALSE(socket.isOpen());
    }
    EXPECT_FALSE(socket.sendAll("x"));
    std::string into;
    EXPECT_FALSE(socket.receiveAvailable(into, 100));
}

TEST(LocalSocket, SendsReceivesWithoutWaitingAndSeesThePeerClose) {
    ContentTree tree;
    std::string path = tree.folder + "/peer";
    Listener listener(path);
    ASSERT_TRUE(listener.listening);
    LocalSocket socket;
    ASSERT_TRUE(socket.connect(path));
    ASSERT_TRUE(listener.accept());

    ASSERT_TRUE(socket.sendAll("hello"));
    char buffer[16] = {};
    ASSERT_EQ(::recv(listener.peer, buffer, sizeof buffer, 0), 5);
    EXPECT_STREQ(buffer, "hello");

    std::string into;
    EXPECT_TRUE(socket.receiveAvailable(into, 100)); // nothing there yet: no wait, still open
    EXPECT_EQ(into, "");
    ASSERT_EQ(::send(listener.peer, "abc", 3, 0), 3);
    pollfd p{listener.peer, POLLOUT, 0};
    ::poll(&p, 1, 100);
    ::close(listener.peer);
    // The destructor must not close this descriptor number a second time.
    listener.peer = -1;
    // Data and hang-up are both pending: "abc" is still delivered, while the result already
    // reports the close.
    EXPECT_FALSE(socket.receiveAvailable(into, 100));
    EXPECT_EQ(into, "abc");
}

} // namespace
