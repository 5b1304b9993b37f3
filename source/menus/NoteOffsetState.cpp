/*
 * Lets the player place the rating and combo digits and set the note delay against a stage with a
 * steady beat. One flag chooses the mode: update sends input to the handler of the current mode,
 * and updateMode shows the matching widgets. Both handlers write straight into ClientPrefs and
 * then refresh the display, through repositionCombo for the offsets and updateNoteDelay for the
 * delay. The music's time drives the Conductor, and beatHit answers with dancing, a camera zoom
 * and a jumping text.
 */
#include "menus/NoteOffsetState.h"

#include "app/CustomFadeTransition.h"
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/OptionsState.h"
#include "play/Conductor.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxBar.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "display/FlxTypedSpriteGroup.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "tween/VarTween.h"
#include "util/FlxMath.h"
#include "util/FlxRandom.h"
#include "util/Std.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {
Ref<FlxText> hudText(double x, double y, double width, const std::string& text, int size,
                     const Ref<FlxCamera>& camera) {
    auto t = make<FlxText>(x, y, width, text, size);
    t->scrollFactor.set(0, 0);
    t->setCamera(camera);
    return t;
}

// Whether the point lies in the object's box, edges included.
bool within(const FlxPoint& p, const FlxObject& o) {
    return p.x >= o.x && p.x <= o.x + o.width && p.y >= o.y && p.y <= o.y + o.height;
}
} // namespace

NoteOffsetState::NoteOffsetState() : MusicBeatState() {}

void NoteOffsetState::create() {
    camGame = make<FlxCamera>();
    camHUD = make<FlxCamera>();
    camOther = make<FlxCamera>();
    FlxG::cameras.resetLayers({camGame, camHUD, camOther});
    // The transition is given the last of this screen's three cameras; update names it again
    // before leaving.
    CustomFadeTransition::nextCamera = camOther;

    camGame->scroll.set(120, 130);
    persistentUpdate = true;
    // Silences what was playing while the screen is built; the offset song starts near the end of
    // create.
    FlxG::sound.pause();

    add(make<BGSprite>("stageback", -600, -200, 0.9, 0.9));
    auto front = make<BGSprite>("stagefront", -650, 600, 0.9, 0.9);
    front->setGraphicSize(int(front->width * 1.1));
    front->updateHitbox();
    add(front);
    // Low quality leaves out the lights and curtains but keeps the back wall and floor.
    if (!ClientPrefs::lowQuality) {
        for (bool mirrored : {false, true}) {
            auto light = make<BGSprite>("stage_light", mirrored ? 1225 : -125, -100, 0.9, 0.9);
            light->setGraphicSize(int(light->width * 1.1));
            light->updateHitbox();
            light->flipX = mirrored;
            add(light);
        }
        auto curtains = make<BGSprite>("stagecurtains", -500, -300, 1.3, 1.3);
        curtains->setGraphicSize(int(curtains->width * 0.9));
        curtains->updateHitbox();
        add(curtains);
    }

    gf = make<Character>(400, 130, "gf");
    // The character's own position offset is added to the stage position, so characters of
    // different sizes stand where they should.
    gf->x += gf->positionArray[0];
    gf->y += gf->positionArray[1];
    gf->scrollFactor.set(0.95, 0.95);
    boyfriend = make<Character>(770, 100, "bf-graphics", true);
    boyfriend->x += boyfriend->positionArray[0];
    boyfriend->y += boyfriend->positionArray[1];
    add(gf);
    add(boyfriend);

    // This text is never added to the state; its x only serves as the anchor for the rating and
    // digits. On a screen 1280 wide it is 448, which puts the rating at 408 and the digits at 358
    // when the offsets are zero.
    coolText = make<FlxText>(0, 0, 0, "", 32);
    coolText->screenCenter();
    coolText->x = FlxG::width * 0.35;

    rating = make<FlxSprite>();
    rating->loadGraphic(Paths::image("sick"));
    rating->setCamera(camHUD);
    rating->setGraphicSize(int(rating->width * 0.7));
    rating->updateHitbox();
    rating->antialiasing = ClientPrefs::globalAntialiasing;
    add(rating);

    comboNums = make<FlxTypedSpriteGroup<FlxSprite>>();
    comboNums->setCamera(camHUD);
    add(comboNums);
    // Three random digits, 43 apart, stand in for a combo count; only their placement matters
    // here.
    for (int i = 0; i < 3; ++i) {
        const int digit = FlxG::random.int_(0, 9);
        auto num = make<FlxSprite>(43 * i);
        num->loadGraphic(Paths::image("num" + std::to_string(digit)));
        num->setCamera(camHUD);
        num->setGraphicSize(int(num->width * 0.5));
        num->updateHitbox();
        num->antialiasing = ClientPrefs::globalAntialiasing;
        comboNums->add(num);
    }

    dumbTexts = make<FlxTypedGroup<FlxText>>();
    dumbTexts->setCamera(camHUD);
    add(dumbTexts);
    createTexts();
    // Needs the rating, the digits, the anchor and the texts to exist. It also brings a short
    // offset list to four entries before the input code indexes it.
    repositionCombo();

    beatText = make<Alphabet>(0, 0, "Beat Hit!", true, false, 0.05, 0.6);
    beatText->x += 260;
    beatText->alpha = 0;
    beatText->acceleration.y = 250;
    beatText->visible = false;
    add(beatText);

    const std::string font = Paths::diskPath(Paths::font("vcr.ttf"));
    timeTxt = hudText(0, 600, FlxG::width, "", 32, camHUD);
    timeTxt->setFormat(font, 32, 0xFFFFFFFF, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE, 0xFF000000);
    timeTxt->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
    timeTxt->visible = false;
    // Must precede updateNoteDelay, which writes barPercent back into the preferences; in the
    // other order the saved delay would be lost.
    barPercent = ClientPrefs::noteOffset;
    updateNoteDelay();

    timeBarBG = make<FlxSprite>(0, timeTxt->y + 8);
    timeBarBG->loadGraphic(Paths::image("timeBar"));
    timeBarBG->setGraphicSize(int(timeBarBG->width * 1.2));
    timeBarBG->updateHitbox();
    timeBarBG->setCamera(camHUD);
    timeBarBG->screenCenter(FlxAxes::X);
    timeBarBG->visible = false;

    // The bar reads barPercent through the callback, so changing the delay needs no call to the
    // bar. It sits 4 pixels inside its frame on each side, hence the 8 taken off both dimensions.
    timeBar = make<FlxBar>(
        0, timeBarBG->y + 4, FlxBarFillDirection::LEFT_TO_RIGHT, int(timeBarBG->width - 8),
        int(timeBarBG->height - 8), [this] { return barPercent; }, delayMin, delayMax);
    timeBar->scrollFactor.set(0, 0);
    timeBar->screenCenter(FlxAxes::X);
    timeBar->createFilledBar(0xFF000000, 0xFFFFFFFF);
    timeBar->numDivisions = 800;
    timeBar->visible = false;
    timeBar->setCamera(camHUD);
    add(timeBarBG);
    add(timeBar);
    add(timeTxt);

    auto blackBox = make<FlxSprite>();
    blackBox->makeGraphic(FlxG::width, 40, 0xFF000000);
    blackBox->scrollFactor.set(0, 0);
    blackBox->alpha = 0.6;
    blackBox->setCamera(camHUD);
    add(blackBox);

    changeModeText = hudText(0, 4, FlxG::width, "", 32, camHUD);
    changeModeText->setFormat(font, 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
    add(changeModeText);
    // Runs after all the widgets are built, because it sets the visibility of both groups.
    updateMode();

    // At 128 beats per minute one beat lasts 468.75 ms; the value has to match the song for the
    // beat to be of use in judging the delay.
    Conductor::changeBPM(128);
    FlxG::sound.playMusic(Paths::music("offsetSong"), 1, true);

    MusicBeatState::create();
}

// Creates four empty lines as two pairs of title and value; the extra 24 from the third on parts
// the pairs, giving y 48, 78, 132 and 162. reloadTexts fills them by position.
void NoteOffsetState::createTexts() {
    const std::string font = Paths::diskPath(Paths::font("vcr.ttf"));
    for (int i = 0; i < 4; ++i) {
        auto text = hudText(10, 48 + i * 30 + (i >= 2 ? 24 : 0), 0, "", 24, camHUD);
        text->setFormat(font, 24, 0xFFFFFFFF, FlxTextAlign::LEFT, FlxTextBorderStyle::OUTLINE, 0xFF000000);
        text->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
        dumbTexts->add(text);
    }
}

// Expects at least four offsets, which repositionCombo ensures before calling. The list holds
// rating x, rating y, digits x and digits y.
void NoteOffsetState::reloadTexts() {
    const std::vector<int>& o = ClientPrefs::comboOffset;
    const std::array<std::string, 4> lines = {
        "Rating Offset:", "[" + std::to_string(o[0]) + ", " + std::to_string(o[1]) + "]",
        "Numbers Offset:", "[" + std::to_string(o[2]) + ", " + std::to_string(o[3]) + "]"};
    for (size_t i = 0; i < lines.size() && i < dumbTexts->members.size(); ++i)
        if (dumbTexts->members[i]) dumbTexts->members[i]->setText(lines[i]);
}

// Places both objects from the screen centre each time instead of nudging them, so repeated calls
// with the same offsets do not drift.
void NoteOffsetState::repositionCombo() {
    // A damaged save may hold a short list; the screen needs all four.
    if (ClientPrefs::comboOffset.size() < 4) ClientPrefs::comboOffset.resize(4, 0);
    const std::vector<int>& o = ClientPrefs::comboOffset;
    rating->screenCenter();
    rating->x = coolText->x - 40 + o[0];
    // Positive vertical offsets move up, so they are subtracted: an offset of 10 puts the rating
    // 70 above its centred place. The digits follow the same rule below.
    rating->y -= 60 + o[1];

    comboNums->screenCenter();
    comboNums->setPosition(coolText->x - 90 + o[2], comboNums->y + 80 - o[3]);
    reloadTexts();
}

// Brings every mode-dependent widget in line with onComboMenu. The mouse pointer shows only in the
// combo mode, where things can be dragged.
void NoteOffsetState::updateMode() {
    rating->visible = onComboMenu;
    comboNums->setVisible(onComboMenu);
    dumbTexts->visible = onComboMenu;
    timeBarBG->visible = !onComboMenu;
    timeBar->visible = !onComboMenu;
    timeTxt->visible = !onComboMenu;
    beatText->visible = !onComboMenu;
    changeModeText->setText(StringTools::toUpperCase(onComboMenu
                                                         ? "< Combo Offset (Press Accept to Switch) >"
                                                         : "< Note/Beat Delay (Press Accept to Switch) >"));
    FlxG::mouse.visible = onComboMenu;
}

void NoteOffsetState::updateNoteDelay() {
    // The preference takes whole milliseconds, while barPercent keeps its fraction so that small
    // steps of a held key add up.
    ClientPrefs::noteOffset = Math::round(barPercent);
    timeTxt->setText("Current offset: " + std::to_string(Math::floor(barPercent)) + " ms");
}

// Handles keys, dragging and reset for the four offsets. Arrows move the rating and WASD the
// digits, by 1 or, with Shift, by 10.
void NoteOffsetState::updateComboMenu() {
    const int step = FlxG::keys.pressed(FlxKey::SHIFT) ? 10 : 1;
    std::vector<int>& o = ClientPrefs::comboOffset;
    // Every key pressed in this frame applies, so two at once move both ways.
    const std::array<std::pair<int, std::pair<int, int>>, 8> moves = {{{FlxKey::LEFT, {0, -1}},
                                                                       {FlxKey::RIGHT, {0, 1}},
                                                                       {FlxKey::UP, {1, 1}},
                                                                       {FlxKey::DOWN, {1, -1}},
                                                                       {FlxKey::A, {2, -1}},
                                                                       {FlxKey::D, {2, 1}},
                                                                       {FlxKey::W, {3, 1}},
                                                                       {FlxKey::S, {3, -1}}}};
    bool moved = false;
    for (const auto& [key, change] : moves) {
        if (!FlxG::keys.justPressed(key)) continue;
        // Each move is an index into the offset list and a sign; up is +1 because positive offsets
        // raise the object.
        o[size_t(change.first)] += change.second * step;
        moved = true;
    }
    if (moved) repositionCombo();

    if (FlxG::mouse.justPressed()) {
        // The optional has three states: empty for nothing held, true for the digits and false for
        // the rating. A click outside both leaves it empty.
        holdingObjectType.reset();
        startMousePos = FlxG::mouse.getScreenPosition(camHUD);
        // The digits first: where the two overlap, the digits are taken.
        if (within(startMousePos, *comboNums)) {
            holdingObjectType = true;
            startComboOffset.set(o[2], o[3]);
        } else if (within(startMousePos, *rating)) {
            holdingObjectType = false;
            startComboOffset.set(o[0], o[1]);
        }
    }
    if (FlxG::mouse.justReleased()) {
        holdingObjectType.reset();
    } else if (holdingObjectType && FlxG::mouse.justMoved()) {
        const FlxPoint mouse = FlxG::mouse.getScreenPosition(camHUD);
        const size_t base = *holdingObjectType ? 2 : 0;
        // The offset is worked out from where the drag began, not from the last frame, so rounding
        // errors do not add up.
        o[base] = Math::round(mouse.x - startMousePos.x + startComboOffset.x);
        // Screen y grows downward while the offset grows upward. Starting at 5 and dragging 20
        // pixels down gives -(20 - 5) = -15.
        o[base + 1] = -Math::round(mouse.y - startMousePos.y - startComboOffset.y);
        repositionCombo();
    }

    if (controls() && controls()->RESET()) {
        std::fill(o.begin(), o.end(), 0);
        repositionCombo();
    }
}

// A tap moves the delay by one, and holding for more than half a second starts a continuous slide;
// every change stays between delayMin and delayMax.
void NoteOffsetState::updateDelayMenu(double elapsed) {
    Controls* input = controls();
    if (!input) return;
    auto bounded = [this](double value) { return std::clamp(value, double(delayMin), double(delayMax)); };
    if (input->UI_LEFT_P()) {
        // A tap steps from the rounded preference, so it lands on a whole number even after a
        // slide left a fraction in barPercent.
        barPercent = bounded(ClientPrefs::noteOffset - 1);
        updateNoteDelay();
    } else if (input->UI_RIGHT_P()) {
        barPercent = bounded(ClientPrefs::noteOffset + 1);
        updateNoteDelay();
    }

    double direction = 1;
    if (input->UI_LEFT() || input->UI_RIGHT()) {
        holdTime += elapsed;
        if (input->UI_LEFT()) direction = -1;
    }
    // Releasing either key restarts the hold timer, so the next press again begins with a single
    // step.
    if (input->UI_LEFT_R() || input->UI_RIGHT_R()) {
        holdTime = 0;
    } else if (holdTime > 0.5) {
        // The slide runs at 100 ms per second whatever the frame rate, about 1.67 per frame at 60
        // frames per second.
        barPercent = bounded(barPercent + 100 * elapsed * direction);
        updateNoteDelay();
    }

    if (input->RESET()) {
        holdTime = 0;
        barPercent = 0;
        updateNoteDelay();
    }
}

void NoteOffsetState::update(double elapsed) {
    if (onComboMenu)
        updateComboMenu();
    else
        updateDelayMenu(elapsed);

    // Accept is read after the mode's own handler, so the new mode first gets input in the next
    // frame.
    Controls* input = controls();
    if (input && input->ACCEPT()) {
        onComboMenu = !onComboMenu;
        updateMode();
    }
    // The guard makes leaving happen once, even if BACK is pressed again before the switch
    // completes.
    if (input && input->BACK() && !leaving) {
        leaving = true;
        // The running tweens are stopped so that they no longer change the camera and text of a
        // screen that is closing.
        if (zoomTween) zoomTween->cancel();
        if (beatTween) beatTween->cancel();
        persistentUpdate = false;
        CustomFadeTransition::nextCamera = camOther;
        MusicBeatState::switchState(make<OptionsState>());
        // Replaces the offset song, so the options screen opens with the menu music.
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 1, true);
        FlxG::mouse.visible = false;
    }

    // Set before the base update so that it works with the song time of this frame.
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    MusicBeatState::update(elapsed);
}

void NoteOffsetState::beatHit() {
    MusicBeatState::beatHit();
    // A beat reported twice is answered once; the number is stored at the end.
    if (lastBeatHit == curBeat) return;
    if (curBeat % 2 == 0) {
        boyfriend->dance();
        gf->dance();
    }
    // True on beats 2, 6, 10 and so on, which are 1875 ms apart at 128 beats per minute. The
    // one-second tweens have normally ended by then; the cancels cover one that is still running.
    if (curBeat % 4 == 2) {
        camGame->setZoom(1.15);
        if (zoomTween) zoomTween->cancel();
        // The state holds the tween and the tween holds this callback, so a strong reference here
        // would form a cycle that keeps the state alive.
        std::weak_ptr<NoteOffsetState> self = std::static_pointer_cast<NoteOffsetState>(shared_from_this());
        zoomTween = FlxTween::tween(camGame, {{"zoom", 1}}, 1,
                                    {.ease = FlxEase::circOut, .onComplete = [self](FlxTween&) {
                                         if (auto alive = self.lock()) alive->zoomTween = nullptr;
                                     }});
        beatText->alpha = 1;
        beatText->y = 320;
        // Thrown upward against the downward acceleration of 250 set in create, the text climbs
        // about 45 pixels in 0.6 seconds and then falls while it fades.
        beatText->velocity.y = -150;
        if (beatTween) beatTween->cancel();
        beatTween = FlxTween::tween(beatText, {{"alpha", 0}}, 1,
                                    {.ease = FlxEase::sineIn, .onComplete = [self](FlxTween&) {
                                         if (auto alive = self.lock()) alive->beatTween = nullptr;
                                     }});
    }
    lastBeatHit = curBeat;
}
