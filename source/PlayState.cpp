/*
 * Gives the play screen's shared statics their starting values and registers most of them for
 * access by name. Being static, they outlive any single screen, which is how a story run carries
 * its playlist and scores from song to song. The same lifetime means per-song values keep their
 * old contents until something resets them.
 */
#include "PlayState.h"

#include "core/FlxObject.h"
#include "util/Reflection.h"

int PlayState::STRUM_X = 42;
int PlayState::STRUM_X_MIDDLESCROLL = -278;
// Rows run from the lowest limit to the highest. The last two share 1.0, so only their order tells
// them apart; keep it when adding rows.
std::vector<PlayState::RatingTier> PlayState::ratingStuff = {
    {"You Suck!", 0.2}, {"Shit", 0.4}, {"Bad", 0.5},   {"Bruh", 0.6},  {"Meh", 0.69},
    {"Nice", 0.7},      {"Good", 0.8}, {"Great", 0.9}, {"Sick!", 1.0}, {"Perfect!!", 1.0},
};
bool PlayState::isPixelStage = false;
double PlayState::daPixelZoom = 6;
Dynamic PlayState::SONG;
std::string PlayState::curStage;
bool PlayState::isStoryMode = false;
int PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
// Index 1 is "Normal" in CoolUtil::defaultDifficulties.
int PlayState::storyDifficulty = 1;
int PlayState::campaignScore = 0;
int PlayState::campaignMisses = 0;
bool PlayState::seenCutscene = false;
int PlayState::deathCounter = 0;
bool PlayState::chartingMode = false;
bool PlayState::changedDifficulty = false;
double PlayState::startOnTime = 0;
int PlayState::sicks = 0;
int PlayState::goods = 0;
int PlayState::bads = 0;
int PlayState::shits = 0;
int PlayState::songMisses = 0;
double PlayState::ratingPercent = 0;
bool PlayState::hasendingdialog = false;
bool PlayState::endingintro = false;
bool PlayState::textcontinue = false;
bool PlayState::continuetext = false;
PlayState* PlayState::instance = nullptr;
std::optional<FlxPoint> PlayState::prevCamFollow;
Ref<FlxObject> PlayState::prevCamFollowPos;

// Leaves songMisses and ratingPercent alone; a caller starting a fresh song clears the misses
// itself, as CoinsScreen::create does.
void PlayState::resetJudgementCounters() {
    sicks = 0;
    goods = 0;
    bads = 0;
    shits = 0;
}

// Scripts reach the statics by name.
REFLECT_STATICS(PlayStateStatics, "PlayState") {
    // The quoted names are what scripts use, so renaming a member must not change its string.
    s.field("STRUM_X", &PlayState::STRUM_X);
    s.field("STRUM_X_MIDDLESCROLL", &PlayState::STRUM_X_MIDDLESCROLL);
    s.field("isPixelStage", &PlayState::isPixelStage);
    s.field("daPixelZoom", &PlayState::daPixelZoom);
    s.field("SONG", &PlayState::SONG);
    s.field("curStage", &PlayState::curStage);
    s.field("isStoryMode", &PlayState::isStoryMode);
    s.field("storyWeek", &PlayState::storyWeek);
    s.field("storyDifficulty", &PlayState::storyDifficulty);
    s.field("campaignScore", &PlayState::campaignScore);
    s.field("campaignMisses", &PlayState::campaignMisses);
    s.field("seenCutscene", &PlayState::seenCutscene);
    s.field("deathCounter", &PlayState::deathCounter);
    s.field("chartingMode", &PlayState::chartingMode);
    s.field("changedDifficulty", &PlayState::changedDifficulty);
    s.field("startOnTime", &PlayState::startOnTime);
    s.field("sicks", &PlayState::sicks);
    s.field("goods", &PlayState::goods);
    s.field("bads", &PlayState::bads);
    s.field("shits", &PlayState::shits);
    s.field("songMisses", &PlayState::songMisses);
    s.field("ratingPercent", &PlayState::ratingPercent);
    s.field("hasendingdialog", &PlayState::hasendingdialog);
    s.field("endingintro", &PlayState::endingintro);
    s.field("textcontinue", &PlayState::textcontinue);
    s.field("continuetext", &PlayState::continuetext);
    s.property(
        "storyPlaylist",
        [] {
            // Each read builds a new array, so a script that edits the result changes only its
            // copy and must assign the list back.
            Dynamic list = Dynamic::array();
            for (const auto& song : PlayState::storyPlaylist) list.push(song);
            return list;
        },
        [](const Dynamic& v) {
            // Assigning replaces the whole playlist; a value that isn't an array leaves it empty.
            PlayState::storyPlaylist.clear();
            for (size_t i = 0; v.isArray() && i < v.size(); ++i)
                PlayState::storyPlaylist.push_back(v[static_cast<int>(i)].toString());
        });
}
