#pragma once
// The chart editor's art: the desaturated backdrop, the event marker and the snap indicator (one
// frame per snap).

class ContentWriter;

class ChartEditorArt {
public:
    static void generate(ContentWriter& out);
};
