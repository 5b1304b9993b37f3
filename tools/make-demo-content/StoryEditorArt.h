#pragma once
// What the week and menu-character editors show beyond the story menu's own art: the atlas the
// menu-character editor's default record names (menucharacters/Menu_Dad, "M Dad Idle"), and the week
// page's padlock atlas (campaign_menu_UI_assets, "lock"), track-list label (Menu_Tracks) and the
// title image of its default week file name (storymenu/week1).

class ContentWriter;

class StoryEditorArt {
public:
    static void generate(ContentWriter& out);
};
