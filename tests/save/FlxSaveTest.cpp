/*
 * Writes real save files through FlxSave and reads them back, covering value kinds, refused names,
 * sharing, erasing, an interrupted write, a failed write and broken files. Saves bound to the same
 * name share one object in memory, so a test that wants to see the disk has to forget the stores
 * first, which reload does before it binds. The fixture forgets them around each test as well and
 * collects trace lines. It deletes no files, so the tests bind different names to keep out of each
 * other's way.
 */
#include "save/FlxSave.h"
#include "util/Trace.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FlxSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlxSave::forgetStores();
        Trace::setSink([this](const std::string& line) { traced.push_back(line); });
    }
    // The sink captures this fixture and the fault hook is static, so both would outlive the test
    // if they were not cleared here.
    void TearDown() override {
        Trace::setSink(nullptr);
        FlxSave::faultHook = nullptr;
        FlxSave::forgetStores();
    }
    // A fresh bind as a new process would make it.
    static Dynamic reload(const std::string& name, FlxSave& save) {
        // Saves bound earlier lose their link to the store here, so callers go on with the save
        // passed in, which also carries lastLoadProblem for them to check.
        FlxSave::forgetStores();
        EXPECT_TRUE(save.bind(name));
        return save.data;
    }
    static void writeFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the whole text is on
        // disk before the next line reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> traced;
};

} // namespace

TEST_F(FlxSaveTest, EveryKindRoundTripsWithIntFloatAndNullKept) {
    FlxSave save;
    ASSERT_TRUE(save.bind("roundtrip"));
    EXPECT_TRUE(save.filePath().string().starts_with(std::getenv("VELMORA_DATA_DIR")));
    EXPECT_EQ(save.filePath().filename(), "roundtrip.sol");
    Dynamic expected = Dynamic::object({
        {"zeroInt", 0},
        {"zeroFloat", 0.0},
        {"half", 0.5},
        {"wholeFloat", 3.0},
        {"minInt", INT32_MIN},
        {"bool", false},
        {"nothing", nullptr},
        {"text", "tab\tquote\" \xC3\xA9"},
        {"list", Dynamic::array({1, 2.0, "x", Dynamic::array(), Dynamic::object()})},
        {"map", Dynamic::object({{"b", 1}, {"a", Dynamic::object({{"deep", 1e-9}})}})},
    });
    // Copied key by key into the bound object, in the order of expected, which the comparison of
    // keys() after the reload relies on.
    for (const auto& key : expected.keys()) save.data[key] = expected[key];
    ASSERT_TRUE(save.flush());
    FlxSave again;
    Dynamic loaded = reload("roundtrip", again);
    EXPECT_TRUE(Dynamic::deepEquals(loaded, expected)) << loaded.toString();
    EXPECT_EQ(loaded.keys(), expected.keys());
    EXPECT_TRUE(loaded["zeroInt"].isInt());
    // The kind is checked apart from the value: 3.0 written as plain 3 would come back as Int.
    EXPECT_TRUE(loaded["wholeFloat"].isFloat());
    // A stored null keeps its key, which sets it apart from a key that was never written.
    EXPECT_TRUE(loaded.has("nothing"));
    EXPECT_FALSE(loaded.has("absent"));
    EXPECT_EQ(again.lastLoadProblem, "");
}

TEST_F(FlxSaveTest, RefusedNamesAndPaths) {
    const char* refused[] = {"",     "a b", "a~",  "50%", "a&b", "a\\b", "a;b", "a:b",
                             "a\"b", "a'b", "a,b", "a<b", "a>b", "a?",   "a#b"};
    for (const char* name : refused) {
        // A new object for each name, so the null data and the failed flush come from this refusal
        // alone.
        FlxSave save;
        EXPECT_FALSE(save.bind(name)) << name;
        EXPECT_TRUE(save.data.isNull());
        EXPECT_FALSE(save.isBound());
        EXPECT_FALSE(save.flush());
    }
    FlxSave save;
    // Both paths would lead out of the save folder. The refusals leave the object usable, as the
    // bind after them shows.
    EXPECT_FALSE(save.bind("ok", "../outside"));
    EXPECT_FALSE(save.bind("ok", "/abs"));
    ASSERT_TRUE(save.bind("slots/one", "studio/game"));
    // A slash in the name is allowed and becomes a folder marked "#dir", while parts of the path
    // become plain folders. Since bind refuses # in a name, a name cannot spell that marker
    // itself.
    fs::path expected =
        FlxSave::dataRoot() / FlxSave::company / FlxSave::file / "studio" / "game" / "slots#dir" / "one.sol";
    EXPECT_EQ(save.filePath(), expected);
    save.data["v"] = 1;
    EXPECT_TRUE(save.flush());
    EXPECT_TRUE(fs::exists(expected));
}

TEST_F(FlxSaveTest, OneObjectPerIdAndEraseKeepsIt) {
    FlxSave a, b;
    ASSERT_TRUE(a.bind("shared"));
    ASSERT_TRUE(b.bind("shared"));
    a.data["volume"] = 0.7;
    // No flush has happened yet, so the value can only come through the shared object.
    EXPECT_EQ(b.data["volume"].asFloat(), 0.7);
    ASSERT_TRUE(a.flush());
    ASSERT_TRUE(fs::exists(a.filePath()));
    ASSERT_TRUE(a.erase());
    EXPECT_FALSE(fs::exists(a.filePath()));
    // Erasing empties the shared object and leaves it bound.
    EXPECT_EQ(a.data.size(), 0u);
    // Writes after the erase, through either holder, reach the store.
    b.data["afterErase"] = 1;
    EXPECT_EQ(a.data["afterErase"].asInt(), 1);
    ASSERT_TRUE(a.flush());
    FlxSave c;
    EXPECT_EQ(reload("shared", c)["afterErase"].asInt(), 1);
}

TEST_F(FlxSaveTest, EmptyDataFlushSucceedsAndWritesNothing) {
    FlxSave save;
    ASSERT_TRUE(save.bind("empty"));
    EXPECT_TRUE(save.flush());
    EXPECT_FALSE(fs::exists(save.filePath()));
}

TEST_F(FlxSaveTest, WriterKilledBetweenWriteAndRenameLosesNothing) {
    FlxSave save;
    ASSERT_TRUE(save.bind("killed"));
    save.data["score"] = 100;
    ASSERT_TRUE(save.flush());
    std::string before = readFile(save.filePath());

    // The child gets a copy of the parent's memory, including the bound save, so its score of 999
    // and its hook do not reach the parent. Only the files are common to both.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FlxSave::faultHook = [](const char* stage) {
            // The hook fires once the new file is written but has not replaced the old one. _exit
            // ends the child without destructors or exit handlers, so it does not carry on as a
            // second test runner, and 42 tells this exit from the ordinary 0.
            if (std::string(stage) == "written") _exit(42);
        };
        save.data["score"] = 999;
        save.flush();
        _exit(0); // not reached when the hook fires
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS has a meaning only when the child exited by itself rather than by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);

    EXPECT_TRUE(fs::exists(save.filePath().string() + ".tmp")); // the child did write the new file
    EXPECT_EQ(readFile(save.filePath()), before);
    FlxSave again;
    EXPECT_EQ(reload("killed", again)["score"].asInt(), 100);
    EXPECT_EQ(again.lastLoadProblem, "");
    // The next flush goes through despite the leftover new file.
    again.data["score"] = 5;
    ASSERT_TRUE(again.flush());
    FlxSave third;
    EXPECT_EQ(reload("killed", third)["score"].asInt(), 5);
}

TEST_F(FlxSaveTest, FailedWriteKeepsTheOldFile) {
    FlxSave save;
    ASSERT_TRUE(save.bind("failedwrite"));
    save.data["coins"] = 3;
    ASSERT_TRUE(save.flush());
    std::string before = readFile(save.filePath());
    // A folder where the new file should go makes the write fail, as a full disk would.
    fs::create_directories(save.filePath().string() + ".tmp");
    save.data["coins"] = 4;
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(readFile(save.filePath()), before);
    // The folder is empty, so a plain remove is enough to clear the way.
    fs::remove(save.filePath().string() + ".tmp");
    // The failed flush kept the value 4 in memory, so the retry works without setting it again.
    EXPECT_TRUE(save.flush());
    FlxSave again;
    EXPECT_EQ(reload("failedwrite", again)["coins"].asInt(), 4);
}

TEST_F(FlxSaveTest, CorruptFileIsMovedAsideAndTheBackupUsed) {
    FlxSave save;
    ASSERT_TRUE(save.bind("corrupt"));
    save.data["week"] = 1;
    ASSERT_TRUE(save.flush());
    save.data["week"] = 2;
    ASSERT_TRUE(save.flush()); // the week-1 file is now the backup
    fs::path file = save.filePath();
    writeFile(file, "{\"week\": 3, broken");

    // Only lines traced by the coming load should count.
    traced.clear();
    FlxSave again;
    Dynamic loaded = reload("corrupt", again);
    // Week 2 was in the file that the broken text replaced, so 1 can only come from the backup.
    EXPECT_EQ(loaded["week"].asInt(), 1);
    EXPECT_NE(again.lastLoadProblem.find("backup copy was loaded"), std::string::npos)
        << again.lastLoadProblem;
    EXPECT_FALSE(traced.empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(fs::path(file.string() + ".corrupt")), "{\"week\": 3, broken");

    // A second broken file with no usable backup starts empty and keeps both broken copies.
    writeFile(file, "not json");
    // Valid JSON, but a list and not an object, so it cannot serve as save data.
    writeFile(fs::path(file.string() + ".bak"), "[1]");
    FlxSave third;
    Dynamic empty = reload("corrupt", third);
    EXPECT_TRUE(empty.isObject());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_NE(third.lastLoadProblem.find("starts empty"), std::string::npos);
    // The first broken copy already has the plain name, so this one gets a number instead of
    // overwriting it.
    EXPECT_EQ(readFile(fs::path(file.string() + ".corrupt1")), "not json");
    EXPECT_TRUE(fs::exists(fs::path(file.string() + ".corrupt")));
}
