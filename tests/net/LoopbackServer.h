/*
 * Answers real HTTP requests inside the test process, so client code can be run without an outside
 * network. One thread accepts connections and passes each to a thread of its own, which reads a
 * single request, sends the reply and closes. The constructor returns with the port known and
 * listening, so url() can be used at once. The destructor raises a shared stop flag and joins the
 * threads before the listening socket is closed.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 (an ephemeral port, in the test process), one thread per connection.
// Each request goes to the handler it is made with; without one it serves /ok → 200 "hello",
// /missing → 404 "nope", /echo → 200 with the method, the X-Test header and the body, /slow → answers
// after 1.5 s.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target; // path and query, as sent
        std::string path;   // without the query
        std::string head;   // the request line and headers
        std::string body;
        // The name must match in case and stand at the start of a line. The value begins after the
        // name plus 4 characters, the line break before it and the ": " after it. For the last
        // header no line break follows, and substr then simply runs to the end of the head.
        std::string header(const std::string& name) const {
            const auto at = head.find("\r\n" + name + ": ");
            if (at == std::string::npos) return "";
            const auto from = at + name.size() + 4;
            return head.substr(from, head.find("\r\n", from) - from);
        }
    };
    struct Reply {
        int status = 200;
        std::string body;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Handler handler = nullptr) : handler(std::move(handler)) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        addr.sin_port = 0;
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Listening starts before the accept thread does, so a client that connects at once waits
        // in the backlog instead of being refused.
        listen(fd, 16);
        thread = std::thread([this] { run(); });
    }
    ~LoopbackServer() {
        // The order matters: the flag ends the accept loop, and joining that thread first ensures
        // that no handler is added while the list is walked. The socket is closed last because the
        // loop polls it.
        stop = true;
        thread.join();
        for (auto& t : handlers) t.join();
        close(fd);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // A port on which nothing listens.
    static int closedPort() {
        // The port is 0 here too, so the system assigns one. The socket is closed without ever
        // listening, so a connection to that port is refused.
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        close(s);
        return ntohs(addr.sin_port);
    }

    int port = 0;

private:
    void run() {
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            // The wait is limited to 20 ms so that the stop flag is looked at regularly even when
            // nobody connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd, nullptr, nullptr);
            if (c < 0) continue;
            handlers.emplace_back([this, c] { serve(c); });
        }
    }
    void serve(int c) {
        std::string in;
        char buf[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t want = 0;
        while (true) {
            pollfd p{c, POLLIN, 0};
            // Two seconds of silence end the reading, and whatever has arrived by then is
            // answered. A stalled client thus cannot hold up the destructor's join for good.
            if (poll(&p, 1, 2000) <= 0) break;
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<std::size_t>(n));
            // Searches the whole input so far, so a blank line split between two reads is still
            // found. Once it is found, the body length is not worked out again.
            if (headerEnd == std::string::npos && (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
                // A match beyond the end of the headers lies in the body and is ignored. The 16
                // skips "Content-Length: ", and stoul stops at the line break after the number.
                auto cl = in.find("Content-Length: ");
                want = cl == std::string::npos || cl > headerEnd ? 0 : std::stoul(in.substr(cl + 16));
            }
            // The 4 is the blank line itself. For the body a=1&b=2, want is 7, so reading goes on
            // until 11 bytes follow headerEnd.
            if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + want) break;
        }
        Request request;
        request.method = in.substr(0, in.find(' '));
        // For "GET /slow?x=1 HTTP/1.1", p1 is 4, the target is "/slow?x=1" and the path "/slow".
        // Without a question mark, find gives npos and the path is the whole target.
        const std::size_t p1 = in.find(' ') + 1;
        request.target = in.substr(p1, in.find(' ', p1) - p1);
        request.path = request.target.substr(0, request.target.find('?'));
        request.head = in.substr(0, headerEnd);
        request.body = headerEnd == std::string::npos ? "" : in.substr(headerEnd + 4);
        // Runs on the connection's thread, so a handler that keeps state must expect calls from
        // several threads at once.
        const Reply out = handler ? handler(request) : routes(request);
        std::string reply = "HTTP/1.1 " + std::to_string(out.status) +
                            (out.status == 200 ? " OK" : " Not Found") +
                            "\r\nContent-Length: " + std::to_string(out.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + out.body;
        // A client that timed out may have hung up already. MSG_NOSIGNAL makes send fail in that
        // case instead of raising SIGPIPE, which would end the test process.
        send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(c);
    }
    Reply routes(const Request& request) {
        if (request.path == "/ok") return {200, "hello"};
        if (request.path == "/echo")
            return {200, request.method + "|" + request.header("X-Test") + "|" + request.body};
        if (request.path == "/slow") {
            // 30 waits of 50 ms make the 1.5 s. Sleeping in short pieces lets a stop end the wait
            // early, so the destructor does not sit through the rest.
            for (int i = 0; i < 30 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return {200, "late"};
        }
        return {404, "nope"};
    }

    Handler handler;
    int fd = -1;
    // Atomic because the destroying thread sets it while the accept thread and slow replies read
    // it.
    std::atomic<bool> stop{false};
    std::thread thread;
    // Only the accept thread appends to it, and the destructor reads it after joining that thread,
    // so it needs no lock. Finished threads stay in it until then.
    std::vector<std::thread> handlers;
};
