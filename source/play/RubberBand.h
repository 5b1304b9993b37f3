#pragma once
// The rubber band of "Elastic Entertainer": it wraps the health bar and caps the player's health for
// six seconds.

class PlayState;

namespace mechanics {

// The last frame of the band's entry for a health, -1 above full health (no entry then).
int rubberBandEnterFrames(double health);
// Starts one attack: a new band that shows its start, wraps the bar 1.67 s later and comes off
// after six more seconds.
void elasthicc(PlayState& play);
// The song's moment of the frame while the band is wrapped: health is held at the cap, with one
// stretch each time it touches it, and the band shows the health it holds.
void rubberBandLock(PlayState& play);

} // namespace mechanics
