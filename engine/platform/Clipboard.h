#pragma once
// The system clipboard (text). Without a video subsystem (headless) a clipboard local to the process
// stands in, so copy and paste still work inside the game.

#include <optional>
#include <string>

class Clipboard {
public:
    // The text on the clipboard, or nothing when it holds none.
    static std::optional<std::string> getText();
    static bool setText(const std::string& text);
    // Empties the process-local stand-in (a fresh program has none); the system clipboard is left alone.
    static void resetLocal();
};
