/*
 * Shows a picture and a progress bar while a song's tracks go into the sound cache, then switches
 * to the target state. create registers each pending step with a MultiCallback, update eases the
 * bar toward the share of steps done, and onLoad makes the switch once none remain. The tracks
 * load inside create itself, so afterwards the intro timer is the step still open.
 * prepareNextState is separate: it chooses the asset folder for the next state.
 */
#include "menus/LoadingState.h"

#include "content/ClientPrefs.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "content/StageData.h"
#include "controls/Controls.h"
#include "menus/MultiCallback.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "tween/FlxTimer.h"
#include "util/FlxMath.h"
#include "util/Trace.h"

std::string LoadingState::prepareNextState(bool stopMusic) {
    std::string library = "shared";
    // Consumed on every call, so one stage's request is honoured by exactly one switch.
    std::optional<std::string> requested = std::move(StageData::forceNextDirectory);
    // Moving out of an optional leaves it engaged with a moved-from string, so only the reset
    // really clears the request.
    StageData::forceNextDirectory.reset();
    if (requested && !requested->empty()) library = *requested;
    Paths::setCurrentLevel(library);
    trace("Setting asset folder to " + library);
    if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
    return library;
}

LoadingState::LoadingState(Ref<FlxState> target, bool stopMusic, std::string directory)
    : MusicBeatState(), target(std::move(target)), stopMusic(stopMusic), directory(std::move(directory)) {}

// Defined here because destroying the callbacks pointer needs the complete MultiCallback type.
LoadingState::~LoadingState() = default;

namespace {

// Reads the song name from PlayState::SONG, so the chart must be set before a path is asked for;
// create checks this first.
std::string songTrack(const char* track) {
    const std::string id = Paths::formatToSongPath(PlayState::SONG.get("song").toString());
    return Paths::assetFilePath(
        Paths::getPath("songs/" + id + "/" + track + "." + Paths::SOUND_EXT, "SOUND"));
}

} // namespace

std::string LoadingState::getSongPath() {
    return songTrack("Inst");
}

std::string LoadingState::getVocalPath() {
    return songTrack("Voices");
}

void LoadingState::create() {
    // No fade-in of its own: the screen shows at once.
    auto bg = make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, 0xFFCAFF4D);
    add(bg);
    funkay = make<FlxSprite>();
    funkay->loadGraphic(Paths::getPath("images/funkay.png", "IMAGE"));
    // A width of 0 keeps the picture's proportions while it is fitted to the screen height. The
    // hitbox update must come before screenCenter, which centres by the hitbox size.
    funkay->setGraphicSize(0, FlxG::height);
    funkay->updateHitbox();
    funkay->antialiasing = ClientPrefs::globalAntialiasing;
    add(funkay);
    funkay->scrollFactor.set(0, 0);
    funkay->screenCenter();
    loadBar = make<FlxSprite>(0, FlxG::height - 20);
    loadBar->makeGraphic(FlxG::width, 10, 0xFFFF16D2);
    loadBar->screenCenter(FlxAxes::X);
    loadBar->antialiasing = ClientPrefs::globalAntialiasing;
    add(loadBar);

    // The songs library is a folder, so its manifest is always at hand.
    callbacks = std::make_unique<MultiCallback>([this] { onLoad(); });
    // Registered before the tracks, because each track reports done before checkLoadSong returns;
    // without this open step the count could reach zero in the middle of create.
    auto introComplete = callbacks->add("introComplete");
    if (PlayState::SONG.isObject() && !PlayState::SONG.get("song").isNull()) {
        checkLoadSong(getSongPath());
        if (PlayState::SONG.get("needsVoices").toBool()) checkLoadSong(getVocalPath());
    }
    checkLibrary("shared");
    if (!directory.empty() && directory != "shared") checkLibrary(directory);
    FlxG::camera->fade(FlxG::camera->bgColor, 0.5, true);
    make<FlxTimer>()->start(1.5, [introComplete](FlxTimer&) { introComplete(); });
}

void LoadingState::checkLibrary(const std::string& library) {
    const bool known =
        ManifestResources::libraryPaths.count(library) > 0 || Paths::isDirectoryOnDisk("assets/" + library);
    trace("library " + library + (known ? " exists" : " does not exist"));
    // A folder needs no loading; a library nobody knows is traced and counts as loaded.
    if (!known) trace("Missing library: " + library);
}

void LoadingState::checkLoadSong(const std::string& path) {
    // A cached track adds no step, so it does not count in the progress bar.
    if (FlxG::sound.cache.has(path)) return;
    auto loaded = callbacks->add("song:" + path);
    if (Ref<Sound> sound = Paths::existsOnDisk(path) ? Sound::fromFile(Paths::diskPath(path)) : nullptr)
        FlxG::sound.cache.set(path, sound);
    else
        trace("Could not load the track " + path);
    // Reported even when the track failed to load, otherwise the screen would wait forever.
    loaded();
}

void LoadingState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (funkay) {
        const double goal = 0.88 * FlxG::width;
        // Each update keeps nine tenths of the distance to the goal: on a 1280 wide screen the
        // goal is 1126.4, so a width of 1500 becomes 1462. The hitbox update refreshes the width
        // that the next frame starts from.
        funkay->setGraphicSize(int(goal + (funkay->width - goal) * 0.9));
        funkay->updateHitbox();
        if (controls() && controls()->ACCEPT()) {
            // Each accept widens the picture by 60 pixels, and the easing above then draws it
            // back.
            funkay->setGraphicSize(int(funkay->width + 60));
            funkay->updateHitbox();
        }
    }
    if (callbacks && callbacks->length() > 0) {
        // Turns the share remaining into the share done: 1 of 3 steps left gives about 0.67. The
        // length test above prevents a division by zero, and the bar covers half of its remaining
        // distance per update.
        targetShit =
            FlxMath::remapToRange(callbacks->numRemaining() / double(callbacks->length()), 1, 0, 0, 1);
        loadBar->scale.x += 0.5 * (targetShit - loadBar->scale.x);
    }
}

void LoadingState::onLoad() {
    if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
    MusicBeatState::switchState(target);
}

void LoadingState::destroy() {
    MusicBeatState::destroy();
    callbacks.reset();
}
