#include "core/FlxG.h"
#include "platform/OpenUrl.h"

#include <gtest/gtest.h>

TEST(FlxG, OpenURLAddsAWebSchemeAndRefusesOthers) {
    std::vector<std::string> opened;
    OpenUrl::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(FlxG::openURL("example.org/page"));
    EXPECT_TRUE(FlxG::openURL("https://example.org"));
    EXPECT_FALSE(FlxG::openURL("example.org/a b")) << "refused: a blank";
    // The opener captures the local vector by reference, so it must not outlive this test.
    OpenUrl::setOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/page", "https://example.org"}));
}
