/*
 * Asks for a file path in a modal substate and passes the result to the caller's callback. ask()
 * opens the prompt on the deepest open substate; accept() checks the typed path and cancel() drops
 * the answer, and both mark the prompt as closing before they close it. finish() delivers the
 * result, whether it is reached through the close callback or through destroy(). A shared weak
 * pointer to the open prompt keeps a second one from opening.
 */
#include "ui/PathPrompt.h"

#include "core/FlxG.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "ui/FlxUIAssets.h"
#include "util/Trace.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {
constexpr double PANEL_W = 560;
constexpr double PANEL_H = 200;

// Being weak, the pointer does not keep the prompt alive, and one that is gone reads as none open.
std::weak_ptr<FlxBasic>& openPrompt() {
    static std::weak_ptr<FlxBasic> p;
    return p;
}

std::string describe(const std::vector<FileDialog::Filter>& filters) {
    if (filters.empty()) return "All files";
    std::string out;
    for (const auto& f : filters) {
        std::string patterns;
        std::size_t start = 0;
        // Splits at semicolons and skips empty pieces: "png;jpg" gives "*.png *.jpg", with start
        // going 0, 4, 8 and the loop ending as 8 passes the length 7.
        while (start <= f.extensions.size()) {
            std::size_t end = f.extensions.find(';', start);
            if (end == std::string::npos) end = f.extensions.size();
            if (end > start)
                patterns += (patterns.empty() ? "*." : " *.") + f.extensions.substr(start, end - start);
            start = end + 1;
        }
        if (!out.empty()) out += ", ";
        out += f.description + (patterns.empty() ? "" : " (" + patterns + ")");
    }
    return out;
}
} // namespace

PathPrompt::PathPrompt(FileDialog::Request r, FileDialog::Done d)
    : request(std::move(r)), done(std::move(d)) {
    std::error_code ec;
    // Taken once, so relative names keep meaning the same folder while the prompt is open. The
    // error code form reports a failure without throwing.
    base = fs::current_path(ec);
}

void PathPrompt::install() {
    FileDialog::setPrompt(&PathPrompt::ask);
}

PathPrompt* PathPrompt::current() {
    auto p = openPrompt().lock();
    return p && !p->destroyed ? dynamic_cast<PathPrompt*>(p.get()) : nullptr;
}

// With a prompt already open, or no state to open it on, the callback gets no path before this
// returns.
void PathPrompt::ask(const FileDialog::Request& request, FileDialog::Done done) {
    FlxState* deepest = FlxG::state();
    if (current() || !deepest) {
        trace("A file dialog is already open; the new one was cancelled");
        if (done) done(std::nullopt);
        return;
    }
    while (deepest->subState) deepest = deepest->subState.get();
    auto prompt = make<PathPrompt>(request, std::move(done));
    // Registered before it opens, so a further request made meanwhile is already turned away.
    openPrompt() = prompt;
    deepest->openSubState(prompt);
}

// "~/a.png" becomes a.png in the home folder, or in `folder` when HOME is unset or empty. "~bob"
// counts as an ordinary relative name.
fs::path PathPrompt::resolve(const std::string& typed, const fs::path& folder) {
    if (typed == "~" || typed.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        fs::path h = home && *home ? fs::path(home) : folder;
        // Both characters of "~/" are cut off, as a path starting with a slash would replace the
        // home folder when joined.
        return typed.size() <= 2 ? h : h / typed.substr(2);
    }
    fs::path p(typed);
    return p.is_absolute() ? p : folder / p;
}

void PathPrompt::create() {
    FlxUISubState::create();
    closeCallback = [this] { finish(); };
    // An own camera over all the others, unzoomed, dimming the screen below.
    camera = make<FlxCamera>(0, 0, FlxG::width, FlxG::height, 1);
    camera->bgColor = 0x99000000;
    FlxG::cameras.add(camera, false);

    double px = (FlxG::width - PANEL_W) / 2, py = (FlxG::height - PANEL_H) / 2;
    panel = make<FlxUI9SliceSprite>(px, py, FlxUIAssets::IMG_CHROME, PANEL_W, PANEL_H,
                                    FlxUI9SliceSprite::Slice9{2, 2, 6, 6});
    bool saving = request.mode == FileDialog::Mode::SAVE;
    titleText = make<FlxText>(px + 16, py + 12, PANEL_W - 32, saving ? "Save file" : "Open file", 16);
    filterText = make<FlxText>(px + 16, py + 44, PANEL_W - 32, "Filter: " + describe(request.filters), 8);
    folderText = make<FlxText>(px + 16, py + 62, PANEL_W - 32, "Folder: " + base.string(), 8);
    input = make<FlxUIInputText>(px + 16, py + 86, PANEL_W - 32,
                                 saving ? FileDialog::sanitizeFileName(request.defaultName) : "", 8);
    input->broadcastToFlxUI = false;
    input->setHasFocus(true);
    input->setCaretIndex(int(input->getText().size()));
    messageText = make<FlxText>(px + 16, py + 112, PANEL_W - 32, "", 8);
    okButton = make<FlxUIButton>(px + PANEL_W - 196, py + PANEL_H - 36, "OK", [this] { accept(); });
    cancelButton = make<FlxUIButton>(px + PANEL_W - 100, py + PANEL_H - 36, "Cancel", [this] { cancel(); });
    for (auto* t : {&titleText, &filterText, &folderText}) (*t)->setColor(0x222222);
    messageText->setColor(0xB00020);
    okButton->broadcastToFlxUI = cancelButton->broadcastToFlxUI = false;
    add(panel);
    for (auto* t : {&titleText, &filterText, &folderText, &messageText}) add(*t);
    add(input);
    add(okButton);
    add(cancelButton);
    // Must follow the last add(), since it reaches only the members present by then.
    forEach([this](const Ref<FlxBasic>& m) { m->setCameras({camera}); });
}

void PathPrompt::say(const std::string& message) {
    if (messageText) messageText->setText(message);
}

// Each failed check shows a message and leaves the prompt open for another try. A file system
// error counts as a "no" from the check, not as an exception.
void PathPrompt::accept() {
    if (closing) return;
    std::string typed = input ? input->getText() : std::string();
    if (typed.empty()) {
        say("Type a file name.");
        return;
    }
    fs::path target = resolve(typed, base);
    std::error_code ec;
    if (request.mode == FileDialog::Mode::OPEN) {
        if (!fs::exists(target, ec)) {
            say("No such file: " + target.string());
            return;
        }
        if (!fs::is_regular_file(target, ec)) {
            say("Not a file: " + target.string());
            return;
        }
    } else {
        // The folder must already exist; none is created here.
        fs::path folder = target.parent_path();
        if (!fs::is_directory(folder, ec)) {
            say("No such folder: " + folder.string());
            return;
        }
        if (fs::is_directory(target, ec)) {
            say("That is a folder: " + target.string());
            return;
        }
        // The first OK on an existing file stores its path and asks; a second OK on the same path
        // gets through.
        if (fs::exists(target, ec) && confirmReplace != target) {
            confirmReplace = target;
            say(target.filename().string() + " exists. OK again replaces it.");
            return;
        }
    }
    answer = target.string();
    closing = true;
    close();
}

void PathPrompt::cancel() {
    if (closing) return;
    answer.reset();
    closing = true;
    close();
}

void PathPrompt::update(double elapsed) {
    FlxUISubState::update(elapsed);
    // The base update may have run a button's handler and closed the prompt, so the keys are
    // looked at only if it is still open.
    if (closing || destroyed) return;
    // A changed name needs its own confirmation.
    if (confirmReplace && input && resolve(input->getText(), base) != *confirmReplace) {
        confirmReplace.reset();
        say("");
    }
    if (FlxG::keys.justPressed(FlxKey::ESCAPE))
        cancel();
    else if (FlxG::keys.justPressed(FlxKey::ENTER))
        accept();
}

// May run twice, from closing and again from destroy(); the callback is moved out first, so it is
// called once.
void PathPrompt::finish() {
    // Cleared before the callback runs, so that callback may open a new prompt. The comparison
    // keeps a later call from unregistering that newer one.
    if (openPrompt().lock().get() == this) openPrompt().reset();
    if (camera) {
        FlxG::cameras.remove(camera);
        camera = nullptr;
    }
    auto d = std::move(done);
    done = nullptr;
    // Without accept() or cancel() the prompt was torn down from outside, which counts as
    // cancelled.
    if (d) d(closing ? answer : std::nullopt);
}

void PathPrompt::destroy() {
    if (destroyed) return;
    FlxUISubState::destroy();
    finish();
}
