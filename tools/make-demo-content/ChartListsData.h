#pragma once
// The lists the chart editor's Song page starts from: the characters and the stages of the pack.

class ContentWriter;

class ChartListsData {
public:
    static void generate(ContentWriter& out);
};
