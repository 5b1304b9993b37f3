#pragma once
// Native open and save dialogs. zenity or kdialog when installed (started without a shell, on a
// worker thread; a non-zero exit is a cancel); otherwise the game's own path prompt; and in tests a
// queue of scripted answers, which wins over both. The answer always arrives on the main thread,
// through MainThreadQueue, never inside ask().

#include <functional>
#include <optional>
#include <string>
#include <vector>

class FileDialog {
public:
    enum class Mode { OPEN, SAVE };
    enum class Backend { SCRIPTED, ZENITY, KDIALOG, PROMPT, NONE };

    struct Filter {
        std::string description;
        // Extensions without dots, separated by ';' ("png;jpg").
        std::string extensions;
    };
    struct Request {
        Mode mode = Mode::OPEN;
        std::string title;
        std::string defaultName;
        std::vector<Filter> filters;
    };
    // The chosen path, or nothing when cancelled.
    using Answer = std::optional<std::string>;
    using Done = std::function<void(Answer)>;

    static void ask(const Request& request, Done done);
    static Backend currentBackend();

    // Scripted answers, used in order, one per ask.
    static void scriptAnswers(std::vector<Answer> answers);
    static void clearScript();
    // The in-game prompt used when no dialog program is installed; it must call done once (on the main
    // thread). With none set, such a dialog is cancelled.
    static void setPrompt(std::function<void(const Request&, Done)> prompt);

    // A filter's patterns ("*.png", "*.jpg").
    static std::vector<std::string> patterns(const Filter& filter);
    // A default name as one file-name component: "/", "\\", NUL and other control characters removed,
    // a name of dots only made empty.
    static std::string sanitizeFileName(const std::string& name);

    // The argument vectors handed to the dialog programs (each default name sanitised, and never
    // readable as an option).
    static std::vector<std::string> zenityArgs(const Request& request);
    static std::vector<std::string> kdialogArgs(const Request& request);
    // Reads a dialog program's result: exit 0 and a path on the first line, else cancelled.
    static Answer parseProgramAnswer(int exitCode, const std::string& output);
};
