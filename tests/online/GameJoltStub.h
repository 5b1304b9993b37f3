#pragma once
// A stand-in for the Game Jolt service on 127.0.0.1 (an ephemeral port, in the test process): it
// records every request target and answers with the canned key:value body set for its endpoint
// ("sessions/open/" and so on), "success:true" when none is set.

#include <arpa/inet.h>
#include <atomic>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class GameJoltStub {
public:
    GameJoltStub() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        listen(fd, 16);
        thread = std::thread([this] { run(); });
    }
    ~GameJoltStub() {
        stop = true;
        thread.join();
        close(fd);
    }
    // The API base the client is given.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/game/v1/"; }
    void answer(const std::string& endpoint, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        bodies[endpoint] = body;
    }
    // The request targets received so far (path and query).
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

private:
    void run() {
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd, nullptr, nullptr);
            if (c >= 0) serve(c);
        }
    }
    void serve(int c) {
        std::string in;
        char buf[4096];
        while (in.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t p1 = in.find(' ') + 1;
        const std::string target = in.substr(p1, in.find(' ', p1) - p1);
        std::string body = "success:true\r\n";
        {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(target);
            const std::string path = target.substr(0, target.find('?'));
            const std::string prefix = "/api/game/v1/";
            const std::string endpoint = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
            if (auto it = bodies.find(endpoint); it != bodies.end()) body = it->second;
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(c);
    }

    int fd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, std::string> bodies;
    std::vector<std::string> received;
};
