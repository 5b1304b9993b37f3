// Any path text and value from a script's property functions over a small play screen: script
// sprites and texts, characters, a group and a list of notes, cameras. No path may crash the game.
// Input: lines of path, value, class name and index.
#include "content/Paths.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"

#include "core/FlxTypedGroup.h"
#include "graphics/FlxCamera.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const PROBE = R"(
function probe(path, value, cls, index)
    getProperty(path)
    setProperty(path, value)
    setProperty(path, tonumber(value))
    getPropertyFromGroup(path, index, value)
    getPropertyFromGroup('notes', index, path)
    setPropertyFromGroup('unspawnNotes', index, path, value)
    getPropertyFromClass(cls, path)
    setPropertyFromClass(cls, path, tonumber(value) or value)
    getObjectOrder(path)
    setObjectOrder(path, index)
    removeFromGroup(path, index, true)
end
)";

Ref<PlayState> makeScreen() {
    auto play = make<PlayState>();
    PlayState::instance = play.get();
    play->boyfriend = make<Boyfriend>(0, 0, "bf");
    play->dad = make<Character>(0, 0, "dad");
    play->iconP1 = make<HealthIcon>("bf", true);
    play->camGame = make<FlxCamera>();
    play->camHUD = make<FlxCamera>();
    play->notes = make<FlxTypedGroup<Note>>();
    for (int i = 0; i < 3; ++i) {
        play->notes->add(make<Note>(100 * i, i));
        play->unspawnNotes.push_back(make<Note>(400 + 100 * i, i));
    }
    play->modchartSprites["box"] = make<ModchartSprite>();
    play->modchartTexts["label"] = make<ModchartText>();
    play->add(play->boyfriend);
    play->add(play->modchartSprites["box"]);
    return play;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Trace::setSink([](const std::string&) {}), true);
    (void)quiet;
    static const std::string folder = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "velmora-fuzz-path").string();
        std::filesystem::create_directories(dir + "/mods/scripts");
        std::ofstream(dir + "/mods/scripts/probe.lua") << PROBE;
        return dir;
    }();
    Paths::root = folder;
    static Ref<PlayState> play = makeScreen();
    static Ref<ZardleLua> host = make<ZardleLua>("mods/scripts/probe.lua");
    if (!host->hasState()) std::abort();

    std::vector<std::string> parts =
        StringTools::split(std::string(reinterpret_cast<const char*>(data), size), "\n");
    parts.resize(4);
    const int index = parts[3].empty() ? 0 : static_cast<unsigned char>(parts[3][0]) % 6 - 1;
    host->call("probe", {Dynamic(parts[0]), Dynamic(parts[1]), Dynamic(parts[2]), Dynamic(index)});
    // Writes may have cleared or moved the fixture's objects: a fresh screen now and then.
    static int runs = 0;
    if (++runs % 64 == 0) {
        PlayState::instance = nullptr;
        play = makeScreen();
    }
    return 0;
}
