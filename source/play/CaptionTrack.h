#pragma once
// The caption tracks of the songs that speak: at given steps the caption line and the speaker's icon
// change text, colour and fade. The lines are song content: line n of the song's captions.txt is
// text n; a missing file or line shows an empty caption.

#include <span>
#include <string>

class PlayState;

namespace mechanics {

// One step of a track and its actions, separated by ";": "text n", "caption in", "caption out",
// "icon in", "icon out" (half-second fades), "red", "orange", "black" (the caption's colour),
// "icon on", "icon off" (shown or hidden) and "icon alpha 0".
struct CaptionRow {
    int step;
    const char* actions;
};

// The song's caption line n (from 1); empty when there is none.
std::string captionLine(PlayState& play, int n);
// Runs the row of the current step, on every frame of that step.
void runCaptionTrack(PlayState& play, std::span<const CaptionRow> track);

} // namespace mechanics
