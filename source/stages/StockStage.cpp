/*
 * Keeps the fixed table of stages and answers questions about a stage by its name. Each row joins
 * plain data, such as sounds and coin positions, with pointers to the hook functions declared in
 * StageHooks.h. The lookups below go through find(), and a name without a row falls back to a
 * default instead of failing. Nothing changes the table after it is built, so the pointers and
 * spans handed out stay good while the program runs.
 */
#include "stages/StockStage.h"

#include "stages/StageHooks.h"

#include <vector>

namespace {

using X = std::array<std::optional<double>, 8>;
// The coins stand 115 apart, from 0 to 7 * 115 = 805. The picnic rows and the bbq row share these
// places and differ only in base height.
constexpr X PICNIC_COINS = {0, 115, 230, 345, 460, 575, 690, 805};

// One row per stock stage, by name.
const std::vector<StockStage>& table() {
    using namespace stages;
    // Built on the first call and kept from then on. The named fields of a row must follow the
    // order in which StockStage declares them, and a field left out keeps its default, so a
    // missing hook is null. The rows stand in alphabetical order, but find() does not rely on it.
    // In a coin list, nullopt leaves that coin's x alone: the eighth on the mountain, the first on
    // the river. Both disco rows share one builder and one layout and differ in their victory
    // sound.
    static const std::vector<StockStage> rows = {
        {.name = "altpicnicstage",
         .victorySound = "redvictory",
         .coins = CoinLayout{PICNIC_COINS, 100},
         .build = buildAltPicnic},
        {.name = "bbq",
         .victorySound = "redvictory",
         .coins = CoinLayout{PICNIC_COINS, 150},
         .build = buildBbq,
         .beat = bbqBeat},
        {.name = "desert",
         .victorySound = "yellowvictory",
         .coins = CoinLayout{X{-100, 0, 100, 275, 300, 425, 550, 635}, 200},
         .build = buildDesert,
         .beat = desertBeat},
        {.name = "disco",
         .victorySound = "yellowvictory",
         .coins = CoinLayout{X{0, 155, 250, 300, 400, 525, 650, 775}, 250},
         .build = buildDisco},
        {.name = "discodevilalt",
         .victorySound = "devilvictory",
         .coins = CoinLayout{X{0, 155, 250, 300, 400, 525, 650, 775}, 250},
         .build = buildDisco},
        {.name = "fennimot",
         .victorySound = "shadyvictory",
         .coins = CoinLayout{X{1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700}, 300},
         .build = buildFennimot},
        {.name = "icecavern",
         .victorySound = "cavernwin",
         .coins = CoinLayout{X{0, 100, 200, 300, 400, 500, 600, 700}, 50},
         .build = buildIceCavern},
        {.name = "limo",
         .gfVersion = "gf-car",
         .build = buildLimo,
         .layer = limoLayer,
         .withCharacters = limoWithCharacters,
         .beat = limoBeat,
         .update = limoUpdate,
         .event = limoEvent},
        {.name = "mall",
         .gfVersion = "gf-christmas",
         .build = buildMall,
         .beat = mallBeat,
         .countdown = mallCountdown,
         .update = mallUpdate,
         .event = mallEvent},
        {.name = "mallEvil", .gfVersion = "gf-christmas", .lightsOnIntro = true, .build = buildMallEvil},
        // Its scenery comes from the stage script.
        {.name = "monopibble"},
        {.name = "mountain",
         .victorySound = "autumnvictory",
         .coins = CoinLayout{X{-300, -50, 0, 50, 150, 300, 500, std::nullopt}, -200},
         .build = buildMountain},
        {.name = "philly",
         .build = buildPhilly,
         .layer = phillyLayer,
         .beat = phillyBeat,
         .update = phillyUpdate,
         .event = phillyEvent},
        {.name = "picnicstage",
         .victorySound = "redvictory",
         .coins = CoinLayout{PICNIC_COINS, -150},
         .build = buildPicnic},
        {.name = "river",
         .victorySound = "autumnvictory",
         .coins = CoinLayout{X{std::nullopt, 180, 200, 240, 280, 320, 360, 400}, -900, true},
         .build = buildRiver,
         .afterEvents = riverRide,
         .victory = riverVictory},
        {.name = "school", .gfVersion = "gf-pixel", .build = buildSchool, .beat = schoolBeat},
        {.name = "schoolEvil",
         .gfVersion = "gf-pixel",
         .build = buildSchoolEvil,
         .withCharacters = schoolEvilWithCharacters,
         .update = schoolEvilUpdate,
         .event = schoolEvilEvent},
        {.name = "ship",
         .victorySound = "purplevictory",
         .coins = CoinLayout{X{-700, -600, -500, -400, -300, -200, -100, 0}, -150},
         .build = buildShip,
         .layer = shipLayer,
         .beat = shipBeat},
        {.name = "spooky", .build = buildSpooky, .layer = spookyLayer, .beat = spookyBeat},
        {.name = "stage", .build = buildDefaultStage},
        {.name = "studio",
         .victorySound = "autumnvictory",
         .victoryOpponent = "rubber",
         .victoryAgainst = "elasticvictory",
         .coins = CoinLayout{X{1375, 1450, 1550, 1650, 1750, 1850, 1950, 2025}, 220},
         .build = buildStudio,
         .beat = studioBeat},
        {.name = "teleferic",
         .victorySound = "missilevictory",
         .coins = CoinLayout{X{100, 225, 300, 425, 550, 675, 750, 900}, 250},
         .build = buildTeleferic,
         .beat = telefericBeat},
        {.name = "yapestage",
         .victorySound = "shadyvictory",
         .coins = CoinLayout{X{400, 500, 600, 700, 800, 900, 1000, 1100}, 300},
         .build = buildYape,
         .beat = yapeBeat},
    };
    return rows;
}

} // namespace

// Compares whole names, case included, from the first row on: "school" does not match
// "schoolEvil", and "Mall" matches nothing. Should two rows ever share a name, the earlier one
// would win. Callers must handle null, as run() does.
const StockStage* StockStage::find(std::string_view name) {
    for (const StockStage& row : table())
        if (name == row.name) return &row;
    return nullptr;
}

// The span only views the table and copies no rows; it stays valid because the vector is static
// and const.
std::span<const StockStage> StockStage::all() {
    return table();
}

std::string StockStage::gfVersionFor(std::string_view stage) {
    const StockStage* row = find(stage);
    // A row that names no third character already holds "gf", so it gives the same answer as a
    // stage without a row: "limo" gives "gf-car", "philly" gives "gf".
    return row ? row->gfVersion : "gf";
}

std::string StockStage::victorySoundFor(std::string_view stage, const std::string& opponent) {
    const StockStage* row = find(stage);
    // The same answer as for a row that sets no victory sound, so a caller can't tell the two
    // cases apart.
    if (!row) return "";
    // The null test must come first, since comparing a std::string with a null pointer is
    // undefined. A row that sets victoryOpponent must set victoryAgainst too, because it is turned
    // into a string here. On "studio", the opponent "rubber" gives "elasticvictory" and any other
    // gives "autumnvictory".
    if (row->victoryOpponent && opponent == row->victoryOpponent) return row->victoryAgainst;
    return row->victorySound;
}
