// The Game Jolt facade against the stub service: nothing sent without a login, the sign-in that saves
// the login (the token protected) and opens a pinged session, trophies only while signed in, the
// log-out that forgets the login and restarts, the token at rest, and no secret in any trace.
#include "online/FlxGameJolt.h"
#include "online/GameJoltAPI.h"
#include "online/GameJoltLogin.h"

#include "core/FlxG.h"
#include "platform/ProtectedText.h"
#include "save/FlxSave.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"

#include "GameJoltFixture.h"
#include "support/TraceCapture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Adds an empty save and replaced process hooks to the stub service, so a log-out can run to its
// end without starting a program or ending the test run.
class GameJoltFacade : public GameJoltFixture {
protected:
    void SetUp() override {
        GameJoltFixture::SetUp();
        FlxSave::forgetStores();
        ASSERT_TRUE(FlxG::save.bind("zardle", "dorrimew"));
        FlxG::save.erase();
        // The hook records the arguments and returns a positive process id, or -1 for a start that
        // failed.
        GameJoltLogin::startProcess = [this](const std::vector<std::string>& argv, const std::string&) {
            started = argv;
            return startWorks ? 4242 : -1;
        };
        GameJoltLogin::exitProcess = [this](int code) { exitCode = code; };
    }
    void TearDown() override {
        // The hooks capture `this`, so they go first, before the fixture object is destroyed. The
        // base comes last because it still delivers outstanding answers and resets the client.
        GameJoltLogin::resetHooks();
        FlxG::save.erase();
        FlxG::save.close();
        FlxSave::forgetStores();
        GameJoltFixture::TearDown();
    }
    // The `?` closes the match, so counting `trophies/` does not include `trophies/add-achieved/`.
    // Pass the endpoint with its trailing slash.
    int count(const std::string& endpoint) const {
        int n = 0;
        for (const std::string& r : stub.requests()) n += r.rfind("/api/game/v1/" + endpoint + "?", 0) == 0;
        return n;
    }
    // The status turns true while the session-open request is still unanswered. Settling
    // afterwards delivers that answer, which is what starts the ping timer.
    void signIn() {
        GameJoltAPI::connect();
        GameJoltAPI::authDaUser("ann", "tok123");
        ASSERT_TRUE(pumpUntil([] { return GameJoltAPI::getStatus(); }));
        settle();
    }

    std::vector<std::string> started;
    bool startWorks = true;
    // -1 means that no exit was asked for.
    int exitCode = -1;
};

} // namespace

TEST_F(GameJoltFacade, NothingSavedSendsNothing) {
    TraceCapture traces;
    GameJoltAPI::connect();
    GameJoltAPI::authDaUser(std::nullopt, std::nullopt);
    GameJoltAPI::getTrophy(3);
    settle();
    EXPECT_TRUE(stub.requests().empty());
    EXPECT_FALSE(GameJoltAPI::getStatus());
    // One line from `connect` and one from the refused trophy. The sign-in with nothing saved adds
    // no line of its own.
    ASSERT_EQ(traces.lines.size(), 2u);
    EXPECT_NE(traces.lines[0].find("Grabbing API keys..."), std::string::npos);
    EXPECT_NE(traces.lines[1].find("not sent: signed out"), std::string::npos);
    EXPECT_EQ(GameJoltAPI::getUserInfo(), "No user");
}

TEST_F(GameJoltFacade, ASignInSavesTheLoginAndKeepsASessionPinged) {
    signIn();
    EXPECT_EQ(FlxG::save.data.get("gjUser"), Dynamic("ann"));
    const std::string stored = FlxG::save.data.get("gjToken").asString();
    EXPECT_TRUE(ProtectedText::isProtected(stored));
    EXPECT_EQ(stored.find("tok123"), std::string::npos);
    EXPECT_EQ(GameJoltAPI::unprotectToken(stored), std::optional<std::string>("tok123"));
    EXPECT_EQ(count("sessions/open/"), 1);
    EXPECT_EQ(count("sessions/ping/"), 0);
    // Timers move only by the time handed to the manager, so no real waiting is needed. The step
    // lies just over a 20 second period, and settling then lets the ping reach the stub.
    FlxTimer::globalManager().update(20.01);
    settle();
    EXPECT_EQ(count("sessions/ping/"), 1);
    FlxTimer::globalManager().update(20.01);
    settle();
    EXPECT_EQ(count("sessions/ping/"), 2) << "the ping repeats";

    GameJoltAPI::getTrophy(5);
    settle();
    GameJoltAPI::getTrophy(5);
    settle();
    EXPECT_EQ(count("trophies/add-achieved/"), 2) << "every award is sent";
    GameJoltAPI::authDaUser("bo", "x");
    settle();
    EXPECT_EQ(count("users/auth/"), 1) << "signed in: a second sign-in does nothing";
}

TEST_F(GameJoltFacade, ATrophySentBeforeTheSessionAnswerMeansNoPings) {
    // One callback slot: the award takes it from the session-open request still awaited, so the
    // session's start (and its ping timer) never comes.
    TraceCapture traces;
    GameJoltAPI::connect();
    GameJoltAPI::authDaUser("ann", "tok123");
    ASSERT_TRUE(pumpUntil([] { return GameJoltAPI::getStatus(); }));
    // The wait stops as soon as the status is true, with the open request sent but its answer not
    // yet handed over. Pumping before the trophy call could deliver it and start the pings.
    ASSERT_EQ(HttpClient::shared().outstanding(), 1) << "the open request is out, its answer not delivered";
    GameJoltAPI::getTrophy(5);
    settle();
    EXPECT_EQ(count("sessions/open/"), 1);
    EXPECT_EQ(count("trophies/add-achieved/"), 1);
    EXPECT_FALSE(traces.saw("Session started!"));
    // More than three ping periods, so a running timer would have shown itself.
    FlxTimer::globalManager().update(60.01);
    settle();
    EXPECT_EQ(count("sessions/ping/"), 0);
}

TEST_F(GameJoltFacade, TheLogOutForgetsTheLoginAndRestarts) {
    signIn();
    GameJoltAPI::deAuthDaUser();
    settle();
    EXPECT_EQ(count("sessions/close/"), 1);
    EXPECT_FALSE(GameJoltAPI::getStatus());
    // A second save object is bound after the stores are dropped, so the test reads what was
    // stored and not the values held by `FlxG::save`. The log-out leaves both fields as empty
    // strings; it does not remove them.
    FlxSave::forgetStores();
    FlxSave disk;
    ASSERT_TRUE(disk.bind("zardle", "dorrimew"));
    EXPECT_EQ(disk.data.get("gjUser"), Dynamic(""));
    EXPECT_EQ(disk.data.get("gjToken"), Dynamic(""));
    disk.close();
    // The program comes first, then the one argument that marks a restart.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], GameJoltLogin::RESTART_ARGUMENT);
    EXPECT_EQ(exitCode, 1337);

    // A copy that does not start: reported, and this one runs on.
    started.clear();
    exitCode = -1;
    startWorks = false;
    TraceCapture traces;
    GameJoltLogin::restart();
    EXPECT_TRUE(traces.saw("Failed to restart"));
    EXPECT_EQ(exitCode, -1);
}

TEST_F(GameJoltFacade, TheTokenAtRest) {
    const auto dir = FlxSave::dataRoot() / "protected-test";
    std::filesystem::remove_all(dir);
    ProtectedText box(dir / "key");
    const auto stored = box.protect("secret-token");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rfind("prot1:", 0), 0u);
    EXPECT_EQ(box.unprotect(*stored), std::optional<std::string>("secret-token"));
    EXPECT_EQ(box.unprotect("plain"), std::optional<std::string>("plain"))
        << "a value without the prefix is plain";
    // The prefix promises protected text, so a body that cannot be opened gives nothing and is not
    // passed through as plain.
    EXPECT_EQ(box.unprotect("prot1:AAAA"), std::nullopt);
    std::string tampered = *stored;
    // Index 10 lies past the six characters of `prot1:`, so the protected body changes and not the
    // prefix. Choosing between A and B makes sure the character really differs.
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(box.unprotect(tampered), std::nullopt);
    struct stat info {};
    ASSERT_EQ(stat((dir / "key").c_str(), &info), 0);
    // The mask keeps the permission bits only: the key file may be read and written by its owner
    // and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::remove_all(dir);
}

TEST_F(GameJoltFacade, NoSecretReachesATrace) {
    TraceCapture traces;
    signIn();
    FlxTimer::globalManager().update(20.01);
    settle();
    GameJoltAPI::getTrophy(9);
    settle();
    GameJoltAPI::deAuthDaUser();
    settle();
    // Without this, the loop below would pass on an empty capture.
    ASSERT_GT(traces.lines.size(), 3u);
    const std::string signature = quillkit::api::FlxGameJolt::encryptURL("");
    for (const std::string& line : traces.lines) {
        EXPECT_EQ(line.find("tok123"), std::string::npos) << line;
        EXPECT_EQ(line.find(KEY), std::string::npos) << line;
        EXPECT_EQ(line.find("signature"), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
        EXPECT_EQ(line.find("prot1:"), std::string::npos) << line;
    }
    // These lines show that the capture spanned sign-in, ping, trophy and log-out, so the search
    // above covered each of those steps.
    EXPECT_TRUE(traces.saw("User authenticated!"));
    EXPECT_TRUE(traces.saw("Ping!"));
    EXPECT_TRUE(traces.saw("Unlocked a trophy with an ID of 9"));
    EXPECT_TRUE(traces.saw("Logged out!"));
}
