#pragma once
// The play screen. What lives here so far are its statics: the song to play and the story-mode run
// carried from the menus into the screen and from one screen to the next, the per-song judgement
// counters, the layout constants and the rating table. An instance holds one song's state from chart
// to score: the note and event lists, the song progress and the rating.

#include "app/MusicBeatState.h"
#include "play/EventNote.h"
#include "play/NoteRecord.h"

#include "core/FlxPoint.h"
#include "core/Ref.h"
#include "input/FlxKeyEvent.h"
#include "util/Dynamic.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AttachedSprite;
class BGSprite;
class BackgroundDancer;
class BackgroundGirls;
class Boyfriend;
class Character;
class DebugLuaText;
class DialogueBox;
class DialogueBoxBrindle;
class FlxBar;
class FlxCamera;
class FlxObject;
class FlxSave;
class FlxSound;
class FlxSprite;
class FlxSpriteGroup;
class FlxText;
class FlxTimer;
class FlxTween;
class HealthIcon;
class ModchartSprite;
class ModchartText;
class Note;
class NoteSplash;
class StrumNote;
class WiggleEffect;
class ZardleLua;
template <typename T>
class FlxTypedGroup;
struct StageEvent;
struct StockStage;
enum class StageLayer;

class PlayState : public MusicBeatState {
public:
    PlayState(std::shared_ptr<TransitionData> transIn = nullptr,
              std::shared_ptr<TransitionData> transOut = nullptr);

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void openSubState(Ref<FlxSubState> subState) override;
    void closeSubState() override;
    void onFocus() override;
    void onFocusLost() override;
    // The song clock's hooks: a step is reported once per new step, a beat once (handleBeat).
    void stepHit() override;
    void beatHit() override;
    std::string_view className() const override { return "PlayState"; }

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
    // Every static above as a fresh program has them (the song, the story run, the counters, the
    // layout constants); `instance` is left to the screen that owns it.
    static void resetStatics();

    // ---- One song's state (start values as each new screen gets them) ----

    std::map<std::string, bool> eventPushedMap;
    std::map<std::string, bool> noteTypeMap;
    bool isCameraOnForcedPos = false;
    double BF_X = 770, BF_Y = 100;
    double DAD_X = 100, DAD_Y = 100;
    double GF_X = 400, GF_Y = 130;
    int gfSpeed = 1;
    double boyfriendIdleTime = 0;
    bool boyfriendIdled = false;
    std::vector<std::string> singAnimations = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};

    std::string songSpeedType = "multiplicative";
    // Milliseconds behind the receptor after which a note is retired; follows the speed.
    double noteKillOffset = 350;
    // Notes not yet spawned (sprites made at load from the chart's records) and events not yet
    // fired, both in time order.
    std::vector<Ref<Note>> unspawnNotes;
    std::vector<EventNote> eventNotes;
    std::vector<bool> keysPressed;
    bool skipArrowStartTween = false;
    bool showCombo = true, showRating = true;

    std::string curSong;
    bool generatedMusic = false;
    bool endingSong = false;
    bool startingSong = false;
    bool updateTime = true;
    double songPercent = 0;
    double songLength = 0;
    double songTime = 0;
    int previousFrameTime = 0, lastReportedPlayheadPosition = 0;
    bool startedCountdown = false;
    bool paused = false;
    bool canPause = true;
    bool inCutscene = false;
    bool skipCountdown = false;
    bool transitioning = false;
    bool isDead = false;
    int lastStepHit = -1, lastBeatHit = -1;
    int debugNum = 0;
    std::string introSoundsSuffix;
    int dialogueCount = 0;

    double health = 1;
    double healthGain = 1, healthLoss = 1;
    bool instakillOnMiss = false, cpuControlled = false, practiceMode = false;
    int combo = 0;
    int songScore = 0;
    int songHits = 0;
    int totalPlayed = 0;
    double totalNotesHit = 0;
    std::string ratingName = "?";
    // No label until the first rating.
    std::string ratingFC;

    bool camZooming = false;
    double cameraSpeed = 1;
    double defaultCamZoom = 1.05;
    double botplaySine = 0;
    std::string storyDifficultyText, detailsText, detailsPausedText;
    std::vector<std::string> dialogue = {"blah blah blah", "coolswag"};
    std::vector<std::string> dialogueend;

    // Turns the judgement counters into ratingName, ratingPercent and ratingFC.
    void RecalculateRating();
    // "Score: 0 | Misses: 0 | Rating: ?", with accuracy and label once a note was judged.
    std::string scoreLine() const;

    // Scroll speed in use. Change it through set_songSpeed so sustain pieces and the retire offset
    // follow it.
    double songSpeed = 1;
    double set_songSpeed(double value);

    // The chart part of generateSong over SONG: scroll speed from the gameplay settings, the note
    // list with sustain pieces, the events of the events file and of the chart, both sorted.
    void buildNoteLists();
    // The scroll speed the gameplay settings give a chart of speed `chartSpeed`.
    static double scrollSpeedFor(const std::string& scrollType, double chartSpeed, double setting);

    // The chart side of a beat: false when this beat (or a later one) was handled already, so a
    // beat is handled once and never again when the clock steps back; otherwise the tempo change of
    // the beat's section is applied and the beat is recorded.
    bool handleBeat(int curBeat, int curStep);
    // The chart section of a step, or null when the step lies outside the chart.
    static const Dynamic* sectionAt(int curStep);
    // Whether a beat bumps the camera zoom: zooms on, below the cap, and every fourth beat.
    static bool beatZoomDue(bool camZooming, bool zoomPreference, double gameZoom, int curBeat);
    static constexpr double BEAT_ZOOM_CAP = 1.35;
    static constexpr double BEAT_ZOOM_GAME = 0.015;
    static constexpr double BEAT_ZOOM_HUD = 0.03;

    // Drops the notes a song started at `time` would never reach (those more than half a second
    // before it), keeping the links of the notes that stay.
    void clearNotesBefore(double time);

    // Milliseconds by which an event fires before its time.
    double eventNoteEarlyTrigger(const EventNote& event);
    // Prepares what an event needs once it is loaded and records its name.
    void eventPushed(const EventNote& event);
    // The character slot "Change Character" names at load: 0 player, 1 opponent, 2 third character.
    static int eventCharacterSlot(const std::string& value1);
    // Preloads a character into a slot's map, once per name: 0 player, 1 opponent, 2 third character
    // (only when there is one); it waits in its layer, nearly transparent, with its script started.
    void addCharacterToList(const std::string& newCharacter, int type);

    // ---- Objects of one song (null until create builds them) ----

    // Scripts and what they made, by tag.
    std::map<std::string, Ref<FlxTween>> modchartTweens;
    std::map<std::string, Ref<ModchartSprite>> modchartSprites;
    std::map<std::string, Ref<FlxTimer>> modchartTimers;
    std::map<std::string, Ref<FlxSound>> modchartSounds;
    std::map<std::string, Ref<ModchartText>> modchartTexts;
    std::map<std::string, Ref<FlxSave>> modchartSaves;
    std::vector<Ref<ZardleLua>> luaArray;
    std::vector<Ref<ZardleLua>> closeLuas;
    bool preventLuaRemove = false;
    Ref<FlxTypedGroup<DebugLuaText>> luaDebugGroup;

    // Characters, their layers and the characters preloaded for changes, by name.
    std::map<std::string, Ref<Boyfriend>> boyfriendMap;
    std::map<std::string, Ref<Character>> dadMap;
    std::map<std::string, Ref<Character>> gfMap;
    Ref<FlxSpriteGroup> boyfriendGroup, dadGroup, gfGroup;
    Ref<Boyfriend> boyfriend;
    Ref<Character> dad;
    Ref<Character> gf; // stays null when the stage hides the third character
    std::vector<double> boyfriendCameraOffset, opponentCameraOffset, girlfriendCameraOffset;

    // Notes, receptors and the tracks.
    Ref<FlxTween> songSpeedTween;
    Ref<FlxSound> vocals;
    Ref<FlxTypedGroup<Note>> notes;
    Ref<FlxSprite> strumLine;
    Ref<FlxTypedGroup<StrumNote>> strumLineNotes;
    Ref<FlxTypedGroup<StrumNote>> opponentStrums, playerStrums;
    Ref<FlxTypedGroup<NoteSplash>> grpNoteSplashes;
    std::vector<std::vector<int>> keysArray;
    std::vector<int> debugKeysChart, debugKeysCharacter;

    // Song flow.
    Ref<FlxTimer> startTimer, finishTimer;
    Ref<FlxSprite> countdownReady, countdownSet, countdownGo;

    // Camera and HUD.
    std::optional<FlxPoint> camFollow;
    Ref<FlxObject> camFollowPos;
    Ref<FlxCamera> camGame, camHUD, camOther;
    Ref<FlxTween> cameraTwn;
    Ref<AttachedSprite> healthBarBG, timeBarBG;
    Ref<FlxBar> healthBar, timeBar;
    Ref<HealthIcon> iconP1, iconP2;
    Ref<FlxText> scoreTxt, timeTxt, botplayTxt, songWatermark;
    Ref<FlxTween> scoreTxtTween;

    // Dialogue. The JSON dialogue is kept as read; nothing reads it again.
    Dynamic dialogueJson;
    Ref<DialogueBox> doof2;
    Ref<DialogueBoxBrindle> brindleDialogue;

    // Stage objects of the stock stages and their state.
    Ref<BGSprite> halloweenBG;
    Ref<FlxSprite> halloweenWhite;
    Ref<FlxTypedGroup<BGSprite>> phillyCityLights, phillyCityLightsEvent;
    Ref<BGSprite> phillyTrain;
    Ref<ModchartSprite> clonkettLightsBlack;
    Ref<FlxTween> clonkettLightsBlackTween, phillyCityLightsEventTween;
    Ref<FlxSound> trainSound;
    Ref<BGSprite> limo, limoMetalPole, limoLight, limoCorpse, limoCorpseTwo, bgLimo;
    Ref<FlxTypedGroup<BGSprite>> grpLimoParticles;
    Ref<FlxTypedGroup<BackgroundDancer>> grpLimoDancers;
    Ref<BGSprite> fastCar, upperBoppers, bottomBoppers, santa, bgGhouls;
    Ref<BackgroundGirls> bgGirls;
    std::shared_ptr<WiggleEffect> wiggleShit;
    int limoKillingState = 0;
    double limoSpeed = 0;
    double heyTimer = 0;
    bool fastCarCanDrive = true;
    Ref<FlxTimer> carTimer;
    bool trainMoving = false;
    double trainFrameTiming = 0;
    int trainCars = 8;
    bool trainFinishing = false;
    int trainCooldown = 0;
    bool startedMoving = false;
    int lightningStrikeBeat = 0;
    int lightningOffset = 8;
    int curLight = 0, curLightEvent = 0;

    // Stage objects of the song stages and the song mechanics' state.
    Ref<FlxSprite> flowers, balloon1, balloon2, balloon3, balloon4, balloon5;
    Ref<FlxSprite> water, mountainwall, mountainwallclone, rock, log, boat, trees, trees2;
    Ref<FlxSprite> rubberband, cranes, bbqboppers, bbqboppers2, canoebopper, yapeboppers, shipboppers;
    Ref<FlxSprite> tapeboppers, spinnyhammer;
    Ref<FlxSprite> coin, coin2, coin3, coin4, coin5, coin6, coin7, coin8;
    Ref<FlxSprite> shine2, shine4, shine6, shine8;
    Ref<FlxText> eecaption;
    Ref<BGSprite> captionicon;
    Ref<FlxSprite> overlay;
    Ref<FlxSprite> topstage, heroesdance, pibblepunchbop, discoLight;
    int boatY = 0;
    double mountainwallposition = 0;
    bool treesnotdone = false, treesgo = false;
    double treeposition = 0;
    bool uppath = false, spaceriver = false, riverobject = false, shouldsendanother = true;
    bool objectmoving = false, objectrock = false, objectlog = false, objectpath = true;
    double objectposition = 0;
    bool okband = true, wrapstart = false, onetimestretch = true;
    double kepthealth = 0;
    bool startdrawing = false;
    // Per-lane input blocks read by the key handler.
    bool tapeleft = false, tapedown = false, tapeup = false, taperight = false;
    bool yapetxtgo = false;
    bool IHATEMAXPOWER = true, IHATEMAXPOWER2 = true, IHATEMAXPOWER3 = true, IHATEMAXPOWER4 = true;
    bool balloonsnotdone = false;
    // The song's caption lines, read when a caption track first asks for one.
    std::optional<std::vector<std::string>> captionLines;

    // ==== Set-up, stages, HUD, intro and characters (PlayStateSetup.cpp, PlayStateStages.cpp) ====

    // Places a character by its file's offset; with `gfCheck`, a "gf…" character takes the third
    // character's place and dance.
    void startCharacterPos(const Ref<Character>& character, bool gfCheck = false);
    void startCharacterLua(const std::string& name);
    void reloadHealthBarColors();
    void schoolIntro(const Ref<DialogueBox>& dialogueBox);
    void startVideo(const std::string& name);
    void startDialogue(const Dynamic& dialogueFile, const std::string& song = "");

    // The start dialogue box (the ending one is doof2); built at set-up, added by the intro.
    Ref<DialogueBox> doof;
    // The stage's own objects that the set-up places after the characters.
    Ref<BGSprite> shipForeground;
    Ref<FlxSprite> evilTrail;
    Ref<FlxSprite> videoBackdrop;
    Ref<FlxBasic> cutsceneVideo;
    // The key listeners installed at set-up (0: none).
    int keyDownListenerId = 0, keyUpListenerId = 0;

    // The phases of the set-up, in the order create runs them.
    void setUpControls();
    void setUpCameras();
    void loadChart();
    Dynamic placeStage(const std::string& songName);
    void addCharacterLayers();
    void addCoins();
    void loadGlobalAndStageScripts();
    void addLightsOverlay();
    FlxPoint addCharacters(const Dynamic& stageData);
    void loadCutsceneTexts(const std::string& songName);
    void makeDialogueBoxes();
    void buildNotesAndHud(const FlxPoint& camPos);
    void loadSongScripts(const std::string& songName);
    void finishSetUp();
    // The stock stage's objects placed at one moment of the set-up.
    void placeStageLayer(StageLayer layer);
    // The HUD in two halves: strum line, time text and bar, receptor and splash groups (before the
    // song is generated); health bar, title, icons, texts, overlay and the HUD camera (after).
    void createTimeHud();
    void createHealthHud();
    // The intro at the end of the set-up: a story cutscene, the delayed opponent or the countdown.
    void chooseIntro();
    void flashIntro();
    void lightsOnIntro();
    // Loads every .lua of each folder once per file name, in folder order.
    void loadScriptFolders(const std::vector<std::string>& folders);
    // Loads a content script ("stages/x.lua", "custom_events/x.lua"): the mod folders' file first,
    // else the one under assets/; nothing when neither exists or the name is refused.
    void loadContentScript(const std::string& file);
    void addLuaScript(const std::string& path);

    // The default stage record of a stage without a file.
    static Dynamic defaultStageRecord();
    // The two cutscene dialogue files of a song for an "idioma" save value (null: not saved); empty
    // texts when the language has none.
    static std::pair<std::string, std::string> dialogueFilesFor(const Dynamic& idioma,
                                                                const std::string& songName);
    // The songs that open with the cutscene dialogue in story mode.
    static bool hasStoryDialogue(const std::string& songKey);
    // A character file's [red, green, blue] as an opaque colour, channels bounded to 0..255 and a
    // missing one counting as 0.
    static uint32_t healthBarColor(const std::vector<int>& rgb);

    // ==== Scripts, beats, camera and housekeeping (PlayStateScripts.cpp, PlayStateBeat.cpp) ====

    // Sends an event to every script; the last result other than Function_Continue, else
    // Function_Continue.
    Dynamic callOnLuas(const std::string& event, const std::vector<Dynamic>& args = {});
    void setOnLuas(const std::string& name, const Dynamic& value);
    void addTextToDebug(const std::string& text);
    void removeLua(const Ref<ZardleLua>& script);
    bool getControl(const std::string& key);
    void startNextDialogue();
    void skipDialogue();
    void startAndEnd();
    void endReturn();
    void moveCameraSection(int section);
    void moveCamera(bool isDad);
    void tweenCamIn();
    void snapCamFollowToPos(double x, double y);
    void checkEventNote();
    void KillNotes();
    void StrumPlayAnim(bool isOpponent, int id, double time);
    static void cancelMusicFadeTween();
    static int sortByShit(const Ref<Note>& a, const Ref<Note>& b);
    static int sortByTime(const EventNote& a, const EventNote& b);
    // Whether a script result is Function_Stop (compared by value, as scripts answer numbers).
    static bool isFunctionStop(const Dynamic& result);
    // The chart section of that index, or null when the chart has none there.
    static const Dynamic* sectionByIndex(int index);
    // A beat's section: its tempo change and the section's script variables.
    void applyBeatSection(int curStep);
    // The tutorial song's zoom toward its singer, over one beat.
    void zoomCameraTo(double zoom);
    // Defined beside the reflection tables; referencing it keeps them linked into every program.
    static bool reflectionRegistered();
    // Holds or resumes the characters' colour tweens (player, third character, opponent).
    void setCharacterTweensActive(bool active);

    // ==== Song: note lists, start, countdown, clock and frame update (PlayState.cpp, PlayStateSong.cpp) ====

    void generateSong(const std::string& dataPath);
    void startCountdown();
    void startSong();
    void resyncVocals();
    // Whether the music has sound to follow; without it the song clock runs on its own, presses are
    // judged on it and the song ends when it passes the chart's end.
    bool hasInstrumental() const;
    // From the song's end (finishSong) on: the tracks are no longer realigned to the clock.
    bool songFinishing() const { return endingSong || finishTimer != nullptr; }

    // The note sprites of the chart's records (made in chart order, so each piece links to the
    // note made before it), sorted by time. Every note made is also kept in allNotes.
    // Record types name positions in `noteTypes` (none: every note plain).
    std::vector<Ref<Note>> makeNoteSprites(const std::vector<NoteRecord>& records,
                                           const std::vector<std::string>& noteTypes = {});
    // Every note made for this song, alive until the screen goes: a note's prevNote is a plain
    // pointer, and a hit or dropped note must not leave the piece after it pointing at freed memory.
    std::vector<Ref<Note>> allNotes;
    // One receptor row: 0 the opponent's, 1 the player's.
    void generateStaticArrows(int player);
    // A made receptor joins its side's row and the shared one (the test play's rows too): with the
    // player's lanes centred, the opponent's pairs sit left and right of them.
    static void placeStrum(const Ref<StrumNote>& arrow, int lane, int player,
                           FlxTypedGroup<StrumNote>& playerRow, FlxTypedGroup<StrumNote>& opponentRow,
                           FlxTypedGroup<StrumNote>& allRows);
    // Jumps both tracks and the clock to `time` ms (never before 0).
    void setSongTime(double time);
    // The step hook's drift check: realigns the tracks when either drifted past the tolerance.
    // Whether it did.
    bool checkTracksSync();
    // One count-in tick; `loopsLeft` is the timer's loops still to run after this one (4 … 0).
    void countdownTick(int loopsLeft);
    int countdownCounter = 0;
    // Parts of the frame update.
    void updateIcons(double elapsed);
    void updateSongClock(double elapsed);
    void spawnNotes();
    // Places one live note against its receptor, lets the opponent or the bot hit it, clips its
    // sustain and retires it once it is noteKillOffset ms late.
    void notePass(const Ref<Note>& note, double fakeCrochet);

    // ==== Hits, misses, scoring and key input (PlayStateHits.cpp, PlayStateInput.cpp) ====

    void goodNoteHit(const Ref<Note>& note);
    void opponentNoteHit(const Ref<Note>& note);
    void noteMiss(const Ref<Note>& note);
    void popUpScore(const Ref<Note>& note);
    void spawnNoteSplashOnNote(const Ref<Note>& note);
    void keyShit();
    void noteMissPress(int direction = 1);
    void spawnNoteSplash(double x, double y, int data, const Ref<Note>& note = nullptr);
    // Key listeners: set-up registers them on FlxG::keys' raw key-down and key-up events (controller
    // mode off); keyShit feeds them synthetic events in controller mode.
    void onKeyPress(const FlxKeyEvent& event);
    void onKeyRelease(const FlxKeyEvent& event);
    // The lane bound to an engine key code in keysArray, or -1.
    int getKeyFromEvent(int key) const;
    // Whether a script has blocked a lane (tapeleft .. taperight): its notes are neither hit by a
    // press nor by a held key.
    bool laneBlocked(int lane) const;
    // Takes a note out of play: kill, splice out of `notes`, destroy. Harmless on a note already gone.
    void removeNote(const Ref<Note>& note);
    // The note's slot in notes.members, -1 when it is not there (the scripts' note index).
    int noteIndex(const Ref<Note>& note) const;
    void setVocalsVolume(double volume);

    // ==== Chart events (PlayStateEvents.cpp) ====

    void triggerEventNote(const std::string& eventName, const std::string& value1, const std::string& value2);
    // The singer an event value names: "bf"/"boyfriend" or 1 the player, "gf"/"girlfriend" or 2 the
    // third character (may be null), anything else the opponent.
    Ref<Character> eventSinger(const std::string& value) const;
    // "Change Character": swaps in a preloaded character of the slot value1 names.
    void changeCharacter(const std::string& value1, const std::string& value2);
    // "Clonkett Lights": tints the singers and darkens the stage with light `lightId`, or fades back.
    void clonkettLights(int lightId);

    // ==== Song end, death and leaving the song (PlayStateEnd.cpp) ====

    void finishSong(bool ignoreNoteOffset = false);
    void endSong();
    bool doDeathCheck(bool skipHealthCheck = false);
    void victorysetup();
    void coinmanager();
    // Leaves the song for the chart editor.
    void openChartEditor();
    // The song key of the display name: lower case, blanks as "-".
    std::string songKey() const;
    // The save flag a song of the table sets when beaten on hard; empty for other songs.
    static std::string beatenOnHardFlag(const std::string& songKey);
    // Whether every beaten-on-hard flag reads true in the save store.
    static bool allBeatenOnHard();
    static constexpr int HARD_DIFFICULTY = 2;
    // The end of the victory zoom: the player cheers, with a rising star in one outfit.
    void victoryPose();
};
