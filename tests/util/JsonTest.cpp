/*
 * Checks the JSON reader and writer against each other and against fixed text. Parsing yields a
 * Dynamic tree or an error message with a null value, and stringify turns a tree back into text in
 * a compact, an indented or an editor layout. Int and Float must stay distinct through both
 * directions, which is why whole Floats are written with a trailing .0 by default. The last tests
 * let parts of a parsed tree outlive the parse, because the arrays of one parse share memory.
 */
#include "util/Json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

TEST(Json, RoundTripKeepsTabsOrderAndNumberKinds) {
    // The sample mixes the cases that are easily lost: 1.0 has a fraction and stays a Float,
    // 4294967296 is 2^32 and too wide for an Int, and the keys are not in alphabetical order. The
    // doubled backslashes reach the parser as JSON escapes.
    const std::string text = "{\n"
                             "\t\"song\": \"Tutorial\",\n"
                             "\t\"bpm\": 100,\n"
                             "\t\"speed\": 1.0,\n"
                             "\t\"offset\": -2.5e-3,\n"
                             "\t\"big\": 4294967296,\n"
                             "\t\"notes\": [\n"
                             "\t\t[0, 1, 0.5],\n"
                             "\t\t{}\n"
                             "\t],\n"
                             "\t\"a\": null,\n"
                             "\t\"quote\": \"tab\\t\\\"q\\\" \\u00e9\"\n"
                             "}";
    auto parsed = Json::parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Dynamic& v = parsed.value;
    EXPECT_EQ(v.keys(),
              (std::vector<std::string>{"song", "bpm", "speed", "offset", "big", "notes", "a", "quote"}));
    EXPECT_TRUE(v["bpm"].isInt());
    EXPECT_TRUE(v["speed"].isFloat());
    EXPECT_TRUE(v["offset"].isFloat());
    EXPECT_TRUE(v["big"].isFloat());
    EXPECT_TRUE(v["notes"][0][1].isInt());
    EXPECT_TRUE(v.has("a"));
    EXPECT_EQ(v["quote"].asString(), "tab\t\"q\" \xC3\xA9");

    std::string pretty = Json::stringify(v, true);
    EXPECT_EQ(pretty.substr(0, 23), "{\n\t\"song\": \"Tutorial\",\n");
    // The writer puts each element of a nested array on its own line, unlike the input, so the
    // text is compared with a second write and not with the source.
    EXPECT_NE(pretty.find("\n\t\t[\n\t\t\t0,"), std::string::npos);
    EXPECT_NE(pretty.find("\"speed\": 1.0,"), std::string::npos);
    auto again = Json::parse(pretty);
    ASSERT_TRUE(again.ok()) << again.error;
    // deepEquals tells 1 from 1.0, so a writer that dropped the .0 would fail here.
    EXPECT_TRUE(Dynamic::deepEquals(v, again.value));
    EXPECT_EQ(Json::stringify(again.value, true), pretty);
    EXPECT_EQ(Json::stringify(Dynamic::object({{"a", Dynamic::array({1, 2.0})}})), "{\"a\":[1,2.0]}");
}

// Every decimal reads as the correctly rounded Float, whichever way the reader takes for it:
// halves and eighths, thousandths, six-place fractions as std::to_string writes them, 15 digits.
TEST(Json, DecimalsReadAsTheNearestFloat) {
    // 5e-324 is the smallest positive double and 1.7976931348623157e308 the largest finite one.
    // The negative zero checks that the sign survives.
    std::vector<std::string> texts = {"0.5",
                                      "-0.125",
                                      "1234.125000",
                                      "81600.000000",
                                      "0.1",
                                      "-2.675",
                                      "999999999999.999",
                                      "0.000000000000001",
                                      "123456789012.345",
                                      "5e-324",
                                      "1.7976931348623157e308",
                                      "3.0",
                                      "-0.0"};
    for (int i = 0; i < 4000; ++i) {
        // Steps of 50.125 land on eighths, which a double holds exactly; the thousandths on the
        // next line mostly can't be held exactly and have to be rounded.
        texts.push_back(std::to_string(i * 50.125 - 3200));
        texts.push_back(std::to_string(i / 1000.0));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", i * 37.037037037);
        texts.push_back(buf);
    }
    for (const std::string& text : texts) {
        const Json::ParseResult parsed = Json::parse(text);
        ASSERT_TRUE(parsed.ok()) << text;
        // For example, i = 0 prints "0" under %.15g, which reads as an Int and has no Float bits
        // to compare.
        if (parsed.value.isInt()) continue; // a whole number without a fraction
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_TRUE(parsed.value.isFloat()) << text;
        // The bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint64_t>(parsed.value.asFloat()), std::bit_cast<uint64_t>(expected)) << text;
    }
}

TEST(Json, BadInputGivesAClearErrorAndNoValue) {
    struct Case {
        // A std::string and not a char pointer, since one case holds a zero byte in the middle of
        // its text, which would end a C string early.
        std::string text;
        const char* expectInError;
    };
    const Case cases[] = {
        {std::string(300, '[') + std::string(300, ']'), "nesting deeper than 256"},
        {"{\"a\": \"\xC3\x28\"}", "UTF-8"},
        {"{\"a\": \"\xFF\"}", "UTF-8"},
        {"[1e400]", "out of range"},
        {"{\"a\": 1,}", "line 1"},
        {"", "line 1"},
        {"[1] x", "line 1"},
        {"{\"a\"\n: tru}", "line 2"},
        {"[\"\\ud800\"]", "surrogate"},
        {"[\"\\udc00\"]", "surrogate"},
        {"[\"\xED\xA0\x80\"]", "UTF-8"}, // a surrogate spelled in UTF-8
        {"[\"a\tb\"]", "control character"},
        {"[01]", "expected ',' or ']'"},
        {"[-]", "expected a digit"},
        {"[1.]", "expected a digit"},
        {"[1,]", "expected a value"},
        {std::string("[1]\0", 4), "byte 0x00"},
        {"[\"\\x\"]", "invalid escape"},
    };
    for (const Case& c : cases) {
        auto r = Json::parse(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.expectInError), std::string::npos) << r.error;
        // A failed parse hands back null and never the part it had read, even when the error comes
        // after a complete value as in "[1] x".
        EXPECT_TRUE(r.value.isNull());
    }
    // The nesting limit is inclusive: 256 levels pass, while the 300 in the table are refused.
    EXPECT_TRUE(Json::parse(std::string(256, '[') + std::string(256, ']')).ok());
    // The two escapes are one surrogate pair: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes
    // in UTF-8. An exponent makes 1E2 a Float though it is whole, and 2147483648 is one past the
    // largest Int.
    auto pair = Json::parse("[\"\\ud83d\\ude00\", -0, 1E2, 2147483647, -2147483648, 2147483648]");
    ASSERT_TRUE(pair.ok()) << pair.error;
    EXPECT_EQ(pair.value[0].asString(), "\xF0\x9F\x98\x80");
    EXPECT_TRUE(pair.value[1].isInt());
    EXPECT_TRUE(pair.value[2].isFloat());
    EXPECT_TRUE(pair.value[3].isInt() && pair.value[4].isInt());
    EXPECT_TRUE(pair.value[5].isFloat());
    EXPECT_FALSE(Json::parseFile("/nonexistent/file.json").ok());
}

TEST(Json, WriterNeverEmitsInvalidJson) {
    Dynamic v = Dynamic::array({std::nan(""), HUGE_VAL, "bad \xFF byte", "\x01", -0.0, 1e300});
    std::string text = Json::stringify(v);
    // JSON has no NaN or infinity, so both become null. The stray 0xFF byte is replaced by U+FFFD,
    // whose UTF-8 form is EF BF BD, the control character is escaped, and negative zero loses its
    // sign but stays a Float.
    EXPECT_EQ(text, "[null,null,\"bad \xEF\xBF\xBD byte\",\"\\u0001\",0.0,1e+300]");
    EXPECT_TRUE(Json::parse(text).ok());
    // A leading UTF-8 byte order mark is skipped and not taken for a bad value.
    auto bom = Json::parse("\xEF\xBB\xBF{\"x\": 2}");
    ASSERT_TRUE(bom.ok()) << bom.error;
    EXPECT_EQ(bom.value["x"].asInt(), 2);
}

TEST(Json, PrintfStyleFloatsForEditorFiles) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.0, "1"},
        {24.0, "24"},
        {161.0, "161"},
        {6.1, "6.1"},
        {0.1 + 0.2, "0.3"},
        {0.05 - 0.005, "0.045"},
        {1e21, "1e+21"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {1e-7, "1e-07"},
        {std::nan(""), "null"},
        {-HUGE_VAL, "null"},
    };
    // Fifteen significant digits hide the noise of binary arithmetic: 0.1 + 0.2 is
    // 0.30000000000000004 and prints as 0.3. The price is that 1.0 prints as "1" and would read
    // back as an Int.
    for (const Case& c : cases)
        EXPECT_EQ(Json::stringify(Dynamic(c.value), Json::WriteOptions{false, Json::FloatStyle::PRINTF_15G}),
                  c.text)
            << c.value;
    // Layout and the other kinds are as the default writes them.
    Dynamic record = Dynamic::object({{"scale", 1.0}, {"fps", 24}, {"list", Dynamic::array()}, {"on", true}});
    // The editor layout is the indented one with the short Floats: "scale" loses its .0 here and
    // keeps it in the default form below, while the Int "fps" is the same in both.
    EXPECT_EQ(Json::stringify(record, Json::EDITOR_FILE),
              "{\n\t\"scale\": 1,\n\t\"fps\": 24,\n\t\"list\": [],\n\t\"on\": true\n}");
    EXPECT_EQ(Json::stringify(record, true),
              "{\n\t\"scale\": 1.0,\n\t\"fps\": 24,\n\t\"list\": [],\n\t\"on\": true\n}");
}

// Arrays of one parse share their bookkeeping: any of them must outlive the rest of the tree, the
// parse and a release on another thread, and stay as usable as any other array.
TEST(Json, ArraysOutliveTheirTreeWhereverTheyAreLetGo) {
    std::vector<Dynamic> kept;
    {
        Json::ParseResult parsed = Json::parse(R"({"a":[[1,2],[3,[4,5]]],"b":[6]})");
        ASSERT_TRUE(parsed.ok());
        // These copies are handles on two inner arrays. The root and the ParseResult are destroyed
        // at the end of the block, so from then on the handles alone keep the arrays alive.
        kept = {parsed.value["a"][1], parsed.value["b"]};
    }
    EXPECT_EQ(Json::stringify(kept[0]), "[3,[4,5]]");
    // Growing the innermost array after the parse is gone shows that it can still get room for new
    // elements.
    kept[0][1].push(6);
    EXPECT_EQ(Json::stringify(kept[0]), "[3,[4,5,6]]");
    // The handle is moved into the thread and dropped there. The join makes sure that release has
    // finished before kept[1] from the same parse is read.
    std::thread([moved = std::move(kept[0])]() mutable { moved = Dynamic(); }).join();
    EXPECT_EQ(Json::stringify(kept[1]), "[6]");
    // A parse that fails part-way lets go of what it had made.
    EXPECT_FALSE(Json::parse("[[1],[2],[3").ok());
}

// The elements of a parse's arrays lie in its blocks too: a list taken out of one, a copy of one,
// one swapped with a list of the program's own or grown past its first size stays whole once the
// tree and the parse are gone.
TEST(Json, ElementListsOutliveTheirTreeHoweverTheyAreTaken) {
    DynamicArray taken, copied, own{Dynamic("own")};
    Dynamic grown, swapped;
    {
        Json::ParseResult parsed = Json::parse(R"([["a","b"],[1.5,2],[3],["long enough for the heap"]])");
        ASSERT_TRUE(parsed.ok());
        // Moving takes over the element list itself, so taken goes on using storage that the parse
        // made, and the array it came from is left behind.
        taken = std::move(*parsed.value[0].arrayPtr());
        copied = *parsed.value[1].arrayPtr();
        grown = parsed.value[2];
        // The array starts with the 3 from the text, so it ends with 101 elements and index 100
        // holds 99.
        for (int i = 0; i < 100; ++i) grown.push(i);
        swapped = parsed.value[3];
        // Swapping exchanges the contents in both directions: the parsed array now holds the
        // program's element, and own holds the parsed string, which must outlast the tree.
        std::swap(*swapped.arrayPtr(), own);
    }
    EXPECT_EQ(Json::stringify(Dynamic::array({taken[0], taken[1]})), R"(["a","b"])");
    EXPECT_EQ(Json::stringify(Dynamic::array({copied[0], copied[1]})), "[1.5,2]");
    ASSERT_EQ(grown.size(), 101u);
    EXPECT_EQ(grown[100].asInt(), 99);
    EXPECT_EQ(Json::stringify(swapped), R"(["own"])");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].asString(), "long enough for the heap");
    // The lambda is mutable so that it can clear the list it owns, which releases the parsed
    // strings on another thread.
    std::thread([list = std::move(taken)]() mutable { list.clear(); }).join();
}
