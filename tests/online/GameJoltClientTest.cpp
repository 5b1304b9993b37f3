// The Game Jolt client against the stub service: signed addresses (golden for plain values, every
// hostile value one parameter), the answer form, the sign-in states, the one callback slot and the
// https rule.
#include "online/FlxGameJolt.h"

#include "graphics/BitmapData.h"
#include "platform/CommandLine.h"
#include "util/Digest.h"

#include "GameJoltFixture.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

using quillkit::api::FlxGameJolt;

namespace {

using GameJoltClient = GameJoltFixture;

// The request target without its signature, and the signature.
std::pair<std::string, std::string> split(const std::string& target) {
    // The signature is appended last, so the search runs from the end. The marker is 11 characters
    // long, so `at + 11` is the first character of the digest. The target must carry a signature.
    const size_t at = target.rfind("&signature=");
    return {target.substr(0, at), target.substr(at + 11)};
}

} // namespace

// The stub's default answer verifies the user first, because the trophy, session and user-scoped
// calls below need a signed-in user. Each call must then put exactly one request on the wire.
TEST_F(GameJoltClient, SignedInAddressesAreExactAndSigned) {
    configure();
    bool verified = false;
    FlxGameJolt::authUser("ann", "tok123", [&](bool ok) { verified = ok; });
    // The callback runs only while the main-thread queue is pumped, so `verified` cannot change
    // without this wait.
    ASSERT_TRUE(pumpUntil([&] { return verified; }));
    EXPECT_TRUE(FlxGameJolt::authenticated());
    EXPECT_EQ(FlxGameJolt::username(), "ann");

    // `send` issues one request. `target` is what must follow the API base, up to but not
    // including the signature.
    struct Case {
        std::function<void()> send;
        const char* target;
    };
    const std::string id = "&game_id=42&username=ann&user_token=tok123";
    // The expected texts fix the parameter order too, since the signature covers the whole string.
    // In the key `a&trophy_id=1` the `&` and `=` become `%26` and `%3D`, so no second parameter
    // appears. `%ü` becomes `%25%C3%BC`: the escaped percent sign, then the two UTF-8 bytes of the
    // letter. The last case passes false and so carries no user name or token.
    const Case cases[] = {
        {[] { FlxGameJolt::addTrophy(7); },
         "trophies/add-achieved/?format=keypair&game_id=42&username=ann&user_token=tok123&trophy_id=7"},
        {[] { FlxGameJolt::pingSession(); },
         "sessions/ping/?format=keypair&game_id=42&username=ann&user_token=tok123&active=active"},
        {[] { FlxGameJolt::fetchScore(); },
         "scores/?format=keypair&game_id=42&game_id=42&username=ann&user_token=tok123"},
        {[] { FlxGameJolt::fetchTrophy(FlxGameJolt::TROPHIES_ACHIEVED); },
         "trophies/?format=keypair&game_id=42&username=ann&user_token=tok123&achieved=true"},
        {[] { FlxGameJolt::fetchData("a&trophy_id=1"); },
         "data-store/?format=keypair&key=a%26trophy_id%3D1&game_id=42&username=ann&user_token=tok123"},
        {[] { FlxGameJolt::setData("x y", "%ü", false); },
         "data-store/set/?format=keypair&key=x%20y&data=%25%C3%BC&game_id=42"},
    };
    for (const Case& c : cases) {
        // Requests pile up in the stub over the whole test, so each case is measured against the
        // count before it. Settling before the next case keeps one request in flight at a time.
        const size_t before = stub.requests().size();
        c.send();
        settle();
        // This must be fatal: with nothing sent, `back()` would be the previous case's request.
        ASSERT_EQ(stub.requests().size(), before + 1) << c.target;
        const auto [address, signature] = split(stub.requests().back());
        EXPECT_EQ(address, "/api/game/v1/" + std::string(c.target));
        // The digest covers the full address, scheme and host included, followed by the key,
        // though the stub sees only the path. It is computed here because the base comes from the
        // running stub.
        EXPECT_EQ(signature, Digest::md5Hex(stub.base() + c.target + KEY));
        EXPECT_EQ(signature.size(), 32u);
    }
    // The choice of hash is a static setting that `encryptURL` reads at the call. The lengths tell
    // the two apart: 16 bytes of MD5 give 32 hex digits, 20 bytes of SHA-1 give 40.
    FlxGameJolt::hashType = FlxGameJolt::HASH_SHA1;
    EXPECT_EQ(FlxGameJolt::encryptURL("x"), Digest::sha1Hex(std::string("x") + KEY));
    EXPECT_EQ(FlxGameJolt::encryptURL("x").size(), 40u);
}

TEST_F(GameJoltClient, TheAnswerForm) {
    struct Case {
        const char* text;
        FlxGameJolt::Answer answer;
    };
    // A line is split at its first colon only, so `a:b:c` keeps `b:c` as its value. In the third
    // text a bare carriage return ends a line, the later `k` replaces the earlier one, and the
    // lines with an empty key or no colon are dropped.
    const Case cases[] = {
        {"success:\"true\"\r\nmessage:x\r\n", {{"success", "true"}, {"message", "x"}}},
        {"a:b:c", {{"a", "b:c"}}},
        {"k:1\rk:2\r:\rx\rnocolon", {{"k", "2"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FlxGameJolt::parseAnswer(c.text), c.answer) << c.text;
}

TEST_F(GameJoltClient, SignInStatesAndGuards) {
    // Not configured: nothing is sent and the sign-in reports false.
    std::optional<bool> result;
    FlxGameJolt::authUser("ann", "t", [&](bool ok) { result = ok; });
    // Checked without pumping: the refusal is reported inside the call itself. The optional tells
    // a false answer from a callback that never ran.
    EXPECT_EQ(result, false);
    configure();
    // The client is already configured, so this call must not replace game 42 or its key. The
    // request checked further down shows which game was used.
    FlxGameJolt::init(7, "other");
    FlxGameJolt::addTrophy(1);
    FlxGameJolt::fetchUser();
    settle();
    EXPECT_TRUE(stub.requests().empty()) << "no trophy before a sign-in, no user without a selector";

    stub.answer("users/auth/", "success:false\r\n");
    // Each attempt starts from an empty optional, otherwise the wait below would end at once on
    // the previous attempt's value.
    result.reset();
    FlxGameJolt::authUser("ann", "bad", [&](bool ok) { result = ok; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(FlxGameJolt::username(), "No user");
    EXPECT_NE(stub.requests().back().find("game_id=42"), std::string::npos)
        << "the second init changed nothing";

    stub.answer("users/auth/", "success:true\r\n");
    result.reset();
    FlxGameJolt::authUser("ann", "good", [&](bool ok) { result = ok; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    // Taken after the successful sign-in, so the comparison below shows that the refused attempt
    // for another user never reached the service.
    const size_t sent = stub.requests().size();
    result.reset();
    FlxGameJolt::authUser("bo", "x", [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false) << "a held, verified user: false at once";
    settle();
    EXPECT_EQ(stub.requests().size(), sent);

    // resetUser reports its own verification, not the earlier success.
    stub.answer("users/auth/", "success:false\r\n");
    // The refused attempt left false here, which is also the value expected next. Without this
    // reset the test would pass before any answer to `resetUser` had arrived.
    result.reset();
    FlxGameJolt::resetUser("ann", "gone", [&](bool ok) { result = ok; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(FlxGameJolt::initialized());
}

// The command line is shared by the whole process, so the test puts its own arguments in and
// restores the saved ones at the end.
TEST_F(GameJoltClient, QuickPlayArgumentsSignIn) {
    const std::vector<std::string> saved = CommandLine::args();
    std::vector<std::string> args = {"velmora", "gjapi_username=cy=extra", "gjapi_token=t0k"};
    std::vector<char*> argv;
    // `argv` points into the strings of `args`, so `args` must be complete before this loop and
    // must not be resized afterwards.
    for (auto& a : args) argv.push_back(a.data());
    CommandLine::set(int(argv.size()), argv.data());
    EXPECT_TRUE(FlxGameJolt::isQuickPlay());
    bool done = false;
    // No user name or token is passed, so both have to come from the command line. The callback
    // only marks the end of the attempt; the user name and the request checked below show what was
    // signed in.
    FlxGameJolt::init(42, KEY, true, std::nullopt, std::nullopt, [&](bool) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(FlxGameJolt::username(), "cy") << "the value between the first and second =";
    EXPECT_NE(stub.requests().back().find("&username=cy&user_token=t0k"), std::string::npos);
    std::vector<char*> back;
    // `saved` is const and its strings give only `const char*`, while the argument array needs
    // `char*`, hence the copy.
    std::vector<std::string> copy = saved;
    for (auto& a : copy) back.push_back(a.data());
    CommandLine::set(int(back.size()), back.data());
}

TEST_F(GameJoltClient, OneCallbackSlotAndAnEmptyAnswerKeepsTheVerificationPending) {
    configure();
    stub.answer("users/auth/", "");
    FlxGameJolt::authUser("ann", "t");
    // With the answer dropped there is no result to wait for, so the test waits for the request
    // itself to finish.
    settle();
    EXPECT_TRUE(FlxGameJolt::verifyingAuth()) << "the empty answer was dropped";
    EXPECT_FALSE(FlxGameJolt::initialized());
}

TEST_F(GameJoltClient, OnlyHttpsOrLoopbackAddressesAreUsed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case c : {Case{"https://api.example/api/game/v1/", true}, Case{"http://api.example/", false},
                         Case{"http://127.0.0.1:8/x", true}, Case{"http://localhost/x", true},
                         Case{"http://127.0.0.1.evil.example/", false}, Case{"ftp://x/", false}})
        EXPECT_EQ(FlxGameJolt::allowedAddress(c.url), c.allowed) << c.url;
    setenv("GAMEJOLT_API_URL", "http://api.example/api/game/v1/", 1);
    configure();
    TraceCapture traces;
    FlxGameJolt::authUser("ann", "t");
    settle();
    EXPECT_TRUE(stub.requests().empty());
    EXPECT_TRUE(traces.saw("not https"));
    // The trace may say that the address was refused, but must not quote it.
    for (const std::string& line : traces.lines) EXPECT_EQ(line.find("api.example"), std::string::npos);
}

TEST_F(GameJoltClient, ImagesComeFromTheAnswersAddressAndNoImageIsLeftPending) {
    configure();
    bool verified = false;
    FlxGameJolt::authUser("ann", "tok123", [&](bool ok) { verified = ok; });
    ASSERT_TRUE(pumpUntil([&] { return verified; }));
    // Three by two pixels at four bytes each. The width of 3 is what later shows that the image
    // was really decoded.
    const std::vector<uint8_t> pixels(3 * 2 * 4, 0xff);
    const std::vector<uint8_t> png = BitmapData::fromRGBA(3, 2, pixels.data())->encodePng();
    stub.answer("/img/3x2.png", std::string(png.begin(), png.end()));
    stub.answer("/img/junk.png", "not an image");

    struct Case {
        const char* answer; // to the trophy or user request
        std::function<void(FlxGameJolt::ImageCallback)> send;
        // Compared as a prefix, so `trophies/` is enough where the full parameters do not matter.
        const char* request; // the API request expected
        const char* image;   // the image request expected, or none
        int width;           // of the image handed over; 0: none, -1: no call at all
    };
    const auto trophy = [](FlxGameJolt::ImageCallback cb) {
        FlxGameJolt::fetchTrophyImage(7, std::move(cb));
    };
    const auto avatar = [](FlxGameJolt::ImageCallback cb) { FlxGameJolt::fetchAvatarImage(std::move(cb)); };
    // These strings must outlive `cases`, which keeps only their `c_str()` pointers.
    const std::string img = stub.url("/img/");
    const std::string trophyImage = "image_url:" + img + "3x2.png\r\n";
    const std::string avatarImage = "avatar_url:" + img + "3x2.png\r\n";
    const std::string junkImage = "image_url:" + img + "junk.png\r\n";
    const Case cases[] = {
        {trophyImage.c_str(), trophy,
         "trophies/?format=keypair&game_id=42&username=ann&user_token=tok123&trophy_id=7", "/img/3x2.png", 3},
        {avatarImage.c_str(), avatar, "users/?format=keypair&game_id=42&username=ann", "/img/3x2.png", 3},
        {junkImage.c_str(), trophy, "trophies/", "/img/junk.png", 0},
        {"success:true\r\n", trophy, "trophies/", nullptr, -1},
        {"image_url:http://images.example/x.png\r\n", trophy, "trophies/", nullptr, -1},
    };
    for (const Case& c : cases) {
        // Both endpoints get the same body, so a case need not say which one its call uses.
        stub.answer("trophies/", c.answer);
        stub.answer("users/", c.answer);
        const size_t before = stub.requests().size();
        // Stays -1 unless the callback runs; a callback with a null image sets 0. That separates a
        // file that cannot be decoded from an answer that offers no usable address.
        int width = -1;
        c.send([&](const Ref<BitmapData>& image) { width = image ? image->width : 0; });
        EXPECT_TRUE(FlxGameJolt::gettingImage()) << c.answer;
        // Waits on the pending flag, not on the callback, since two of the cases never call back.
        ASSERT_TRUE(pumpUntil([] { return !FlxGameJolt::gettingImage(); })) << c.answer;
        settle();
        const std::vector<std::string> sent = stub.requests();
        ASSERT_EQ(sent.size(), before + (c.image ? 2 : 1)) << c.answer;
        EXPECT_EQ(sent[before].rfind("/api/game/v1/" + std::string(c.request), 0), 0u) << sent[before];
        if (c.image) {
            EXPECT_EQ(sent[before + 1], c.image);
        }
        EXPECT_EQ(width, c.width) << c.answer;
    }

    // Once the image request is over, answers go to their callbacks again.
    bool answered = false;
    FlxGameJolt::addTrophy(3, [&](const FlxGameJolt::Answer&) { answered = true; });
    EXPECT_TRUE(pumpUntil([&] { return answered; }));
}

TEST_F(GameJoltClient, AnImageRequestNeverSentLeavesNoImagePending) {
    configure();
    // No verified user: neither the trophy nor the user request goes out.
    FlxGameJolt::fetchTrophyImage(7, [](const Ref<BitmapData>&) {});
    EXPECT_FALSE(FlxGameJolt::gettingImage());
    FlxGameJolt::fetchAvatarImage([](const Ref<BitmapData>&) {});
    EXPECT_FALSE(FlxGameJolt::gettingImage());
    settle();
    EXPECT_TRUE(stub.requests().empty());
}

TEST_F(GameJoltClient, AnAnswerToARequestSentBeforeAResetIsNotTakenForTheNextOne) {
    stub.answer("users/", "from:old\r\n");
    configure();
    int oldAnswers = 0;
    // Selecting a user by id works without a sign-in, so this request goes out straight after
    // `configure`.
    FlxGameJolt::fetchUser(1, "", {}, [&](const FlxGameJolt::Answer&) { ++oldAnswers; });
    // The service has the first request (nothing is delivered without a pump) before the client
    // starts again and asks anew.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (stub.requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(stub.requests().size(), 1u);
    GameJoltAPI::reset();
    // The stub records a request and picks its body under one lock. Once the first request is
    // listed, its answer is already fixed as `from:old`, and this change reaches only the second.
    stub.answer("users/", "from:new\r\n");
    configure();
    std::vector<FlxGameJolt::Answer> answers;
    FlxGameJolt::fetchUser(2, "", {}, [&](const FlxGameJolt::Answer& a) { answers.push_back(a); });
    // Waits until nothing is outstanding, so a late old answer would have shown up in the counts
    // below.
    settle();
    EXPECT_EQ(oldAnswers, 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].at("from"), "new");
}

TEST_F(GameJoltClient, ASignInCallbackThatOpensTheSessionLivesUntilItReturns) {
    // Opening the session from the sign-in's callback takes the one callback slot while that callback
    // still runs; what it captured must stay alive until it returns (the sign-in screen reads its
    // flag after opening the session).
    stub.answer("users/auth/", "success:true\r\n");
    stub.answer("sessions/open/", "success:true\r\n");
    configure();
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    std::optional<bool> aliveAfterOpening;
    FlxGameJolt::authUser("ann", "good",
                          [captured = std::move(captured), watch, &aliveAfterOpening](bool ok) {
                              ASSERT_TRUE(ok);
                              FlxGameJolt::openSession();
                              aliveAfterOpening = !watch.expired();
                          });
    ASSERT_TRUE(pumpUntil([&] { return aliveAfterOpening.has_value(); }));
    EXPECT_TRUE(*aliveAfterOpening);
    settle();
}
