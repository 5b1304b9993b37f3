// The song itself: notes from the chart, the start and countdown, the clock and the frame update.
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "editors/CharacterEditorState.h"
#include "online/DiscordClient.h"
#include "play/Conductor.h"
#include "play/CountdownTick.h"
#include "play/DanceRules.h"
#include "play/Note.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/SongClock.h"
#include "play/SongMoment.h"
#include "play/StrumNote.h"
#include "scripting/ZardleLua.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "stages/StockStage.h"

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxBar.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/FlxMath.h"
#include "util/FlxStringUtil.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cmath>
#include <numbers>

namespace {

// Wrapped once so that the result of callOnLuas can be compared with it directly. The countdown
// and the pause key treat this answer as a veto.
const Dynamic FUNCTION_STOP = Dynamic(ZardleLua::Function_Stop);

// The song's folder name, or "" (no tracks, no events file) when the chart names a path.
std::string songFolder(const Dynamic& song) {
    // The formatted name is what gets checked, because that same text becomes part of the track
    // paths. Callers test for the empty result before building a path from it.
    const std::string formatted = Paths::formatToSongPath(song["song"].toString());
    return NameChecker::check(formatted, "song name") ? formatted : std::string();
}

} // namespace

// ---- Note lists ----

void PlayState::generateSong(const std::string&) {
    // The string parameter is ignored and the song is taken from SONG. The vocals object is made
    // even when the chart needs no voices, so later play, pause and seek calls still have a
    // target.
    const std::string folder = songFolder(SONG);

    vocals = make<FlxSound>();
    if (SONG["needsVoices"].toBool() && !folder.empty()) vocals->loadEmbedded(Paths::voices(folder));
    FlxG::sound.list.add(vocals);
    // This sound is loaded and registered but not started. startSong plays the instrumental
    // through playMusic, and the clock follows that one.
    auto inst = make<FlxSound>();
    if (!folder.empty()) inst->loadEmbedded(Paths::inst(folder));
    FlxG::sound.list.add(inst);

    notes = make<FlxTypedGroup<Note>>();
    add(notes);

    buildNoteLists();
    checkEventNote();
    // Set last, after the note lists exist, because update uses this flag to decide whether to
    // handle keys and move notes.
    generatedMusic = true;
}

// Builds one row of four arrows. startCountdown calls it with 0 for the opponent and then 1 for
// the player, and the groups are made on first use so that the second call adds to the same ones.
void PlayState::generateStaticArrows(int player) {
    if (!strumLineNotes) strumLineNotes = make<FlxTypedGroup<StrumNote>>();
    if (!playerStrums) playerStrums = make<FlxTypedGroup<StrumNote>>();
    if (!opponentStrums) opponentStrums = make<FlxTypedGroup<StrumNote>>();
    const double y = strumLine ? strumLine->y : 50;
    for (int i = 0; i < 4; ++i) {
        // With middle scroll the opponent's arrows end at 0.35 alpha instead of 1, since they
        // share the screen with a centred player row.
        const double targetAlpha = player < 1 && ClientPrefs::middleScroll ? 0.35 : 1;
        auto babyArrow =
            make<StrumNote>(ClientPrefs::middleScroll ? STRUM_X_MIDDLESCROLL : STRUM_X, y, i, player);
        babyArrow->downScroll = ClientPrefs::downScroll;
        // Outside story mode the lanes fade in one after another: lane 0 waits 0.5 s and lane 3
        // waits 1.1 s, so the row is complete after 2.1 s. In the other branch the final alpha
        // must be set at once, as no tween will do it.
        if (!isStoryMode && !skipArrowStartTween) {
            babyArrow->alpha = 0;
            TweenOptions options;
            options.ease = FlxEase::circOut;
            options.startDelay = 0.5 + 0.2 * i;
            FlxTween::tween(babyArrow, {{"alpha", targetAlpha}}, 1, options);
        } else {
            babyArrow->alpha = targetAlpha;
        }
        placeStrum(babyArrow, i, player, *playerStrums, *opponentStrums, *strumLineNotes);
    }
}

void PlayState::placeStrum(const Ref<StrumNote>& arrow, int lane, int player,
                           FlxTypedGroup<StrumNote>& playerRow, FlxTypedGroup<StrumNote>& opponentRow,
                           FlxTypedGroup<StrumNote>& allRows) {
    // Player 1 goes to the player row and any other number to the opponent row. The shared row
    // receives both.
    if (player == 1) {
        playerRow.add(arrow);
    } else {
        if (ClientPrefs::middleScroll) {
            // Splits the opponent's row around the centre. Lanes 0 and 1 move by 310, while lanes
            // 2 and 3 move by a further half screen plus 25, which on a 1280 wide screen makes 310
            // + 640 + 25 = 975.
            arrow->x += 310;
            if (lane > 1) arrow->x += FlxG::width / 2.0 + 25;
        }
        opponentRow.add(arrow);
    }
    allRows.add(arrow);
    arrow->postAddedToGroup();
}

// ---- Start, countdown and clock ----

void PlayState::startCountdown() {
    // A repeated call still tells the scripts, but their answer is ignored and nothing is rebuilt,
    // so the arrows and the timer are not created twice.
    if (startedCountdown) {
        callOnLuas("onStartCountdown");
        return;
    }
    inCutscene = false;
    // A script can hold the start back. startedCountdown is then still false, so the clock stands
    // still and a later call can begin the countdown normally.
    if (callOnLuas("onStartCountdown") == FUNCTION_STOP) return;
    // A start in the middle of the song implies no countdown. The arrow flag has to be set before
    // the rows are generated, because generateStaticArrows reads it to choose between fading and
    // full alpha.
    const bool skip = skipCountdown || startOnTime > 0;
    if (skip) skipArrowStartTween = true;

    generateStaticArrows(0);
    generateStaticArrows(1);
    for (int i = 0; i < playerStrums->length(); ++i) {
        const auto& strum = playerStrums->members[size_t(i)];
        if (!strum) continue;
        // Published after placement, so scripts receive the positions with the middle scroll shift
        // included. The number at the end of the name is the lane.
        setOnLuas("defaultPlayerStrumX" + std::to_string(i), strum->x);
        setOnLuas("defaultPlayerStrumY" + std::to_string(i), strum->y);
    }
    for (int i = 0; i < opponentStrums->length(); ++i) {
        const auto& strum = opponentStrums->members[size_t(i)];
        if (!strum) continue;
        setOnLuas("defaultOpponentStrumX" + std::to_string(i), strum->x);
        setOnLuas("defaultOpponentStrumY" + std::to_string(i), strum->y);
    }

    startedCountdown = true;
    // From this value updateSongClock counts upwards frame by frame, and it calls startSong when
    // the position reaches 0.
    Conductor::songPosition = SongClock::countdownStart(Conductor::crochet);
    setOnLuas("startedCountdown", true);
    callOnLuas("onCountdownStarted");

    if (skip) {
        // Notes before the starting point are dropped first, then the clock jumps to half a second
        // ahead of it: a startOnTime of 30000 requests 29500. startOnTime stays set because
        // startSong makes the same jump again after starting the music.
        clearNotesBefore(startOnTime);
        setSongTime(startOnTime - 500);
        return;
    }
    countdownCounter = 0;
    startTimer = make<FlxTimer>();
    // The timer callback holds a weak reference, so a tick that comes after the screen is gone
    // does nothing and the timer does not keep the screen alive.
    std::weak_ptr<FlxBasic> self = weak_from_this();
    // One tick per beat. crochet is in milliseconds and the timer takes seconds, so 500 becomes
    // 0.5.
    startTimer->start(
        Conductor::crochet / 1000,
        [self](FlxTimer& timer) {
            if (auto screen = std::static_pointer_cast<PlayState>(self.lock()))
                screen->countdownTick(timer.loopsLeft());
        },
        CountdownTick::TICKS);
}

// Two counters run in opposite directions. loopsLeft falls and decides who dances, while
// countdownCounter rises from 0 and selects the picture, the sound and the number given to
// scripts.
void PlayState::countdownTick(int loopsLeft) {
    auto mayDance = [](const Ref<Character>& who) {
        return DanceRules::mayDance(who->animation.name(), who->stunned);
    };
    if (gf) {
        // Adding 0.5 before the floor rounds to the nearest whole beat: a gfSpeed of 1.5 with a
        // dance on each beat gives 2.
        const int interval = static_cast<int>(std::floor(gfSpeed * gf->danceEveryNumBeats + 0.5));
        if (DanceRules::dancesOn(loopsLeft, interval) && mayDance(gf)) gf->dance();
    }
    if (boyfriend && DanceRules::dancesOn(loopsLeft, boyfriend->danceEveryNumBeats) && mayDance(boyfriend))
        boyfriend->dance();
    if (dad && DanceRules::dancesOn(loopsLeft, dad->danceEveryNumBeats) && mayDance(dad)) dad->dance();

    StockStage::run(curStage, &StockStage::countdown, *this);

    const int tick = countdownCounter;
    if (auto key = CountdownTick::imageKey(tick, isPixelStage)) {
        auto picture = make<FlxSprite>();
        picture->loadGraphic(Paths::image(*key));
        // A zero scroll factor pins the picture to the screen whatever the camera does.
        picture->scrollFactor.set(0, 0);
        // The three pictures differ only in when their hitbox follows the pixel scaling.
        if (tick == 1) picture->updateHitbox();
        if (isPixelStage) picture->setGraphicSize(double(int(picture->width * daPixelZoom)));
        if (tick == 3) picture->updateHitbox();
        // Centring comes after the scaling and hitbox calls, since it depends on the size they
        // leave behind.
        picture->screenCenter();
        picture->antialiasing = CountdownTick::antialiasing(isPixelStage, ClientPrefs::globalAntialiasing);
        add(picture);
        (tick == 1 ? countdownReady : tick == 2 ? countdownSet : countdownGo) = picture;
        TweenOptions options;
        options.ease = FlxEase::cubeInOut;
        std::weak_ptr<FlxBasic> self = weak_from_this();
        // Both references are weak. If the screen has gone, the picture is still destroyed; if the
        // screen lives, the picture leaves its list first, so no destroyed sprite stays there to
        // be drawn.
        std::weak_ptr<FlxSprite> shown = picture;
        options.onComplete = [self, shown](FlxTween&) {
            auto screen = std::static_pointer_cast<PlayState>(self.lock());
            auto sprite = shown.lock();
            if (!sprite) return;
            if (screen) screen->remove(sprite, true);
            sprite->destroy();
        };
        FlxTween::tween(picture, {{"alpha", 0}}, Conductor::crochet / 1000, options);
    }
    if (auto key = CountdownTick::soundKey(tick, introSoundsSuffix)) {
        // The key contains introSoundsSuffix, so the finished name is checked before it is turned
        // into a path.
        if (NameChecker::check(*key, "countdown sound"))
            FlxG::sound.play(Paths::sound(*key), CountdownTick::SOUND_VOLUME);
    }

    if (notes)
        notes->forEachAlive([](const Ref<Note>& note) {
            // With copyAlpha off, notePass no longer overwrites this value with the alpha of an
            // arrow that may still be fading in. With middle scroll an opponent note whose
            // multAlpha is 1 ends at 0.5.
            note->copyAlpha = false;
            note->alpha = note->multAlpha;
            if (ClientPrefs::middleScroll && !note->mustPress) note->alpha *= 0.5;
        });
    callOnLuas("onCountdownTick", {Dynamic(tick)});
    ++countdownCounter;
}

void PlayState::startSong() {
    // Cleared first so that updateSongClock leaves its countdown branch. Taking the current ticks
    // as the starting point keeps the time spent before the song out of songTime.
    startingSong = false;
    previousFrameTime = FlxG::game ? static_cast<int>(FlxG::game->ticks) : 0;
    lastReportedPlayheadPosition = 0;

    const std::string folder = songFolder(SONG);
    FlxG::sound.playMusic(folder.empty() ? nullptr : Paths::returnSound("songs", folder + "/Inst"), 1, false);
    // The music belongs to the global sound front end and can outlast this screen, hence the weak
    // reference in its end callback.
    std::weak_ptr<FlxBasic> self = weak_from_this();
    if (FlxG::sound.music)
        FlxG::sound.music->onComplete = [self] {
            if (auto screen = std::static_pointer_cast<PlayState>(self.lock())) screen->finishSong(false);
        };
    if (vocals) vocals->play();

    // The jump needs the music to exist already, and startOnTime is cleared after its last use.
    if (startOnTime > 0) setSongTime(startOnTime - 500);
    startOnTime = 0;
    // Both play and setSongTime set the tracks running, so a song that begins while the game is
    // paused has to be stopped again afterwards.
    if (paused) {
        if (FlxG::sound.music) FlxG::sound.music->pause();
        if (vocals) vocals->pause();
    }

    songLength = FlxG::sound.music ? FlxG::sound.music->length() : 0;
    if (!hasInstrumental()) {
        // No music to end the song: it ends when the clock passes the chart.
        songLength = SongClock::chartEnd(SONG);
        trace("no instrumental for " + SONG["song"].toString() + ": the song clock runs on its own");
    }
    TweenOptions fadeIn;
    fadeIn.ease = FlxEase::circOut;
    if (timeBar) FlxTween::tween(timeBar, {{"alpha", 1}}, 0.5, fadeIn);
    if (timeTxt) FlxTween::tween(timeTxt, {{"alpha", 1}}, 0.5, fadeIn);

    DiscordClient::changePresence(detailsText, SONG["song"].toString() + " (" + storyDifficultyText + ")",
                                  iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt,
                                  true, songLength);
    // Set before the hook is called, so that onSongStart can already read the length.
    setOnLuas("songLength", songLength);
    callOnLuas("onSongStart");
}

// A music object may exist without a loaded sound, because startSong passes a null source when
// there is no song folder. Testing the pointer alone would not be enough.
bool PlayState::hasInstrumental() const {
    return FlxG::sound.music && FlxG::sound.music->hasSound();
}

// The instrumental is the master. Its time is copied to the clock and the vocals are then moved to
// the clock, so with music at 10000 and vocals at 10040 both continue from 10000.
void PlayState::resyncVocals() {
    // A finished song's music is not played again: the clock and beat hooks would run on.
    if (songFinishing()) return;
    auto music = FlxG::sound.music;
    // Without an instrumental there is nothing to follow: pulling the clock back to a silent
    // track's 0 at every step would hold the song at its start for ever.
    if (!hasInstrumental()) return;
    if (vocals) vocals->pause();
    music->play();
    Conductor::songPosition = music->time();
    if (vocals) {
        vocals->setTime(Conductor::songPosition);
        vocals->play();
    }
}

// Returns true when a resync was actually carried out. Absent vocals are reported as time 0,
// together with the chart's needsVoices flag.
bool PlayState::checkTracksSync() {
    if (songFinishing() || !hasInstrumental()) return false;
    auto music = FlxG::sound.music;
    const double vocalsTime = vocals ? vocals->time() : 0;
    if (!SongClock::needsResync(music->time(), vocalsTime, SONG["needsVoices"].toBool(),
                                Conductor::songPosition, Conductor::offset))
        return false;
    resyncVocals();
    return true;
}

// Moves music, vocals and clock to one common time, adjusted once by jumpTarget so that the three
// agree. Tracks that were paused before the call are playing after it.
void PlayState::setSongTime(double time) {
    auto music = FlxG::sound.music;
    if (music) music->pause();
    if (vocals) vocals->pause();
    time = SongClock::jumpTarget(time);
    if (music) {
        music->setTime(time);
        music->play();
    }
    if (vocals) {
        vocals->setTime(time);
        vocals->play();
    }
    Conductor::songPosition = time;
}

// ---- Frame update ----

void PlayState::update(double elapsed) {
    // Multiplying by 0.0625 divides by 16 steps, giving the section index: step 47 is in section
    // 2.
    if (dad && dad->curCharacter == "colors" && !startdrawing && !endingSong)
        moveCameraSection(static_cast<int>(curStep * 0.0625));

    // The flag is cleared at once, so this block runs a single time for each request.
    if (endingintro) {
        endingintro = false;
        textcontinue = true;
        if (camHUD) camHUD->alpha = 1;
        if (Paths::formatToSongPath(SONG["song"].toString()) == "disco-devil") {
            trace("disco devil");
            for (const Ref<FlxSprite>& hidden : {Ref<FlxSprite>(iconP1), Ref<FlxSprite>(iconP2),
                                                 Ref<FlxSprite>(songWatermark), Ref<FlxSprite>(scoreTxt)})
                if (hidden) hidden->visible = false;
        }
        schoolIntro(doof2);
    }

    // Scripts and stage act before the base class update, and onUpdatePost closes the frame, so a
    // script can choose which side of the frame's work to act on.
    callOnLuas("onUpdate", {Dynamic(elapsed)});
    StockStage::run(curStage, &StockStage::update, *this, elapsed);

    if (!inCutscene) {
        // The bound of 1 stops a long frame from overshooting the target. At 60 frames a second
        // and cameraSpeed 1 the factor is 0.04, while a half second frame would give 1.2 and is
        // cut to 1.
        const double lerpVal = CoolUtil::boundTo(elapsed * 2.4 * cameraSpeed, 0, 1);
        if (camFollowPos && camFollow) {
            camFollowPos->setPosition(FlxMath::lerp(camFollowPos->x, camFollow->x, lerpVal),
                                      FlxMath::lerp(camFollowPos->y, camFollow->y, lerpVal));
        }
        if (boyfriend && !startingSong && !endingSong &&
            StringTools::startsWith(boyfriend->animation.name(), "idle")) {
            // Counts unbroken idle time, since a different animation resets it to 0. Once 0.15 s
            // is reached the flag stays set, whatever he does later.
            boyfriendIdleTime += elapsed;
            if (boyfriendIdleTime >= 0.15) boyfriendIdled = true;
        } else {
            boyfriendIdleTime = 0;
        }
    }

    MusicBeatState::update(elapsed);

    if (scoreTxt) {
        scoreTxt->setText(scoreLine());
    }
    if (botplayTxt && botplayTxt->visible) {
        // The phase is in degrees and advances 180 per second. The text starts opaque, is
        // invisible after half a second and opaque again after one second.
        botplaySine += 180 * elapsed;
        botplayTxt->alpha = 1 - std::sin(std::numbers::pi * botplaySine / 180);
    }

    Controls* keys = controls();
    // The script hook stands last in the condition, so onPause is called when a pause would really
    // happen and its answer can still cancel it.
    if (keys && keys->PAUSE() && startedCountdown && canPause && callOnLuas("onPause") != FUNCTION_STOP) {
        persistentUpdate = false;
        persistentDraw = true;
        paused = true;
        if (FlxG::sound.music) {
            FlxG::sound.music->pause();
            if (vocals) vocals->pause();
        }
        const FlxPoint at = boyfriend ? boyfriend->getScreenPosition() : FlxPoint();
        openSubState(make<PauseSubState>(at.x, at.y));
        DiscordClient::changePresence(
            detailsPausedText, SONG["song"].toString() + " (" + storyDifficultyText + ")",
            iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt);
    }

    if (FlxG::keys.anyJustPressed(debugKeysChart) && !endingSong && !inCutscene) openChartEditor();

    updateIcons(elapsed);

    if (FlxG::keys.anyJustPressed(debugKeysCharacter) && !endingSong && !inCutscene) {
        persistentUpdate = false;
        paused = true;
        cancelMusicFadeTween();
        // An opponent entry that is not a string gives the editor an empty name instead of a
        // failed conversion.
        const Dynamic& opponent = SONG["player2"];
        MusicBeatState::switchState(make<editors::CharacterEditorState>(
            opponent.isString() ? opponent.asString() : std::string(), true));
    }

    // The clock moves before death check, spawning, notes and events, so they work with this
    // frame's song position.
    updateSongClock(elapsed);

    if (camZooming) {
        // Zoom eases back by a share of the remaining distance, the camera towards defaultCamZoom
        // and the HUD towards 1. Frames of 0.32 s or longer give a factor of 0 and land exactly on
        // the target.
        const double f = CoolUtil::boundTo(1 - elapsed * 3.125, 0, 1);
        if (FlxG::camera)
            FlxG::camera->setZoom(defaultCamZoom + (FlxG::camera->getZoom() - defaultCamZoom) * f);
        if (camHUD) camHUD->setZoom(1 + (camHUD->getZoom() - 1) * f);
    }

    if (!ClientPrefs::noReset && keys && keys->RESET() && !inCutscene && !endingSong) {
        // Reset works through the health value, so it must come before doDeathCheck to take effect
        // in the same frame.
        health = 0;
        trace("RESET = True");
    }
    doDeathCheck();

    // Done before the note pass, so a note spawned in this frame is also positioned in this frame.
    spawnNotes();

    if (generatedMusic) {
        if (!inCutscene) {
            if (!cpuControlled) {
                keyShit();
            } else if (boyfriend) {
                const std::string anim = boyfriend->animation.name();
                // The bot ends a sing pose after singDuration steps. stepCrochet is in
                // milliseconds, so 125 with a singDuration of 4 means 0.5 s.
                if (boyfriend->holdTimer > Conductor::stepCrochet * 0.001 * boyfriend->singDuration &&
                    StringTools::startsWith(anim, "sing") && !StringTools::endsWith(anim, "miss"))
                    boyfriend->dance();
            }
        }
        const double bpm = SONG["bpm"].toFloat();
        // Beat length from the chart's own bpm, not from the Conductor: 120 gives 500 ms. A bpm of
        // 0 gives 0 and avoids the division.
        const double fakeCrochet = bpm != 0 ? 60 / bpm * 1000 : 0;
        if (notes)
            notes->forEachAlive([this, fakeCrochet](const Ref<Note>& note) { notePass(note, fakeCrochet); });
    }

    checkEventNote();
    StockStage::run(curStage, &StockStage::afterEvents, *this);
    SongMoment::runAll(*this);

    setOnLuas("cameraX", camFollowPos ? camFollowPos->x : 0);
    setOnLuas("cameraY", camFollowPos ? camFollowPos->y : 0);
    setOnLuas("botPlay", cpuControlled);
    callOnLuas("onUpdatePost", {Dynamic(elapsed)});
}

void PlayState::updateIcons(double elapsed) {
    const double shrink = CoolUtil::boundTo(1 - elapsed * 9, 0, 1);
    for (const auto& icon : {iconP1, iconP2}) {
        if (!icon) continue;
        // The extra size above 1 shrinks by 15 percent per frame at 60 frames a second, so a scale
        // of 1.2 becomes 1.17.
        const double mult = 1 + (icon->scale.x - 1) * shrink;
        icon->scale.set(mult, mult);
        icon->updateHitbox();
    }
    // The cap stands before the bar check so that it holds on a screen without a health bar too.
    if (health > 2) health = 2;
    if (!healthBar) return;
    const double percent = healthBar->getPercent();
    // Mirrors the percentage, because the meeting point of the two colours moves left as health
    // rises. With 75 percent on a 600 wide bar it lies 150 from the left edge; at scale 1 iconP1
    // then starts at 124 and iconP2 at 23.
    const double p = FlxMath::remapToRange(percent, 0, 100, 100, 0) * 0.01;
    if (iconP1) {
        iconP1->x = healthBar->x + healthBar->width * p + (150 * iconP1->scale.x - 150) / 2 - 26;
        if (iconP1->animation.curAnim) iconP1->animation.curAnim->setCurFrame(percent < 20 ? 1 : 0);
    }
    if (iconP2) {
        iconP2->x = healthBar->x + healthBar->width * p - (150 * iconP2->scale.x) / 2 - 52;
        if (iconP2->animation.curAnim) iconP2->animation.curAnim->setCurFrame(percent > 80 ? 1 : 0);
    }
}

void PlayState::updateSongClock(double elapsed) {
    const double frameMs = FlxG::elapsed * 1000;
    (void)elapsed;
    // Until the countdown has begun the clock does not move. In the frame that starts the song the
    // rest of the method is left out, and it first runs one frame later.
    if (startingSong) {
        if (startedCountdown) {
            Conductor::songPosition += frameMs;
            if (Conductor::songPosition >= 0) startSong();
        }
        return;
    }
    Conductor::songPosition += frameMs;
    if (paused) return;
    // Without an instrumental the song ends once its last note can no longer be hit or missed.
    if (!hasInstrumental() && !songFinishing() && Conductor::songPosition >= songLength + noteKillOffset)
        finishSong(false);
    const int ticks = FlxG::game ? static_cast<int>(FlxG::game->ticks) : previousFrameTime;
    songTime += ticks - previousFrameTime;
    previousFrameTime = ticks;
    if (Conductor::lastSongPos != Conductor::songPosition) {
        // songTime runs on real ticks and is pulled halfway to the song position whenever that has
        // changed: 1016 against 1000 becomes 1008.
        songTime = (songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
    }
    if (!updateTime) return;
    const double curTime = std::max(0.0, Conductor::songPosition - ClientPrefs::noteOffset);
    songPercent = songLength > 0 ? curTime / songLength : 0;
    // Time left by default: a length of 120000 at 30500 shows 89 seconds, and the elapsed style
    // shows 30. A clock past the end is held at 0.
    double seconds = std::floor((songLength - curTime) / 1000);
    if (ClientPrefs::timeBarType == "Time Elapsed") seconds = std::floor(curTime / 1000);
    if (seconds < 0) seconds = 0;
    if (timeTxt && ClientPrefs::timeBarType != "Song Name") {
        timeTxt->setText(FlxStringUtil::formatTime(seconds, false));
    }
}

void PlayState::spawnNotes() {
    if (unspawnNotes.empty() || !notes) return;
    double window = 3000;
    // Slow notes need longer to cross the screen, so they must appear earlier: a speed of 0.5
    // widens the window to 6000 ms.
    if (songSpeed < 1) window /= songSpeed;
    // The list is in time order and spawned from the front; the index of the next note to spawn
    // moves forward and the spawned ones leave the list at once.
    size_t spawned = 0;
    while (spawned < unspawnNotes.size() && unspawnNotes[spawned] &&
           unspawnNotes[spawned]->strumTime - Conductor::songPosition < window) {
        // Inserting at the front places later notes before earlier ones in the group, so the
        // earlier ones are drawn on top.
        notes->insert(0, unspawnNotes[spawned]);
        ++spawned;
    }
    if (spawned > 0)
        unspawnNotes.erase(unspawnNotes.begin(), unspawnNotes.begin() + static_cast<std::ptrdiff_t>(spawned));
}

void PlayState::notePass(const Ref<Note>& daNote, double fakeCrochet) {
    const auto& row = daNote->mustPress ? playerStrums : opponentStrums;
    // A note whose lane has no arrow is left untouched: it is not moved, hit or removed by this
    // method.
    if (!row || daNote->noteData < 0 || daNote->noteData >= row->length()) return;
    const Ref<StrumNote> strum = row->members[size_t(daNote->noteData)];
    if (!strum) return;

    const double strumX = strum->x + daNote->offsetX;
    const double strumY = strum->y + daNote->offsetY;
    const double strumAngle = strum->angle + daNote->offsetAngle;
    const double strumAlpha = strum->alpha * daNote->multAlpha;
    const double strumDirection = strum->direction;
    const bool strumScroll = strum->downScroll;

    // Signed distance in pixels along the arrow's direction. A note 1000 ms ahead at speed 1 gives
    // 450 when scrolling up and -450 when scrolling down; with a direction of 90 degrees that is
    // purely vertical.
    daNote->distance =
        (strumScroll ? 0.45 : -0.45) * (Conductor::songPosition - daNote->strumTime) * songSpeed;
    const double angleDir = strumDirection * std::numbers::pi / 180;
    if (daNote->copyAngle) daNote->angle = strumDirection - 90 + strumAngle;
    if (daNote->copyAlpha) daNote->alpha = strumAlpha;
    if (daNote->copyX) daNote->x = strumX + std::cos(angleDir) * daNote->distance;
    if (daNote->copyY) {
        daNote->y = strumY + std::sin(angleDir) * daNote->distance;
        if (strumScroll && daNote->isSustainNote) {
            if (StringTools::endsWith(daNote->animation.name(), "end")) {
                // Shifts the tail of a held note when scrolling down. With fakeCrochet 600 and
                // speed 1 this line adds 23.625 and the next subtracts 0.
                daNote->y += 10.5 * (fakeCrochet / 400) * 1.5 * songSpeed + (46 * (songSpeed - 1));
                daNote->y -= 46 * (1 - (fakeCrochet / 600)) * songSpeed;
                if (isPixelStage)
                    daNote->y += 8 + (6 - daNote->originalHeightForCalcs) * daPixelZoom;
                else
                    daNote->y -= 19;
            }
            // At speed 1 the terms with songSpeed - 1 vanish, leaving a shift of half a note
            // width.
            daNote->y += (Note::swagWidth / 2) - (60.5 * (songSpeed - 1));
            daNote->y += 27.5 * ((SONG["bpm"].toFloat() / 100) - 1) * (songSpeed - 1);
        }
    }

    if (!daNote->mustPress && daNote->wasGoodHit && !daNote->hitByOpponent && !daNote->ignoreNote)
        opponentNoteHit(daNote);
    if (daNote->mustPress && cpuControlled) {
        // The bot takes held pieces as soon as they can be hit, but waits for the exact time with
        // ordinary notes.
        if (daNote->isSustainNote ? daNote->canBeHit : daNote->strumTime <= Conductor::songPosition)
            goodNoteHit(daNote);
    }
    // A hit may have retired the note already.
    if (!daNote->exists) return;

    const double center = strumY + Note::swagWidth / 2;
    const Note* prev = daNote->prevNote;
    // Held pieces are cut at the arrow's centre. An opponent piece qualifies unless it is ignored;
    // a player piece must have been hit itself, or follow a hit piece and be past hitting.
    if (strum->sustainReduce && daNote->isSustainNote && (daNote->mustPress || !daNote->ignoreNote) &&
        (!daNote->mustPress || daNote->wasGoodHit || (prev && prev->wasGoodHit && !daNote->canBeHit))) {
        if (strumScroll) {
            if (daNote->y - daNote->offset.y * daNote->scale.y + daNote->height >= center) {
                FlxRect swagRect(0, 0, daNote->frameWidth, daNote->frameHeight);
                // Example at scale 1 with center 130, y 100 and a frame height of 50: the
                // rectangle is 30 high and starts at 20.
                swagRect.height = (center - daNote->y) / daNote->scale.y;
                swagRect.y = daNote->frameHeight - swagRect.height;
                daNote->setClipRect(swagRect);
            }
        } else if (daNote->y + daNote->offset.y * daNote->scale.y <= center) {
            FlxRect swagRect(0, 0, daNote->width / daNote->scale.x, daNote->height / daNote->scale.y);
            // With the same numbers the top 30 pixels are cut off and 20 remain.
            swagRect.y = (center - daNote->y) / daNote->scale.y;
            swagRect.height -= swagRect.y;
            daNote->setClipRect(swagRect);
        }
    }

    if (Conductor::songPosition > noteKillOffset + daNote->strumTime) {
        // A miss counts for player notes that the bot does not play, and not once the song is
        // ending. Notes marked ignoreNote expire without penalty.
        if (daNote->mustPress && !cpuControlled && !daNote->ignoreNote && !endingSong &&
            (daNote->tooLate || !daNote->wasGoodHit))
            noteMiss(daNote);
        if (!daNote->exists) return; // the miss retired it
        daNote->active = false;
        daNote->visible = false;
        daNote->kill();
        // The note leaves the group before it is destroyed, so the group does not keep a destroyed
        // member.
        notes->remove(daNote, true);
        daNote->destroy();
    }
}
