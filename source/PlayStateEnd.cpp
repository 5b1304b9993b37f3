// The end of a song, the death check and leaving the song.
#include "AttachedSprite.h"
#include "Character.h"
#include "ClientPrefs.h"
#include "CoinsScreen.h"
#include "CoolUtil.h"
#include "CustomFadeTransition.h"
#include "DiscordClient.h"
#include "FreeplayState.h"
#include "GameJoltAPI.h"
#include "GameOverSubstate.h"
#include "HealthIcon.h"
#include "Highscore.h"
#include "MusicBeatState.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "StoryMenuState.h"
#include "TitleState.h"
#include "WeekData.h"
#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxBar.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Trace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace {

// Songs and the save flag each sets when beaten on hard, in the order they are written and read.
// "shifty-sticker" and "cordavel" share `ssb`: beating either one counts for both reads.
const std::vector<std::pair<std::string, std::string>> BEATEN_ON_HARD = {
    {"lorvane", "prb"},
    {"red-streamer-battle", "rsbb"},
    {"missile-maestro", "mmb"},
    {"tamblewick-battle", "ambb"},
    {"quessary", "erb"},
    {"elastic-entertainer", "eeb"},
    {"yellow-streamer-battle", "ysbb"},
    {"drovalin", "tanb"},
    {"disco-devil", "ddb"},
    {"oskerra", "tgsb"},
    {"gristlon-battle", "vbb"},
    {"shifty-sticker", "ssb"},
    {"monopibble", "mb"},
    {"pibbles-bbq-and-food-eatery", "tbbqafeb"},
    {"blue-streamer-battle", "bsbb"},
    {"cordavel", "ssb"},
    {"max-power", "mpb"},
    {"the-almighty-yape", "tayb"},
    {"purple-streamer-battle", "psbb"},
};

// Songs whose no-miss win on hard earns a trophy, in the order they are tested.
const std::vector<std::string> NO_MISS_TROPHY_SONGS = {
    "missile-maestro",   "elastic-entertainer", "disco-devil",    "gristlon-battle",
    "the-almighty-yape", "monopibble",          "shifty-sticker",
};

// Each entry is both the week name compared in endSong and the key of its trophy, so it has to
// match the name in WeekData::weeksList exactly. "chapter2" asks for GAMEJOLT_TROPHY_CHAPTER2.
const std::vector<std::string> CHAPTER_WEEKS = {"chapter1", "chapter2", "chapter3", "chapter4"};

// Trophy ids are settings of the installation: GAMEJOLT_TROPHY_ and the song key or chapter in upper
// case with "-" as "_".
void trophyFor(const std::string& key) {
    std::string name = "GAMEJOLT_TROPHY_";
    // toupper is undefined for a negative char, hence the cast to unsigned char first. The key
    // "all-hard" ends up as GAMEJOLT_TROPHY_ALL_HARD.
    for (char c : key)
        name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    GameJoltAPI::getTrophyFromSetting(name.c_str());
}

// A script's answer that cancels the default action (the script host's Function_Stop).
constexpr int FUNCTION_STOP = 1;

// Any answer other than the stop value, such as 0, lets the default action go on.
bool isStop(const Dynamic& result) {
    return result == Dynamic(FUNCTION_STOP);
}

// Accepts null, so endSong can run on a screen whose time bar was not built.
void hide(const Ref<FlxBasic>& object) {
    if (object) object->visible = false;
}

// Victory sounds by stage; a stage not listed has none.
std::string victorySoundFor(const std::string& stage, const std::string& opponent) {
    if (stage == "altpicnicstage" || stage == "bbq" || stage == "picnicstage") return "redvictory";
    if (stage == "desert" || stage == "disco") return "yellowvictory";
    if (stage == "discodevilalt") return "devilvictory";
    if (stage == "icecavern") return "cavernwin";
    if (stage == "mountain" || stage == "river") return "autumnvictory";
    if (stage == "fennimot" || stage == "yapestage") return "shadyvictory";
    if (stage == "ship") return "purplevictory";
    // Here the opponent decides: "rubber" gives elasticvictory, while any other name, or the empty
    // one passed when there is no opponent, gives autumnvictory.
    if (stage == "studio") return opponent == "rubber" ? "elasticvictory" : "autumnvictory";
    if (stage == "teleferic") return "missilevictory";
    return "";
}

} // namespace

// Gives the current song in the same path form as the keys of the tables above, so it can be
// compared with them directly.
std::string PlayState::songKey() const {
    return Paths::formatToSongPath(curSong);
}

// Scans the table for an exact key. An unlisted song gives an empty string, which endSong takes as
// no flag to save.
std::string PlayState::beatenOnHardFlag(const std::string& key) {
    for (const auto& [song, flag] : BEATEN_ON_HARD)
        if (song == key) return flag;
    return "";
}

bool PlayState::allBeatenOnHard() {
    for (const auto& entry : BEATEN_ON_HARD) {
        // A flag that was never saved counts as not beaten, the same as one saved as false.
        const Dynamic* value = FlxG::save.data.find(entry.second);
        if (!value || !value->toBool()) return false;
    }
    return true;
}

// Returns true just for the call that starts the game over. skipHealthCheck kills at any health,
// but only when instakillOnMiss is on as well; otherwise health has to be 0 or less.
bool PlayState::doDeathCheck(bool skipHealthCheck) {
    bool dying = (skipHealthCheck && instakillOnMiss) || health <= 0;
    if (!dying || practiceMode || isDead) return false;
    // Scripts are asked after the plain guards and before any state changes. A stop therefore
    // leaves the run untouched with isDead still false, and the next call while dying asks again.
    if (isStop(callOnLuas("onGameOver"))) return false;

    if (boyfriend) boyfriend->stunned = true;
    ++deathCounter;
    paused = true;
    if (vocals) vocals->stop();
    if (FlxG::sound.music) FlxG::sound.music->stop();
    // With both off, the play screen neither updates nor draws beneath the overlay.
    persistentUpdate = false;
    persistentDraw = false;

    // Script tweens and timers keep running under the overlay.
    for (auto& [tag, tween] : modchartTweens)
        if (tween) tween->active = true;
    for (auto& [tag, timer] : modchartTimers)
        if (timer) timer->active = true;

    double x = 0, y = 0;
    if (boyfriend) {
        FlxPoint at = boyfriend->getScreenPosition();
        // The character's own offset is taken off, so the overlay gets the position without it: a
        // screen x of 870 with an offset of 100 gives 770. Missing offset entries count as 0.
        x = at.x - (boyfriend->positionArray.size() > 0 ? boyfriend->positionArray[0] : 0);
        y = at.y - (boyfriend->positionArray.size() > 1 ? boyfriend->positionArray[1] : 0);
    }
    double camX = camFollowPos ? camFollowPos->x : 0, camY = camFollowPos ? camFollowPos->y : 0;
    openSubState(make<GameOverSubstate>(x, y, camX, camY));

    ratingPercent = 0;
    songMisses = 0;
    resetJudgementCounters();

    DiscordClient::changePresence("Game Over - " + detailsText,
                                  SONG["song"].toString() + " (" + storyDifficultyText + ")",
                                  iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt);
    // From here on the guard at the top turns further calls away, so one death opens one overlay
    // and raises deathCounter once.
    isDead = true;
    return true;
}

// Silences both tracks at once, then ends the song either immediately or after the player's note
// offset has passed. The music is muted but not paused here, unlike the vocals.
void PlayState::finishSong(bool ignoreNoteOffset) {
    updateTime = false;
    if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    if (vocals) {
        vocals->setVolume(0);
        vocals->pause();
    }
    if (ClientPrefs::noteOffset <= 0 || ignoreNoteOffset) {
        endSong();
        return;
    }
    // A repeated call replaces the pending timer, so two timers cannot both reach endSong.
    if (finishTimer) finishTimer->cancel();
    finishTimer = make<FlxTimer>();
    std::weak_ptr<FlxBasic> self = weak_from_this();
    // The offset is in milliseconds and the timer takes seconds: 250 becomes 0.25. The callback
    // holds the screen weakly, so if the screen is destroyed during the wait, the lock fails and
    // nothing runs.
    finishTimer->start(ClientPrefs::noteOffset / 1000.0, [self](FlxTimer&) {
        if (auto alive = self.lock()) static_cast<PlayState&>(*alive).endSong();
    });
}

// Closes the run in a fixed order: flags, script veto, score, victory show, trophies and save
// flags, then story or freeplay bookkeeping. Later steps read songMisses, songScore and
// storyDifficulty, so these must keep the finished song's values until the end.
void PlayState::endSong() {
    hide(timeBarBG);
    hide(timeBar);
    hide(timeTxt);
    canPause = false;
    endingSong = true;
    camZooming = false;
    inCutscene = false;
    updateTime = false;
    deathCounter = 0;
    seenCutscene = false;

    // onEndSong is called even while transitioning, because it is the left operand. On a stop, the
    // flags above stay changed but no score, trophy or progress is recorded.
    if (isStop(callOnLuas("onEndSong")) || transitioning) return;

    const bool validScore = SONG["validScore"].toBool();
    if (validScore)
        Highscore::saveScore(SONG["song"].toString(), songScore, storyDifficulty,
                             std::isnan(ratingPercent) ? 0 : ratingPercent);

    // The score is already saved at this point, but a charting run gets no victory show, trophies,
    // beaten flag or campaign progress.
    if (chartingMode) {
        openChartEditor();
        return;
    }

    victorysetup();
    const std::string key = songKey();
    if (ClientPrefs::coineffects && key != "monopibble") coinmanager();

    // These two songs earn their trophy on any difficulty and with any number of misses.
    if (key == "lorvane" || key == "quessary") trophyFor(key);
    if (storyDifficulty == HARD_DIFFICULTY && songMisses == 0)
        for (const auto& song : NO_MISS_TROPHY_SONGS)
            if (key == song) trophyFor(song);

    if (storyDifficulty == HARD_DIFFICULTY) {
        std::string flag = beatenOnHardFlag(key);
        if (!flag.empty()) {
            FlxG::save.data.set(flag, true);
            // Written at once so a crash before the next save cannot lose the win.
            FlxG::save.flush();
        }
    }
    // Comes after the flag is stored, so the win that completes the set counts right away. It
    // reads the save rather than this song's result, so the test also passes after later songs
    // once the set is complete.
    if (allBeatenOnHard()) trophyFor("all-hard");

    if (isStoryMode) {
        campaignScore += songScore;
        campaignMisses += songMisses;
        // The front entry is the song just finished. Removing it puts the next song in front, or
        // leaves the list empty, which means the week is over.
        if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());

        if (!storyPlaylist.empty()) {
            std::string next = Paths::formatToSongPath(storyPlaylist.front());
            std::string chart = next + CoolUtil::getDifficultyFilePath();
            trace("LOADING NEXT SONG");
            trace(chart);
            FlxTransitionableState::skipNextTransIn = true;
            FlxTransitionableState::skipNextTransOut = true;
            prevCamFollow = camFollow;
            prevCamFollowPos = camFollowPos;
            // SONG describes the next song from here on, so whatever needs the finished chart,
            // such as validScore and the score's song name, has to be read earlier.
            SONG = Song::loadFromJson(chart, next);
            if (FlxG::sound.music) FlxG::sound.music->stop();
            cancelMusicFadeTween();
        } else {
            // An out-of-range storyWeek must not index the list. It yields an empty name, which
            // matches no chapter and marks no week as completed.
            const bool weekKnown = storyWeek >= 0 && storyWeek < static_cast<int>(WeekData::weeksList.size());
            const std::string weekName = weekKnown ? WeekData::weeksList[storyWeek] : std::string();
            for (size_t i = 0; i < CHAPTER_WEEKS.size(); ++i)
                if (weekName == CHAPTER_WEEKS[i]) trophyFor(CHAPTER_WEEKS[i]);
            bool practice = ClientPrefs::getGameplaySetting("practice", false).toBool();
            bool botplay = ClientPrefs::getGameplaySetting("botplay", false).toBool();
            // Runs with practice or botplay on neither mark the week as completed nor save a week
            // score.
            if (!practice && !botplay) {
                if (weekKnown) StoryMenuState::weekCompleted[weekName] = true;
                if (validScore)
                    Highscore::saveWeekScore(WeekData::getWeekFileName().value_or(""), campaignScore,
                                             storyDifficulty);
                // The save holds one object of week names and flags, so it is rebuilt from the
                // whole map and replaced, not just extended by this week.
                Dynamic completed = Dynamic::object();
                for (const auto& [week, done] : StoryMenuState::weekCompleted) completed.set(week, done);
                FlxG::save.data.set("weekCompleted", completed);
                FlxG::save.flush();
            }
        }
        changedDifficulty = false;
    } else {
        trace("WENT BACK TO FREEPLAY??");
        cancelMusicFadeTween();
        changedDifficulty = false;
        if (FlxTransitionableState::skipNextTransIn) CustomFadeTransition::nextCamera = nullptr;
    }
    // Makes a later endSong call return at its script check, so a song is not scored or added to
    // the campaign totals twice.
    transitioning = true;
}

void PlayState::openChartEditor() {
    persistentUpdate = false;
    paused = true;
    cancelMusicFadeTween();
    // The chart editor is not built yet: leaving for it leads to the first screen.
    MusicBeatState::switchState(make<TitleState>());
    chartingMode = true;
    ratingPercent = 0;
    songMisses = 0;
    resetJudgementCounters();
    DiscordClient::changePresence("Chart Editor", std::nullopt, std::nullopt, true);
}

void PlayState::victorysetup() {
    if (curStage == "river") spaceriver = false;
    std::string sound = victorySoundFor(curStage, dad ? dad->curCharacter : std::string());
    if (!sound.empty())
        if (auto data = Paths::sound(sound)) FlxG::sound.play(data);

    if (boyfriend) {
        FlxPoint mid = boyfriend->getGraphicMidpoint();
        // Aims the camera 100 pixels above the middle of the character, as y grows downwards: a
        // midpoint y of 500 gives 400.
        camFollow = FlxPoint(mid.x, mid.y - 100);
        boyfriend->alpha = 1;
    }

    if (FlxG::camera) {
        // The zoom callbacks keep the camera alive for as long as the tween needs it, while the
        // screen is held weakly so that a tween outliving it skips the pose.
        Ref<FlxCamera> camera = FlxG::camera;
        std::weak_ptr<FlxBasic> self = weak_from_this();
        TweenOptions options;
        options.onComplete = [self](FlxTween&) {
            if (auto alive = self.lock()) static_cast<PlayState&>(*alive).victoryPose();
        };
        FlxTween::tweenFields(camera,
                              {TweenField{"zoom", [camera] { return camera->getZoom(); },
                                          [camera](double z) { camera->setZoom(z); }, 1.1}},
                              1, options);
    }
    trace("went past this 4");

    FlxPoint at = boyfriend ? boyfriend->getScreenPosition() : FlxPoint();
    openSubState(make<CoinsScreen>(at.x, at.y));
    // Set after the overlay is opened, so the play screen goes on updating beneath it and the
    // player's pose can play. The game over does the opposite.
    persistentUpdate = true;

    // The HUD fades away over one second.
    std::weak_ptr<FlxCamera> hud = camHUD;
    make<FlxTimer>()->start(
        0.1,
        [hud](FlxTimer&) {
            // Ten ticks, 0.1 seconds apart, each take 0.1 off the alpha: 1, 0.9, 0.8 and so on to
            // 0. The lower bound catches rounding and a HUD that started below 1.
            if (auto camera = hud.lock()) camera->alpha = std::max(0.0, camera->alpha - 0.1);
        },
        10);
}

// Runs when the one-second zoom of victorysetup completes, so the character may be gone by then
// and is tested again.
void PlayState::victoryPose() {
    if (!boyfriend) return;
    boyfriend->playAnim("hey");
    if (FreeplayState::bfType != 1) return;
    auto star = make<FlxSprite>(boyfriend->x + 100, boyfriend->y - 250);
    const std::string key = songKey();
    // The star is still built and added for this song, just not drawn.
    if (key == "monopibble") star->visible = false;
    star->setFrames(Paths::getSparrowAtlas(key == "disco-devil" ? "star_hole" : "star"));
    // Both atlases are read with the same prefix, so each has to name its frames star_normal. The
    // animation does not loop, so the star stays on its last frame.
    star->animation.addByPrefix("rise", "star_normal", 24, false);
    // Has to follow setFrames, since the hitbox is sized from the current frame.
    star->updateHitbox();
    add(star);
    star->animation.play("rise");
}

void PlayState::coinmanager() {
    // The coin show on the stage comes with the coin sprites; until then the song end shows none.
}
