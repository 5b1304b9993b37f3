/*
 * Builds and runs the pause menu. The constructor assembles the entries for the current mode,
 * starts the pause music silent and fades in the song details. regenMenu turns menuItems into
 * rows, while update moves the selection and carries out the accepted entry. menuItems is the list
 * on show and switches between menuItemsOG and difficultyChoices. Entries are recognised by their
 * text, so a label has to be spelled the same where it is added and where it is compared. Choices
 * that must outlive the overlay go into static PlayState fields.
 */
#include "play/PauseSubState.h"

#include "app/MusicBeatState.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "controls/Controls.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/Conductor.h"
#include "play/PlayState.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "tween/VarTween.h"
#include "util/FlxRandom.h"
#include "util/FlxStringUtil.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>

// Static, so a key set once also applies to later pauses; nothing here clears it.
std::string PauseSubState::songName;

namespace {

// An index past the end is clamped, so the item is appended instead of being inserted out of
// range.
void insertAt(std::vector<std::string>& list, size_t index, const std::string& item) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
}

double musicLength() {
    return FlxG::sound.music ? FlxG::sound.music->length() : 0;
}

// Makes a line of text that ends 20 pixels from the right edge. The font decides the width, so x
// is set last: a 200 pixel wide text on a 1280 pixel screen lands at x = 1060.
Ref<FlxText> makeText(double y, const std::string& content, int size = 32) {
    auto text = make<FlxText>(20, y, 0, content, size);
    text->scrollFactor = FlxPoint(0, 0);
    text->setFormat(Paths::font("vcr.ttf"), size);
    text->updateHitbox();
    text->x = FlxG::width - (text->width + 20);
    return text;
}

} // namespace

PauseSubState::PauseSubState(double, double) : MusicBeatSubstate() {
    menuItemsOG = {"Resume", "Restart Song", "Change Difficulty", "Exit to menu"};
    // With fewer than two difficulties there is nothing to change to.
    if (CoolUtil::difficulties.size() < 2) std::erase(menuItemsOG, std::string("Change Difficulty"));
    if (PlayState::chartingMode) {
        insertAt(menuItemsOG, 2, "Leave Charting Mode");
        // num is 1 when "Skip Time" took slot 3, which pushes the later entries down by one. Once
        // the song is running the order is Resume, Restart Song, Leave Charting Mode, Skip Time,
        // End Song, the two toggles, then the rest; before that, End Song sits in slot 3.
        size_t num = 0;
        if (PlayState::instance && !PlayState::instance->startingSong) {
            num = 1;
            insertAt(menuItemsOG, 3, "Skip Time");
        }
        insertAt(menuItemsOG, 3 + num, "End Song");
        insertAt(menuItemsOG, 4 + num, "Toggle Practice Mode");
        insertAt(menuItemsOG, 5 + num, "Toggle Botplay");
    }
    menuItems = menuItemsOG;

    // Rows keep the order of CoolUtil::difficulties, so a row's index is also its difficulty
    // number. "BACK" must stay last, because update treats the last row as the way back.
    difficultyChoices = CoolUtil::difficulties;
    difficultyChoices.push_back("BACK");

    // The song position can be below zero before the song starts, so the skip time begins at 0 at
    // the earliest.
    curTime = std::max(0.0, Conductor::songPosition);

    // Empty is the unset key: the preference names the track then.
    const std::string key =
        songName.empty() ? StringTools::replace(StringTools::toLowerCase(ClientPrefs::pauseMusic), " ", "-")
                         : songName;
    pauseMusic = make<FlxSound>();
    // A script may set the key: a name that is no plain content name leaves the overlay silent.
    if (NameChecker::check(key, "pause music"))
        if (Ref<Sound> track = Paths::returnSound("music", key)) pauseMusic->loadEmbedded(track, true, true);
    // Starts silent; update raises the volume. Playback begins at a random point in the first
    // half, for example between 0 and 30000 ms of a one minute track.
    pauseMusic->setVolume(0);
    pauseMusic->play(false, FlxG::random.int_(0, static_cast<int>(pauseMusic->length() / 2)));
    FlxG::sound.list.add(pauseMusic);

    auto bg = make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    bg->alpha = 0;
    bg->scrollFactor = FlxPoint(0, 0);
    add(bg);

    const std::string songTitle = PlayState::SONG.isObject() ? PlayState::SONG.get("song").toString() : "";
    auto levelInfo = makeText(15, songTitle);
    add(levelInfo);
    auto levelDifficulty = makeText(15 + 32, CoolUtil::difficultyString());
    add(levelDifficulty);
    auto blueballedTxt = makeText(15 + 64, "Blueballed: " + std::to_string(PlayState::deathCounter));
    add(blueballedTxt);

    practiceText = makeText(15 + 101, "PRACTICE MODE");
    practiceText->visible = PlayState::instance && PlayState::instance->practiceMode;
    add(practiceText);

    auto chartingText = makeText(15 + 101, "CHARTING MODE");
    // Moved to the bottom edge once the text's height is known, so the y passed above does not
    // matter.
    chartingText->y = FlxG::height - (chartingText->height + 20);
    chartingText->visible = PlayState::chartingMode;
    add(chartingText);

    // Hidden at first, since the fades below start one after another, at 0.3, 0.5 and 0.7 seconds.
    levelInfo->alpha = 0;
    levelDifficulty->alpha = 0;
    blueballedTxt->alpha = 0;

    FlxTween::tween(bg, {{"alpha", 0.6}}, 0.4, {.ease = FlxEase::quartInOut});
    FlxTween::tween(levelInfo, {{"alpha", 1}, {"y", 20}}, 0.4,
                    {.ease = FlxEase::quartInOut, .startDelay = 0.3});
    FlxTween::tween(levelDifficulty, {{"alpha", 1}, {"y", levelDifficulty->y + 5}}, 0.4,
                    {.ease = FlxEase::quartInOut, .startDelay = 0.5});
    FlxTween::tween(blueballedTxt, {{"alpha", 1}, {"y", blueballedTxt->y + 5}}, 0.4,
                    {.ease = FlxEase::quartInOut, .startDelay = 0.7});

    // The group has to exist before regenMenu, which returns at once without it.
    grpMenuShit = make<FlxTypedGroup<Alphabet>>();
    add(grpMenuShit);
    regenMenu();

    // The last camera in the list is drawn over the others, which keeps the menu on top of the
    // play screen.
    if (!FlxG::cameras.list.empty()) setCamera(FlxG::cameras.list.back());
}

void PauseSubState::update(double elapsed) {
    // Gains 0.01 per second, so the fade from silence to 0.5 takes about 50 seconds.
    if (pauseMusic && pauseMusic->volume() < 0.5)
        pauseMusic->setVolume(pauseMusic->volume() + 0.01 * elapsed);

    MusicBeatSubstate::update(elapsed);
    // Runs after the base update so the time text follows where its row is now.
    updateSkipTextStuff();

    Controls* input = controls();
    if (!input) return;
    const bool upP = input->UI_UP_P();
    const bool downP = input->UI_DOWN_P();
    const bool accepted = input->ACCEPT();

    // Accept acts on the entry that was selected when this frame began.
    const std::string daSelected = selectedItem();
    if (upP) changeSelection(-1);
    if (downP) changeSelection(1);

    // Looks at the selection after this frame's move, unlike daSelected.
    if (selectedItem() == "Skip Time") {
        if (input->UI_LEFT_P()) {
            FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
            curTime -= 1000;
            holdTime = 0;
        }
        if (input->UI_RIGHT_P()) {
            FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
            curTime += 1000;
            holdTime = 0;
        }
        if (input->UI_LEFT() || input->UI_RIGHT()) {
            holdTime += elapsed;
            // A tap moves one second. After half a second of holding, the time runs at 45 seconds
            // per second, or 750 ms in a frame of 1/60 second. Passing either end wraps around: in
            // a 120000 ms song, 120500 becomes 500 and -300 becomes 119700.
            if (holdTime > 0.5) curTime += 45000 * elapsed * (input->UI_LEFT() ? -1 : 1);
            const double length = musicLength();
            if (curTime >= length)
                curTime -= length;
            else if (curTime < 0)
                curTime += length;
            updateSkipTimeText();
        }
    }

    if (!accepted) return;

    // The two lists are compared by content to tell which menu is showing.
    if (menuItems == difficultyChoices) {
        // The search stops before the last element, so "BACK" does not count as a difficulty and
        // falls through to rebuilding the main menu.
        const bool isDifficulty = std::find(difficultyChoices.begin(), difficultyChoices.end() - 1,
                                            daSelected) != difficultyChoices.end() - 1;
        if (isDifficulty && curSelected != static_cast<int>(difficultyChoices.size()) - 1) {
            const std::string name = PlayState::SONG.isObject() ? PlayState::SONG.get("song").toString() : "";
            const std::string poop = Highscore::formatSong(name, curSelected);
            // A chart that does not load keeps the one being played, so the restart still has a song.
            Dynamic chart = Song::loadFromJson(poop, name);
            if (!chart.isNull()) PlayState::SONG = chart;
            PlayState::storyDifficulty = curSelected;
            MusicBeatState::resetState();
            if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
            PlayState::changedDifficulty = true;
            PlayState::chartingMode = false;
            return;
        }
        menuItems = menuItemsOG;
        regenMenu();
    }

    PlayState* play = PlayState::instance;
    if (daSelected == "Resume") {
        close();
    } else if (daSelected == "Change Difficulty") {
        menuItems = difficultyChoices;
        regenMenu();
    } else if (daSelected == "Toggle Practice Mode") {
        if (play) {
            play->practiceMode = !play->practiceMode;
            practiceText->visible = play->practiceMode;
        }
        PlayState::changedDifficulty = true;
    } else if (daSelected == "Restart Song") {
        restartSong();
    } else if (daSelected == "Leave Charting Mode") {
        restartSong();
        PlayState::chartingMode = false;
    } else if (daSelected == "Skip Time") {
        // Going back needs a restart from startOnTime, because notes already played are no longer
        // there to hit. Going forward stays in the running song: notes before the new time are
        // cleared, then the song jumps. An unchanged time just closes the menu.
        if (curTime < Conductor::songPosition) {
            PlayState::startOnTime = curTime;
            restartSong(true);
        } else {
            if (curTime != Conductor::songPosition && play) {
                play->clearNotesBefore(curTime);
                play->setSongTime(curTime);
            }
            close();
        }
    } else if (daSelected == "End Song") {
        close();
        if (play) play->finishSong(true);
    } else if (daSelected == "Toggle Botplay") {
        if (play) {
            play->cpuControlled = !play->cpuControlled;
            if (play->botplayTxt) {
                play->botplayTxt->visible = play->cpuControlled;
                play->botplayTxt->alpha = 1;
            }
            // Restarts the phase along with the alpha of 1 set above.
            play->botplaySine = 0;
        }
        PlayState::changedDifficulty = true;
    } else if (daSelected == "Exit to menu") {
        // These fields are static and would otherwise carry over into the next song.
        PlayState::ratingPercent = 0;
        PlayState::deathCounter = 0;
        PlayState::seenCutscene = false;
        PlayState::songMisses = 0;
        // A fade still running on the song's music would otherwise drive the menu music's volume.
        PlayState::cancelMusicFadeTween();
        switchToMenu();
        PlayState::changedDifficulty = false;
        PlayState::chartingMode = false;
    }
}

// The empty string returned for an index outside the list matches no entry, so accepting it does
// nothing.
std::string PauseSubState::selectedItem() const {
    if (curSelected < 0 || curSelected >= static_cast<int>(menuItems.size())) return "";
    return menuItems[static_cast<size_t>(curSelected)];
}

// The music was added to the global sound list, so it is taken out there as well. Clearing the
// pointer makes a second call skip this part.
void PauseSubState::destroy() {
    if (pauseMusic) {
        pauseMusic->destroy();
        FlxG::sound.list.remove(pauseMusic, true);
        pauseMusic = nullptr;
    }
    MusicBeatSubstate::destroy();
}

void PauseSubState::regenMenu() {
    if (!grpMenuShit) return;
    // The time text belongs to the "Skip Time" row; a list without that row has none.
    if (skipTimeText) {
        remove(skipTimeText, true);
        skipTimeText->destroy();
        skipTimeText = nullptr;
    }
    skipTimeTracker = nullptr;
    // Removing with splice shifts the later rows down, so the index steps back to visit the same
    // slot again. At index 0 the unsigned value wraps around and the loop's increment brings it
    // back to 0.
    for (size_t i = 0; i < grpMenuShit->members.size(); ++i) {
        Ref<Alphabet> row = grpMenuShit->members[i];
        if (!row) continue;
        row->kill();
        grpMenuShit->remove(row, true);
        row->destroy();
        --i;
    }
    for (size_t i = 0; i < menuItems.size(); ++i) {
        auto item = make<Alphabet>(0, 70.0 * static_cast<double>(i) + 30, menuItems[i], true, false);
        item->isMenuItem = true;
        item->targetY = static_cast<double>(i);
        grpMenuShit->add(item);

        if (menuItems[i] == "Skip Time") {
            skipTimeText = make<FlxText>(0, 0, 0, "", 64);
            skipTimeText->setFormat(Paths::font("vcr.ttf"), 64, 0xFFFFFFFF, FlxTextAlign::CENTER,
                                    FlxTextBorderStyle::OUTLINE, 0xFF000000);
            skipTimeText->scrollFactor = FlxPoint(0, 0);
            skipTimeText->setBorderSize(2);
            // Remembered so that the time text can follow this row and changeSelection can
            // recognise it.
            skipTimeTracker = item;
            add(skipTimeText);
            updateSkipTextStuff();
            updateSkipTimeText();
        }
    }
    curSelected = 0;
    // A change of 0 moves nothing but sets the rows' alpha and targetY for the new list. It also
    // plays the scroll sound.
    changeSelection(0);
}

// Moves the selection with wrap-around: in a list of five, going up from 0 gives 4 and going down
// from 4 gives 0.
void PauseSubState::changeSelection(int change) {
    curSelected += change;
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    if (curSelected < 0) curSelected = static_cast<int>(menuItems.size()) - 1;
    if (curSelected >= static_cast<int>(menuItems.size())) curSelected = 0;

    int bullShit = 0;
    for (const Ref<Alphabet>& item : *grpMenuShit) {
        // Distance from the selected row: with row 2 selected, rows 0 to 3 get -2, -1, 0 and 1.
        // This relies on the group holding its rows in menuItems order.
        item->targetY = bullShit - curSelected;
        ++bullShit;
        item->alpha = 0.6;
        if (item->targetY == 0) {
            item->alpha = 1;
            if (item == skipTimeTracker) {
                // Coming back to "Skip Time" drops an earlier adjustment and starts again from the
                // song's position.
                curTime = std::max(0.0, Conductor::songPosition);
                updateSkipTimeText();
            }
        }
    }
}

void PauseSubState::updateSkipTextStuff() {
    if (!skipTimeText || !skipTimeTracker) return;
    skipTimeText->x = skipTimeTracker->x + skipTimeTracker->width + 60;
    skipTimeText->y = skipTimeTracker->y;
    // changeSelection gives full alpha to the selected row only, so the time shows just while its
    // row is selected.
    skipTimeText->visible = skipTimeTracker->alpha >= 1;
}

void PauseSubState::updateSkipTimeText() {
    if (!skipTimeText) return;
    // Whole seconds, never negative: 83456 ms gives 83, shown as 1:23.
    auto seconds = [](double ms) { return std::max(0.0, std::floor(ms / 1000)); };
    skipTimeText->setText(FlxStringUtil::formatTime(seconds(curTime), false) + " / " +
                          FlxStringUtil::formatTime(seconds(musicLength()), false));
}

// Silences the vocals and music first, so the old song is not heard while the state is being
// replaced.
void PauseSubState::restartSong(bool noTrans) {
    if (PlayState* play = PlayState::instance) {
        play->paused = true;
        if (play->vocals) play->vocals->setVolume(0);
    }
    if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    PlayState::songMisses = 0;

    if (noTrans) {
        // Applies to the next transition only, so it is set right before the reset.
        FlxTransitionableState::skipNextTransOut = true;
        FlxG::resetState();
    } else {
        MusicBeatState::resetState();
    }
}

void PauseSubState::switchToMenu() {
    if (PlayState::isStoryMode)
        MusicBeatState::switchState(make<StoryMenuState>());
    else
        MusicBeatState::switchState(make<FreeplayState>());
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
}
