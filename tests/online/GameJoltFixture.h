#pragma once
// The Game Jolt tests' fixture: the stub service on 127.0.0.1, the client's settings pointing at it
// (game 42, a test key), the client and facade as a fresh program has them before and after, and a
// pump that waits for the stub's answers.

#include "online/FlxGameJolt.h"
#include "online/GameJoltAPI.h"

#include "net/HttpClient.h"
#include "net/MainThreadQueue.h"

#include "GameJoltStub.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

class GameJoltFixture : public ::testing::Test {
public:
    static constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

protected:
    void SetUp() override {
        setenv("GAMEJOLT_API_URL", stub.base().c_str(), 1);
        setenv("GAMEJOLT_GAME_ID", "42", 1);
        setenv("GAMEJOLT_PRIVATE_KEY", KEY, 1);
        GameJoltAPI::reset();
    }
    void TearDown() override {
        settle();
        GameJoltAPI::reset();
        for (const char* name : {"GAMEJOLT_API_URL", "GAMEJOLT_GAME_ID", "GAMEJOLT_PRIVATE_KEY"})
            unsetenv(name);
    }
    // Pumps answers until `done` holds (at most thirty seconds: a busy machine may keep the client's
    // thread waiting).
    template <typename Pred>
    static bool pumpUntil(Pred done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < until) {
            MainThreadQueue::shared().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Waits until every request sent has been answered and delivered.
    static void settle() {
        pumpUntil([] { return HttpClient::shared().outstanding() == 0; });
    }
    static void configure() { quillkit::api::FlxGameJolt::init(42, KEY); }

    GameJoltStub stub;
};
