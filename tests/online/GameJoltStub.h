#pragma once
// A stand-in for the Game Jolt service on the loopback server: it records every request target and
// answers with the canned body set for its endpoint ("sessions/open/" and so on, or a whole path such
// as an image's), "success:true" when none is set.

#include "net/LoopbackServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class GameJoltStub {
public:
    // The API base the client is given.
    std::string base() const { return server.url(PREFIX); }
    // The address of a path outside the API (an image, say).
    std::string url(const std::string& path) const { return server.url(path); }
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
    static constexpr const char* PREFIX = "/api/game/v1/";

    LoopbackServer::Reply serve(const LoopbackServer::Request& request) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(request.target);
        const std::string prefix = PREFIX;
        const std::string endpoint =
            request.path.rfind(prefix, 0) == 0 ? request.path.substr(prefix.size()) : request.path;
        const auto it = bodies.find(endpoint);
        return {200, it != bodies.end() ? it->second : "success:true\r\n"};
    }

    mutable std::mutex mutex;
    std::map<std::string, std::string> bodies;
    std::vector<std::string> received;
    // Last, so it stops (and joins its threads) before the members it serves from go.
    LoopbackServer server{[this](const LoopbackServer::Request& request) { return serve(request); }};
};
