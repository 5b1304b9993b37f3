// Chart events with any values: no event may crash or hang the play screen, whatever the text of
// its values and whichever singers and stage pieces exist. Input: a selector byte (an event name
// from the built-in table, or from the input when 0xF0 or above), a stage byte, then name, value1
// and value2 separated by newlines.
#include "play/ChartEvent.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "graphics/FlxCamera.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::array<const char*, 5> STAGES = {"stage", "philly", "mall", "limo", "schoolEvil"};

Ref<PlayState> makeScreen() {
    auto play = make<PlayState>();
    play->boyfriend = make<Boyfriend>(0, 0, "bf");
    play->dad = make<Character>(0, 0, "dad");
    play->gf = make<Character>(0, 0, "gf");
    play->boyfriendMap["bf"] = play->boyfriend;
    play->dadMap["dad"] = play->dad;
    play->gfMap["gf"] = play->gf;
    play->iconP1 = make<HealthIcon>("bf", true);
    play->iconP2 = make<HealthIcon>("dad");
    play->camGame = make<FlxCamera>();
    play->camHUD = make<FlxCamera>();
    play->clonkettLightsBlack = make<ModchartSprite>();
    play->clonkettLightsBlack->alpha = 0;
    play->phillyCityLights = make<FlxTypedGroup<BGSprite>>();
    play->phillyCityLightsEvent = make<FlxTypedGroup<BGSprite>>();
    for (int i = 0; i < 5; ++i) {
        play->phillyCityLights->add(make<BGSprite>("missing"));
        play->phillyCityLightsEvent->add(make<BGSprite>("missing"));
    }
    play->bgGhouls = make<BGSprite>("missing");
    play->bottomBoppers = make<BGSprite>("missing");
    play->limoMetalPole = make<BGSprite>("missing");
    FlxG::camera = play->camGame;
    return play;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Trace::setSink([](const std::string&) {}), true);
    (void)quiet;
    static Ref<PlayState> play = makeScreen();
    if (size < 2) return 0;

    std::vector<std::string> parts =
        StringTools::split(std::string(reinterpret_cast<const char*>(data + 2), size - 2), "\n");
    parts.resize(3);
    // The built-in events, and one past them that no row knows.
    const auto events = ChartEvent::all();
    const size_t pick = data[0] % (events.size() + 1);
    const std::string name = data[0] >= 0xF0        ? parts[0]
                             : pick < events.size() ? events[pick].name
                                                    : "Unknown";
    PlayState::curStage = STAGES[data[1] % STAGES.size()];
    // Some runs without a third character, as on stages that hide it.
    Ref<Character> third = play->gf;
    if (data[1] & 0x80) play->gf = nullptr;
    PlayState::SONG = Dynamic::object({{"song", "Fuzz"}, {"speed", 1 + (data[1] >> 3) % 4}});

    play->triggerEventNote(name, parts[1], parts[2]);
    FlxTween::globalManager().update((data[1] & 7) * 0.25);

    if (!play->gf) play->gf = third ? third : play->gfMap["gf"];
    // Characters swapped in by an event stay; keep the maps small across runs.
    if (play->dadMap.size() > 8 || play->boyfriendMap.size() > 8 || play->gfMap.size() > 8) {
        FlxTween::globalManager().clear();
        play = makeScreen();
    }
    return 0;
}
