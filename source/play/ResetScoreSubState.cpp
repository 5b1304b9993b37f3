/*
 * Shows a yes/no prompt over a darkened screen and erases the chosen score when confirmed. The
 * constructor lays out the question, each piece placed from the one before it, and leaves the
 * background, question lines and icon transparent. The update fades those in and reads the
 * controls; a change of choice goes through updateOptions, which restyles both answers. The week
 * index picks the mode throughout: -1 works on the song, while 0 and above work on the week.
 */
#include "play/ResetScoreSubState.h"

#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/Paths.h"
#include "content/WeekData.h"
#include "controls/Controls.h"
#include "sprites/HealthIcon.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Std.h"

#include <algorithm>
#include <array>

namespace {

// The week file name behind a week index, "" outside the list.
std::string weekFileAt(int week) {
    if (week < 0 || week >= static_cast<int>(WeekData::weeksList.size())) return "";
    return WeekData::weeksList[static_cast<size_t>(week)];
}

} // namespace

ResetScoreSubState::ResetScoreSubState(const std::string& song, int difficulty, const std::string& character,
                                       int week)
    : MusicBeatSubstate(), song(song), difficulty(difficulty), week(week) {
    std::string name = song;
    if (week > -1) {
        // In week mode the song name is dropped for the week's display name. An unknown week, or
        // one without a name, leaves it empty, and the prompt is still built.
        const auto loaded = WeekData::weeksLoaded.find(weekFileAt(week));
        name = loaded != WeekData::weeksLoaded.end() && loaded->second && loaded->second->weekName
                   ? *loaded->second->weekName
                   : "";
    }
    const std::string difficultyName =
        difficulty >= 0 && difficulty < static_cast<int>(CoolUtil::difficulties.size())
            ? CoolUtil::difficulties[static_cast<size_t>(difficulty)]
            : "";
    name += " (" + difficultyName + ")?";

    bg = make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    bg->alpha = 0;
    bg->scrollFactor = FlxPoint(0, 0);
    add(bg);

    // The length includes the difficulty suffix. With "Hard" the suffix " (Hard)?" adds 8
    // characters, so a 10-letter name makes 18 and keeps full size, while 11 letters make 19 and
    // shrink to 0.8.
    const double tooLong = name.size() > LONG_NAME ? 0.8 : 1;

    auto text = make<Alphabet>(0, 180, "Reset the score of", true);
    text->screenCenter(FlxAxes::X);
    // Lines in this array are the ones update fades in. The two answers stay out of it because
    // updateOptions sets their alpha.
    alphabetArray.push_back(text);
    text->alpha = 0;
    add(text);

    auto nameLine = make<Alphabet>(0, text->y + 90, name, true, false, 0.05, tooLong);
    nameLine->screenCenter(FlxAxes::X);
    // Song mode moves the name right to make room for the icon on its left.
    if (week == -1) nameLine->x += 60 * tooLong;
    alphabetArray.push_back(nameLine);
    nameLine->alpha = 0;
    add(nameLine);

    if (week == -1) {
        icon = make<HealthIcon>(character);
        icon->setGraphicSize(Std::int_(icon->width * tooLong));
        // Must come before the placement below, which uses the resized width.
        icon->updateHitbox();
        icon->setPosition(nameLine->x - icon->width + (10 * tooLong), nameLine->y - 30);
        icon->alpha = 0;
        add(icon);
    }

    yesText = make<Alphabet>(0, nameLine->y + 150, "Yes", true);
    yesText->screenCenter(FlxAxes::X);
    yesText->x -= 200;
    add(yesText);
    noText = make<Alphabet>(0, nameLine->y + 150, "No", true);
    noText->screenCenter(FlxAxes::X);
    noText->x += 200;
    add(noText);
    // Gives the answers and icon their first look, so it has to run after all three are made.
    updateOptions();
}

void ResetScoreSubState::update(double elapsed) {
    // At 1.5 per second the background reaches its 0.6 limit in 0.4 s, the same time the text
    // needs to reach 1 at 2.5 per second.
    bg->alpha = std::min(0.6, bg->alpha + elapsed * 1.5);
    for (const Ref<Alphabet>& line : alphabetArray) line->alpha += elapsed * 2.5;
    if (week == -1 && icon) icon->alpha += elapsed * 2.5;

    if (Controls* input = controls()) {
        if (input->UI_LEFT_P() || input->UI_RIGHT_P()) {
            FlxG::sound.play(Paths::sound("scrollMenu"), 1);
            // With two answers, left and right both just flip the choice. This runs before the
            // accept test, so a press of both in one frame acts on the new choice.
            onYes = !onYes;
            updateOptions();
        }
        // Back is tested first, so back and accept together cancel without erasing anything.
        if (input->BACK()) {
            FlxG::sound.play(Paths::sound("cancelMenu"), 1);
            close();
        } else if (input->ACCEPT()) {
            if (onYes) {
                if (week == -1)
                    Highscore::resetSong(song, difficulty);
                else
                    Highscore::resetWeek(weekFileAt(week), difficulty);
            }
            FlxG::sound.play(Paths::sound("cancelMenu"), 1);
            close();
        }
    }
    MusicBeatSubstate::update(elapsed);
}

void ResetScoreSubState::updateOptions() {
    constexpr std::array<double, 2> scales = {0.75, 1};
    constexpr std::array<double, 2> alphas = {0.6, 1.25};
    // Index 1 is the selected look and 0 the dimmed one; "No" takes the opposite index. With onYes
    // false, "Yes" gets scale 0.75 and alpha 0.6, "No" gets 1 and 1.25.
    const size_t confirmInt = onYes ? 1 : 0;

    yesText->alpha = alphas[confirmInt];
    yesText->scale.set(scales[confirmInt], scales[confirmInt]);
    noText->alpha = alphas[1 - confirmInt];
    noText->scale.set(scales[1 - confirmInt], scales[1 - confirmInt]);
    if (week == -1 && icon && icon->animation.curAnim)
        icon->animation.curAnim->setCurFrame(static_cast<int>(confirmInt));
}
