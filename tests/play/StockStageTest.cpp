// The stock stage table: one row per name, found by its name only; a stage without a row (a mod's)
// gets the defaults and none of the stock hooks.
#include "stages/StockStage.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(StockStage, OneRowPerNameAndDefaultsForOtherStages) {
    std::set<std::string> names;
    for (const StockStage& row : StockStage::all()) {
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
        EXPECT_EQ(StockStage::find(row.name), &row);
        // A stage that has coins has a victory sound to go with them.
        if (row.coins) {
            EXPECT_STRNE(row.victorySound, "") << row.name;
        }
    }
    for (const char* other : {"", "Limo", "my-mod-stage", "limo "}) {
        EXPECT_EQ(StockStage::find(other), nullptr) << other;
        EXPECT_EQ(StockStage::gfVersionFor(other), "gf") << other;
        EXPECT_EQ(StockStage::victorySoundFor(other, "rubber"), "") << other;
    }
    // Exactly one story stage opens with the lights switched on.
    int lightsOn = 0;
    for (const StockStage& row : StockStage::all()) lightsOn += row.lightsOnIntro;
    EXPECT_EQ(lightsOn, 1);
}
