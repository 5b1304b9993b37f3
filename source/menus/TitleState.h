#pragma once
// The first screen. It finishes the start-up (caches, the first enabled mod, the online client, the
// input players, the save store, preferences and scores, the completed weeks, presence), sends a
// first-run player to the warning screen, and otherwise plays the title: credit texts timed to the
// beats of the menu music, then the title art. ENTER leads to the main menu. Later entries in the
// run skip the credits and start no music.

#include "app/MusicBeatState.h"

#include "util/Dynamic.h"

#include <string>
#include <vector>

class ColorSwap;
class FlxGroup;
class FlxSprite;

class TitleState : public MusicBeatState {
public:
    // Key codes handed to the sound system; rebuilt from the bindings by ClientPrefs.reloadControls.
    static std::vector<int> muteKeys;
    // The three volume lists as a fresh program has them, before any binding is read.
    static void resetVolumeKeys();
    static std::vector<int> volumeDownKeys;
    static std::vector<int> volumeUpKeys;
    // The music was started and the credits armed once in this run.
    static bool initialized;
    // The title handed over to the main menu; the credits never advance again in this run.
    static bool closedState;

    // The parsed layout file (an object; empty when the file is missing or broken).
    Dynamic titleJSON;
    std::shared_ptr<ColorSwap> swagShader;
    Ref<FlxSprite> logoBl;
    Ref<FlxSprite> gfDance;
    Ref<FlxSprite> titleText;
    Ref<FlxSprite> titlescroll;
    Ref<FlxSprite> clonescroll;
    int scrollset = 1400;
    Ref<FlxGroup> credGroup;
    Ref<FlxGroup> textGroup;
    Ref<FlxSprite> blackScreen;
    Ref<FlxSprite> harrowfieldSpr;
    int sickBeats = 0;
    bool skippedIntro = false;
    bool canselect = false;
    bool transitioning = false;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    std::string_view className() const override { return "TitleState"; }

    void startIntro();
    void skipIntro();
    void createCoolText(const std::vector<std::string>& textArray, double offset = 0);
    void addMoreText(const std::string& text, double offset = 0);
    void deleteCoolText();
    void backgroundscroll();
    void clonebgscroll();
    void waitpls();

    // The layout file as a record: an object, empty (and traced) when the file is missing or not an
    // object of JSON.
    static Dynamic readLayout();
    // The layout's tempo; 0 when missing, not a number, or not above 0 (no beats then).
    static double layoutBpm(const Dynamic& layout);

    // Texts of the credit beats that the game leaves to us.
    static const std::vector<std::string> MAKERS;
    static const std::vector<std::string> WORKING_TITLE;
    static const char* const EDITION;
};
