#pragma once
// The stock stages: one row per stage the game ships, with what the play screen needs to know of it
// and the hooks that run its scenery. The stage objects themselves are fields of the play screen
// (scripts reach them by name); a row only says which of them a stage builds and moves. Every
// comparison of a stock stage's name goes through find(): a stage that has no row (a mod's) gets
// the defaults and no hooks.
//
// Adding a stock stage: one row in StockStage.cpp and its hooks in the .cpp of its family.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class PlayState;

// Where the end-of-song coins land: the x of coins 1 to 8 (none keeps the coin's x) and the base
// height they fall to, measured from the river boat's height on a stage whose boat carries them.
struct CoinLayout {
    std::array<std::optional<double>, 8> x;
    double base = 0;
    bool baseFromBoat = false;
};

// The set-up's moments at which a stage places its objects among the layers the screen builds.
enum class StageLayer {
    BEHIND_CHARACTERS,   // right after the third character's layer, in front of it
    IN_FRONT,            // after the player's layer, in front of every character
    LIGHTS_READY,        // once the character layers exist, before the stage and global scripts
    UNDER_LIGHTS_OVERLAY // just above the black overlay of the lights event (when the screen made it)
};

// A chart event as a stage sees it, already read by the event's own code.
struct StageEvent {
    std::string_view name;
    double time = 0; // "Hey!": how long the cheer lasts
    // "Clonkett Lights": the light switched on, 0 when the lights go out (the screen's curLightEvent
    // still names the light that was on).
    int light = 0;
};

struct StockStage {
    const char* name;
    // The third character of a chart that names none.
    const char* gfVersion = "gf";
    // The sound of the victory pose; empty for none. A stage whose sound depends on the opponent
    // plays `victoryAgainst` against the character `victoryOpponent`.
    const char* victorySound = "";
    const char* victoryOpponent = nullptr;
    const char* victoryAgainst = nullptr;
    std::optional<CoinLayout> coins = std::nullopt;
    // The story song played on this stage opens by switching the lights on.
    bool lightsOnIntro = false;

    // The scenery, in drawing order, before the character layers.
    void (*build)(PlayState&) = nullptr;
    // Objects placed among the character layers at the moments of StageLayer.
    void (*layer)(PlayState&, StageLayer) = nullptr;
    // Extras that need the characters (a trail, a car behind the third character).
    void (*withCharacters)(PlayState&) = nullptr;
    // One beat of the song, after the characters danced; the count-in's ticks call `countdown`.
    void (*beat)(PlayState&) = nullptr;
    void (*countdown)(PlayState&) = nullptr;
    // One frame of the song.
    void (*update)(PlayState&, double elapsed) = nullptr;
    // The same frame later on, once its chart events have fired.
    void (*afterEvents)(PlayState&) = nullptr;
    // The stage's part in a chart event (after the event did its own).
    void (*event)(PlayState&, const StageEvent&) = nullptr;
    // The song is won, before the victory sound.
    void (*victory)(PlayState&) = nullptr;

    // Runs one hook of a stage's row; nothing for a stage without a row or a row without that hook.
    template <typename Hook, typename... Args>
    static void run(std::string_view stage, Hook StockStage::*hook, Args&&... args) {
        if (const StockStage* row = find(stage); row && row->*hook) (row->*hook)(std::forward<Args>(args)...);
    }

    // The row of a stock stage, null for a stage that is none.
    static const StockStage* find(std::string_view name);
    static std::span<const StockStage> all();
    // The third character of a stage (a stock stage's, else "gf").
    static std::string gfVersionFor(std::string_view stage);
    // The victory sound of a stage against an opponent character; empty when the stage has none.
    static std::string victorySoundFor(std::string_view stage, const std::string& opponent);
};
