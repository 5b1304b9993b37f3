/*
 * Checks how a font name or path turns into a face, and what is left when no font can be loaded. A
 * registered family name leads to its file, another name is taken as a path, and a file that does
 * not load gives way to the default font with one trace line. The registry belongs to the whole
 * process, so the fixture resets it around each test and collects the trace lines.
 */
#include "display/Font.h"
#include "display/FontFace.h"
#include "display/FontFile.h"
#include "util/Trace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class FontRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        Font::reset();
        Trace::setSink([this](const std::string& line) { traced.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is taken off before the fixture goes.
        Trace::setSink({});
        Font::reset();
    }
    std::vector<std::string> traced;
};

} // namespace

TEST_F(FontRegistry, FindsFontsByDeclaredOrGivenFamilyName) {
    EXPECT_EQ(Font::registerFont(MONO), "DejaVu Sans Mono");
    Font::registerFont("Dialogue", MONO);
    EXPECT_EQ(Font::enumerateFonts(), (std::vector<std::string>{"DejaVu Sans Mono", "Dialogue"}));
    EXPECT_TRUE(Font::isRegistered("Dialogue"));
    EXPECT_EQ(Font::resolvePath("Dialogue"), MONO);
    EXPECT_EQ(Font::resolvePath("some/file.ttf"), "some/file.ttf");
    EXPECT_EQ(Font::face("Dialogue", 12)->file()->path(), MONO);
    EXPECT_EQ(Font::face("Dialogue", 12), Font::face(MONO, 12)) << "same file and size share a face";
    // The engine default needs no registration.
    EXPECT_EQ(Font::face("", 12)->file()->path(), Font::DEFAULT_FONT_PATH);
    EXPECT_TRUE(traced.empty());
}

// The default font as a file cut off inside its glyph data: its table directory promises glyph
// outlines past the end of the file. FreeType still opens it, and then gives every glyph empty.
std::string cutOffFont() {
    std::ifstream in(Font::DEFAULT_FONT_PATH, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The table count is a big-endian 16-bit number at bytes 4 and 5. The casts keep bytes above
    // 127 from turning negative, and a file too short for a header skips the loop.
    int tables = bytes.size() > 12 ? (uint8_t(bytes[4]) << 8 | uint8_t(bytes[5])) : 0;
    for (int i = 0; i < tables; ++i) {
        size_t entry = 12 + 16 * size_t(i);
        if (entry + 16 <= bytes.size() && std::string(&bytes[entry], 4) == "glyf") {
            auto length = uint32_t(bytes.size());
            // No byte is removed. The table's length, at offset 12 of its 16-byte entry, is raised
            // to the size of the whole file, high byte first, so the table's start plus its length
            // lands past the end.
            for (int b = 0; b < 4; ++b) bytes[entry + 12 + b] = char(length >> (24 - 8 * b));
        }
    }
    const char* base = std::getenv("VELMORA_DATA_DIR");
    std::string path = (std::filesystem::path(base ? base : "/tmp") / "cut-off.ttf").string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

TEST_F(FontRegistry, FontThatDoesNotLoadIsTracedOnceAndFallsBackToDefault) {
    const std::string broken = std::string(VELMORA_FIXTURES) + "/text/broken.ttf";
    const std::string cutOff = cutOffFont();
    for (const std::string& bad : {broken, std::string("no/such/font.ttf"), cutOff}) {
        traced.clear();
        auto face = Font::face(bad, 10);
        ASSERT_TRUE(face->file());
        EXPECT_EQ(face->file()->path(), Font::DEFAULT_FONT_PATH);
        // A second size must fall back without another line: the complaint is per file, not per
        // face.
        Font::face(bad, 14);
        ASSERT_EQ(traced.size(), 1u) << bad;
        EXPECT_NE(traced[0].find("could not load font \"" + bad + "\""), std::string::npos) << traced[0];
    }
    // The list is cleared for each font, so it now holds the line about the last one, the cut-off
    // file.
    EXPECT_NE(traced[0].find("cut off"), std::string::npos) << traced[0];
    EXPECT_EQ(Font::registerFont(broken), "");
    EXPECT_FALSE(Font::isRegistered(""));
}

TEST_F(FontRegistry, MissingDefaultStillGivesAUsableFace) {
    Font::setDefaultFont("no/default.ttf");
    // Takes away the built-in family as well, so no file is left to draw from and the face needs
    // metrics that come from no font.
    Font::registerFont(Font::DEFAULT_FONT_FAMILY, "no/builtin.ttf");
    auto face = Font::face("no/font.ttf", 16);
    EXPECT_FALSE(face->file());
    EXPECT_GT(face->lineHeight(), 0);
    EXPECT_GT(face->advance(U'a'), 0);
    EXPECT_EQ(face->glyph(U'a').width, 0);
}

TEST_F(FontRegistry, BytesThatAreNotAFontAreRefused) {
    std::string error;
    EXPECT_FALSE(FontFile::fromBytes({}, "empty", error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the next check can only pass on a message from the second call.
    error.clear();
    EXPECT_FALSE(FontFile::fromBytes({0, 1, 0, 0, 0, 9, 9, 9}, "truncated", error));
    EXPECT_FALSE(error.empty());
}
