/*
 * Each row points at a static counter of PlayState, and the table is built once, so the returned
 * reference stays valid between calls.
 */
#include "play/Judgement.h"

#include "play/PlayState.h"

#include <array>

const Judgement& Judgement::of(const std::string& name) {
    static const std::array<Judgement, 4> table = {{
        {"sick", 350, 1, &PlayState::sicks},
        {"good", 200, 0.75, &PlayState::goods},
        {"bad", 100, 0.5, &PlayState::bads},
        {"shit", 50, 0, &PlayState::shits},
    }};
    for (const auto& row : table)
        if (row.name == name) return row;
    return table.back();
}
