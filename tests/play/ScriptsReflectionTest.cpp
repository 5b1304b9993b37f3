// Scripts reach the play screen's fields and statics by name.
#include "play/EventNote.h"
#include "play/PlayState.h"

#include "display/FlxSprite.h"
#include "tween/FlxTimer.h"
#include "util/Reflection.h"

#include "support/FakeLua.h"

#include <gtest/gtest.h>

// Reads and writes members of the play screen through text paths, as a script would, and compares
// the result with the C++ fields. A path may step through an object with dots, and values cross
// over as Dynamic, converted to the field's type where possible. A write reports false when the
// value cannot be converted, and a read gives nothing for an unknown name. Static members go
// through separate calls that take the class name first.
TEST(ScriptsReflection, InstanceFieldsByName) {
    auto play = make<PlayState>();
    struct Case {
        const char* path;
        Dynamic written;
        Dynamic read;
    };
    const std::vector<Case> cases = {
        {"health", Dynamic(1.5), Dynamic(1.5)},
        {"combo", Dynamic(12.7), Dynamic(12)}, // a Float written to an Int field is truncated
        {"ratingName", Dynamic("Sick!"), Dynamic("Sick!")},
        {"camZooming", Dynamic(true), Dynamic(true)},
        {"singAnimations", Dynamic::array({Dynamic("a"), Dynamic("b")}),
         Dynamic::array({Dynamic("a"), Dynamic("b")})},
        {"camFollow.x", Dynamic(42.0), Dynamic(42.0)},
        {"IHATEMAXPOWER3", Dynamic(false), Dynamic(false)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Reflection::setProperty(*play, c.path, c.written)) << c.path;
        auto value = Reflection::getProperty(*play, c.path);
        ASSERT_TRUE(value) << c.path;
        EXPECT_TRUE(Dynamic::deepEquals(*value, c.read)) << c.path << ": " << value->toString();
    }

    // Writing 2 also leaves noteKillOffset at 175, so the write did more than store the number.
    EXPECT_TRUE(Reflection::setProperty(*play, "songSpeed", Dynamic(2.0)));
    EXPECT_DOUBLE_EQ(play->noteKillOffset, 175) << "the speed goes through its setter";

    play->strumLine = make<FlxSprite>();
    // The path steps through strumLine, which is why the sprite is created first.
    EXPECT_TRUE(Reflection::setProperty(*play, "strumLine.y", Dynamic(300.0)));
    EXPECT_DOUBLE_EQ(play->strumLine->y, 300);

    play->eventNotes = {{100, "Hey!", "BF", ""}};
    auto events = Reflection::getProperty(*play, "eventNotes");
    ASSERT_TRUE(events);
    EXPECT_EQ((*events)[0]["value1"].toString(), "BF");

    play->startTimer = make<FlxTimer>();
    EXPECT_TRUE(Reflection::getProperty(*play, "startTimer")->toBool());
    // A number cannot become a timer, so the write is refused, while a null value is accepted and
    // empties the field.
    EXPECT_FALSE(Reflection::setProperty(*play, "startTimer", Dynamic(1)));
    EXPECT_TRUE(Reflection::setProperty(*play, "startTimer", Dynamic()));
    EXPECT_FALSE(play->startTimer);

    play->luaArray.push_back(
        make<FakeLua>("mods/scripts/a.lua", std::make_shared<std::vector<std::string>>()));
    // A script object reads as its path.
    EXPECT_EQ((*Reflection::getProperty(*play, "luaArray"))[0].toString(), "mods/scripts/a.lua");

    EXPECT_FALSE(Reflection::getProperty(*play, "noSuchField"));
    EXPECT_FALSE(Reflection::setProperty(*play, "health", Dynamic("lots")));
}

TEST(ScriptsReflection, StaticsByName) {
    auto play = make<PlayState>();
    PlayState::instance = play.get();
    auto health = Reflection::getStatic("PlayState", "instance.health");
    // Cleared before the assertion, so a failure cannot leave the static pointing at a screen that
    // dies with this test.
    PlayState::instance = nullptr;
    ASSERT_TRUE(health);
    EXPECT_DOUBLE_EQ(health->toFloat(), 1);

    EXPECT_NE(Reflection::findStatic("PlayState", "cancelMusicFadeTween"), nullptr);
    auto rows = Reflection::getStatic("PlayState", "ratingStuff");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[9][0].toString(), "Perfect!!");
    // The object's whole numbers 5 and 6 become the point's coordinates, and a null value below
    // empties it again.
    EXPECT_TRUE(Reflection::setStatic("PlayState", "prevCamFollow", Dynamic::object({{"x", 5}, {"y", 6}})));
    ASSERT_TRUE(PlayState::prevCamFollow);
    EXPECT_DOUBLE_EQ(PlayState::prevCamFollow->y, 6);
    EXPECT_TRUE(Reflection::setStatic("PlayState", "prevCamFollow", Dynamic()));
    EXPECT_FALSE(PlayState::prevCamFollow);
}
