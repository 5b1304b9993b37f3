/*
 * Checks the presence client from its record of one activity down to the bytes on a local socket.
 * For the socket tests a FakePeer listens in a temporary folder that XDG_RUNTIME_DIR points to;
 * the client connects, greets with its id and, once told it is ready, sends activities, which
 * readFrame takes apart. The client works beside the test, which blocks in poll meanwhile, so its
 * clock and poll interval are set before initialize and restored after shutdown. The remaining
 * tests call the record and the frame splitter directly.
 */
#include "menus/MainMenuState.h"
#include "online/DiscordClient.h"
#include "online/DiscordIpc.h"

#include "platform/TempFolder.h"
#include "util/Json.h"
#include "util/Trace.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Frame {
    std::uint32_t op = 0;
    Dynamic body;
};

// A stream socket may deliver fewer bytes than asked for, so this loops until n have come. False
// means a timeout, a closed connection or an error. The timeout counts for each wait, not for the
// whole read, so slow pieces can take longer in all.
bool readExact(int fd, char* out, size_t n, int timeoutMs) {
    size_t got = 0;
    while (got < n) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        ssize_t r = ::recv(fd, out + got, n - got, 0);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

std::optional<Frame> readFrame(int fd, int timeoutMs = 3000) {
    unsigned char header[8];
    if (!readExact(fd, reinterpret_cast<char*>(header), 8, timeoutMs)) return std::nullopt;
    // The header is two little-endian 32-bit numbers, opcode and then body length: 4 0 0 0 7 0 0 0
    // is opcode 4 with 7 bytes to follow. The top byte is cast first, since shifting it by 24 as
    // an int could run into the sign bit.
    std::uint32_t op = header[0] | header[1] << 8 | header[2] << 16 | std::uint32_t(header[3]) << 24;
    std::uint32_t len = header[4] | header[5] << 8 | header[6] << 16 | std::uint32_t(header[7]) << 24;
    std::string body(len, '\0');
    if (len && !readExact(fd, body.data(), len, timeoutMs)) return std::nullopt;
    auto parsed = Json::parse(body);
    if (!parsed.ok()) return std::nullopt;
    return Frame{op, parsed.value};
}

void sendFrame(int fd, int op, const std::string& json) {
    std::string frame = DiscordIpc::encodeFrame(op, json);
    // MSG_NOSIGNAL turns a write to a closed peer into an error result instead of a SIGPIPE that
    // ends the test program. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
}

// A stand-in for the desktop client: one listening socket in a temporary runtime folder.
class FakePeer {
public:
    FakePeer() {
        std::string path = dir + "/discord-ipc-0";
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        // ASSERT cannot be used in a constructor, so the outcome is kept for the test to check.
        bound = ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                ::listen(listener, 4) == 0;
    }
    ~FakePeer() {
        if (conn >= 0) ::close(conn);
        ::close(listener);
    }
    bool accept(int timeoutMs = 3000) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        conn = ::accept(listener, nullptr, nullptr);
        return conn >= 0;
    }
    bool pendingConnection(int timeoutMs) {
        pollfd p{listener, POLLIN, 0};
        return ::poll(&p, 1, timeoutMs) > 0;
    }
    // Members are set up in this order, before the constructor's body: dir reads temp, and the
    // body reads dir, so temp must stay first.
    TempFolder temp{"velmora-ipc"};
    std::string dir = temp.string();
    int listener = -1;
    int conn = -1;
    bool bound = false;
};

class Presence : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied, because the setenv calls in the tests may invalidate what getenv returned. An
        // empty oldRuntime records that the variable was not set, which TearDown restores with
        // unsetenv.
        if (const char* v = std::getenv("XDG_RUNTIME_DIR")) oldRuntime = v;
        savedClock = DiscordClient::clock;
        savedInterval = DiscordClient::pollIntervalMs;
        DiscordClient::pollIntervalMs = 10;
        // A fixed time in milliseconds; in the seconds that are sent it is 1700000000.
        DiscordClient::clock = [] { return 1.7e12; };
    }
    void TearDown() override {
        // Shut down first: a client still running could read the clock and interval while they are
        // being put back.
        DiscordClient::shutdown();
        DiscordClient::clock = savedClock;
        DiscordClient::pollIntervalMs = savedInterval;
        unsetenv("DISCORD_APP_ID");
        if (oldRuntime)
            setenv("XDG_RUNTIME_DIR", oldRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    std::optional<std::string> oldRuntime;
    std::function<double()> savedClock;
    int savedInterval = 2000;
};

} // namespace

TEST(PresenceRecord, TimestampsAndImages) {
    struct Case {
        const char* what;
        bool hasStart;
        double end;
        std::int64_t start, endSeconds;
    };
    const double now = 1.7e12;
    // 1.7e12 + 90000 ms is 1700000090 s. Without a start the end is not added to now, so 90000
    // gives 90. -1500 / 1000 is cut toward zero to -1, where rounding down would give -2.
    for (const Case& c :
         {Case{"song time left counted from now", true, 90000, 1700000000, 1700000090},
          Case{"no start: a bare duration from 1970", false, 90000, 0, 90},
          Case{"no end", true, 0, 1700000000, 0}, Case{"negative end sent as is", false, -1500, 0, -1},
          Case{"nothing", false, 0, 0, 0}}) {
        auto p = DiscordClient::makePresence("Freeplay", std::nullopt, std::nullopt, c.hasStart, c.end, now);
        EXPECT_EQ(p.startTimestamp, c.start) << c.what;
        EXPECT_EQ(p.endTimestamp, c.endSeconds) << c.what;
        EXPECT_EQ(p.largeImageKey, "icon");
        EXPECT_FALSE(p.state.has_value());
        EXPECT_FALSE(p.smallImageKey.has_value());
    }
    std::string saved = MainMenuState::brindleEngineVersion;
    MainMenuState::brindleEngineVersion = "9.9";
    EXPECT_EQ(DiscordClient::makePresence("a", "b", "c", false, 0, now).largeImageText, "Engine Version: 9.9")
        << "read at the moment of each call";
    MainMenuState::brindleEngineVersion = saved;

    Dynamic activity =
        DiscordClient::makePresence("In a song", std::nullopt, std::nullopt, false, 0, now).toActivity();
    EXPECT_EQ(activity.get("details").toString(), "In a song");
    EXPECT_FALSE(activity.has("state"));
    EXPECT_FALSE(activity.has("timestamps")) << "both 0: no timestamps sent";
    EXPECT_FALSE(activity.get("assets").has("small_image"));
}

TEST_F(Presence, TalksToALocalPeer) {
    FakePeer peer;
    ASSERT_TRUE(peer.bound);
    setenv("XDG_RUNTIME_DIR", peer.dir.c_str(), 1);
    setenv("DISCORD_APP_ID", "123456789012345678", 1);

    DiscordClient::initialize();
    EXPECT_TRUE(DiscordClient::isInitialized);
    ASSERT_TRUE(peer.accept());
    auto hello = readFrame(peer.conn);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->op, 0u);
    EXPECT_EQ(hello->body.get("client_id").toString(), "123456789012345678");
    EXPECT_EQ(hello->body.get("v").toInt(), 1);

    sendFrame(peer.conn, 1, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})");
    auto menus = readFrame(peer.conn);
    ASSERT_TRUE(menus) << "the ready handler sends the menu presence";
    EXPECT_EQ(menus->body.get("cmd").toString(), "SET_ACTIVITY");
    Dynamic activity = menus->body.get("args").get("activity");
    EXPECT_EQ(activity.get("details").toString(), "In the Menus");
    EXPECT_EQ(activity.get("assets").get("large_image").toString(), "icon");
    EXPECT_EQ(activity.get("assets").get("large_text").toString(), "Brindle Engine");
    EXPECT_FALSE(activity.has("timestamps"));

    DiscordClient::changePresence("Freeplay", std::string("Picking a song"), std::string("face"), true,
                                  90000);
    auto song = readFrame(peer.conn);
    ASSERT_TRUE(song);
    activity = song->body.get("args").get("activity");
    EXPECT_EQ(activity.get("state").toString(), "Picking a song");
    EXPECT_EQ(activity.get("assets").get("small_image").toString(), "face");
    EXPECT_DOUBLE_EQ(activity.get("timestamps").get("start").toFloat(), 1700000000.0);
    EXPECT_DOUBLE_EQ(activity.get("timestamps").get("end").toFloat(), 1700000090.0);
    EXPECT_EQ(activity.get("assets").get("large_text").toString(),
              "Engine Version: " + MainMenuState::brindleEngineVersion);

    // Guarded by isInitialized at the title screen; a repeated call still starts no second client.
    DiscordClient::initialize();
    // A second client would connect within a few 10 ms polls, so 100 ms without a waiting
    // connection shows there is none.
    EXPECT_FALSE(peer.pendingConnection(100));

    // A ping is answered with a pong carrying the same body.
    sendFrame(peer.conn, 3, R"({"n":7})");
    auto pong = readFrame(peer.conn);
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->op, 4u);
    EXPECT_EQ(pong->body.get("n").toInt(), 7);
}

TEST_F(Presence, SilentWithoutIdOrPeer) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it must be taken off before the test returns.
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    std::string empty = (std::filesystem::temp_directory_path() / "velmora-no-peer").string();
    setenv("XDG_RUNTIME_DIR", empty.c_str(), 1);

    // No id: nothing starts, calls are harmless.
    unsetenv("DISCORD_APP_ID");
    DiscordClient::initialize();
    // isInitialized tells that initialize was called, not that a client runs: it is true here
    // without an id.
    EXPECT_TRUE(DiscordClient::isInitialized);
    DiscordClient::changePresence("Menus", std::nullopt);
    DiscordClient::shutdown();
    EXPECT_TRUE(lines.empty());

    // An id but nothing listening: no errors, and the game goes on.
    setenv("DISCORD_APP_ID", "123456789012345678", 1);
    DiscordClient::initialize();
    DiscordClient::changePresence("Menus", std::nullopt);
    usleep(50'000);
    DiscordClient::shutdown();
    Trace::setSink(nullptr);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("Error!"), std::string::npos) << line;
        EXPECT_EQ(line.find("Disconnected!"), std::string::npos) << line;
    }
    ASSERT_TRUE(DiscordClient::lastPresence());
    EXPECT_EQ(DiscordClient::lastPresence()->details, "Menus");
}

TEST(PresenceFrames, CompleteFramesAreTakenAndPartOnesWait) {
    std::string two = DiscordIpc::encodeFrame(1, R"({"a":1})") + DiscordIpc::encodeFrame(3, "{}");
    // 11 bytes are the 8 of the header and 3 of the 7 in the body, so the length is known but the
    // frame is not complete.
    std::string inbox = two + DiscordIpc::encodeFrame(1, R"({"b":2})").substr(0, 11);
    std::vector<DiscordIpc::Message> out;
    ASSERT_TRUE(DiscordIpc::takeFrames(inbox, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].opcode, 1u);
    EXPECT_EQ(out[0].payload, R"({"a":1})");
    EXPECT_EQ(out[1].opcode, 3u);
    EXPECT_EQ(inbox.size(), 11u) << "a partial frame stays for the next read";

    // The opcode of an ordinary frame followed by a length of about 2 GB and no body: it must be
    // refused on the header alone, not waited for.
    std::string huge = DiscordIpc::encodeFrame(1, "").substr(0, 4) + std::string("\xff\xff\xff\x7f", 4);
    out.clear();
    EXPECT_FALSE(DiscordIpc::takeFrames(huge, out)) << "a frame past the limit ends the connection";
    EXPECT_TRUE(out.empty());
}
