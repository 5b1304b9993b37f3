/*
 * Pins the numeric results of the FlxMath helpers and the exact text of the FlxStringUtil
 * formatters, edge cases included. Each call is independent, so a failure points at one formula.
 */
#include "util/FlxMath.h"
#include "util/FlxStringUtil.h"

#include <gtest/gtest.h>

TEST(FlxMath, FormulasAsTheGameUsesThem) {
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(1.23456, 2), 1.23);
    // -1.25 * 10 + 0.5 = -12, and its floor is -12, hence -1.2.
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(-1.25, 1), -1.2); // floor(x + .5), not away from zero
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(FlxMath::bound(5, 0, 3), 3);
    EXPECT_DOUBLE_EQ(FlxMath::bound(-1, 0, std::nullopt), 0);
    EXPECT_DOUBLE_EQ(FlxMath::bound(9, std::nullopt, std::nullopt), 9);
    // With crossed limits 5 is first raised to 10 and then cut to 2.
    EXPECT_DOUBLE_EQ(FlxMath::bound(5, 10, 2), 2);    // max wins
    EXPECT_DOUBLE_EQ(FlxMath::lerp(10, 20, 1.5), 25); // no clamp
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(15, 10, 20, 0, 1), 0.5);
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(30, 10, 20, 0, 100), 200);
    // Both ends belong to the range: 0 to 3 has four values, so -1 lands on 3. In 2 to 4 there are
    // three, so 9 steps down to 6 and then 3.
    EXPECT_EQ(FlxMath::wrap(-1, 0, 3), 3);
    EXPECT_EQ(FlxMath::wrap(9, 2, 4), 3);
    EXPECT_EQ(FlxMath::maxAdd(8, 5, 10), 10);
    EXPECT_TRUE(FlxMath::isOdd(3.7));
    EXPECT_TRUE(FlxMath::isEven(-2));
    EXPECT_EQ(FlxMath::signOf(0), 1);
    EXPECT_EQ(FlxMath::absInt(-7), 7);
}

TEST(FlxStringUtil, FormatTimeMoneyAndBytes) {
    struct Case {
        double seconds;
        bool ms;
        const char* expected;
    };
    const Case cases[] = {
        {0, false, "0:00"},        {59.99, false, "0:59"},  {61, false, "1:01"},  {3725, false, "62:05"},
        {61.257, true, "1:01.25"}, {5.05, true, "0:05.04"}, {-5, false, "0:0-5"}, // negatives stay malformed
    };
    // Minutes don't roll over into hours: 3725 is 62 * 60 + 5. Hundredths are cut, not rounded,
    // and 5.05 is stored slightly below itself, so it shows 04.
    for (const Case& c : cases)
        EXPECT_EQ(FlxStringUtil::formatTime(c.seconds, c.ms), c.expected) << c.seconds;
    EXPECT_EQ(FlxStringUtil::formatMoney(1234567.891), "1,234,567.89");
    // With both flags off the decimals go and a dot groups the thousands, so this text means one
    // thousand.
    EXPECT_EQ(FlxStringUtil::formatMoney(1000, false, false), "1.000");
    EXPECT_EQ(FlxStringUtil::formatMoney(0.5), "0.50");
    EXPECT_EQ(FlxStringUtil::formatBytes(1536), "1.5 kB");
    EXPECT_EQ(FlxStringUtil::formatBytes(100), "100 Bytes");
}
