// The play screen's set-up: from the song request to the first frame, with the characters, the
// scripts, the dialogue files, the intro and the cutscene starters.
#include "app/CustomFadeTransition.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "content/StageData.h"
#include "content/WeekData.h"
#include "dialogue/DialogueBox.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "menus/StoryMenuState.h"
#include "online/DiscordClient.h"
#include "play/Conductor.h"
#include "play/GameOverSubstate.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "scripting/DebugLuaText.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ZardleLua.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "sprites/SolidFill.h"
#include "stages/StockStage.h"
#include "video/FlxVideo.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxBar.h"
#include "display/FlxSpriteGroup.h"
#include "display/FlxTrail.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "input/FlxKeyboard.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

// The twelve story songs that open with the cutscene dialogue.
const std::array<const char*, 12> DIALOGUE_SONGS = {
    "tamblewick-battle",
    "disco-devil",
    "quessary",
    "elastic-entertainer",
    "missile-maestro",
    "lorvane",
    "red-streamer-battle",
    "shifty-sticker",
    "oskerra",
    "drovalin",
    "gristlon-battle",
    "yellow-streamer-battle",
};

// The songs whose cutscene shows the chapter loading card first.
const std::array<const char*, 4> CHAPTER_CARD_SONGS = {"lorvane", "tamblewick-battle",
                                                       "yellow-streamer-battle", "oskerra"};

std::vector<double> pairOr(const Dynamic& value, double a, double b) {
    if (!value.isArray()) return {a, b};
    auto at = [&](int i, double fallback) {
        return static_cast<int>(value.size()) > i && !value[i].isNull() ? value[i].toFloat() : fallback;
    };
    return {at(0, a), at(1, b)};
}

// A solid sprite of a given size for the cutscene screens (the story intro's black is six screens
// a side).
Ref<FlxSprite> solidSprite(double x, double y, int width, int height, uint32_t color) {
    auto sprite = make<FlxSprite>(x, y);
    SolidFill::make(*sprite, width, height, color);
    sprite->scrollFactor.set(0, 0);
    return sprite;
}

} // namespace

Dynamic PlayState::defaultStageRecord() {
    return StageData::builtInStage();
}

std::pair<std::string, std::string> PlayState::dialogueFilesFor(const Dynamic& idioma,
                                                                const std::string& song) {
    std::string suffix;
    if (idioma.isNull() || (idioma.isString() && idioma.toString() == "english"))
        suffix = "";
    else if (idioma.isString() && idioma.toString() == "espanol")
        suffix = "spanish";
    else if (idioma.isString() && idioma.toString() == "portugues")
        suffix = "brazil";
    else
        return {"", ""};
    const std::string base = "data/" + song + "/" + song;
    return {base + "Dialogue" + suffix + ".txt", base + "Dialogueend" + suffix + ".txt"};
}

bool PlayState::hasStoryDialogue(const std::string& songKey) {
    return std::find(DIALOGUE_SONGS.begin(), DIALOGUE_SONGS.end(), songKey) != DIALOGUE_SONGS.end();
}

// The set-up, from the song request to the first frame. Each phase builds on what the ones before
// it made: the layers the stage and the scripts place objects among, the characters the HUD and
// the camera read, the notes the song scripts see.
void PlayState::create() {
    Paths::clearStoredMemory();
    instance = this;
    // Every attempt counts from zero: a restart, a difficulty change, a song after the menus. The
    // story total (campaignMisses) is summed at each song's end and stays.
    resetJudgementCounters();
    songMisses = 0;
    ratingPercent = 0;
    setUpControls();
    setUpCameras();
    loadChart();
    const std::string songName = Paths::formatToSongPath(SONG["song"].toString());
    // A song name that could leave the content folders names no file of this song.
    const bool songNameSafe = NameChecker::check(songName, "song name");
    const Dynamic stageData = placeStage(songName);
    // The stock stage's scenery, behind everything the later phases add.
    StockStage::run(curStage, &StockStage::build, *this);
    addCharacterLayers();
    loadGlobalAndStageScripts();
    addLightsOverlay();
    const FlxPoint camPos = addCharacters(stageData);
    if (songNameSafe) loadCutsceneTexts(songName);
    makeDialogueBoxes();
    buildNotesAndHud(camPos);
    if (songNameSafe) loadSongScripts(songName);
    finishSetUp();
}

void PlayState::setUpControls() {
    debugKeysChart = ClientPrefs::copyKey(ClientPrefs::keyBinds["debug_1"]);
    debugKeysCharacter = ClientPrefs::copyKey(ClientPrefs::keyBinds["debug_2"]);
    PauseSubState::songName.clear(); // no override
    keysArray.clear();
    for (const char* lane : {"note_left", "note_down", "note_up", "note_right"})
        keysArray.push_back(ClientPrefs::copyKey(ClientPrefs::keyBinds[lane]));
    keysPressed.assign(keysArray.size(), false);
    // The menus' music stops for the song.
    if (FlxG::sound.music) FlxG::sound.music->stop();

    healthGain = ClientPrefs::getGameplaySetting("healthgain", 1).toFloat();
    healthLoss = ClientPrefs::getGameplaySetting("healthloss", 1).toFloat();
    instakillOnMiss = ClientPrefs::getGameplaySetting("instakill", false).toBool();
    practiceMode = ClientPrefs::getGameplaySetting("practice", false).toBool();
    cpuControlled = ClientPrefs::getGameplaySetting("botplay", false).toBool();
}

// Game, HUD, other, drawn in that order; objects default to the game camera.
void PlayState::setUpCameras() {
    camGame = make<FlxCamera>();
    camHUD = make<FlxCamera>();
    camOther = make<FlxCamera>();
    FlxG::cameras.resetLayers({camGame, camHUD, camOther});
    grpNoteSplashes = make<FlxTypedGroup<NoteSplash>>();
    CustomFadeTransition::nextCamera = camOther;
    persistentUpdate = true;
    persistentDraw = true;
}

// The chart, its tempo map, and the texts of the presence and the game-over that name it.
void PlayState::loadChart() {
    if (SONG.isNull()) SONG = Song::loadFromJson("tutorial", "tutorial");
    if (SONG.isNull()) {
        // Without any chart there is nothing to play: an empty one keeps the screen consistent.
        trace("No chart to play: the tutorial chart is missing as well");
        SONG =
            Dynamic::object({{"song", "tutorial"}, {"bpm", 100}, {"speed", 1}, {"notes", Dynamic::array()}});
    }
    Conductor::mapBPMChanges(SONG);
    Conductor::changeBPM(SONG["bpm"].toFloat());

    storyDifficultyText =
        storyDifficulty >= 0 && storyDifficulty < static_cast<int>(CoolUtil::difficulties.size())
            ? CoolUtil::difficulties[storyDifficulty]
            : std::string();
    if (isStoryMode) {
        auto week = WeekData::getCurrentWeek();
        detailsText = "Story Mode: " + (week && week->weekName ? *week->weekName : std::string());
    } else {
        detailsText = "Freeplay";
    }
    detailsPausedText = "Paused - " + detailsText;
    GameOverSubstate::resetVariables();
}

// The stage the chart names (else the song's stock stage) and its record: zoom, pixel look, where
// the three characters and the camera stand. The record is returned for the characters' phase.
Dynamic PlayState::placeStage(const std::string& songName) {
    curStage = SONG["stage"].isNull() ? std::string() : SONG["stage"].toString();
    if (curStage.empty()) curStage = StageData::stockStageOf(songName);

    Dynamic stageData = StageData::getStageFile(curStage);
    if (stageData.isNull()) stageData = defaultStageRecord();
    defaultCamZoom = stageData["defaultZoom"].isNull() ? 0.9 : stageData["defaultZoom"].toFloat();
    isPixelStage = stageData["isPixelStage"].toBool();
    const auto bf = pairOr(stageData["boyfriend"], 770, 100);
    const auto girl = pairOr(stageData["girlfriend"], 400, 130);
    const auto opp = pairOr(stageData["opponent"], 100, 100);
    BF_X = bf[0];
    BF_Y = bf[1];
    GF_X = girl[0];
    GF_Y = girl[1];
    DAD_X = opp[0];
    DAD_Y = opp[1];
    if (!stageData["camera_speed"].isNull()) cameraSpeed = stageData["camera_speed"].toFloat();
    boyfriendCameraOffset = pairOr(stageData["camera_boyfriend"], 0, 0);
    opponentCameraOffset = pairOr(stageData["camera_opponent"], 0, 0);
    girlfriendCameraOffset = pairOr(stageData["camera_girlfriend"], 0, 0);
    boyfriendGroup = make<FlxSpriteGroup>(BF_X, BF_Y);
    dadGroup = make<FlxSpriteGroup>(DAD_X, DAD_Y);
    gfGroup = make<FlxSpriteGroup>(GF_X, GF_Y);
    return stageData;
}

void PlayState::placeStageLayer(StageLayer layer) {
    StockStage::run(curStage, &StockStage::layer, *this, layer);
}

// The character layers over the scenery, the hidden end-of-song coins between them, what the
// stage puts in front, and the script debug lines on top of it all.
void PlayState::addCharacterLayers() {
    if (isPixelStage) introSoundsSuffix = "-pixel";
    add(gfGroup);
    placeStageLayer(StageLayer::BEHIND_CHARACTERS);
    addCoins();
    add(dadGroup);
    add(boyfriendGroup);
    placeStageLayer(StageLayer::IN_FRONT);

    luaDebugGroup = make<FlxTypedGroup<DebugLuaText>>();
    luaDebugGroup->setCamera(camOther);
    add(luaDebugGroup);
    placeStageLayer(StageLayer::LIGHTS_READY);
}

void PlayState::addCoins() {
    struct CoinRow {
        Ref<FlxSprite>* field;
        double x, y;
        const char* image;
        double scale;
        const char* anim;
        const char* prefix;
    };
    const std::vector<CoinRow> coinRows = {
        {&coin, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
        {&coin2, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
        {&shine2, 400, 350, "shine", 0.65, "shine", "shine"},
        {&shine4, 400, 350, "shine", 0.65, "shine", "shine"},
        {&shine6, 400, 350, "shine", 0.65, "shine", "shine"},
        {&shine8, 400, 350, "shine", 0.65, "shine", "shine"},
        {&coin3, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
        {&coin4, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
        {&coin5, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
        {&coin6, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
        {&coin7, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
        {&coin8, 200, -150, "coin", 0.15, "spin", "youspinmerightroundbabyrightround"},
    };
    for (const CoinRow& row : coinRows) {
        auto sprite = make<FlxSprite>(row.x, row.y);
        if (auto frames = Paths::getSparrowAtlas(row.image, "shared")) sprite->setFrames(frames);
        sprite->setGraphicSize(Std::int_(sprite->frameWidth * row.scale));
        sprite->animation.addByPrefix(row.anim, row.prefix, 24, true);
        add(sprite);
        sprite->visible = false;
        *row.field = sprite;
    }
}

// The global scripts (the current mod's first), then the stage's own script.
void PlayState::loadGlobalAndStageScripts() {
    std::vector<std::string> folders = {Paths::mods("scripts/"), Paths::getPreloadPath("scripts/")};
    if (!Paths::currentModDirectory.empty())
        folders.insert(folders.begin(), Paths::mods(Paths::currentModDirectory + "/scripts/"));
    loadScriptFolders(folders);
    loadContentScript("stages/" + curStage + ".lua");
}

// The black overlay of the lights event, below the lowest character layer; a script may have made
// its own under the same tag first.
void PlayState::addLightsOverlay() {
    if (!modchartSprites.count("clonkettLightsBlack")) {
        auto lights = make<ModchartSprite>(-FlxG::width / 2.0, -FlxG::height / 2.0);
        SolidFill::make(*lights, Std::int_(FlxG::width * 2.0), Std::int_(FlxG::height * 2.0), 0xFF000000);
        int position = indexOf(gfGroup);
        if (indexOf(boyfriendGroup) < position)
            position = indexOf(boyfriendGroup);
        else if (indexOf(dadGroup) < position)
            position = indexOf(dadGroup);
        insert(position, lights);
        lights->wasAdded = true;
        modchartSprites["clonkettLightsBlack"] = lights;
        placeStageLayer(StageLayer::UNDER_LIGHTS_OVERLAY);
    }
    clonkettLightsBlack = modchartSprites["clonkettLightsBlack"];
    if (clonkettLightsBlack) clonkettLightsBlack->alpha = 0;
}

// The three characters in their layers with their scripts, and the stage's extras that follow
// them. Returns where the camera starts: on the third character, before a "gf…" opponent takes
// its place.
FlxPoint PlayState::addCharacters(const Dynamic& stageData) {
    std::string gfVersion = SONG["gfVersion"].isNull() ? std::string() : SONG["gfVersion"].toString();
    if (gfVersion.empty()) {
        gfVersion = StockStage::gfVersionFor(curStage);
        SONG["gfVersion"] = gfVersion;
    }

    if (!stageData["hide_girlfriend"].toBool()) {
        gf = make<Character>(0, 0, gfVersion);
        startCharacterPos(gf);
        gf->scrollFactor.set(0.95, 0.95);
        gfGroup->add(gf);
        startCharacterLua(gf->curCharacter);
    }
    dad = make<Character>(
        0, 0, SONG["player2"].isNull() ? Character::DEFAULT_CHARACTER : SONG["player2"].toString());
    startCharacterPos(dad, true);
    dadGroup->add(dad);
    startCharacterLua(dad->curCharacter);
    boyfriend = make<Boyfriend>(
        0, 0, SONG["player1"].isNull() ? Character::DEFAULT_CHARACTER : SONG["player1"].toString());
    startCharacterPos(boyfriend);
    boyfriendGroup->add(boyfriend);
    startCharacterLua(boyfriend->curCharacter);

    FlxPoint camPos(girlfriendCameraOffset[0], girlfriendCameraOffset[1]);
    if (gf) {
        const FlxPoint mid = gf->getGraphicMidpoint();
        camPos.x += mid.x + (gf->cameraPosition.size() > 0 ? gf->cameraPosition[0] : 0);
        camPos.y += mid.y + (gf->cameraPosition.size() > 1 ? gf->cameraPosition[1] : 0);
    }

    if (StringTools::startsWith(dad->curCharacter, "gf")) {
        dad->setPosition(GF_X, GF_Y);
        if (gf) gf->visible = false;
    }
    StockStage::run(curStage, &StockStage::withCharacters, *this);
    return camPos;
}

// The song's JSON dialogue and its cutscene lines in the chosen language.
void PlayState::loadCutsceneTexts(const std::string& songName) {
    const std::string file = Paths::getPath("data/" + songName + "/dialogue.json", "TEXT");
    if (Paths::assetExists(file)) dialogueJson = DialogueBoxBrindle::parseDialogue(file);

    Dynamic idioma;
    if (FlxG::save.data.isObject())
        if (const Dynamic* saved = FlxG::save.data.find("idioma")) idioma = *saved;
    const auto [startFile, endFile] = dialogueFilesFor(idioma, songName);
    if (startFile.empty()) return;
    const std::string startPath = Paths::getPath(startFile, "TEXT");
    const std::string endPath = Paths::getPath(endFile, "TEXT");
    if (Paths::assetExists(startPath)) {
        dialogue = CoolUtil::coolTextFile(Paths::assetFilePath(startPath));
        hasendingdialog = false;
    }
    if (Paths::assetExists(endPath)) {
        dialogueend = CoolUtil::coolTextFile(Paths::assetFilePath(endPath));
        hasendingdialog = true;
        trace(endPath);
    }
}

// The two cutscene boxes, added by the intro and the ending.
void PlayState::makeDialogueBoxes() {
    doof = make<DialogueBox>(false, dialogue);
    doof->scrollFactor.set(0, 0);
    doof->finishThing = [this] { startCountdown(); };
    doof2 = make<DialogueBox>(false, dialogueend);
    doof2->scrollFactor.set(0, 0);
    doof2->finishThing = [this] { endReturn(); };
}

// The receptor rows, the notes and events with their types' scripts, the camera on its start
// point (or where the last song left it), and the HUD around them.
void PlayState::buildNotesAndHud(const FlxPoint& camPos) {
    Conductor::songPosition = -5000;
    createTimeHud();
    // One splash made at once so the first real one does not stall.
    auto warmUp = make<NoteSplash>(100, 100, 0);
    grpNoteSplashes->add(warmUp);
    warmUp->alpha = 0.0;
    opponentStrums = make<FlxTypedGroup<StrumNote>>();
    playerStrums = make<FlxTypedGroup<StrumNote>>();

    generateSong(SONG["song"].toString());
    for (const auto& [type, used] : noteTypeMap) loadContentScript("custom_notetypes/" + type + ".lua");
    for (const auto& [event, used] : eventPushedMap) loadContentScript("custom_events/" + event + ".lua");
    noteTypeMap.clear();
    eventPushedMap.clear();

    camFollow = FlxPoint(0, 0);
    camFollowPos = make<FlxObject>(0, 0, 1, 1);
    snapCamFollowToPos(camPos.x, camPos.y);
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow.reset();
    }
    if (prevCamFollowPos) {
        camFollowPos = prevCamFollowPos;
        prevCamFollowPos = nullptr;
    }
    add(camFollowPos);
    camGame->follow(camFollowPos, FlxCameraFollowStyle::LOCKON, 1);
    camGame->setZoom(defaultCamZoom);
    camGame->focusOn(*camFollow);
    FlxG::worldBounds = FlxRect(0, 0, FlxG::width, FlxG::height);
    FlxG::fixedTimestep = false;
    moveCameraSection(0);

    createHealthHud();
    startingSong = true;
}

// The song's own scripts (the current mod's folder first).
void PlayState::loadSongScripts(const std::string& songName) {
    std::vector<std::string> folders = {Paths::mods("data/" + songName + "/"),
                                        Paths::getPreloadPath("data/" + songName + "/")};
    if (!Paths::currentModDirectory.empty())
        folders.insert(folders.begin(), Paths::mods(Paths::currentModDirectory + "/data/" + songName + "/"));
    loadScriptFolders(folders);
}

// The intro starts; the rating, the sounds the song will need, the presence, the key listeners
// and the hit window are made ready, and the scripts hear that the set-up is done.
void PlayState::finishSetUp() {
    chooseIntro();

    RecalculateRating();
    if (ClientPrefs::hitsoundVolume > 0) CoolUtil::precacheSound("hitsound");
    CoolUtil::precacheSound("missnote1");
    CoolUtil::precacheSound("missnote2");
    CoolUtil::precacheSound("missnote3");
    const std::string pauseOverride = PauseSubState::songName;
    if (!pauseOverride.empty())
        CoolUtil::precacheMusic(pauseOverride);
    else if (ClientPrefs::pauseMusic != "None")
        CoolUtil::precacheMusic(Paths::formatToSongPath(ClientPrefs::pauseMusic));

    DiscordClient::changePresence(detailsText, SONG["song"].toString() + " (" + storyDifficultyText + ")",
                                  iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt);

    // Lane keys straight from the keyboard, unless a controller plays.
    if (!ClientPrefs::controllerMode) {
        keyDownListenerId = FlxG::keys.addKeyDownListener([this](const FlxKeyEvent& e) { onKeyPress(e); });
        keyUpListenerId = FlxG::keys.addKeyUpListener([this](const FlxKeyEvent& e) { onKeyRelease(e); });
    }

    Conductor::recalculateSafeZone();
    callOnLuas("onCreatePost", {});

    MusicBeatState::create();
    Paths::clearUnusedMemory();
    CustomFadeTransition::nextCamera = camOther;
}

void PlayState::destroy() {
    preventLuaRemove = true;
    for (size_t i = 0; i < luaArray.size(); ++i) {
        Ref<ZardleLua> script = luaArray[i];
        script->call("onDestroy", {});
        script->stop();
    }
    luaArray.clear();
    if (keyDownListenerId) FlxG::keys.removeKeyDownListener(keyDownListenerId);
    if (keyUpListenerId) FlxG::keys.removeKeyUpListener(keyUpListenerId);
    keyDownListenerId = keyUpListenerId = 0;
    // The boxes' callbacks point back at this screen.
    if (doof) doof->destroy();
    if (doof2) doof2->destroy();
    // Nothing may reach a screen that is gone.
    if (instance == this) instance = nullptr;
    MusicBeatState::destroy();
}

void PlayState::addLuaScript(const std::string& path) {
    auto script = make<ZardleLua>(path);
    luaArray.push_back(script);
    // A script that closed itself in its onCreate is stopped after the next event, like any other.
    if (script->gonnaClose) closeLuas.push_back(script);
}

void PlayState::loadScriptFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> filesPushed;
    for (const std::string& folder : folders) {
        if (!Paths::isDirectoryOnDisk(folder)) continue;
        for (const std::string& entry : Paths::listDirectory(folder)) {
            if (!StringTools::endsWith(entry, ".lua")) continue;
            if (std::find(filesPushed.begin(), filesPushed.end(), entry) != filesPushed.end()) continue;
            addLuaScript(folder + entry);
            filesPushed.push_back(entry);
        }
    }
}

void PlayState::loadContentScript(const std::string& file) {
    if (!NameChecker::check(file, "script name")) return;
    const std::string modPath = Paths::modFolders(file);
    if (Paths::existsOnDisk(modPath))
        addLuaScript(modPath);
    else if (Paths::existsOnDisk("assets/" + file))
        addLuaScript("assets/" + file);
}

void PlayState::startCharacterLua(const std::string& name) {
    const std::string file = "characters/" + name + ".lua";
    if (!NameChecker::check(file, "character script")) return;
    std::string path = Paths::modFolders(file);
    if (!Paths::existsOnDisk(path)) {
        path = "assets/" + file;
        if (!Paths::existsOnDisk(path)) return;
    }
    for (const auto& script : luaArray)
        if (script && script->scriptName == path) return;
    addLuaScript(path);
}

void PlayState::startCharacterPos(const Ref<Character>& character, bool gfCheck) {
    if (!character) return;
    if (gfCheck && StringTools::startsWith(character->curCharacter, "gf")) {
        character->setPosition(GF_X, GF_Y);
        character->scrollFactor.set(0.95, 0.95);
        character->danceEveryNumBeats = 2;
    }
    const auto& pos = character->positionArray;
    character->x += pos.size() > 0 ? pos[0] : 0;
    character->y += pos.size() > 1 ? pos[1] : 0;
}

void PlayState::addCharacterToList(const std::string& newCharacter, int type) {
    switch (type) {
    case 0:
        if (!boyfriendMap.count(newCharacter)) {
            auto character = make<Boyfriend>(0, 0, newCharacter);
            boyfriendMap[newCharacter] = character;
            if (boyfriendGroup) boyfriendGroup->add(character);
            startCharacterPos(character);
            character->alpha = 0.00001;
            startCharacterLua(character->curCharacter);
        }
        break;
    case 1:
        if (!dadMap.count(newCharacter)) {
            auto character = make<Character>(0, 0, newCharacter);
            dadMap[newCharacter] = character;
            if (dadGroup) dadGroup->add(character);
            startCharacterPos(character, true);
            character->alpha = 0.00001;
            startCharacterLua(character->curCharacter);
        }
        break;
    case 2:
        if (gf && !gfMap.count(newCharacter)) {
            auto character = make<Character>(0, 0, newCharacter);
            character->scrollFactor.set(0.95, 0.95);
            gfMap[newCharacter] = character;
            if (gfGroup) gfGroup->add(character);
            startCharacterPos(character);
            character->alpha = 0.00001;
            startCharacterLua(character->curCharacter);
        }
        break;
    default:
        break;
    }
}

uint32_t PlayState::healthBarColor(const std::vector<int>& rgb) {
    auto channel = [&](size_t i) -> uint32_t { return i < rgb.size() ? std::clamp(rgb[i], 0, 255) : 0; };
    return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

void PlayState::reloadHealthBarColors() {
    if (!healthBar || !dad || !boyfriend) return;
    healthBar->createFilledBar(healthBarColor(dad->healthColorArray),
                               healthBarColor(boyfriend->healthColorArray));
    healthBar->updateBar();
}

void PlayState::chooseIntro() {
    std::string songKey = Paths::formatToSongPath(curSong.empty() ? SONG["song"].toString() : curSong);
    if (isStoryMode && !seenCutscene) {
        std::string lightsOnSong;
        for (const auto& [song, stage] : StageData::songStageTable())
            if (const StockStage* row = StockStage::find(stage); row && row->lightsOnIntro)
                lightsOnSong = song;
        if (hasStoryDialogue(songKey)) {
            schoolIntro(doof);
        } else if (songKey == "monster") {
            flashIntro();
        } else if (!lightsOnSong.empty() && songKey == lightsOnSong) {
            lightsOnIntro();
        } else {
            if (overlay) add(overlay);
            startCountdown();
        }
        seenCutscene = true;
        return;
    }
    if (songKey == "monopibble") {
        if (overlay) add(overlay);
        boyfriend->visible = false;
        if (gf) gf->visible = false;
        dad->visible = false;
        make<FlxTimer>()->start(2, [this](FlxTimer&) {
            startCountdown();
            dad->visible = true;
            dad->playAnim("intro");
        });
        return;
    }
    if (overlay) add(overlay);
    startCountdown();
}

void PlayState::flashIntro() {
    auto whiteScreen = solidSprite(0, 0, FlxG::width * 2, FlxG::height * 2, 0xFFFFFFFF);
    whiteScreen->blend = BlendMode::ADD;
    add(whiteScreen);
    camHUD->visible = false;
    const FlxPoint mid = dad->getGraphicMidpoint();
    snapCamFollowToPos(mid.x + 150, mid.y - 100);
    inCutscene = true;
    TweenOptions options;
    options.startDelay = 0.1;
    options.ease = FlxEase::linear;
    options.onComplete = [this, whiteScreen](FlxTween&) {
        camHUD->visible = true;
        remove(whiteScreen, true);
        startCountdown();
    };
    FlxTween::tween(whiteScreen, {{"alpha", 0}}, 1, options);
    FlxG::sound.play(Paths::soundRandom("thunder_", 1, 2));
    if (gf) gf->playAnim("scared", true);
    boyfriend->playAnim("scared", true);
}

void PlayState::lightsOnIntro() {
    auto blackScreen = solidSprite(0, 0, FlxG::width * 2, FlxG::height * 2, 0xFF000000);
    add(blackScreen);
    camHUD->visible = false;
    inCutscene = true;
    TweenOptions fade;
    fade.ease = FlxEase::linear;
    fade.onComplete = [this, blackScreen](FlxTween&) { remove(blackScreen); };
    FlxTween::tween(blackScreen, {{"alpha", 0}}, 0.7, fade);
    FlxG::sound.play(Paths::sound("Lights_Turn_On"));
    snapCamFollowToPos(400, -2050);
    if (camFollow) camGame->focusOn(*camFollow);
    camGame->setZoom(1.5);
    make<FlxTimer>()->start(0.8, [this, blackScreen](FlxTimer&) {
        camHUD->visible = true;
        remove(blackScreen); // a second removal does nothing
        TweenOptions zoom;
        zoom.ease = FlxEase::quadInOut;
        zoom.onComplete = [this](FlxTween&) { startCountdown(); };
        Ref<FlxCamera> camera = camGame;
        FlxTween::tweenFields(camera,
                              {TweenField{"zoom", [camera] { return camera->getZoom(); },
                                          [camera](double z) { camera->setZoom(z); }, defaultCamZoom}},
                              2.5, zoom);
    });
}

void PlayState::schoolIntro(const Ref<DialogueBox>& dialogueBox) {
    inCutscene = true;
    auto black = solidSprite(-1000, -600, FlxG::width * 6, FlxG::height * 6, 0xFF000000);
    add(black);

    const std::string songKey = Paths::formatToSongPath(curSong.empty() ? SONG["song"].toString() : curSong);
    if (std::find(CHAPTER_CARD_SONGS.begin(), CHAPTER_CARD_SONGS.end(), songKey) !=
        CHAPTER_CARD_SONGS.end()) {
        auto card = make<FlxSprite>(0, 0);
        card->setCamera(camHUD);
        if (auto frames = Paths::getSparrowAtlas("chapterload")) card->setFrames(frames);
        card->animation.addByPrefix("loadout", "loadout", 13, true);
        card->antialiasing = true;
        card->updateHitbox();
        add(card);
        card->animation.play("loadout");
        make<FlxTimer>()->start(1, [this, card](FlxTimer&) {
            StoryMenuState::notransition = false;
            remove(card, true);
        });
    }
    make<FlxTimer>()->start(1, [this, dialogueBox](FlxTimer&) {
        if (dialogueBox)
            add(dialogueBox);
        else
            startCountdown();
        if (overlay) add(overlay);
    });
    make<FlxTimer>()->start(2, [this, black](FlxTimer&) { remove(black, true); });
}

void PlayState::startDialogue(const Dynamic& dialogueFile, const std::string& song) {
    if (brindleDialogue) return;
    const Dynamic& lines = dialogueFile["dialogue"];
    if (!lines.isArray() || lines.empty()) {
        startAndEnd();
        return;
    }
    inCutscene = true;
    CoolUtil::precacheSound("dialogue");
    CoolUtil::precacheSound("dialogueClose");
    brindleDialogue = make<DialogueBoxBrindle>(dialogueFile, song);
    brindleDialogue->scrollFactor.set(0, 0);
    // Whether the song ends is decided when the box opens.
    const bool ending = endingSong;
    brindleDialogue->finishThing = [this, ending] {
        brindleDialogue = nullptr;
        if (ending)
            endSong();
        else
            startCountdown();
    };
    brindleDialogue->nextDialogueThing = [this] { startNextDialogue(); };
    brindleDialogue->skipDialogueThing = [this] { skipDialogue(); };
    brindleDialogue->setCamera(camHUD);
    add(brindleDialogue);
}

void PlayState::startVideo(const std::string& name) {
    std::string path;
    if (NameChecker::check(name, "video name")) {
        path = Paths::modFolders("videos/" + name + "." + Paths::VIDEO_EXT);
        if (!Paths::existsOnDisk(path)) {
            path = Paths::assetFilePath(Paths::video(name));
            if (!Paths::existsOnDisk(path)) path.clear();
        }
    }
    if (path.empty()) {
        trace("Couldn't find video file: " + name);
        startAndEnd();
        return;
    }
    inCutscene = true;
    auto backdrop = solidSprite(-FlxG::width, -FlxG::height, FlxG::width * 3, FlxG::height * 3, 0xFF000000);
    backdrop->setCamera(camHUD);
    add(backdrop);
    videoBackdrop = backdrop;
    // The video keeps itself alive until it finishes; its callback runs once, also when it fails.
    // The player takes names relative to the working directory.
    std::error_code ec;
    std::string location = std::filesystem::relative(Paths::diskPath(path), ec).string();
    if (ec || location.empty()) location = Paths::diskPath(path);
    auto video = make<FlxVideo>(location);
    // Held here until the screen ends: the player keeps itself alive only from its first frame.
    cutsceneVideo = video;
    video->finishCallback = [this, backdrop] {
        remove(backdrop, true);
        if (videoBackdrop == backdrop) videoBackdrop = nullptr;
        startAndEnd();
    };
}
