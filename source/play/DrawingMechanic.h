#pragma once
// The drawing storm of "Missile Maestro": the opponent flies off and drops back while drawn ghosts
// and pencils drift across the HUD.

class PlayState;

namespace mechanics {

// Starts one storm: the opponent's trip and the nine drifting sprites, and holds `startdrawing` for
// three seconds.
void drawingmechanic(PlayState& play);
// The song's moment of the frame: a storm at steps 250, 390 and 655, none once the song ends.
void drawingMoment(PlayState& play);

} // namespace mechanics
