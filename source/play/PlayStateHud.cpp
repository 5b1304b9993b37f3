// The play screen's HUD: the strum line, time and health bars, song title, icons, score and botplay
// texts and the overlay, and which of them draw on the HUD camera.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "dialogue/DialogueBox.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxBar.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "util/Std.h"

namespace {

// Every HUD text: white, centred, black outline, fixed on screen.
void hudText(FlxText& text, const char* font, int size) {
    // Fonts live under the content root like every other asset.
    text.setFormat(Paths::diskPath(Paths::font(font)), size, 0xFFFFFFFF, FlxTextAlign::CENTER,
                   FlxTextBorderStyle::OUTLINE, 0xFF000000);
    text.scrollFactor.set(0, 0);
}

} // namespace

void PlayState::createTimeHud() {
    // The receptors' reference line (never drawn).
    strumLine = make<FlxSprite>(ClientPrefs::middleScroll ? STRUM_X_MIDDLESCROLL : STRUM_X, 50);
    strumLine->makeGraphic(FlxG::width, 10);
    if (ClientPrefs::downScroll) strumLine->y = FlxG::height - 150;
    strumLine->scrollFactor.set(0, 0);

    // Time text.
    const bool showTime = ClientPrefs::timeBarType != "Disabled";
    const bool songNameTime = ClientPrefs::timeBarType == "Song Name";
    timeTxt = make<FlxText>(STRUM_X + FlxG::width / 2.0 - 248, 19, 400, "", 32);
    hudText(*timeTxt, "vcr.ttf", 32);
    timeTxt->alpha = 0;
    timeTxt->setBorderSize(2);
    timeTxt->visible = showTime;
    if (ClientPrefs::downScroll) timeTxt->y = FlxG::height - 44;
    if (songNameTime) timeTxt->setText(SONG["song"].toString());
    updateTime = showTime;

    // Time bar background.
    timeBarBG = make<AttachedSprite>("timeBar");
    timeBarBG->x = timeTxt->x;
    timeBarBG->y = timeTxt->y + timeTxt->height / 4;
    timeBarBG->scrollFactor.set(0, 0);
    timeBarBG->alpha = 0;
    timeBarBG->visible = showTime;
    timeBarBG->color = 0x000000;
    timeBarBG->xAdd = -4;
    timeBarBG->yAdd = -4;
    add(timeBarBG);

    // Time bar, following the song's progress.
    timeBar = make<FlxBar>(
        timeBarBG->x + 4, timeBarBG->y + 4, FlxBarFillDirection::LEFT_TO_RIGHT,
        Std::int_(timeBarBG->width - 8), Std::int_(timeBarBG->height - 8), [this] { return songPercent; }, 0,
        1);
    timeBar->scrollFactor.set(0, 0);
    timeBar->createFilledBar(0xFF000000, 0xFFFFFFFF);
    timeBar->numDivisions = 800;
    timeBar->alpha = 0;
    timeBar->visible = showTime;
    add(timeBar);
    add(timeTxt);
    timeBarBG->sprTracker = timeBar.get();

    // Receptors and splashes.
    strumLineNotes = make<FlxTypedGroup<StrumNote>>();
    add(strumLineNotes);
    add(grpNoteSplashes);
    if (songNameTime) {
        timeTxt->setSize(24);
        timeTxt->y += 3;
    }
}

void PlayState::createHealthHud() {
    const bool hide = ClientPrefs::hideHud;

    // Health bar background.
    healthBarBG = make<AttachedSprite>("healthBar");
    healthBarBG->y = FlxG::height * 0.89;
    healthBarBG->screenCenter(FlxAxes::X);
    healthBarBG->scrollFactor.set(0, 0);
    healthBarBG->visible = !hide;
    healthBarBG->xAdd = -4;
    healthBarBG->yAdd = -4;
    add(healthBarBG);
    if (ClientPrefs::downScroll) healthBarBG->y = FlxG::height * 0.11;

    // Health bar, filled from the right by the player's health.
    healthBar = make<FlxBar>(
        healthBarBG->x + 10, healthBarBG->y + 10, FlxBarFillDirection::RIGHT_TO_LEFT,
        Std::int_(healthBarBG->width - 22), Std::int_(healthBarBG->height - 20), [this] { return health; }, 0,
        2);
    healthBar->scrollFactor.set(0, 0);
    healthBar->visible = !hide;
    healthBar->alpha = ClientPrefs::healthBarAlpha;
    add(healthBar);

    // Song title with the difficulty word.
    const char* difficulty = storyDifficulty == 2 ? "Hard" : storyDifficulty == 1 ? "Normal" : "Easy";
    songWatermark = make<FlxText>(healthBar->x + 380, healthBarBG->y - 20, 0,
                                  SONG["song"].toString() + " " + difficulty, 16);
    hudText(*songWatermark, "brisco.ttf", 26);
    songWatermark->setBorderSize(3);
    if (ClientPrefs::downScroll) songWatermark->y = FlxG::height * 0.9 - 580;
    add(songWatermark);

    // Icons, the player's first.
    iconP1 = make<HealthIcon>(boyfriend ? boyfriend->healthIcon : std::string("face"), true);
    iconP2 = make<HealthIcon>(dad ? dad->healthIcon : std::string("face"), false);
    for (const Ref<HealthIcon>& icon : {iconP1, iconP2}) {
        icon->y = healthBar->y - 75;
        icon->visible = !hide;
        icon->alpha = ClientPrefs::healthBarAlpha;
        add(icon);
    }

    // The bar takes the two singers' colours.
    reloadHealthBarColors();

    // Score line.
    scoreTxt = make<FlxText>(0, healthBarBG->y + 36, FlxG::width, "", 20);
    hudText(*scoreTxt, "vcr.ttf", 20);
    scoreTxt->setBorderSize(1.25);
    scoreTxt->visible = !hide;
    add(scoreTxt);

    // Botplay label (shown whatever the hide-HUD preference says).
    botplayTxt = make<FlxText>(400, timeBarBG->y + 55, FlxG::width - 800, "BOTPLAY", 32);
    hudText(*botplayTxt, "vcr.ttf", 32);
    botplayTxt->setBorderSize(1.25);
    botplayTxt->visible = cpuControlled;
    add(botplayTxt);
    if (ClientPrefs::downScroll) botplayTxt->y = timeBarBG->y - 78;

    // The overlay frame; the intro adds it.
    overlay = make<FlxSprite>();
    overlay->loadGraphic(Paths::image("overlay"));
    overlay->antialiasing = ClientPrefs::globalAntialiasing;
    overlay->screenCenter();

    // Everything above draws on the HUD camera.
    const std::vector<Ref<FlxBasic>> onHud = {
        strumLineNotes, grpNoteSplashes, notes,   healthBar, healthBarBG, songWatermark, iconP1, iconP2,
        scoreTxt,       botplayTxt,      timeBar, timeBarBG, timeTxt,     doof,          doof2,  overlay};
    for (const Ref<FlxBasic>& object : onHud)
        if (object) object->setCamera(camHUD);
}
