// Settings: each name reads its build-time default, and an environment variable of the same name
// overrides it (an empty one too); a name without a default reads the environment alone.
#include "app/Settings.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

TEST(Settings, BuildDefaultsAndTheEnvironmentOverride) {
    struct Case {
        const char* name;
        const char* fallback;
        std::function<std::string()> accessor;
    };
    const Case cases[] = {
        {"BUILD_TARGET", VELMORA_DEFAULT_BUILD_TARGET, Settings::buildTarget},
        {"GAMEJOLT_GAME_ID", VELMORA_DEFAULT_GAMEJOLT_GAME_ID, Settings::gamejoltGameId},
        {"GAMEJOLT_TROPHY_CHAPTER1", VELMORA_DEFAULT_GAMEJOLT_TROPHY_CHAPTER1, nullptr},
        {"GAMEJOLT_TROPHY_LOGIN_LEAVE", VELMORA_DEFAULT_GAMEJOLT_TROPHY_LOGIN_LEAVE, nullptr},
        {"VELMORA_NO_SUCH_SETTING", "", nullptr},
    };
    for (const Case& c : cases) {
        const char* outside = std::getenv(c.name);
        const std::optional<std::string> saved = outside ? std::optional<std::string>(outside) : std::nullopt;
        unsetenv(c.name);
        EXPECT_EQ(Settings::get(c.name), c.fallback) << c.name;
        for (const char* value : {"17", ""}) {
            setenv(c.name, value, 1);
            EXPECT_EQ(Settings::get(c.name), value) << c.name;
            if (c.accessor) {
                EXPECT_EQ(c.accessor(), value) << c.name;
            }
        }
        if (saved)
            setenv(c.name, saved->c_str(), 1);
        else
            unsetenv(c.name);
    }
}
