#pragma once
// The play screen. What lives here so far are its statics: the song to play and the story-mode run
// carried from the menus into the screen and from one screen to the next, the per-song judgement
// counters, the layout constants and the rating table. The screen itself fills in this class.

#include "core/FlxPoint.h"
#include "core/Ref.h"
#include "util/Dynamic.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class FlxObject;

class PlayState {
public:
    // One row of ratingStuff: a rating name and the accuracy it holds up to.
    using RatingTier = std::pair<std::string, double>;

    static int STRUM_X;
    static int STRUM_X_MIDDLESCROLL;
    static std::vector<RatingTier> ratingStuff;
    static bool isPixelStage;
    static double daPixelZoom;
    // The chart to play (a record of Song.loadFromJson); null until a menu sets it.
    static Dynamic SONG;
    static std::string curStage;
    static bool isStoryMode;
    static int storyWeek;
    static std::vector<std::string> storyPlaylist;
    static int storyDifficulty;
    static int campaignScore;
    static int campaignMisses;
    static bool seenCutscene;
    static int deathCounter;
    static bool chartingMode;
    static bool changedDifficulty;
    static double startOnTime;
    static int sicks;
    static int goods;
    static int bads;
    static int shits;
    static int songMisses;
    static double ratingPercent;
    static bool hasendingdialog;
    static bool endingintro;
    static bool textcontinue;
    static bool continuetext;
    // The screen being played, null when none runs. Set at the start of its set-up; the screen clears
    // it again when it is destroyed so nothing reaches a dead screen.
    static PlayState* instance;
    static std::optional<FlxPoint> prevCamFollow;
    static Ref<FlxObject> prevCamFollowPos;

    // Zeroes the four judgement counters together. Every place that returns `sicks` to zero calls
    // this, so the rating always counts the current song's judgements only.
    static void resetJudgementCounters();
};
