#include "editors/ClipboardAdd.h"

#include "platform/Clipboard.h"

#include <gtest/gtest.h>

TEST(ClipboardAdd, DropsTheTypedVAndTheLineFeedsOfThePaste) {
    struct Case {
        const char* prefix;
        const char* clipboard;
        const char* result;
    };
    const Case cases[] = {
        {"xyzv", "abc\ndef", "xyzabcdef"},
        {"xyzV", "a\r\nb", "xyza\rb"}, // carriage returns stay
        {"xyz", "abc", "xyzabc"},      // no typed v: nothing dropped
        {"", "abc", "abc"},
        {"v", "", ""}, // an empty clipboard only takes the v away
        {"vv", "\n\n", "v"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Clipboard::setText(c.clipboard));
        EXPECT_EQ(ClipboardAdd(c.prefix), c.result) << c.prefix << " + " << c.clipboard;
    }
    // No text at all reads as an empty clipboard.
    Clipboard::resetLocal();
    if (!Clipboard::getText()) {
        EXPECT_EQ(ClipboardAdd("abv"), "ab");
    }
}
