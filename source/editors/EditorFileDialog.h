#pragma once
// The open and save dialogs of the asset editors, handled alike: at most one dialog per editor,
// every listener removed and the reference dropped whatever the outcome, and the same log lines and
// notices ("Successfully loaded file: ", "Cancelled file loading.", "Problem loading file", a notice
// for a file that cannot be read or saved).

#include "util/Dynamic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class FileReference;

class EditorFileDialog {
public:
    using Handler = std::function<void()>;

    // Opens the "JSON" open dialog into `file`; false (nothing opened) while a dialog is open.
    static bool browseJson(std::unique_ptr<FileReference>& file, Handler select, Handler cancel,
                           Handler error);
    // Offers `text` under `defaultName`; false while a dialog is open or when there is no text.
    static bool save(std::unique_ptr<FileReference>& file, const std::string& text,
                     const std::string& defaultName, Handler complete, Handler cancel, Handler error);
    // Removes the listeners and drops the dialog; safe from inside one of its listeners.
    static void end(std::unique_ptr<FileReference>& file);

    // The chosen file of an open dialog, parsed; the dialog is ended. Nothing when no file was
    // chosen or it is not JSON (that with a notice naming the reason).
    struct Chosen {
        std::string name;
        Dynamic value;
    };
    static std::optional<Chosen> takeChosen(std::unique_ptr<FileReference>& file);
    // The log line of a taken file (its name without ".json").
    static void traceLoaded(const std::string& name);
    static void onLoadCancel(std::unique_ptr<FileReference>& file);
    static void onLoadError(std::unique_ptr<FileReference>& file);
    // The save's reason in a notice; the edited record stays, so it can be saved elsewhere.
    static void onSaveError(std::unique_ptr<FileReference>& file);
};
