#pragma once
// The game's own file dialog, used when no dialog program is installed: a modal UI substate over the
// deepest open (sub)state, so the screen below takes no keys. It shows "Open file" or "Save file",
// the filter, the folder relative paths resolve against (the working folder; "~/" is the home
// folder), one text field (the default name for a save) and OK / Cancel. Enter accepts, Escape
// cancels. An open needs an existing file and a save an existing folder, else a line says why and the
// prompt stays; saving over a file asks first. The answer comes once, on the main thread, after the
// prompt has closed; a prompt destroyed by a screen change answers "cancelled", and a second request
// while one is open is cancelled.

#include "display/FlxText.h"
#include "platform/FileDialog.h"
#include "ui/FlxUI9SliceSprite.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUISubState.h"

#include <filesystem>
#include <optional>
#include <string>

class FlxCamera;

class PathPrompt : public FlxUISubState {
public:
    PathPrompt(FileDialog::Request request, FileDialog::Done done);

    // Makes this prompt the file dialogs' fallback.
    static void install();
    // The prompt function install() hands to FileDialog.
    static void ask(const FileDialog::Request& request, FileDialog::Done done);
    // The prompt open now, or null.
    static PathPrompt* current();

    // Where a typed path points: "~" and "~/…" in the home folder, other relative paths in `base`.
    static std::filesystem::path resolve(const std::string& typed, const std::filesystem::path& base);

    Ref<FlxText> titleText;
    Ref<FlxText> filterText;
    Ref<FlxText> folderText;
    Ref<FlxText> messageText;
    Ref<FlxUIInputText> input;
    Ref<FlxUIButton> okButton;
    Ref<FlxUIButton> cancelButton;

    // Checks the typed path; closes with it when it will do, else says why and stays.
    void accept();
    void cancel();

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "PathPrompt"; }

private:
    void finish();
    void say(const std::string& message);

    FileDialog::Request request;
    FileDialog::Done done;
    std::filesystem::path base;
    FileDialog::Answer answer;
    // A save over an existing file waits for a second OK on the same path.
    std::optional<std::filesystem::path> confirmReplace;
    Ref<FlxCamera> camera;
    Ref<FlxUI9SliceSprite> panel;
    bool closing = false;
};
