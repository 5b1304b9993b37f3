// The end of a song, the death check and leaving the song.
#include "app/CustomFadeTransition.h"
#include "app/MusicBeatState.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "content/WeekData.h"
#include "editors/ChartingState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/StoryMenuState.h"
#include "online/DiscordClient.h"
#include "online/GameJoltAPI.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "rewards/CoinsScreen.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "stages/StockStage.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxBar.h"
#include "display/FlxFlicker.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"
#include "util/Trace.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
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

// endSong compares the name of a finished story week with these, and the matching entry is itself
// the key handed to trophyFor, so "chapter2" asks for the setting GAMEJOLT_TROPHY_CHAPTER2.
const std::vector<std::string> CHAPTER_WEEKS = {"chapter1", "chapter2", "chapter3", "chapter4"};

// Trophy ids are settings of the installation: GAMEJOLT_TROPHY_ and the song key or chapter in upper
// case with "-" as "_".
void trophyFor(const std::string& key) {
    std::string name = "GAMEJOLT_TROPHY_";
    // The cast to unsigned char is needed because std::toupper has undefined behaviour for
    // negative values, which a plain char can hold. "disco-devil" ends up as
    // GAMEJOLT_TROPHY_DISCO_DEVIL.
    for (char c : key)
        name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    GameJoltAPI::getTrophyFromSetting(name.c_str());
}

// Accepts an empty reference, so endSong can hide the time bar parts without checking whether they
// were created.
void hide(const Ref<FlxBasic>& object) {
    if (object) object->visible = false;
}

} // namespace

// The song name in the spelling used by the tables above. It reads curSong rather than SONG, so it
// does not depend on the chart that endSong loads for the next story song.
std::string PlayState::songKey() const {
    return Paths::formatToSongPath(curSong);
}

// Returns the flag of the first matching row, such as "ssb" for "shifty-sticker". An empty result
// means the song is not in the table, and endSong then writes nothing to the save.
std::string PlayState::beatenOnHardFlag(const std::string& key) {
    for (const auto& [song, flag] : BEATEN_ON_HARD)
        if (song == key) return flag;
    return "";
}

// A flag that was never saved counts as not beaten, so a new save fails at the first row. The 19
// rows come to 18 different flags because one is shared.
bool PlayState::allBeatenOnHard() {
    for (const auto& entry : BEATEN_ON_HARD) {
        const Dynamic* value = FlxG::save.data.find(entry.second);
        if (!value || !value->toBool()) return false;
    }
    return true;
}

// Returns true only when this call opened the game over overlay. A script can refuse the death
// through onGameOver; it is asked before any state changes, so a refusal leaves the song running
// and a later call asks again.
bool PlayState::doDeathCheck(bool skipHealthCheck) {
    // skipHealthCheck kills only together with instakillOnMiss: with that setting off, a call that
    // passes true while health is 1 does nothing.
    bool dying = (skipHealthCheck && instakillOnMiss) || health <= 0;
    if (!dying || practiceMode || isDead) return false;
    if (isFunctionStop(callOnLuas("onGameOver"))) return false;

    if (boyfriend) boyfriend->stunned = true;
    ++deathCounter;
    paused = true;
    if (vocals) vocals->stop();
    if (FlxG::sound.music) FlxG::sound.music->stop();
    // With both flags off, the play screen is neither updated nor drawn while the overlay is open.
    persistentUpdate = false;
    persistentDraw = false;

    // Script tweens and timers keep running under the overlay.
    for (auto& [tag, tween] : modchartTweens)
        if (tween) tween->active = true;
    for (auto& [tag, timer] : modchartTimers)
        if (timer) timer->active = true;

    double x = 0, y = 0;
    if (boyfriend) {
        // The character's own position offset is taken back out of its screen position, and a list
        // that is too short counts as 0. At screen x 770 with an offset of 20 the overlay receives
        // 750. Without a player it receives 0, 0.
        FlxPoint at = boyfriend->getScreenPosition();
        x = at.x - (boyfriend->positionArray.size() > 0 ? boyfriend->positionArray[0] : 0);
        y = at.y - (boyfriend->positionArray.size() > 1 ? boyfriend->positionArray[1] : 0);
    }
    double camX = camFollowPos ? camFollowPos->x : 0, camY = camFollowPos ? camFollowPos->y : 0;
    openSubState(make<GameOverSubstate>(x, y, camX, camY));

    ratingPercent = 0;
    songMisses = 0;
    resetJudgementCounters();

    DiscordClient::changePresence("Game Over - " + detailsText,
                                  SONG.get("song").toString() + " (" + storyDifficultyText + ")",
                                  iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt);
    // From here on the guard at the top rejects further calls, so the death counter rises once per
    // death and no second overlay opens.
    isDead = true;
    return true;
}

// Silences the song and then reaches endSong either at once or after the player's note offset. The
// music is muted here, not stopped, while the vocals are paused as well.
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
    // A second call replaces the waiting timer, so endSong does not run once for each call.
    if (finishTimer) finishTimer->cancel();
    finishTimer = make<FlxTimer>();
    std::weak_ptr<FlxBasic> self = weak_from_this();
    // The offset is in milliseconds and the timer takes seconds: 250 waits 0.25 s. The weak
    // reference lets the callback do nothing if the screen is gone by then.
    finishTimer->start(ClientPrefs::noteOffset / 1000.0, [self](FlxTimer&) {
        if (auto alive = self.lock()) static_cast<PlayState&>(*alive).endSong();
    });
}

// Closes the song in a fixed order: flags, script veto, score, chart editor exit, victory scene,
// trophies and save flags, then the story or freeplay bookkeeping. The flags at the top are set
// even when a script stops the rest.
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

    // The script call stands on the left, so onEndSong is sent even when transitioning already
    // blocks the rest. A stop from a script leaves transitioning unset, and a later call can still
    // finish the song.
    if (isFunctionStop(callOnLuas("onEndSong")) || transitioning) return;

    const bool validScore = SONG.get("validScore").toBool();
    // This must come before the story branch, which puts the next chart into SONG, and before
    // openChartEditor, which clears the rating. A rating that is not a number is stored as 0.
    if (validScore)
        Highscore::saveScore(SONG.get("song").toString(), songScore, storyDifficulty,
                             std::isnan(ratingPercent) ? 0 : ratingPercent);

    // A charting run keeps its score but gets no victory scene, coins, trophies or story progress.
    if (chartingMode) {
        openChartEditor();
        return;
    }

    victorysetup();
    const std::string key = songKey();
    if (ClientPrefs::coineffects && key != "monopibble") coinmanager();

    // These two songs earn their trophy on any difficulty and with any number of misses, unlike
    // the list tested next.
    if (key == "lorvane" || key == "quessary") trophyFor(key);
    if (storyDifficulty == HARD_DIFFICULTY && songMisses == 0)
        for (const auto& song : NO_MISS_TROPHY_SONGS)
            if (key == song) trophyFor(song);

    // Misses do not matter for the flag, just the difficulty and a song listed in the table.
    if (storyDifficulty == HARD_DIFFICULTY) {
        std::string flag = beatenOnHardFlag(key);
        if (!flag.empty()) {
            FlxG::save.data.set(flag, true);
            // Written at once so a crash before the next save cannot lose the win.
            FlxG::save.flush();
        }
    }
    // Tested after the flag above is stored, so the win that completes the table counts straight
    // away. It does not depend on the song or difficulty just played.
    if (allBeatenOnHard()) trophyFor("all-hard");

    if (isStoryMode) {
        campaignScore += songScore;
        campaignMisses += songMisses;
        // The front entry is the song that just ended. Once it is removed, the new front is the
        // next song, and an empty list means the week is over.
        if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());

        if (!storyPlaylist.empty()) {
            std::string next = Paths::formatToSongPath(storyPlaylist.front());
            std::string chart = next + CoolUtil::getDifficultyFilePath();
            trace("LOADING NEXT SONG");
            trace(chart);
            FlxTransitionableState::skipNextTransIn = true;
            FlxTransitionableState::skipNextTransOut = true;
            // The camera target and its follower are kept before the next chart is loaded, so the
            // next song can start from the same view.
            prevCamFollow = camFollow;
            prevCamFollowPos = camFollowPos;
            SONG = Song::loadFromJson(chart, next);
            if (FlxG::sound.music) FlxG::sound.music->stop();
            cancelMusicFadeTween();
        } else {
            // An index outside the week list gives an empty name, which matches no chapter and is
            // not marked as completed.
            const bool weekKnown = storyWeek >= 0 && storyWeek < static_cast<int>(WeekData::weeksList.size());
            const std::string weekName = weekKnown ? WeekData::weeksList[storyWeek] : std::string();
            for (size_t i = 0; i < CHAPTER_WEEKS.size(); ++i)
                if (weekName == CHAPTER_WEEKS[i]) trophyFor(CHAPTER_WEEKS[i]);
            bool practice = ClientPrefs::getGameplaySetting("practice", false).toBool();
            bool botplay = ClientPrefs::getGameplaySetting("botplay", false).toBool();
            if (!practice && !botplay) {
                // Weeks saved by an earlier run but not read back into the map yet stay completed:
                // the whole map is written, so nothing saved may be dropped from it.
                if (const Dynamic* saved = FlxG::save.data.find("weekCompleted"); saved && saved->isObject())
                    for (const auto& [week, done] : *saved->objectPtr())
                        StoryMenuState::weekCompleted.emplace(week, done.toBool());
                // The emplace above leaves weeks already in the map untouched, whereas this
                // assignment also turns a saved false into true.
                if (weekKnown) StoryMenuState::weekCompleted[weekName] = true;
                // The validScore of the last song decides for the whole campaign score.
                if (validScore)
                    Highscore::saveWeekScore(WeekData::getWeekFileName().value_or(""), campaignScore,
                                             storyDifficulty);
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
    // Blocks the work above on a repeated call; without it the campaign score would grow twice and
    // another story song would be dropped from the playlist.
    transitioning = true;
}

// Clears the rating, misses and judgement counters, so a caller that wants to keep the result has
// to save it first, as endSong does.
void PlayState::openChartEditor() {
    persistentUpdate = false;
    paused = true;
    cancelMusicFadeTween();
    LoadingState::loadAndSwitchState(make<ChartingState>());
    chartingMode = true;
    ratingPercent = 0;
    songMisses = 0;
    resetJudgementCounters();
    DiscordClient::changePresence("Chart Editor", std::nullopt, std::nullopt, true);
}

void PlayState::victorysetup() {
    StockStage::run(curStage, &StockStage::victory, *this);
    std::string sound = StockStage::victorySoundFor(curStage, dad ? dad->curCharacter : std::string());
    // An empty name means this stage and opponent have no victory sound.
    if (!sound.empty())
        if (auto data = Paths::sound(sound)) FlxG::sound.play(data);

    if (boyfriend) {
        FlxPoint mid = boyfriend->getGraphicMidpoint();
        // Aims the view 100 pixels above the middle of the player's graphic.
        camFollow = FlxPoint(mid.x, mid.y - 100);
        boyfriend->alpha = 1;
    }

    if (FlxG::camera) {
        Ref<FlxCamera> camera = FlxG::camera;
        std::weak_ptr<FlxBasic> self = weak_from_this();
        TweenOptions options;
        // The player's pose waits for the one-second zoom to finish. Without a game camera there
        // is no zoom, and this call is not made.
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
    // Lets the play screen go on updating beneath the coins screen.
    persistentUpdate = true;

    // The HUD fades away over one second.
    std::weak_ptr<FlxCamera> hud = camHUD;
    // Ten ticks of 0.1 take the HUD from alpha 1 to 0. The lower bound matters when it starts
    // fainter: from 0.5 it is gone about halfway through and stays at 0.
    make<FlxTimer>()->start(
        0.1,
        [hud](FlxTimer&) {
            if (auto camera = hud.lock()) camera->alpha = std::max(0.0, camera->alpha - 0.1);
        },
        10);
}

void PlayState::victoryPose() {
    if (!boyfriend) return;
    boyfriend->playAnim("hey");
    if (FreeplayState::bfType != 1) return;
    auto star = make<FlxSprite>(boyfriend->x + 100, boyfriend->y - 250);
    const std::string key = songKey();
    if (key == "monopibble") star->visible = false;
    // Both atlases need frames that begin with "star_normal", since the same prefix is used for
    // either one. The frames must be set before addByPrefix, which looks the prefix up among them.
    star->setFrames(Paths::getSparrowAtlas(key == "disco-devil" ? "star_hole" : "star"));
    star->animation.addByPrefix("rise", "star_normal", 24, false);
    star->updateHitbox();
    add(star);
    star->animation.play("rise");
}

// Parks the coins above the view, drops them with a bounce and a sideways drift, then either
// flickers them away or lets them rise and fade as collected. The steps are chained by delays, so
// changing one duration shifts how they overlap.
void PlayState::coinmanager() {
    const std::array<Ref<FlxSprite>, 8> coins = {coin, coin2, coin3, coin4, coin5, coin6, coin7, coin8};
    // The sparkle of coins 2, 4, 6 and 8.
    const std::array<Ref<FlxSprite>, 4> shines = {shine2, shine4, shine6, shine8};
    for (const auto& c : coins)
        if (c) c->animation.play("spin");
    for (const auto& s : shines)
        if (s) s->animation.play("shine");

    const StockStage* stage = StockStage::find(curStage);
    // A copy, so adding the boat's height below does not alter the stage's own layout. A stage
    // without coin settings uses the default one.
    CoinLayout layout = stage && stage->coins ? *stage->coins : CoinLayout{};
    if (layout.baseFromBoat) layout.base += boatY;
    // A coin without an x in the layout stays where it was created.
    for (size_t k = 0; k < coins.size(); ++k)
        if (coins[k] && layout.x[k]) coins[k]->x = *layout.x[k];

    for (size_t k = 0; k < 2; ++k)
        if (coins[k]) coins[k]->y = -1000;
    for (size_t i = 0; i < shines.size(); ++i) {
        if (!shines[i]) continue;
        // Sparkle i belongs to the coin at index 2i + 1: sparkle 0 goes with coin 2 and sparkle 3
        // with coin 8. The coins' x must already be set at this point.
        const auto& owner = coins[2 * i + 1];
        shines[i]->x = (owner ? owner->x : shines[i]->x) + 300;
        shines[i]->y = layout.base + 500;
    }
    for (size_t k = 2; k < coins.size(); ++k)
        if (coins[k]) coins[k]->y = -1000;
    for (const auto& c : coins)
        if (c) c->visible = true;

    for (size_t k = 0; k < coins.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        const int landing = FlxG::random.int_(65, 70);
        std::weak_ptr<FlxSprite> weakCoin = coins[k];
        if (coins[k]) {
            TweenOptions fall;
            fall.ease = FlxEase::bounceOut;
            // Later coins fall more slowly: 0.7 s for coin 1 up to 1.4 s for coin 8, which makes
            // them land one after another.
            FlxTween::tween(coins[k], {{"y", layout.base + landing}}, 0.6 + 0.1 * number, fall);
        }
        // The outer coins have a shorter range on one side: coin 1 drifts from -200 to 50, coin 8
        // from -50 to 200 and the others from -200 to 200.
        const int driftFrom = number == 8 ? -50 : -200;
        const int driftTo = number == 1 ? 50 : 200;
        // The drift begins 0.2 s in for coin 1 and 0.9 s in for coin 8, before that coin's fall
        // has ended. It changes x while the fall changes y, so the two tweens do not clash.
        make<FlxTimer>()->start(0.1 + 0.1 * number, [weakCoin, driftFrom, driftTo](FlxTimer&) {
            auto c = weakCoin.lock();
            const int drift = FlxG::random.int_(driftFrom, driftTo);
            if (c) FlxTween::tween(c, {{"x", c->x + drift}}, 0.5);
        });
    }

    std::vector<std::weak_ptr<FlxSprite>> weakCoins(coins.begin(), coins.end());
    std::vector<std::weak_ptr<FlxSprite>> weakShines(shines.begin(), shines.end());
    // With this flag set the coins are not collected: they flicker from 4.5 s and are hidden at
    // 6.5 s, and the early return skips the collecting part.
    if (CoinsScreen::lolnocoins) {
        make<FlxTimer>()->start(4.5, [weakCoins, weakShines](FlxTimer&) {
            for (const auto& w : weakCoins)
                if (auto c = w.lock()) FlxFlicker::flicker(c, 2, 0.15, false);
            make<FlxTimer>()->start(2, [weakCoins, weakShines](FlxTimer&) {
                for (const auto& w : weakCoins)
                    if (auto c = w.lock()) c->visible = false;
                for (const auto& w : weakShines)
                    if (auto s = w.lock()) s->visible = false;
            });
        });
        return;
    }
    make<FlxTimer>()->start(0.9, [weakCoins, weakShines](FlxTimer&) {
        if (auto sound = Paths::sound("coincollect")) FlxG::sound.play(sound, 1);
        for (const auto& w : weakShines)
            if (auto s = w.lock()) s->visible = true;
        auto rise = [](const std::weak_ptr<FlxSprite>& w, TweenOptions options = {}) {
            if (auto c = w.lock()) FlxTween::tween(c, {{"y", c->y - 300}, {"alpha", 0}}, 0.7, options);
        };
        rise(weakCoins[0]);
        TweenOptions hideShines;
        // One callback is enough to hide the sparkles, because the coins' rises start together and
        // last the same 0.7 s.
        hideShines.onComplete = [weakShines](FlxTween&) {
            for (const auto& w : weakShines)
                if (auto s = w.lock()) s->visible = false;
        };
        rise(weakCoins[1], hideShines);
        for (size_t i = 0; i < weakShines.size(); ++i) {
            auto s = weakShines[i].lock();
            auto owner = weakCoins[2 * i + 1].lock();
            // The goal is the coin's height at this moment, not the height it will have after
            // rising.
            if (s && owner) FlxTween::tween(s, {{"y", owner->y}}, 0.7);
        }
        for (size_t k = 2; k < weakCoins.size(); ++k) rise(weakCoins[k]);
    });
    trace("so it wroks after 2");
}
