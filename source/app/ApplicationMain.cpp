#include "app/ApplicationMain.h"

#include "app/GameStatics.h"
#include "app/Main.h"
#include "core/FlxG.h"
#include "content/ManifestResources.h"
#include "platform/CommandLine.h"
#include "platform/SystemInfo.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

Dynamic ApplicationMain::meta() {
    return Dynamic::object({{"build", "17"},
                            {"company", "TeamCorvenna-TSL"},
                            {"file", "VLM TSL"},
                            {"name", "Velmora: Tessaline"},
                            {"packageName", "com.kestrow.brindleengine"},
                            {"version", "0.2.7"}});
}

Dynamic ApplicationMain::defaultWindowAttributes() {
    return Dynamic::object({{"allowHighDPI", false},
                            {"alwaysOnTop", false},
                            {"borderless", false},
                            {"element", Dynamic()},
                            {"frameRate", Dynamic()},
                            {"fullscreen", false},
                            {"height", 720},
                            {"hidden", false},
                            {"maximized", false},
                            {"minimized", false},
                            {"parameters", Dynamic::object()},
                            {"resizable", true},
                            {"title", "Velmora: Tessaline"},
                            {"width", 1280},
                            {"x", Dynamic()},
                            {"y", Dynamic()}});
}

Dynamic ApplicationMain::defaultContextAttributes() {
    return Dynamic::object({{"antialiasing", 0},
                            {"background", 0},
                            {"colorDepth", 32},
                            {"depth", true},
                            {"hardware", true},
                            {"stencil", true},
                            {"type", Dynamic()},
                            {"vsync", false}});
}

ApplicationMain::Attributes ApplicationMain::buildAttributes(const Dynamic& config) {
    Attributes attributes{defaultWindowAttributes(), defaultContextAttributes()};
    if (auto fields = config.objectPtr()) {
        for (const auto& [name, value] : *fields) {
            if (attributes.window.has(name))
                attributes.window.set(name, value);
            else if (attributes.context.has(name))
                attributes.context.set(name, value);
        }
    }
    return attributes;
}

int ApplicationMain::main() {
    return create();
}

void ApplicationMain::prepare(const Dynamic& config) {
    GameStatics::reset();
    ManifestResources::init(config);
    Dynamic info = meta();
    FlxSave::company = info.get("company").toString();
    FlxSave::file = info.get("file").toString();
}

int ApplicationMain::create(const Dynamic& config) {
    prepare(config);

    Attributes attributes = buildAttributes(config);
    Window& window = Window::instance();
    if (!window.isOpen()) {
        // Window::requestedMode reads the command line (--headless, --headless-gl) and the
        // environment; the attributes give the size and the title.
        int width = attributes.window.get("width").toInt();
        int height = attributes.window.get("height").toInt();
        window.open(Window::requestedMode(), width > 0 ? width : Window::DEFAULT_WIDTH,
                    height > 0 ? height : Window::DEFAULT_HEIGHT, attributes.window.get("title").toString());
        if (attributes.window.get("fullscreen").toBool()) window.setFullscreen(true);
    }
    // The libraries are folders read on use: preloading is done as soon as it starts.
    start();
    // For timing the start-up: end the loop once the first screen has been drawn.
    if (CommandLine::has("--exit-after-first-frame") && Main::current && Main::current->game) {
        FlxGame* game = Main::current->game.get();
        FlxG::signals.postDraw.add([game] { game->exit(0); });
    }
    int code = Main::current && Main::current->game ? Main::current->game->run() : 0;
    SystemInfo::dispatchExit(code);
    Main::shutdown();
    window.close();
    return code;
}

void ApplicationMain::start() {
    Main::main();
    // The stage's resize notice: the game learns the window size it starts with.
    Window& window = Window::instance();
    if (Main::current && Main::current->game) Main::current->game->start();
    if (Main::current && Main::current->game && window.isOpen())
        Main::current->game->onResize(window.width(), window.height());
}
