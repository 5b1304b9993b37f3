#include "net/MainThreadQueue.h"
#include "platform/AtomicFile.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/FileReference.h"
#include "platform/OpenUrl.h"
#include "platform/Process.h"
#include "platform/SystemInfo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

TEST(OpenUrl, OnlyPlainWebAddressesAreOpened) {
    // The scheme is matched in any letter case, a host must follow the slashes, and a blank or
    // line break anywhere refuses the address. The line break case matters because the rest could
    // pass for an option of the program that opens it.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com", true},
        {"https://example.com/a?b=c#d", true},
        {"HTTPS://Example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"http://", false},
        {"http:///path", false},
        {" http://example.com", false},
        {"http://example.com/a b", false},
        {"http://example.com\n--help", false},
        {"", false},
    };
    std::vector<std::string> opened;
    // Records addresses instead of starting a browser. It holds a reference to `opened`, so it has
    // to be removed before the test ends.
    OpenUrl::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(OpenUrl::isAllowed(url), allowed) << url;
        EXPECT_EQ(OpenUrl::open(url), allowed) << url;
    }
    EXPECT_TRUE(OpenUrl::openURL("example.com/help"));
    EXPECT_FALSE(OpenUrl::openURL("example.com/a b"));
    OpenUrl::setOpener(nullptr);
    // Only the allowed addresses got as far as the opener, in call order and with their letter
    // case unchanged.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com", "https://example.com/a?b=c#d",
                                                "HTTPS://Example.com", "http://example.com/help"}));
    EXPECT_EQ(OpenUrl::withWebScheme("example.com"), "http://example.com");
    EXPECT_EQ(OpenUrl::withWebScheme("https://a.b"), "https://a.b");
    // Other schemes are not recognised as such, so the text gets the prefix like any bare host
    // name would.
    EXPECT_EQ(OpenUrl::withWebScheme("javascript:x"), "http://javascript:x");
}

TEST(Process, ArgumentsReachTheProgramUntouched) {
    fs::path marker = fs::temp_directory_path() / "velmora-process-marker";
    fs::remove(marker);
    // A shell would create the marker file from this text, by the semicolon or by the
    // substitution. Passed as one argument, echo prints it back unchanged and the marker stays
    // absent.
    std::string hostile = "a b; touch " + marker.string() + " $(touch " + marker.string() + ")";
    auto r = Process::run({"echo", hostile});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, hostile + "\n");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(Process::run({"false"}).exitCode, 1);
    // A missing program shows as `started` being false in run() and as -1 in start(), which also
    // answers -1 to an empty argument list.
    EXPECT_FALSE(Process::run({"velmora-no-such-program"}).started);
    EXPECT_EQ(Process::start({"velmora-no-such-program"}), -1);
    EXPECT_EQ(Process::start({}), -1);
    EXPECT_EQ(Process::findInPath("sh").empty(), false);
    // A name with a folder part is not searched for, so the lookup cannot step out of the PATH
    // folders.
    EXPECT_EQ(Process::findInPath("../sh"), "");
    EXPECT_FALSE(Process::selfExecutable().empty());
}

TEST(SystemInfo, MemoryFigureFollowsAllocations) {
    std::int64_t before = SystemInfo::memoryInUse();
    // Filling 16 MiB with ones writes to every page, so the memory is really in use when the
    // second figure is taken.
    std::vector<char> block(16u << 20, 1);
    ASSERT_EQ(block[12345], 1);
    EXPECT_GE(SystemInfo::memoryInUse() - before, 16 << 20);
    EXPECT_GT(SystemInfo::residentBytes(), 0);
}

TEST(SystemInfo, ExitHandlersRunOnceInOrder) {
    // Another test may have exited already; and no handler of ours may outlive `order`.
    std::vector<int> order;
    SystemInfo::rearmExit();
    int first = SystemInfo::addExitHandler([&](int code) { order.push_back(code); });
    int removed = SystemInfo::addExitHandler([&](int) { order.push_back(99); });
    int last = SystemInfo::addExitHandler([&](int code) { order.push_back(code + 1); });
    SystemInfo::removeExitHandler(removed);
    // Only the first dispatch runs the handlers: code 3 gives 3 from the first and 3 + 1 = 4 from
    // the last. The 4 in the result is therefore not the second call's code, which would have
    // added 4 and 5.
    SystemInfo::dispatchExit(3);
    SystemInfo::dispatchExit(4);
    SystemInfo::removeExitHandler(first);
    SystemInfo::removeExitHandler(last);
    SystemInfo::rearmExit();
    EXPECT_EQ(order, (std::vector<int>{3, 4}));
}

TEST(Clipboard, RoundTripWithoutAWindow) {
    ASSERT_TRUE(Clipboard::setText("12,34,56"));
    EXPECT_EQ(Clipboard::getText(), std::optional<std::string>("12,34,56"));
}

namespace {

// Gives each dialog test a folder, a log of event names in arrival order, and an empty answer
// script. VELMORA_DATA_DIR must be set, since a path cannot be built from a null pointer.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(std::getenv("VELMORA_DATA_DIR")) / "dialogs";
        fs::create_directories(dir);
        FileDialog::clearScript();
    }
    void TearDown() override { FileDialog::clearScript(); }
    fs::path dir;
    std::vector<std::string> events;
    // The handlers write to this fixture's `events`, so the reference passed in must not outlive
    // the fixture.
    void listen(FileReference& f) {
        for (const char* type :
             {FileReference::SELECT, FileReference::CANCEL, FileReference::COMPLETE, FileReference::IO_ERROR})
            f.addEventListener(type, [this, type](FileReference&) { events.push_back(type); });
    }
};

} // namespace

TEST_F(FileDialogTest, SaveReplacesTheFileWholeAndSendsComplete) {
    // The old text is longer than the new one, so writing over it in place would leave a tail
    // behind.
    std::ofstream(dir / "week1.json", std::ios::binary) << "an older and much longer text";
    // Answers are used up in order: the first save gets a path, the second gets no choice and so
    // becomes a cancel.
    FileDialog::scriptAnswers({(dir / "week1").string(), std::nullopt});
    FileReference file;
    listen(file);
    file.save("{\"a\":1}", "week.json");
    EXPECT_TRUE(events.empty()); // the answer arrives at a later pump, not inside save()
    MainThreadQueue::shared().pump();
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    // No '.' in the chosen name: the default name's extension is added.
    std::ifstream in(dir / "week1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"a\":1}");
    EXPECT_EQ(file.name, "week1.json");
    EXPECT_EQ(file.path, (dir / "week1.json").string());
    EXPECT_EQ(file.size, 7);
    EXPECT_FALSE(fs::exists(AtomicFile::tempPath(dir / "week1.json")));

    file.save("x", "a.json");
    MainThreadQueue::shared().pump();
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "cancel"}));
}

TEST_F(FileDialogTest, FailedSaveSaysWhyAndLosesNothing) {
    // A folder this process cannot write to (a privileged run writes anywhere but in /proc).
    fs::path locked = dir / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "old.json", std::ios::binary) << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Creating a probe file shows whether the permission bits bind this process at all; if they
    // don't, the target under /proc is used.
    bool privileged = std::ofstream(locked / "probe").good();
    fs::remove(locked / "probe");
    fs::path lockedTarget = privileged ? fs::path("/proc/self/old.json") : locked / "old.json";
    // A folder already has the target's name, so the finished file cannot be moved into place.
    fs::create_directories(dir / "taken.json");

    const std::pair<const char*, fs::path> cases[] = {
        {"missing folder", dir / "missing" / "x.json"},
        {"folder without write permission", lockedTarget},
        {"target is a folder", dir / "taken.json"},
    };
    for (const auto& [what, target] : cases) {
        events.clear();
        FileDialog::scriptAnswers({target.string()});
        FileReference file;
        listen(file);
        file.save("new text", "x.json");
        MainThreadQueue::shared().pump();
        EXPECT_EQ(events, (std::vector<std::string>{"ioError"})) << what;
        // The message has to name the folder concerned, so that the user can tell where the save
        // failed.
        EXPECT_NE(file.errorText.find(target.parent_path().string()), std::string::npos) << file.errorText;
        EXPECT_FALSE(fs::exists(AtomicFile::tempPath(target))) << what;
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken.json"));
    std::ifstream in(locked / "old.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "old");
    // Gives write permission back, so the folder can be changed or removed afterwards.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(FileDialogTest, BrowseThenLoadReadsTheBytes) {
    std::ofstream(dir / "char.json", std::ios::binary) << "bytes";
    FileDialog::scriptAnswers({(dir / "char.json").string()});
    FileReference file;
    listen(file);
    // Loading starts from inside the select event, and the single pump below covers both steps.
    // This handler is added after listen(), so "select" is logged before the load begins.
    file.addEventListener(FileReference::SELECT, [](FileReference& f) { f.load(); });
    EXPECT_TRUE(file.browse({{"JSON", "json"}}));
    MainThreadQueue::shared().pump();
    EXPECT_EQ(events, (std::vector<std::string>{"select", "complete"}));
    EXPECT_EQ(file.name, "char.json");
    EXPECT_EQ(file.type, ".json");
    EXPECT_EQ(file.data, "bytes");
    EXPECT_EQ(file.size, 5);
}

TEST_F(FileDialogTest, DestroyedReferenceGetsNoAnswer) {
    FileDialog::scriptAnswers({(dir / "late.json").string()});
    {
        FileReference file;
        file.save("x", "late.json");
    }
    // The reference is gone before its answer is delivered. The pump must drop that answer and
    // neither write the file nor touch the dead object.
    MainThreadQueue::shared().pump();
    EXPECT_FALSE(fs::exists(dir / "late.json"));
}

TEST(FileDialogPrograms, ArgumentVectorsAndAnswers) {
    // Quotes, blanks and the semicolon stay inside one argument, as no shell parses the list. The
    // two programs want the filter written differently, and "png;jpg" becomes one pattern per
    // extension.
    FileDialog::Request save{FileDialog::Mode::SAVE, "", "my \"dad\"; rm -rf.json", {{"JSON", "json"}}};
    EXPECT_EQ(
        FileDialog::zenityArgs(save),
        (std::vector<std::string>{"zenity", "--file-selection", "--save", "--confirm-overwrite",
                                  "--filename=my \"dad\"; rm -rf.json", "--file-filter=JSON | *.json"}));
    FileDialog::Request open{FileDialog::Mode::OPEN, "", "", {{"Images", "png;jpg"}}};
    EXPECT_EQ(FileDialog::kdialogArgs(open),
              (std::vector<std::string>{"kdialog", "--getopenfilename", ".", "*.png *.jpg|Images"}));
    // A path counts only with exit code 0 and text left after the trailing newline is removed.
    // Blanks inside a path are kept, and output that comes with a failure code is ignored.
    const std::tuple<int, const char*, std::optional<std::string>> cases[] = {
        {0, "/home/p/a.json\n", "/home/p/a.json"},
        {0, "/home/p/b c.json", "/home/p/b c.json"},
        {1, "", std::nullopt},
        {0, "\n", std::nullopt},
        {-1, "/x", std::nullopt},
    };
    for (const auto& [code, out, expected] : cases)
        EXPECT_EQ(FileDialog::parseProgramAnswer(code, out), expected);
}

TEST(FileDialogPrograms, HostileDefaultNamesStayOneHarmlessComponent) {
    struct Case {
        std::string given, zenity, kdialog;
    };
    // Separators and control characters are deleted, not replaced, so "../x.json" becomes
    // "..x.json". kdialog takes the name as a bare argument, so a leading dash gets "./" in front;
    // zenity's follows "--filename=" and needs none. The explicit length 10 keeps the text after
    // the embedded null. ".." leaves no usable name: zenity's option is left out, and kdialog gets
    // the current folder.
    const Case cases[] = {
        {"../x.json", "--filename=..x.json", "..x.json"},
        {"a/b.json", "--filename=ab.json", "ab.json"},
        {"a\\b.json", "--filename=ab.json", "ab.json"},
        {"-rf.json", "--filename=-rf.json", "./-rf.json"},
        {std::string("nul\0l.json", 10), "--filename=null.json", "null.json"},
        {"line\nbreak.json", "--filename=linebreak.json", "linebreak.json"},
        {"..", "", "."},
    };
    for (const auto& c : cases) {
        FileDialog::Request r{FileDialog::Mode::SAVE, "", c.given, {}};
        auto z = FileDialog::zenityArgs(r);
        auto k = FileDialog::kdialogArgs(r);
        if (c.zenity.empty())
            EXPECT_EQ(z.back(), "--confirm-overwrite") << c.given;
        else
            EXPECT_EQ(z.back(), c.zenity) << c.given;
        EXPECT_EQ(k.back(), c.kdialog) << c.given;
    }
}

TEST(FileDialogPrograms, PromptIsUsedWithoutScript) {
    if (FileDialog::currentBackend() != FileDialog::Backend::NONE)
        GTEST_SKIP() << "a dialog program is installed";
    int asked = 0;
    // The prompt answers at once, from inside the request. The test still pumps before it looks
    // for the cancel event.
    FileDialog::setPrompt([&](const FileDialog::Request& r, FileDialog::Done done) {
        ++asked;
        EXPECT_EQ(r.defaultName, "x.json");
        done(std::nullopt);
    });
    FileReference file;
    bool cancelled = false;
    file.addEventListener(FileReference::CANCEL, [&](FileReference&) { cancelled = true; });
    file.save("x", "x.json");
    MainThreadQueue::shared().pump();
    FileDialog::setPrompt(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(cancelled);
}
