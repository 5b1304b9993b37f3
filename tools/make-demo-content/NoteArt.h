#pragma once
// The note lane art: scroll notes, receptors, hold pieces, hit splashes, the hurt-note skin and the
// pixel-stage sheets.

class ContentWriter;

class NoteArt {
public:
    static void generate(ContentWriter& out);
};
