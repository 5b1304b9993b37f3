#pragma once
// What the character editor shows beyond the play screen's content: the image its image field starts
// with, the template character's image, the pixel preview stage (three plain images and a packer
// atlas of trees), and one character whose image is a packer atlas.

class ContentWriter;

class EditorArt {
public:
    static void generate(ContentWriter& out);
};
