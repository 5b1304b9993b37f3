#pragma once
// What the chart says about one note or sustain piece, before it becomes a note sprite. The note
// list is built from these so it can be computed (and checked) without any sprite or texture.

struct NoteRecord {
    double strumTime = 0;
    int noteData = 0; // lane 0 to 3
    // Index in the built list of the note made just before this one, -1 for the first note.
    int prevNote = -1;
    bool isSustainNote = false;
    bool mustPress = false;
    double sustainLength = 0; // main notes only
    bool gfNote = false;
    // Position of the note type's name in the builder's noteTypes; -1 is the plain type ("").
    int noteType = -1;
    double xShift = 0; // added to the sprite's x once it exists
};
