/*
 * Starts the program and carries it through to its exit code. Settings travel as two Dynamic
 * records: defaults are built, fields of the start configuration overwrite them, command-line
 * arguments overwrite those, and the result is flattened into the plain structure the window opens
 * with. create() fixes the order: game state and asset libraries, then the window, then Main with
 * its game, then the loop. Teardown frees the game before it closes the window.
 */
#include "app/ApplicationMain.h"

#include "app/GameStatics.h"
#include "app/Main.h"
#include "content/ManifestResources.h"

#include "core/FlxG.h"
#include "platform/CommandLine.h"
#include "platform/SystemInfo.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

Dynamic ApplicationMain::meta() {
    return Dynamic::object({{"build", "17"},
                            {"company", "TeamCorvenna-TSL"},
                            {"file", "VLM TSL"},
                            {"name", "Velmora: Tessaline"},
                            {"packageName", "com.kestrow.brindleengine"},
                            {"version", "0.2.7"}});
}

// The keys double as the list of accepted names, and the kind of each value decides how
// attributeValue parses an argument for it. Entries holding an empty Dynamic keep a name known
// while its value stays unset.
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
            // The value is copied without a check of its kind, so a configuration field can also
            // change how a later command-line argument of that name is parsed.
            if (attributes.window.has(name))
                attributes.window.set(name, value);
            else if (attributes.context.has(name))
                attributes.context.set(name, value);
        }
    }
    return attributes;
}

namespace {

// A whole number and nothing else: decimal, or hexadecimal after "0x" (colours).
std::optional<int> wholeNumber(std::string_view text) {
    // The sign comes off before the prefix is looked for, so "-0x10" is read as 16 in base 16 and
    // then negated to -16. A bare "0x" is too short to count as a prefix and fails below as a
    // decimal.
    bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    long long value = 0;
    // from_chars stops quietly at the first character that is no digit, hence the test of the end
    // pointer: "12px" parses 12 but is refused because the end is not reached. Too many digits for
    // a long long come back as an error.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (negative) value = -value;
    // Checked after the sign is applied, in the wider type, so -2147483648 is accepted while
    // 2147483648 is refused instead of wrapping in the cast.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// The value `text` gives an attribute whose table value is `current`, or what is wrong with it.
std::optional<Dynamic> attributeValue(const std::string& name, const Dynamic& current,
                                      const std::string& text, std::string& wanted) {
    // The kind of the current value picks the parser. Each branch that can fail fills `wanted`
    // first, because applyArguments prints it when nothing is returned.
    if (current.isBool()) {
        wanted = "true or false";
        if (text == "true" || text == "1") return Dynamic(true);
        if (text == "false" || text == "0") return Dynamic(false);
        return std::nullopt;
    }
    // Unset by default, numbers when given: the position and the frame rate.
    bool number = current.isInt() || name == "x" || name == "y" || name == "frameRate";
    if (number) {
        // Sizes and rates must be positive, while the other numbers may be zero or negative:
        // "x=-50" is accepted, "width=0" is refused.
        bool size = name == "width" || name == "height" || name == "frameRate" || name == "colorDepth";
        wanted = size ? "a whole number above 0" : "a whole number";
        auto value = wholeNumber(text);
        if (!value || (size && *value <= 0)) return std::nullopt;
        return Dynamic(*value);
    }
    // "type" is unset in the table, so it has to be named here to be taken as text. Text cannot
    // fail, so `wanted` stays empty.
    if (current.isString() || name == "type") return Dynamic(text);
    wanted = "nothing the command line can give";
    return std::nullopt;
}

} // namespace

void ApplicationMain::applyArguments(Attributes& attributes, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        // Only the first equals sign splits, so "title=a=b" sets the title to "a=b". An argument
        // without one, or with nothing before it, is skipped silently.
        auto equals = arg.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        std::string name = arg.substr(0, equals);
        std::string text = arg.substr(equals + 1);
        // A pointer into the caller's record, so the value lands in the same record the name was
        // found in; the window record wins if both have the name.
        Dynamic* record = attributes.window.has(name)    ? &attributes.window
                          : attributes.context.has(name) ? &attributes.context
                                                         : nullptr;
        if (!record) continue;
        std::string wanted;
        if (auto value = attributeValue(name, record->get(name), text, wanted)) {
            record->set(name, *value);
        } else {
            std::fprintf(stderr, "Ignoring the argument \"%s\": %s takes %s; keeping the default.\n",
                         arg.c_str(), name.c_str(), wanted.c_str());
        }
    }
}

WindowAttributes ApplicationMain::windowAttributes(const Attributes& attributes) {
    const Dynamic& w = attributes.window;
    WindowAttributes out;
    out.width = w.get("width").toInt();
    out.height = w.get("height").toInt();
    // The position is copied only when it is a number; otherwise the default of WindowAttributes
    // stands.
    if (w.get("x").isInt()) out.x = w.get("x").toInt();
    if (w.get("y").isInt()) out.y = w.get("y").toInt();
    out.title = w.get("title").toString();
    out.fullscreen = w.get("fullscreen").toBool();
    out.borderless = w.get("borderless").toBool();
    out.resizable = w.get("resizable").toBool();
    out.maximized = w.get("maximized").toBool();
    out.minimized = w.get("minimized").toBool();
    out.hidden = w.get("hidden").toBool();
    out.alwaysOnTop = w.get("alwaysOnTop").toBool();
    out.allowHighDPI = w.get("allowHighDPI").toBool();
    out.vsync = attributes.context.get("vsync").toBool();
    out.depthBuffer = attributes.context.get("depth").toBool();
    out.stencilBuffer = attributes.context.get("stencil").toBool();
    return out;
}

int ApplicationMain::main() {
    return create();
}

void ApplicationMain::prepare(const Dynamic& config) {
    GameStatics::reset();
    ManifestResources::init(config);
    Dynamic info = meta();
    // The save folder takes its names from meta(), so changing company or file there changes where
    // saves are kept. Both are set before create() starts Main.
    FlxSave::company = info.get("company").toString();
    FlxSave::file = info.get("file").toString();
}

int ApplicationMain::create(const Dynamic& config) {
    prepare(config);

    Attributes attributes = buildAttributes(config);
    Window& window = Window::instance();
    // A window that is already open is kept as it is: neither the configuration's attributes nor
    // the command line reach it.
    if (!window.isOpen()) {
        applyArguments(attributes, CommandLine::args());
        // Window::requestedMode reads the command line (--headless, --headless-gl) and the
        // environment; the attributes give everything else.
        window.open(Window::requestedMode(), windowAttributes(attributes));
    }
    // The libraries are folders read on use: preloading is done as soon as it starts.
    start();
    // For timing the start-up: end the loop once the first screen has been drawn.
    int exitAfterFirstFrame = 0;
    if (CommandLine::has("--exit-after-first-frame") && Main::current && Main::current->game) {
        FlxGame* game = Main::current->game.get();
        // The returned id is kept for removal after the loop; 0 means that no handler was added.
        exitAfterFirstFrame = FlxG::signals.postDraw.add([game] { game->exit(0); });
    }
    // Without a game there is no loop to run, and the exit code is 0.
    int code = Main::current && Main::current->game ? Main::current->game->run() : 0;
    // The handler holds the game, which the shutdown below frees.
    if (exitAfterFirstFrame) FlxG::signals.postDraw.remove(exitAfterFirstFrame);
    // The exit is announced while Main and its game still exist; then the game is freed, and the
    // window goes last.
    SystemInfo::dispatchExit(code);
    Main::shutdown();
    window.close();
    return code;
}

void ApplicationMain::start() {
    Main::main();
    // The stage's resize notice: the game learns the window size it starts with.
    Window& window = Window::instance();
    // Main::main() has already built the game from the window size; it is started before the
    // resize notice so that the notice reaches a running game.
    if (Main::current && Main::current->game) Main::current->game->start();
    if (Main::current && Main::current->game && window.isOpen())
        Main::current->game->onResize(window.width(), window.height());
}
