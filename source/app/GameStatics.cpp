#include "app/GameStatics.h"

#include "animate/SpriteSymbol.h"
#include "app/CustomFadeTransition.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/StageData.h"
#include "content/WeekData.h"
#include "controls/PlayerSettings.h"
#include "editors/ChartingState.h"
#include "menus/ControlsSubState.h"
#include "menus/FlashingState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/NotesSubState.h"
#include "menus/OptionsState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "online/GameJoltAPI.h"
#include "online/GameJoltLogin.h"
#include "play/Conductor.h"
#include "play/GameOverSubstate.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "rewards/Achievements.h"
#include "rewards/CoinsScreen.h"
#include "widgets/SaveNotice.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "platform/Clipboard.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

void GameStatics::reset() {
    // The engine's first: the game's defaults below may set engine globals of their own.
    FlxG::resetGlobals();
    ClientPrefs::resetToDefaults();
    PlayState::resetStatics();
    // No play screen outlives a run, whoever stood in for one.
    PlayState::instance = nullptr;
    // After the preferences: the safe zone follows safeFrames.
    Conductor::reset();
    GameOverSubstate::resetVariables();
    // The players are made again from the bindings by the title screen (PlayerSettings::init).
    PlayerSettings::reset();

    // The menus' remembered places and the title's once-per-run flags.
    TitleState::initialized = false;
    TitleState::resetVolumeKeys();
    FlxG::sound.muteKeys = FlxSoundFrontEnd::DEFAULT_MUTE_KEYS;
    FlxG::sound.volumeDownKeys = FlxSoundFrontEnd::DEFAULT_VOLUME_DOWN_KEYS;
    FlxG::sound.volumeUpKeys = FlxSoundFrontEnd::DEFAULT_VOLUME_UP_KEYS;
    TitleState::closedState = false;
    FlashingState::leftState = false;
    MainMenuState::firstStart = true;
    MainMenuState::finishedFunnyMove = false;
    FreeplayState::curSelected = 0;
    FreeplayState::lastDifficultyName.clear();
    FreeplayState::bfType = 0;
    FreeplayState::canskincontinue = true;
    StoryMenuState::curWeek = 0;
    StoryMenuState::lastDifficultyName.clear();
    StoryMenuState::notransition = false;
    StoryMenuState::weekCompleted.clear();
    PauseSubState::songName.clear();
    ChartingState::resetStatics();
    OptionsState::curSelected = 0;
    ControlsSubState::curSelected = -1;
    ControlsSubState::curAlt = false;
    NotesSubState::curSelected = 0;
    NotesSubState::typeSelected = 0;
    SaveNotice::hide();
    CoinsScreen::lolnocoins = false;
    GameJoltAPI::reset();
    GameJoltLogin::charBop = nullptr;
    GameJoltLogin::resetHooks();
    Achievements::achievementsMap.clear();
    Achievements::henchmenDeath = 0;
    Highscore::songScores.clear();
    Highscore::songRating.clear();
    Highscore::weekScores.clear();
    WeekData::weeksList.clear();
    WeekData::weeksLoaded.clear();
    CoolUtil::difficulties.clear();

    StageData::forceNextDirectory.reset();
    Paths::currentModDirectory.clear();
    Paths::currentLevel.clear();
    // Nothing loaded yet: a picture or sound cached under a path must not stand in for a file that
    // has since changed or gone.
    Paths::localTrackedAssets.clear();
    Paths::currentTrackedAssets.clear();
    Paths::currentTrackedSounds.clear();
    FlxG::bitmap.clearCache();
    FlxG::sound.cache.clear();

    CustomFadeTransition::finishCallback = nullptr;
    CustomFadeTransition::nextCamera = nullptr;
    FlxTransitionableState::skipNextTransIn = false;
    FlxTransitionableState::skipNextTransOut = false;
    // The start-up makes loaded graphics persist; a fresh program does not yet.
    FlxGraphic::defaultPersist = false;
    // A fresh program runs no timer or tween; left ones would call back into objects long gone.
    FlxTimer::globalManager().clear();
    FlxTween::globalManager().clear();
    // Only the headless stand-in: the player's own clipboard is never touched.
    Clipboard::resetLocal();
    // A fresh run tells each refused name and cut-off symbol again.
    NameChecker::resetTraced();
    SpriteSymbol::forgetDepthTrace();
}
