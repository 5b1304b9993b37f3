/*
 * Covers the static side of PlayState and how scripts reach such values by class and field name
 * through Reflection. Nothing here opens a play screen, so PlayState::instance must be null. Each
 * static that is overwritten is set back, since it is shared with the other tests.
 */
#include "content/ClientPrefs.h"
#include "play/PlayState.h"

#include "util/Reflection.h"

#include <gtest/gtest.h>

TEST(PlayStateStatics, JudgementCountersAreZeroedTogether) {
    PlayState::sicks = 3;
    PlayState::goods = 2;
    PlayState::bads = 1;
    PlayState::shits = 4;
    PlayState::resetJudgementCounters();
    EXPECT_EQ(PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits, 0);
    EXPECT_EQ(PlayState::instance, nullptr);
    // The ten tiers run upwards from 0.2 to 1.0; checking the first, the fifth and the last
    // catches a lost or moved entry.
    ASSERT_EQ(PlayState::ratingStuff.size(), 10u);
    EXPECT_EQ(PlayState::ratingStuff.front(), (PlayState::RatingTier{"You Suck!", 0.2}));
    EXPECT_EQ(PlayState::ratingStuff[4], (PlayState::RatingTier{"Meh", 0.69}));
    EXPECT_EQ(PlayState::ratingStuff.back(), (PlayState::RatingTier{"Perfect!!", 1.0}));
}

TEST(PlayStateStatics, ScriptsReachStaticsByName) {
    int savedDifficulty = PlayState::storyDifficulty;
    ASSERT_TRUE(Reflection::setStatic("PlayState", "storyDifficulty", 2.9)); // truncated to Int
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(Reflection::getStatic("PlayState", "STRUM_X")->toInt(), 42);
    PlayState::storyDifficulty = savedDifficulty;

    bool savedDown = ClientPrefs::downScroll;
    ASSERT_TRUE(Reflection::setStatic("ClientPrefs", "downScroll", true));
    EXPECT_TRUE(ClientPrefs::downScroll);
    ClientPrefs::downScroll = savedDown;
    EXPECT_EQ(Reflection::getStatic("ClientPrefs", "arrowHSV")->size(), 4u);
    // A dotted name goes on into the field: it picks the "scrolltype" entry out of
    // gameplaySettings.
    EXPECT_EQ(Reflection::getStatic("ClientPrefs", "gameplaySettings.scrolltype")->toString(),
              "multiplicative");
    // The expected value works out to 600.
    EXPECT_DOUBLE_EQ(Reflection::getStatic("Conductor", "crochet")->toFloat(), 60000 / 100.0 / 1);
}
