/*
 * Drives the in-game path prompt with scripted keys and clicks and checks what it answers. The
 * fixture runs a KitScreen, opens the prompt over it and collects each answer in a list, where a
 * cancel is an empty optional. Its tests cover opening, saving and cancelling. The others check
 * path resolving alone and a whole save through FileReference in a headless run of the program.
 */
#include "headless/HeadlessSession.h"

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/FileReference.h"
#include "ui/PathPrompt.h"

#include "KitScreen.h"
#include "harness/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PathPromptTest : public ::testing::Test {
protected:
    Harness h{[] { return make<KitScreen>(); }};
    fs::path dir;
    std::vector<FileDialog::Answer> answers;

    void SetUp() override {
        // The first steps bring the screen up before a test asks for it.
        h.step(2);
        dir = h.dataDir() / "files";
        fs::create_directories(dir);
    }
    FileDialog::Done record() {
        // Answers are appended, not overwritten, so a callback that ran twice shows in the count.
        return [this](FileDialog::Answer a) { answers.push_back(a); };
    }
    void ask(FileDialog::Mode mode, const std::string& name = "") {
        // The request is made first and the steps follow, so the prompt is open when the helper
        // returns.
        PathPrompt::ask({mode, "", name, {{"JSON", "json"}}}, record());
        h.step(2);
    }
    // Replaces the field's text and presses Enter.
    void enter(const std::string& typed) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(PathPrompt::current(), nullptr);
        // Clears a suggested name first, since typed text would otherwise be added to it.
        PathPrompt::current()->input->setText("");
        HeadlessInput::text(typed);
        HeadlessInput::keyDown(FlxKey::ENTER);
        h.step(1);
        // The key is let go before the helper returns, so the next call makes a new press.
        HeadlessInput::keyUp(FlxKey::ENTER);
        h.step(2);
    }
};

} // namespace

TEST_F(PathPromptTest, OpenNeedsAnExistingFileAndAnswersOnceAfterClosing) {
    auto* screen = h.stateAs<KitScreen>();
    // The screen's own field has the focus, so a key that got past the prompt would show up in its
    // text.
    screen->input->setHasFocus(true);
    ask(FileDialog::Mode::OPEN);
    auto* prompt = PathPrompt::current();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(screen->subState.get(), prompt); // over the deepest open state
    EXPECT_EQ(prompt->titleText->getText(), "Open file");
    EXPECT_EQ(prompt->filterText->getText(), "Filter: JSON (*.json)");
    EXPECT_EQ(prompt->folderText->getText(), "Folder: " + fs::current_path().string());

    enter((dir / "nothing.json").string());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(prompt->messageText->getText(), "No such file: " + (dir / "nothing.json").string());
    // The screen below took none of the keys.
    EXPECT_EQ(screen->input->getText(), "");

    // The temporary stream closes at the end of the statement, so the file exists before the
    // prompt looks for it.
    std::ofstream(dir / "song.json") << "{}";
    enter((dir / "song.json").string());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (dir / "song.json").string());
    EXPECT_EQ(PathPrompt::current(), nullptr);
    EXPECT_EQ(screen->subState, nullptr);
    // Further steps give a repeated answer the time to appear.
    h.step(3);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PathPromptTest, SaveChecksTheFolderAndAsksBeforeReplacing) {
    ask(FileDialog::Mode::SAVE, "../we/ek.json");
    auto* prompt = PathPrompt::current();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->titleText->getText(), "Save file");
    EXPECT_EQ(prompt->input->getText(), "..week.json"); // one file-name component

    // The file's parent folder is what must exist here; the message names that folder and not the
    // file.
    enter((dir / "missing" / "a.json").string());
    EXPECT_EQ(prompt->messageText->getText(), "No such folder: " + (dir / "missing").string());
    std::ofstream(dir / "taken.json") << "old";
    enter((dir / "taken.json").string());
    // The first OK on an existing file only warns, so no answer has been given yet.
    EXPECT_EQ(prompt->messageText->getText(), "taken.json exists. OK again replaces it.");
    EXPECT_TRUE(answers.empty());
    // OK (a click) confirms the same path.
    HeadlessInput::mouseMove(prompt->okButton->x + 5, prompt->okButton->y + 5);
    h.step(1);
    HeadlessInput::mouseDown();
    h.step(1);
    HeadlessInput::mouseUp();
    h.step(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (dir / "taken.json").string());
}

TEST_F(PathPromptTest, EscapeASecondRequestAndAScreenChangeCancel) {
    ask(FileDialog::Mode::SAVE, "a.json");
    ASSERT_NE(PathPrompt::current(), nullptr);
    // A second request while one is open is cancelled at once; the first stays.
    PathPrompt::ask({FileDialog::Mode::OPEN, "", "", {}}, record());
    // The refusal arrives during the call itself, with no step in between.
    EXPECT_EQ(answers, (std::vector<FileDialog::Answer>{std::nullopt}));
    EXPECT_NE(PathPrompt::current(), nullptr);
    HeadlessInput::keyDown(FlxKey::ESCAPE);
    h.step(2);
    HeadlessInput::keyUp(FlxKey::ESCAPE);
    EXPECT_EQ(answers, (std::vector<FileDialog::Answer>{std::nullopt, std::nullopt}));
    EXPECT_EQ(PathPrompt::current(), nullptr);

    ask(FileDialog::Mode::OPEN);
    ASSERT_NE(PathPrompt::current(), nullptr);
    // Replacing the screen takes the prompt with it, and its request still gets an answer: the
    // third, after the refusal and the Escape.
    FlxG::switchState(make<KitScreen>());
    h.step(3);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers.back(), std::nullopt);
    EXPECT_EQ(PathPrompt::current(), nullptr);
}

TEST(PathPromptResolve, HomeAndRelativePaths) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // A leading "~" stands for HOME and the base folder is not used; only a relative path is
    // joined to the base.
    EXPECT_EQ(PathPrompt::resolve("~/a.json", "/base"), fs::path(home) / "a.json");
    EXPECT_EQ(PathPrompt::resolve("b/c.json", "/base"), fs::path("/base/b/c.json"));
    EXPECT_EQ(PathPrompt::resolve("/abs.json", "/base"), fs::path("/abs.json"));
}

// The player's road: the program as started, a save without a dialog program.
TEST(PathPromptFromMain, ASaveWithoutDialogProgramsOpensThePromptAndWritesTheFile) {
    if (FileDialog::currentBackend() == FileDialog::Backend::ZENITY ||
        FileDialog::currentBackend() == FileDialog::Backend::KDIALOG)
        GTEST_SKIP() << "a dialog program is installed";
    HeadlessSession session(HeadlessSession::Options{});
    session.step(3);
    EXPECT_EQ(FileDialog::currentBackend(), FileDialog::Backend::PROMPT);
    fs::path target = session.dataDir() / "week1.json";
    FileReference file;
    std::vector<std::string> events;
    // The type is captured by value because the loop variable changes. All three outcomes are
    // recorded, so an unexpected cancel or error would fail the comparison below.
    for (const char* type : {FileReference::COMPLETE, FileReference::CANCEL, FileReference::IO_ERROR})
        file.addEventListener(type, [&events, type](FileReference&) { events.push_back(type); });
    file.save("{\"week\": 1}", "week1.json");
    session.step(3);
    ASSERT_NE(PathPrompt::current(), nullptr);
    EXPECT_EQ(PathPrompt::current()->input->getText(), "week1.json");
    // A full path keeps the written file inside the session's own data folder.
    PathPrompt::current()->input->setText(target.string());
    HeadlessInput::keyDown(FlxKey::ENTER);
    session.step(1);
    HeadlessInput::keyUp(FlxKey::ENTER);
    session.step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(readAll(target), "{\"week\": 1}");
    // The size is that of the saved text: {"week": 1} is 11 bytes.
    EXPECT_EQ(file.size, 11);
}
