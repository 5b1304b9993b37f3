// The Game Jolt login screen over the demo pack and the stub service: G on the main menu opens it,
// Login signs in and brings up the signed-in view, the buttons of each view, leaving by its buttons
// and by Escape, and the help link.
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "menus/TitleState.h"
#include "online/GameJoltAPI.h"
#include "online/GameJoltLogin.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/FlxMouse.h"
#include "platform/OpenUrl.h"
#include "ui/FlxButton.h"
#include "ui/FlxUIInputText.h"

#include "GameJoltFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class GameJoltLoginTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        setenv("GAMEJOLT_API_URL", stub.base().c_str(), 1);
        setenv("GAMEJOLT_GAME_ID", "42", 1);
        setenv("GAMEJOLT_PRIVATE_KEY", GameJoltFixture::KEY, 1);
        GameJoltAPI::reset();
        GameJoltAPI::connect();
    }
    void TearDown() override {
        OpenUrl::setOpener({});
        for (const char* name : {"GAMEJOLT_API_URL", "GAMEJOLT_GAME_ID", "GAMEJOLT_PRIVATE_KEY",
                                 "GAMEJOLT_TROPHY_LOGIN_LEAVE", "GAMEJOLT_HELP_URL"})
            unsetenv(name);
        GameJoltAPI::reset();
        MenuFixture::TearDown();
    }
    static std::vector<std::string> labels(GameJoltLogin& screen) {
        std::vector<std::string> out;
        for (const Ref<FlxButton>& b : *screen.loginButtons) out.push_back(b->getText());
        return out;
    }
    // Steps frames while the stub's answers are delivered, until `done` holds. Bounded by a generous
    // wall-clock deadline rather than a count of frames: the answers come from the client's thread,
    // which a busy machine may keep waiting for a long while.
    static bool until(Harness& h, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            h.step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    int count(const std::string& endpoint) const {
        int n = 0;
        for (const std::string& r : stub.requests()) n += r.rfind("/api/game/v1/" + endpoint + "?", 0) == 0;
        return n;
    }

    GameJoltStub stub;
};

} // namespace

TEST_F(GameJoltLoginTest, FromTheMainMenuGOpensItAndLoginBringsUpTheSignedInView) {
    Harness h([] {
        saveBeforeStart({});
        return make<MainMenuState>();
    });
    h.step(150);
    press(h, FlxKey::G);
    ASSERT_TRUE(reach<GameJoltLogin>(h, 10));
    GameJoltLogin* login = h.stateAs<GameJoltLogin>();
    // Held so that the signed-in view cannot be made at the freed form's address.
    WeakRef<FlxState> form = h.game().state;
    EXPECT_TRUE(FlxG::mouse.visible);
    EXPECT_EQ(labels(*login), (std::vector<std::string>{"Login", "Find Your Token", "Not Right Now"}));
    EXPECT_TRUE(login->achivementtxt->visible);
    EXPECT_TRUE(login->tokenBox->getPasswordMode());

    login->usernameBox->setText("ann");
    login->tokenBox->setText("tok123");
    login->signInBox->onUp.fire();
    ASSERT_TRUE(until(h, [&] { return h.stateAs<GameJoltLogin>() && h.stateAs<GameJoltLogin>() != login; }));
    login = h.stateAs<GameJoltLogin>();
    EXPECT_TRUE(GameJoltAPI::getStatus());
    EXPECT_EQ(labels(*login), (std::vector<std::string>{"Log Out & Restart", "Continue"}));
    EXPECT_FALSE(login->achivementtxt->visible);
    ASSERT_TRUE(login->username);
    EXPECT_EQ(login->username->getText(), "Signed in as:\nann");
    EXPECT_LT(login->members.size(), 20u);

    // Continue: the trophy after the sound, then the main menu.
    setenv("GAMEJOLT_TROPHY_LOGIN_LEAVE", "77", 1);
    login->cancelBox->onUp.fire();
    EXPECT_EQ(count("trophies/add-achieved/"), 0) << "not before the sound has ended";
    ASSERT_TRUE(until(h, [&] { return h.stateAs<MainMenuState>() != nullptr; }));
    ASSERT_TRUE(until(h, [&] { return count("trophies/add-achieved/") == 1; }));
    EXPECT_NE(stub.requests().back().find("&trophy_id=77"), std::string::npos);
}

TEST_F(GameJoltLoginTest, SignedOutLeavingSendsNoTrophyAndEscapeGoesToTheTitle) {
    setenv("GAMEJOLT_TROPHY_LOGIN_LEAVE", "77", 1);
    {
        Harness h([] {
            saveBeforeStart({});
            return make<GameJoltLogin>();
        });
        h.step(5);
        h.stateAs<GameJoltLogin>()->cancelBox->onUp.fire();
        ASSERT_TRUE(until(h, [&] { return h.stateAs<MainMenuState>() != nullptr; }));
        h.step(10);
        EXPECT_TRUE(stub.requests().empty());
    }
    Harness h([] {
        saveBeforeStart({{"flashing", true}});
        return make<GameJoltLogin>();
    });
    h.step(5);
    press(h, FlxKey::ESCAPE);
    EXPECT_TRUE(reach<TitleState>(h, 5));
    EXPECT_FALSE(FlxG::mouse.visible);
}

TEST_F(GameJoltLoginTest, TheHelpLinkGetsAWebScheme) {
    std::vector<std::string> opened;
    OpenUrl::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    GameJoltLogin::openLink("");
    setenv("GAMEJOLT_HELP_URL", "help.example/token", 1);
    Harness h([] {
        saveBeforeStart({});
        return make<GameJoltLogin>();
    });
    h.step(5);
    h.stateAs<GameJoltLogin>()->helpBox->onUp.fire();
    EXPECT_EQ(opened, std::vector<std::string>{"http://help.example/token"});
}
