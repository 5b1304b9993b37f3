#pragma once
// The story menu, drawn as a stage: backdrop, props, streamers, curtains and an audience, the three
// menu characters of the selected week, the chapter box with its arrows, the difficulty selector,
// the track list and the week score. The first accept opens the outfit selector, the second (with an
// owned outfit) starts the week's playlist; BACK goes back to the main menu.

#include "app/MusicBeatState.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FlxAtlasFrames;
class FlxSprite;
class FlxText;
class MenuCharacter;
class MenuItem;
class WeekData;
template <typename T>
class FlxTypedGroup;

class StoryMenuState : public MusicBeatState {
public:
    StoryMenuState();

    // Index of the selected week in loadedWeeks.
    static int curWeek;
    // When true, every fade wipe built from then on draws nothing.
    static bool notransition;
    // Weeks finished outside practice and botplay, by week file name; saved as "weekCompleted".
    static std::map<std::string, bool> weekCompleted;
    static std::string lastDifficultyName;

    int curDifficulty = 1;
    Ref<FlxText> txtWeekTitle;
    Ref<FlxSprite> bgSprite;
    Ref<FlxText> txtTracklist;
    Ref<FlxTypedGroup<MenuItem>> grpWeekText;
    Ref<FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
    Ref<FlxTypedGroup<FlxSprite>> difficultySelectors;
    Ref<FlxSprite> sprDifficulty;
    Ref<FlxSprite> leftArrow, rightArrow, upArrow, downArrow;
    Ref<FlxSprite> layeringbox;
    Ref<FlxSprite> props;
    Ref<FlxSprite> pibbles;
    Ref<FlxSprite> lock;
    Ref<FlxSprite> streamers;
    Ref<FlxSprite> chaptertext;
    Ref<FlxText> scoreText;
    Ref<FlxSprite> chapterload;
    Ref<FlxSprite> characterbox, characterarrows;
    Ref<FlxText> charactertext;
    Ref<FlxSprite> curtains;
    bool intro = true;
    std::vector<std::shared_ptr<WeekData>> loadedWeeks;
    bool movedBack = false;
    bool selectedWeek = false;
    bool stopspamming = false;
    bool bfselectmode = false;
    int lerpScore = 0;
    int intendedScore = 0;

    void create() override;
    void update(double elapsed) override;
    void closeSubState() override;
    std::string_view className() const override { return "StoryMenuState"; }

    void changeWeek(int change = 0);
    void changeDifficulty(int change = 0);
    void changeBF(int change = 0);
    void selectWeek();
    void updateText();
    // The rule free play applies.
    static bool weekIsLocked(const std::string& name);

    // The selected week's record (null when no week is shown) and its index in WeekData.weeksList.
    std::shared_ptr<WeekData> selectedWeekData() const;
    int selectedWeekIndex() const;

private:
    // The set-up, back to front: the titles, the stage behind, the outfit selector, the week list,
    // the week's characters, the difficulty selector, the curtains and the layers in front of the
    // characters, the track list; then the chapter box and curtains slide in.
    void makeTitles();
    void addBackdrop();
    void addOutfitSelector();
    void listWeeks();
    void makeWeekCharacters();
    void makeDifficultySelector(const Ref<FlxAtlasFrames>& uiAssets);
    void addFrontLayers();
    void addTrackList();
    void startIntro();
    void showSelector(bool shown);
};
