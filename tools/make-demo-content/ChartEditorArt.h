#pragma once
// The chart editor's art and sounds: the desaturated backdrop, the event marker, the snap indicator
// (one frame per snap), the metronome tick and the per-direction hit sounds.

class ContentWriter;

class ChartEditorArt {
public:
    static void generate(ContentWriter& out);
};
