/*
 * Lists the songs the player can start on their own and starts, previews or opens them in the
 * chart editor. create() fills `songs` from the unlocked weeks and the extra songs, then builds
 * grpSongs and iconArray in the same order, so one index serves all three. changeSelection() loads
 * the selected song's difficulty list and changeDiff() then settles the difficulty, score and
 * label, so the first is followed by the second when the menu opens or the player scrolls.
 * update() drives both from the keys. The choice is handed to the play screen through PlayState
 * and CoolUtil statics.
 */
#include "menus/FreeplayState.h"

#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "content/WeekData.h"
#include "controls/Controls.h"
#include "editors/ChartingState.h"
#include "menus/GameplayChangersSubstate.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "online/DiscordClient.h"
#include "play/PlayState.h"
#include "play/ResetScoreSubState.h"
#include "sprites/HealthIcon.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/ColorTween.h"
#include "tween/FlxTween.h"
#include "util/FlxColor.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>

// Being static, the selection, difficulty name and outfit outlive the menu and are picked up again
// when it reopens.
int FreeplayState::curSelected = 0;
std::string FreeplayState::lastDifficultyName = "";
int FreeplayState::bfType = 0;
bool FreeplayState::canskincontinue = true;
Ref<FlxSound> FreeplayState::vocals;

// bfType is an index into this table, so the order matters, and the wrap limit of 4 in changeBF()
// has to match its last entry. An empty flag means the outfit is owned from the start.
const std::vector<FreeplayState::Outfit> FreeplayState::OUTFITS = {{"Standard", ""},
                                                                   {"Plumber", "poutfitunlocked"},
                                                                   {"Cordavel", "soutfitunlocked"},
                                                                   {"Groovy", "goutfitunlocked"},
                                                                   {"Mafia", "poutfit2unlocked"}};

// Each entry has a song name, icon, week index, background colour and the save flag that reveals
// it.
const std::vector<FreeplayState::ExtraSong> FreeplayState::EXTRA_SONGS = {
    {"Pibbles BBQ and Food Eatery", "pibble", 1, 0xFFFF5742, "pibblebbqunlocked"},
    {"Blue Streamer Battle", "autumn", 1, 0xFF0075FB, "bluestreamerunlocked"},
    {"Cordavel", "mumblet", 1, 0xFFFFDC28, "cordavelunlocked"},
    {"Max Power", "dj", 1, 0xFFFFDC28, "maxpowerunlocked"},
    {"The Almighty Yape", "Yape", 1, 0xFFFF5742, "yape"},
    {"Purple Streamer Battle", "Captain", 2, 0xFF0075FB, "tamblewickunlocked"},
    {"Monopibble", "monopibble", 1, 0xFF000000, "beatchapter4"},
};

namespace {

// A save flag counts only when it is the Bool true; a missing key is false.
bool saveFlag(const char* key) {
    // The save data may not be an object yet; that reads the same as a missing key.
    const Dynamic value = FlxG::save.data.isObject() ? FlxG::save.data.get(key) : Dynamic();
    return value.isBool() && value.asBool();
}

// Gives the first match, or -1 when the name is not in the list.
int positionIn(const std::vector<std::string>& list, const std::string& name) {
    auto found = std::find(list.begin(), list.end(), name);
    return found == list.end() ? -1 : int(found - list.begin());
}

// Each channel is clamped to 0..255, so 300 becomes 255 and -5 becomes 0 instead of spilling into
// a neighbouring channel.
std::uint32_t opaque(const Dynamic& rgb) {
    auto channel = [&](int i) { return std::clamp(rgb[i].toInt(), 0, 255); };
    return FlxColor::fromRGB(channel(0), channel(1), channel(2));
}

void menuText(FlxText& text, int size, std::optional<FlxTextAlign> align = std::nullopt) {
    text.setFormat(Paths::diskPath(Paths::font("vcr.ttf")), size, 0xFFFFFFFF, align);
}

} // namespace

// Prepares the shared play state for one song and loads its chart into PlayState::SONG without
// leaving the menu. The result is an empty string on success and the reason otherwise. A
// difficulty out of range is turned down before anything changes; the later failures come after
// the difficulty statics have been set.
std::string FreeplayState::requestSong(const std::string& songName, int difficulty,
                                       const std::vector<std::string>& difficulties) {
    if (difficulty < 0 || difficulty >= int(difficulties.size()))
        return "no difficulty " + std::to_string(difficulty);
    // Copied first: the list given may be CoolUtil::difficulties itself.
    std::vector<std::string> list = difficulties;
    CoolUtil::difficulties = std::move(list);
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = difficulty;
    const std::string folder = Paths::formatToSongPath(songName);
    if (!NameChecker::check(folder, "song name")) return "refused song name \"" + songName + "\"";
    // getDifficultyFilePath() gets no argument here, so the chosen difficulty can reach it only
    // through the statics set above. That is why they come before the load.
    PlayState::SONG = Song::loadFromJson(folder + CoolUtil::getDifficultyFilePath(), folder);
    if (PlayState::SONG.isNull())
        return "no chart for \"" + songName + "\" at difficulty " +
               CoolUtil::difficulties[size_t(difficulty)];
    return "";
}

// The switch is requested only when the chart has loaded, so a failure leaves the current screen
// in place and passes the reason to the caller.
std::string FreeplayState::playSong(const std::string& songName, int difficulty,
                                    const std::vector<std::string>& difficulties) {
    std::string problem = requestSong(songName, difficulty, difficulties);
    if (problem.empty()) LoadingState::loadAndSwitchState(make<PlayState>(), false);
    return problem;
}

// A week is locked when it does not start unlocked, names a week before it, and that week is not
// recorded as completed. No record at all counts as not completed. An unknown week is reported as
// not locked, so create() tests for a missing record separately.
bool FreeplayState::weekIsLocked(const std::string& name) {
    auto found = WeekData::weeksLoaded.find(name);
    if (found == WeekData::weeksLoaded.end() || !found->second) return false;
    const WeekData& week = *found->second;
    const std::string before = week.weekBefore.value_or("");
    if (week.startUnlocked || before.empty()) return false;
    auto done = StoryMenuState::weekCompleted.find(before);
    return done == StoryMenuState::weekCompleted.end() || !done->second;
}

// Stops the preview's voices and takes them out of the sound list that startPreview() put them in.
// With no preview running it does nothing, so callers need no check.
void FreeplayState::destroyFreeplayVocals() {
    if (vocals) {
        vocals->stop();
        vocals->destroy();
        FlxG::sound.list.remove(vocals, true);
    }
    vocals = nullptr;
}

// An index outside the table is not owned, and an entry without a flag is owned without looking at
// the save.
bool FreeplayState::outfitOwned(int type) {
    if (type < 0 || type >= int(OUTFITS.size())) return false;
    const char* flag = OUTFITS[size_t(type)].flag;
    return flag[0] == '\0' || saveFlag(flag);
}

// Turns a week's comma-separated text into a list, falling back to the default difficulties when
// the text is missing, blank or leaves an empty first entry. "Easy, Hard" gives "Easy" and "Hard".
std::vector<std::string> FreeplayState::weekDifficulties(const std::optional<std::string>& text) {
    if (!text) return CoolUtil::defaultDifficulties;
    const std::string trimmed = StringTools::trim(*text);
    if (trimmed.empty()) return CoolUtil::defaultDifficulties;
    std::vector<std::string> names = StringTools::split(trimmed, ",");
    // From the last entry down to the second; a blank one goes, taking the first entry equal to it.
    for (size_t i = names.size(); i-- > 1;) {
        if (i >= names.size()) continue;
        names[i] = StringTools::trim(names[i]);
        // Erasing shortens the list behind the index, which is why the loop runs backwards. For
        // ",Hard," the blank last entry removes the equal first one, leaving "Hard" and a blank;
        // the next pass removes that blank and "Hard" remains. For ",Hard" nothing is erased, the
        // first entry stays empty and the defaults are used.
        if (names[i].empty()) names.erase(std::find(names.begin(), names.end(), names[i]));
    }
    if (names.empty() || names[0].empty()) return CoolUtil::defaultDifficulties;
    return names;
}

void FreeplayState::create() {
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
    persistentUpdate = true;
    PlayState::isStoryMode = false;
    // The week list has to be loaded before the loop below walks it.
    WeekData::reloadWeekFiles(false);
    DiscordClient::changePresence("In the Menus", std::nullopt);

    for (size_t i = 0; i < WeekData::weeksList.size(); ++i) {
        const std::string& name = WeekData::weeksList[i];
        if (weekIsLocked(name)) continue;
        auto found = WeekData::weeksLoaded.find(name);
        if (found == WeekData::weeksLoaded.end() || !found->second) continue;
        const WeekData& week = *found->second;
        WeekData::setDirectoryFromWeek(&week);
        if (!week.songs.isArray()) continue;
        for (int s = 0; s < int(week.songs.size()); ++s) {
            const Dynamic& entry = week.songs[s];
            if (!entry.isArray()) continue;
            Dynamic colour = entry[2];
            // A song entry is name, icon and colour. A colour that is not a list of at least three
            // values is replaced by this default.
            if (!colour.isArray() || colour.size() < 3) colour = Dynamic::array({146, 113, 253});
            addSong(entry[0].toString(), int(i), entry[1].toString(), opaque(colour));
        }
    }
    // Extra songs go after the week songs, and only those whose save flag is set appear.
    for (const ExtraSong& extra : EXTRA_SONGS)
        if (saveFlag(extra.flag)) addSong(extra.name, extra.week, extra.icon, extra.color);
    WeekData::loadTheFirstEnabledMod();

    bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image("menuBGBlue"));
    bg->antialiasing = ClientPrefs::globalAntialiasing;
    add(bg);
    bg->screenCenter();
    auto overlay = make<FlxSprite>();
    overlay->loadGraphic(Paths::image("tolbert"));
    overlay->antialiasing = ClientPrefs::globalAntialiasing;
    add(overlay);
    overlay->screenCenter();

    grpSongs = make<FlxTypedGroup<Alphabet>>();
    add(grpSongs);
    for (size_t i = 0; i < songs.size(); ++i) {
        auto row = make<Alphabet>(0, 70.0 * double(i) + 30, songs[i].songName, true);
        row->isMenuItem = true;
        row->targetY = double(i);
        grpSongs->add(row);
        // Names wider than 980 pixels are squeezed to fit. The letters are separate sprites, so
        // their positions and offsets shrink by the same factor: at a width of 1225 the factor is
        // 0.8, and a letter at 500 moves to 400.
        if (row->width > 980) {
            const double factor = 980 / row->width;
            row->scale.x = factor;
            for (const Ref<AlphaCharacter>& letter : row->lettersArray) {
                letter->x *= factor;
                letter->offset.x *= factor;
            }
        }
        // The icon is looked up in the song's own mod folder, so the folder is set before the icon
        // is made. It is reset after the loop.
        Paths::currentModDirectory = songs[i].folder;
        auto icon = make<HealthIcon>(songs[i].songCharacter);
        icon->sprTracker = row.get();
        iconArray.push_back(icon);
        add(icon);
    }
    WeekData::setDirectoryFromWeek(nullptr);

    scoreText = make<FlxText>(FlxG::width * 0.7, 5, 0, "", 32);
    menuText(*scoreText, 32, FlxTextAlign::RIGHT);
    scoreBG = make<FlxSprite>(scoreText->x - 6, 0);
    scoreBG->makeGraphic(1, 150, 0xFF000000);
    scoreBG->alpha = 0.6;
    add(scoreBG);
    diffText = make<FlxText>(scoreText->x, scoreText->y + 36, 0, "", 24);
    menuText(*diffText, 24);
    add(diffText);
    skinText = make<FlxText>(scoreText->x - 80, diffText->y + 46, 0, "", 32);
    menuText(*skinText, 32);
    add(skinText);
    spaceText = make<FlxText>(skinText->x, skinText->y + 26, 0, "(Press Space!)", 24);
    menuText(*spaceText, 24);
    add(spaceText);
    // Added after its backing box so that it is drawn on top, although it is created first because
    // the others take their positions from it.
    add(scoreText);

    // The remembered index may come from a longer list, for example when the available songs have
    // changed since.
    if (curSelected >= int(songs.size())) curSelected = 0;
    if (!songs.empty()) {
        bg->color = songs[size_t(curSelected)].color;
        intendedColor = bg->color;
    }

    if (lastDifficultyName.empty()) lastDifficultyName = CoolUtil::defaultDifficulty;
    // A remembered name that is not among the defaults gives -1, raised to 0 here. This is a first
    // value only, as changeSelection() sets the difficulty again from the song's own list.
    curDifficulty = std::max(0, positionIn(CoolUtil::defaultDifficulties, lastDifficultyName));

    // The order matters: changeSelection() fills CoolUtil::difficulties, and changeDiff() reads
    // that list for the label, the score and the stored difficulty.
    changeSelection();
    changeDiff();
    changeBF();

    auto bar = make<FlxSprite>(0, FlxG::height - 26);
    bar->makeGraphic(FlxG::width, 26, 0xFF000000);
    bar->alpha = 0.6;
    add(bar);
    auto help =
        make<FlxText>(bar->x, bar->y + 4, FlxG::width,
                      "Press L to listen to the Song / Press CTRL to open the Gameplay Changers Menu / "
                      "Press RESET to Reset your Score and Accuracy.",
                      16);
    menuText(*help, 16, FlxTextAlign::RIGHT);
    help->scrollFactor.set(0, 0);
    add(help);

    MusicBeatState::create();
}

void FreeplayState::addSong(const std::string& songName, int weekNum, const std::string& songCharacter,
                            std::uint32_t color) {
    songs.emplace_back(songName, weekNum, songCharacter, color);
}

// Refreshes the shown score without a sound, since the closed substate may have reset it, and lets
// the menu update again after it was paused for the substate.
void FreeplayState::closeSubState() {
    changeSelection(0, false);
    persistentUpdate = true;
    MusicBeatState::closeSubState();
}

void FreeplayState::cancelColorTween() {
    if (colorTween) colorTween->cancel();
    colorTween = nullptr;
}

// Moves the selection and brings everything that depends on it up to date. A move past either end
// lands on the opposite end: with 10 songs, 8 + 3 gives 0, not 1. A change of 0 just refreshes.
void FreeplayState::changeSelection(int change, bool playSound) {
    if (playSound) FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    // With no rows there is nothing to select.
    if (songs.empty()) return;
    curSelected += change;
    if (curSelected < 0) curSelected = int(songs.size()) - 1;
    if (curSelected >= int(songs.size())) curSelected = 0;
    const SongMetadata& song = songs[size_t(curSelected)];

    if (song.color != intendedColor) {
        // The running fade is cancelled before the new one starts, so two tweens do not write the
        // background colour. The start colour is forced opaque.
        cancelColorTween();
        intendedColor = song.color;
        colorTween = FlxTween::color(bg, 1, FlxColor(0xFF000000 | bg->color), FlxColor(intendedColor),
                                     {.onComplete = [this](FlxTween&) { colorTween = nullptr; }});
    }
    intendedScore = Highscore::getScore(song.songName, curDifficulty);
    intendedRating = Highscore::getRating(song.songName, curDifficulty);

    for (const Ref<HealthIcon>& icon : iconArray) icon->alpha = 0.6;
    // Relies on iconArray having one icon per song in the same order.
    iconArray[size_t(curSelected)]->alpha = 1;
    int index = 0;
    for (const Ref<Alphabet>& row : *grpSongs) {
        row->targetY = index++ - curSelected;
        row->alpha = row->targetY == 0 ? 1 : 0.6;
    }

    Paths::currentModDirectory = song.folder;
    // Set before getCurrentWeek(), which gets no argument and so can learn of the song's week only
    // through shared state.
    PlayState::storyWeek = song.week;

    // A week record that is missing (an extra song past the end of the list) gives the defaults.
    auto week = WeekData::getCurrentWeek();
    CoolUtil::difficulties = weekDifficulties(week ? week->difficulties : std::nullopt);

    // The remembered name is passed rather than the old index, because the same index can mean
    // another difficulty in the new list.
    curDifficulty = CoolUtil::difficultyToOpen(lastDifficultyName);
}

// Steps through the current difficulty list, wrapping at both ends. A change of 0 is used after
// the selection moves, to bring the label, score and stored difficulty in line with the new list.
void FreeplayState::changeDiff(int change) {
    if (CoolUtil::difficulties.empty()) return;
    curDifficulty += change;
    if (curDifficulty < 0) curDifficulty = int(CoolUtil::difficulties.size()) - 1;
    if (curDifficulty >= int(CoolUtil::difficulties.size())) curDifficulty = 0;
    lastDifficultyName = CoolUtil::difficulties[size_t(curDifficulty)];
    if (!songs.empty()) {
        intendedScore = Highscore::getScore(songs[size_t(curSelected)].songName, curDifficulty);
        intendedRating = Highscore::getRating(songs[size_t(curSelected)].songName, curDifficulty);
    }
    PlayState::storyDifficulty = curDifficulty;
    diffText->setText("< " + CoolUtil::difficultyString() + " >");
    positionHighscore();
}

void FreeplayState::changeBF(int change) {
    bfType += change;
    if (bfType > 4) bfType = 0;
    if (bfType < 0) bfType = 4;
    canskincontinue = outfitOwned(bfType);
    skinText->setText(canskincontinue ? std::string("SKIN: ") + OUTFITS[size_t(bfType)].label : "SKIN: ???");
}

// Keeps the score against the right edge and places the rest around it. On a 1280 wide screen a
// 400 wide score sits at 874. The backing is one pixel wide and stretched about its centre, so it
// gets a scale of 412 and an x of 1074, which covers roughly 868 to 1280. The difficulty label is
// then centred on that box.
void FreeplayState::positionHighscore() {
    scoreText->x = FlxG::width - scoreText->width - 6;
    skinText->x = spaceText->x = scoreText->x;
    scoreBG->scale.x = FlxG::width - scoreText->x + 6;
    scoreBG->x = FlxG::width - scoreBG->scale.x / 2;
    diffText->x = std::trunc(scoreBG->x + scoreBG->width / 2);
    diffText->x -= diffText->width / 2;
}

void FreeplayState::update(double elapsed) {
    if (FlxG::sound.music && FlxG::sound.music->volume() < 0.7)
        FlxG::sound.music->setVolume(FlxG::sound.music->volume() + 0.5 * FlxG::elapsed);

    // The shown score runs towards the real one and is rounded down each frame: with a factor of
    // 0.25 and a target of 1000 it goes from 0 to 250 to 437. The clamp keeps a long frame from
    // overshooting.
    lerpScore = int(std::floor(lerpScore + std::clamp(elapsed * 24, 0.0, 1.0) * (intendedScore - lerpScore)));
    lerpRating += std::clamp(elapsed * 12, 0.0, 1.0) * (intendedRating - lerpRating);
    // Rounding down would leave a rising score stuck just short: 998 plus a quarter of 2 floors to
    // 998 again. Within 10 points it therefore jumps to the target, and the rating does the same
    // within 0.01.
    if (std::abs(lerpScore - intendedScore) <= 10) lerpScore = intendedScore;
    if (std::abs(lerpRating - intendedRating) <= 0.01) lerpRating = intendedRating;

    // Formats the rating with two decimals. A rating of 0.875 gives "87.5", whose second part is
    // padded to "50" and shown as 87.50%. A whole number has no second part, so an empty one is
    // added and filled with zeros.
    std::vector<std::string> ratingSplit =
        StringTools::split(Std::string(Highscore::floorDecimal(lerpRating * 100, 2)), ".");
    if (ratingSplit.size() < 2) ratingSplit.push_back("");
    while (ratingSplit[1].size() < 2) ratingSplit[1] += "0";
    scoreText->setText("PERSONAL BEST: " + std::to_string(lerpScore) + " (" +
                       StringTools::join(ratingSplit, ".") + "%)");
    // Repeated each frame, because the score text changes width while the numbers run.
    positionHighscore();

    Controls* input = controls();
    // Without controls the score still animates and the base class still updates, but no keys are
    // handled.
    if (!input) {
        MusicBeatState::update(elapsed);
        return;
    }
    const bool up = input->UI_UP_P();
    const bool down = input->UI_DOWN_P();
    const bool accepted = input->ACCEPT();
    const bool space = FlxG::keys.justPressed(FlxKey::SPACE);
    const bool ctrl = FlxG::keys.justPressed(FlxKey::CONTROL);
    const bool listen = FlxG::keys.justPressed(FlxKey::L);
    const int shiftMult = FlxG::keys.pressed(FlxKey::SHIFT) ? 3 : 1;
    const bool haveSongs = !songs.empty();

    if (songs.size() > 1) {
        if (up) {
            changeSelection(-shiftMult);
            holdTime = 0;
        }
        if (down) {
            changeSelection(shiftMult);
            holdTime = 0;
        }
        if (input->UI_DOWN() || input->UI_UP()) {
            // Same repeat rule as a held key in the credits list: ten steps a second after the
            // first half second, counted by the tenths crossed in this frame. Going from 0.49 to
            // 0.51 gives -1 and 0, so the first repeated step.
            const int before = int(std::floor((holdTime - 0.5) * 10));
            holdTime += elapsed;
            const int after = int(std::floor((holdTime - 0.5) * 10));
            if (holdTime > 0.5 && after - before > 0) {
                changeSelection((after - before) * (input->UI_UP() ? -shiftMult : shiftMult));
                // A held key is not a fresh press, so the refresh further down does not cover it
                // and the difficulty is brought up to date here.
                changeDiff();
            }
        }
    }
    if (haveSongs) {
        // Left and right come first; their changeDiff() call also refreshes the display if the
        // selection moved in the same frame.
        if (input->UI_LEFT_P())
            changeDiff(-1);
        else if (input->UI_RIGHT_P())
            changeDiff(1);
        else if (up || down)
            changeDiff();
        if (space) changeBF(1);
    }

    if (input->BACK()) {
        persistentUpdate = false;
        // The fade's callback writes to this menu, so it is ended before the menu is left.
        cancelColorTween();
        FlxG::sound.play(Paths::sound("cancelMenu"));
        MusicBeatState::switchState(make<MainMenuState>());
    }

    // One chain, so at most one of these actions runs per frame, and the earlier branch wins when
    // several keys arrive together.
    if (haveSongs && ctrl) {
        // Pauses the menu beneath the substate; closeSubState() turns updating on again.
        persistentUpdate = false;
        openSubState(make<GameplayChangersSubstate>());
    } else if (haveSongs && listen) {
        // Pressing L again on the song already being previewed does not restart it.
        if (curSelected != instPlaying) startPreview();
    } else if (haveSongs && accepted && !space && canskincontinue) {
        // SPACE is left out of this branch because it changes the outfit. Holding SHIFT opens the
        // chart editor instead of the play screen.
        startSong(FlxG::keys.pressed(FlxKey::SHIFT));
    } else if (haveSongs && FlxG::keys.justPressed(FlxKey::ENTER) && canskincontinue) {
        // ENTER is tested by itself, so it starts the song even if SPACE went down in the same
        // frame or ENTER is not bound to ACCEPT.
        startSong(FlxG::keys.pressed(FlxKey::SHIFT));
    } else if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        MusicBeatState::switchState(make<MainMenuState>());
    } else if (haveSongs && input->RESET()) {
        persistentUpdate = false;
        const SongMetadata& song = songs[size_t(curSelected)];
        openSubState(make<ResetScoreSubState>(song.songName, curDifficulty, song.songCharacter));
        FlxG::sound.play(Paths::sound("scrollMenu"));
    }

    MusicBeatState::update(elapsed);
}

// Starts the selected song, or its chart in the editor. It needs a non-empty list, which update()
// checks before calling.
void FreeplayState::startSong(bool inChartEditor) {
    const SongMetadata& song = songs[size_t(curSelected)];
    // The switch itself waits for the outgoing wipe, so what follows still runs on this menu.
    const std::string problem = inChartEditor
                                    ? requestSong(song.songName, curDifficulty, CoolUtil::difficulties)
                                    : playSong(song.songName, curDifficulty, CoolUtil::difficulties);
    if (!problem.empty()) {
        // The chart did not load: say so and stay on the list.
        trace("Cannot start " + song.songName + ": " + problem);
        FlxG::sound.play(Paths::sound("cancelMenu"));
        return;
    }
    // Reached only once the chart has loaded, so a failed start leaves the menu, its music and a
    // running preview as they were.
    persistentUpdate = false;
    trace("CURRENT WEEK: " + WeekData::getWeekFileName().value_or(""));
    cancelColorTween();
    // playSong() has already requested the switch for normal play; requestSong() only loads, so
    // the editor's switch is made here.
    if (inChartEditor) LoadingState::loadAndSwitchState(make<ChartingState>(), false);
    if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    destroyFreeplayVocals();
}

// Plays the selected song in the menu: the instrumental replaces the menu music and the voices run
// beside it as a separate sound. A refused name returns before the current preview is touched.
void FreeplayState::startPreview() {
    const SongMetadata& song = songs[size_t(curSelected)];
    const std::string id = Paths::formatToSongPath(song.songName);
    if (!NameChecker::check(id, "song name")) return;
    // The old voices go before the pointer is reused below; otherwise they would keep playing with
    // nothing here left to stop them.
    destroyFreeplayVocals();
    Paths::currentModDirectory = song.folder;
    Dynamic chart = Song::loadFromJson(Highscore::formatSong(id, curDifficulty), id);
    if (chart.isNull() || chart.get("song").isNull()) {
        // Nothing to hear: the preview starts nothing and the menu music goes on.
        trace("No preview for " + song.songName);
        return;
    }
    if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    PlayState::SONG = chart;
    const std::string name = chart.get("song").toString();
    vocals = make<FlxSound>();
    // A song without voices still gets a sound object, just an empty one, so the calls below need
    // no separate case.
    if (chart.get("needsVoices").toBool()) vocals->loadEmbedded(Paths::voices(name));
    FlxG::sound.list.add(vocals);
    FlxG::sound.playMusic(Paths::inst(name), 0.7);
    // Persisting lets the voices live through a state switch, so they last until
    // destroyFreeplayVocals() ends them.
    vocals->persist = true;
    vocals->looped = true;
    vocals->setVolume(0.7);
    vocals->play();
    // Remembered only after a successful start, so a song whose chart failed to load can be tried
    // again.
    instPlaying = curSelected;
}

// Exposes these statics by name through reflection. The strings are the names looked up, so they
// have to change together with the fields.
REFLECT_STATICS(FreeplayStateStatics, "FreeplayState") {
    s.field("bfType", &FreeplayState::bfType);
    s.field("curSelected", &FreeplayState::curSelected);
    s.field("lastDifficultyName", &FreeplayState::lastDifficultyName);
    s.field("canskincontinue", &FreeplayState::canskincontinue);
}
