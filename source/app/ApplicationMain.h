#pragma once
// The application entry: metadata, the one window and its rendering context, the asset libraries,
// then Main and the engine loop until the window closes.

#include "platform/WindowDevice.h"
#include "util/Dynamic.h"

#include <string>
#include <vector>

class ApplicationMain {
public:
    // The metadata entries in their order: build, company, file, name, packageName, version.
    static Dynamic meta();
    // The window attributes and their rendering-context attributes, with the program's values.
    static Dynamic defaultWindowAttributes();
    static Dynamic defaultContextAttributes();

    struct Attributes {
        Dynamic window;
        Dynamic context;
    };
    // The attributes with the fields of a start configuration copied in: a field the window
    // attributes have goes there, else one the context attributes have, else it is ignored.
    static Attributes buildAttributes(const Dynamic& config = Dynamic());
    // Command-line arguments "name=value" named after a window attribute (else a context one) set
    // it, as the platform's argument parsing does: "width=1920 height=1080 fullscreen=true". Other
    // arguments are ignored; a value of the wrong kind keeps the default and is told in one line on
    // standard error.
    static void applyArguments(Attributes& attributes, const std::vector<std::string>& args);
    // The attributes the window opens with.
    static WindowAttributes windowAttributes(const Attributes& attributes);

    // Process-level entry: runs create() with no configuration.
    static int main();
    // Builds the application, runs its loop and returns the loop's result.
    static int create(const Dynamic& config = Dynamic());
    // What comes before the window: a fresh game state, the asset libraries and the names of the
    // save folder. Headless sessions that start the program call it too, so their saves land where
    // the game's do.
    static void prepare(const Dynamic& config = Dynamic());
    // Called once the libraries are ready: Main, then the resize notice.
    static void start();
};
