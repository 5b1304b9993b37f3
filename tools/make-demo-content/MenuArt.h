#pragma once
// The menus' art and data: the title (scrolling strips, logo, dancer, prompt and its layout file),
// the main menu's entries and backgrounds, free play's backdrop and the extra songs' icons, the story
// menu's stage, chapter titles, difficulty labels and menu characters, the loading picture, and two
// locked story weeks (one listed with a padlock, one hidden until unlocked).

class ContentWriter;

class MenuArt {
public:
    static void generate(ContentWriter& out);
};
