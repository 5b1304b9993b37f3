#pragma once
// How far two images of the same size are apart: the largest difference of one colour channel of
// one pixel, over the bitmaps' stored bytes. Golden-image tests allow a small one (GL rounding).

#include "graphics/BitmapData.h"

#include "harness/Harness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

inline int maxDifference(const BitmapData& a, const BitmapData& b) {
    int worst = 0;
    for (size_t i = 0; i < std::min(a.byteSize(), b.byteSize()); ++i)
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return worst;
}

// `image` against the stored one at `fixture` (a path below the test fixtures), at most `tolerance`
// apart per channel. With VELMORA_UPDATE_GOLDEN set, or while there is none, the image is stored
// instead and the test skipped, so a deliberate change is one run away.
inline void expectGolden(const BitmapData& image, const std::string& fixture, int tolerance) {
    const std::string golden = std::string(VELMORA_FIXTURES) + "/" + fixture;
    if (std::getenv("VELMORA_UPDATE_GOLDEN") || !std::filesystem::exists(golden)) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_TRUE(image.savePng(golden));
        GTEST_SKIP() << "golden image written: " << golden;
    }
    auto expected = BitmapData::fromFile(golden);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, image.width);
    ASSERT_EQ(expected->height, image.height);
    EXPECT_LE(maxDifference(*expected, image), tolerance);
}

// The session's last drawn frame, read back from a screenshot in its data folder, against a golden.
inline void expectScreenGolden(const Harness& h, const std::string& fixture, int tolerance) {
    const std::string path = (h.dataDir() / "screen.png").string();
    ASSERT_TRUE(h.screenshot(path));
    auto shot = BitmapData::fromFile(path);
    ASSERT_TRUE(shot);
    expectGolden(*shot, fixture, tolerance);
}
