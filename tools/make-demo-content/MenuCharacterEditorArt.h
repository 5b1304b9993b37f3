#pragma once
// The atlas the menu-character editor's default record names: menucharacters/Menu_Dad with its
// "M Dad Idle" frames, so a new editor screen shows a character before any file is loaded.

class ContentWriter;

class MenuCharacterEditorArt {
public:
    static void generate(ContentWriter& out);
};
