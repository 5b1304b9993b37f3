// Chart events of the play screen: what each needs at load, when it fires, and what it does.
#include "content/ClientPrefs.h"
#include "play/ChartEvent.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "stages/StagePieces.h"
#include "stages/StockStage.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "graphics/FlxCamera.h"
#include "tween/ColorTween.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "tween/VarTween.h"
#include "util/FlxRandom.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <array>
#include <cmath>

namespace {

// Given to the outgoing character by changeCharacter. It is too faint to see, yet still above
// zero.
constexpr double HIDDEN_ALPHA = 0.00001;
// Opaque colours indexed by light number minus one, so light 1 is 0xFF31A2FD and light 5 is
// 0xFFFBA633.
constexpr std::array<uint32_t, 5> LIGHT_COLOURS = {0xFF31A2FD, 0xFF31FD8C, 0xFFF794F7, 0xFFF96D63,
                                                   0xFFFBA633};

// Which singer an event names by text: the player, the third character or the opponent.
enum class Singer { PLAYER, THIRD, OPPONENT };

// Case and outer spaces are ignored. Text that is neither a known name nor a number parses as 0
// and so means the opponent: " GF " gives the third character, "2" as well, and "dad" the
// opponent.
Singer singerNamed(const std::string& value) {
    const std::string who = StringTools::trim(StringTools::toLowerCase(value));
    if (who == "bf" || who == "boyfriend") return Singer::PLAYER;
    if (who == "gf" || who == "girlfriend") return Singer::THIRD;
    switch (Std::parseInt(who).value_or(0)) {
    case 1:
        return Singer::PLAYER;
    case 2:
        return Singer::THIRD;
    default:
        return Singer::OPPONENT;
    }
}

// A "duration,intensity" pair; a missing part or no number counts as 0.
std::pair<double, double> shakeValues(const std::string& text) {
    // "0.5, 0.02" gives 0.5 and 0.02, since each part is trimmed before it is parsed. "0.5" alone
    // gives 0.5 and 0, which screenShake treats as no shake.
    const std::vector<std::string> parts = StringTools::split(text, ",");
    auto part = [&](size_t i) {
        if (i >= parts.size()) return 0.0;
        const double value = Std::parseFloat(StringTools::trim(parts[i]));
        return std::isnan(value) ? 0.0 : value;
    };
    return {part(0), part(1)};
}

// A one-second tint fade of a character, forgotten by the character when it ends. The tint and
// the alpha are written directly, so any sprite class fades without a field table.
void fadeColour(const Ref<Character>& character, FlxColor from, FlxColor to) {
    if (!character) return;
    // An older fade has to go first, or two tweens would write the same tint on each frame.
    if (character->colorTween) character->colorTween->cancel();
    // The character holds the tween, so a strong reference inside the callbacks would make the two
    // keep each other alive.
    std::weak_ptr<Character> weak = character;
    character->colorTween = FlxTween::num(0, 1, 1,
                                          {.ease = FlxEase::quadInOut,
                                           .onComplete =
                                               [weak](FlxTween&) {
                                                   if (auto c = weak.lock()) c->colorTween = nullptr;
                                               }},
                                          [weak, from, to](double t) {
                                              auto c = weak.lock();
                                              if (!c || c->destroyed) return;
                                              const FlxColor now = FlxColor::interpolate(from, to, t);
                                              c->color = now & 0xFFFFFF;
                                              // The alpha comes from the colours' top byte, so
                                              // both ends should be opaque. Fading between opaque
                                              // colours sets the character to alpha 1, whatever it
                                              // had before.
                                              c->alpha = now.alphaFloat();
                                          });
}

// Leaves the tint where the fade had brought it; clonkettLights writes the final colour itself
// right afterwards.
void stopColourFade(const Ref<Character>& character) {
    if (!character || !character->colorTween) return;
    character->colorTween->cancel();
    character->colorTween = nullptr;
}

} // namespace

namespace {

// "Hey!": the player, the third character (or a "gf…" opponent) or both cheer for a while.
bool hey(PlayState& play, const std::string& value1, const std::string& value2) {
    const std::string who = StringTools::trim(StringTools::toLowerCase(value1));
    // Any text other than the names and digits below, including an empty one, keeps this value and
    // makes both cheer.
    int value = 2; // both
    if (who == "bf" || who == "boyfriend" || who == "0")
        value = 0;
    else if (who == "gf" || who == "girlfriend" || who == "1")
        value = 1;
    double time = Std::parseFloat(value2);
    // A missing, unreadable, zero or negative time becomes 0.6.
    if (std::isnan(time) || time <= 0) time = 0.6;

    if (value != 0) {
        const auto& dad = play.dad;
        // An opponent whose name begins with "gf" takes the cheer instead of the separate third
        // character. If neither exists nobody cheers, but the stage is still told.
        Ref<Character> cheering = dad && StringTools::startsWith(dad->curCharacter, "gf") ? dad : play.gf;
        if (cheering) {
            cheering->playAnim("cheer", true);
            cheering->specialAnim = true;
            cheering->heyTimer = time;
        }
        StockStage::run(PlayState::curStage, &StockStage::event, play,
                        StageEvent{.name = "Hey!", .time = time});
    }
    if (value != 1 && play.boyfriend) {
        play.boyfriend->playAnim("hey", true);
        play.boyfriend->specialAnim = true;
        play.boyfriend->heyTimer = time;
    }
    return true;
}

bool setGfSpeed(PlayState& play, const std::string& value1, const std::string&) {
    const int value = Std::parseInt(value1).value_or(1);
    // The speed multiplies the third character's dance interval in beatHit, so it must not fall to
    // 0 or below. With speed 2 and a dance on each beat, the interval becomes 2 beats.
    play.gfSpeed = value < 1 ? 1 : value;
    return true;
}

bool lights(PlayState& play, const std::string& value1, const std::string&) {
    // Unreadable text becomes 0, which clonkettLights takes as lights off.
    play.clonkettLights(Std::parseInt(value1).value_or(0));
    return true;
}

// Two events that only the stage in use acts on.
bool killHenchmen(PlayState& play, const std::string&, const std::string&) {
    StockStage::run(PlayState::curStage, &StockStage::event, play, StageEvent{.name = "Kill Henchmen"});
    return true;
}

bool triggerBgGhouls(PlayState& play, const std::string&, const std::string&) {
    StockStage::run(PlayState::curStage, &StockStage::event, play, StageEvent{.name = "Trigger BG Ghouls"});
    return true;
}

// "Add Camera Zoom": a zoom bump of both cameras (the beat's amounts by default), under the cap.
bool addCameraZoom(PlayState& play, const std::string& value1, const std::string& value2) {
    // The cap is tested before the bump, so one bump may end above it. The HUD has no test of its
    // own and follows the game camera's.
    if (ClientPrefs::camZooms && FlxG::camera && FlxG::camera->getZoom() < PlayState::BEAT_ZOOM_CAP) {
        double camZoom = Std::parseFloat(value1);
        double hudZoom = Std::parseFloat(value2);
        // Only text that is no number falls back to the beat's amount; a written 0 stays 0 and
        // leaves that camera's zoom as it is.
        if (std::isnan(camZoom)) camZoom = PlayState::BEAT_ZOOM_GAME;
        if (std::isnan(hudZoom)) hudZoom = PlayState::BEAT_ZOOM_HUD;
        FlxG::camera->setZoom(FlxG::camera->getZoom() + camZoom);
        if (play.camHUD) play.camHUD->setZoom(play.camHUD->getZoom() + hudZoom);
    }
    return true;
}

// The animation comes first and the singer second, the reverse of altIdleAnimation. An absent
// singer still returns true, so scripts hear of the event anyway.
bool playAnimation(PlayState& play, const std::string& value1, const std::string& value2) {
    if (Ref<Character> character = play.eventSinger(value2)) {
        character->playAnim(value1, true);
        character->specialAnim = true;
    }
    return true;
}

// "Camera Follow Pos": the camera holds a point until both values are empty again.
bool cameraFollowPos(PlayState& play, const std::string& value1, const std::string& value2) {
    double x = Std::parseFloat(value1);
    double y = Std::parseFloat(value2);
    // Released first, so two unreadable values give the camera back to the sections. While the
    // flag is set, beatHit does not aim the camera.
    play.isCameraOnForcedPos = false;
    // One number is enough and the other counts as 0: "400" with an empty second value holds the
    // point 400, 0.
    if (!std::isnan(x) || !std::isnan(y)) {
        play.camFollow = FlxPoint(std::isnan(x) ? 0 : x, std::isnan(y) ? 0 : y);
        play.isCameraOnForcedPos = true;
    }
    return true;
}

bool altIdleAnimation(PlayState& play, const std::string& value1, const std::string& value2) {
    if (Ref<Character> character = play.eventSinger(value1)) {
        character->idleSuffix = value2;
        // The idle setup has to be worked out again because the suffix it depends on has changed.
        character->recalculateDanceIdle();
    }
    return true;
}

// "Screen Shake": "duration,intensity" for the game camera, then for the HUD.
bool screenShake(PlayState& play, const std::string& value1, const std::string& value2) {
    const std::array<std::pair<const std::string*, Ref<FlxCamera>>, 2> targets = {
        std::pair{&value1, play.camGame ? play.camGame : FlxG::camera}, std::pair{&value2, play.camHUD}};
    for (const auto& [text, camera] : targets) {
        const auto [duration, intensity] = shakeValues(*text);
        // The text gives the duration first, but shake takes the intensity first: "0.5,0.01"
        // becomes shake(0.01, 0.5). A target whose duration is not positive or whose intensity is
        // 0 is left alone.
        if (camera && duration > 0 && intensity != 0) camera->shake(intensity, duration);
    }
    return true;
}

void preloadCharacter(PlayState& play, const EventNote& event) {
    // Runs while the chart's events are being prepared, so the later switch can usually find its
    // character already in the map.
    play.addCharacterToList(event.value2, PlayState::eventCharacterSlot(event.value1));
}

bool changeCharacter(PlayState& play, const std::string& value1, const std::string& value2) {
    play.changeCharacter(value1, value2);
    return true;
}

bool bgFreaksExpression(PlayState& play, const std::string&, const std::string&) {
    if (play.bgGirls) play.bgGirls->swapDanceType();
    return true;
}

// "Change Scroll Speed": the chart's speed times the setting times value1, over value2 seconds. A
// constant scroll speed takes no change, and the scripts do not hear of it.
bool changeScrollSpeed(PlayState& play, const std::string& value1, const std::string& value2) {
    if (play.songSpeedType == "constant") return false;
    double factor = Std::parseFloat(value1);
    double duration = Std::parseFloat(value2);
    if (std::isnan(factor)) factor = 1;
    if (std::isnan(duration)) duration = 0;
    const Dynamic& song = PlayState::SONG;
    const double chartSpeed = song.isObject() ? song.get("speed").toFloat() : 1;
    // With a chart speed of 2, a setting of 1.5 and a value1 of 1.2 the result is 3.6. The base is
    // the chart's speed, not the current one, so repeated events do not add up.
    const double newValue = (std::isnan(chartSpeed) ? 1 : chartSpeed) *
                            ClientPrefs::getGameplaySetting("scrollspeed", Dynamic(1)).toFloat() * factor;
    // A tween still running would keep pulling the speed towards its old target, even after an
    // immediate change.
    if (play.songSpeedTween) play.songSpeedTween->cancel();
    play.songSpeedTween = nullptr;
    if (duration <= 0) {
        play.set_songSpeed(newValue);
        return true;
    }
    // The screen owns this tween, so its completion callback holds the screen weakly to avoid a
    // cycle.
    std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(play.shared_from_this());
    PlayState* screen = &play;
    play.songSpeedTween =
        FlxTween::tweenFields(weak,
                              {{"songSpeed", [screen] { return screen->songSpeed; },
                                [screen](double v) { screen->set_songSpeed(v); }, newValue}},
                              duration, {.ease = FlxEase::linear, .onComplete = [weak](FlxTween&) {
                                             if (auto alive = weak.lock()) alive->songSpeedTween = nullptr;
                                         }});
    return true;
}

// The built-in events, in the order the chart editor lists them.
const std::array<ChartEvent, 13> EVENTS = {{
    {.name = "Hey!", .fire = hey},
    {.name = "Set GF Speed", .fire = setGfSpeed},
    {.name = "Clonkett Lights", .fire = lights},
    // Fires early so the pole reaches the dancers on the beat.
    {.name = "Kill Henchmen", .earlyTriggerMs = 280, .fire = killHenchmen},
    {.name = "Add Camera Zoom", .fire = addCameraZoom},
    {.name = "Trigger BG Ghouls", .fire = triggerBgGhouls},
    {.name = "Play Animation", .fire = playAnimation},
    {.name = "Camera Follow Pos", .fire = cameraFollowPos},
    {.name = "Alt Idle Animation", .fire = altIdleAnimation},
    {.name = "Screen Shake", .fire = screenShake},
    {.name = "Change Character", .pushed = preloadCharacter, .fire = changeCharacter},
    {.name = "BG Freaks Expression", .fire = bgFreaksExpression},
    {.name = "Change Scroll Speed", .fire = changeScrollSpeed},
}};

} // namespace

// Names must match exactly, including case. An unknown name gives nullptr, which callers treat as
// an event with no built-in action. The pointer leads into the constant table and stays valid for
// the whole run.
const ChartEvent* ChartEvent::find(std::string_view name) {
    for (const ChartEvent& row : EVENTS)
        if (name == row.name) return &row;
    return nullptr;
}

std::span<const ChartEvent> ChartEvent::all() {
    return EVENTS;
}

// The lead is in milliseconds: 280 for "Kill Henchmen" and 0 for a name that is not in the table.
double ChartEvent::earlyTriggerOf(std::string_view name) {
    const ChartEvent* row = find(name);
    return row ? row->earlyTriggerMs : 0;
}

double PlayState::eventNoteEarlyTrigger(const EventNote& event) {
    // A script's non-zero answer wins; a text that is no number counts as none.
    const double answer = callOnLuas("eventEarlyTrigger", {Dynamic(event.event)}).toFloat();
    // A script cannot cancel a built-in lead by answering 0: "Kill Henchmen" would still fire 280
    // ms early.
    if (answer != 0 && !std::isnan(answer)) return answer;
    return ChartEvent::earlyTriggerOf(event.event);
}

// Slot numbers are 0 for the player, 1 for the opponent and 2 for the third character. The digits
// in the text are not slots here: "0" gives slot 1 and "1" gives slot 2. Unknown text such as "bf"
// ends as 0.
int PlayState::eventCharacterSlot(const std::string& value1) {
    const std::string slot = StringTools::toLowerCase(value1);
    if (slot == "gf" || slot == "girlfriend" || slot == "1") return 2;
    if (slot == "dad" || slot == "opponent" || slot == "0") return 1;
    return Std::parseInt(slot).value_or(0);
}

void PlayState::eventPushed(const EventNote& event) {
    if (const ChartEvent* row = ChartEvent::find(event.event); row && row->pushed) row->pushed(*this, event);
    // Names without a built-in row are recorded too, and a repeated name leaves its entry
    // unchanged.
    eventPushedMap.emplace(event.event, true);
}

// The result may be empty when that singer is not on stage, so callers test it before use.
Ref<Character> PlayState::eventSinger(const std::string& value) const {
    switch (singerNamed(value)) {
    case Singer::PLAYER:
        return boyfriend;
    case Singer::THIRD:
        return gf;
    default:
        return dad;
    }
}

void PlayState::triggerEventNote(const std::string& eventName, const std::string& value1,
                                 const std::string& value2) {
    // The built-in action runs before the scripts are told. A name without a row goes straight to
    // onEvent, which lets scripts define events of their own; an action that returns false keeps
    // the event from them.
    if (const ChartEvent* row = ChartEvent::find(eventName);
        row && row->fire && !row->fire(*this, value1, value2))
        return;
    callOnLuas("onEvent", {Dynamic(eventName), Dynamic(value1), Dynamic(value2)});
}

void PlayState::changeCharacter(const std::string& value1, const std::string& value2) {
    // Compared as written, unlike the load-time preparation: "GF" preloads a third character but
    // then names no slot here and switches the player.
    int slot = 0;
    if (value1 == "gf" || value1 == "girlfriend")
        slot = 2;
    else if (value1 == "dad" || value1 == "opponent")
        slot = 1;
    else
        slot = Std::parseInt(value1).value_or(0);

    // The preloaded character takes over with the old one's alpha; the old one stays in its map,
    // hidden, for a later switch back.
    auto swap = [&](auto& current, auto& map, int type) {
        // Reports false when there is nobody to replace or the wanted character is already in
        // place, so callers leave the icon alone.
        if (!current || current->curCharacter == value2) return false;
        // Loads on the spot when the preparation did not put this character into this slot's map.
        if (!map.contains(value2)) addCharacterToList(value2, type);
        auto next = map.find(value2);
        if (next == map.end() || !next->second) {
            trace("Change Character: no character \"" + value2 + "\" was loaded");
            return false;
        }
        // Read before the next line hides the old character; otherwise the new one would inherit
        // the hidden alpha.
        const double lastAlpha = current->alpha;
        current->alpha = HIDDEN_ALPHA;
        current = next->second;
        current->alpha = lastAlpha;
        return true;
    };

    switch (slot) {
    case 0:
        // The swap stands first in the condition, so it happens even without an icon. The name is
        // sent to the scripts whether or not anything changed.
        if (swap(boyfriend, boyfriendMap, 0) && iconP1) iconP1->changeIcon(boyfriend->healthIcon);
        if (boyfriend) setOnLuas("boyfriendName", Dynamic(boyfriend->curCharacter));
        break;
    case 1: {
        // Remembered before the swap, because afterwards dad already refers to the new character.
        const bool wasGf = dad && StringTools::startsWith(dad->curCharacter, "gf");
        if (swap(dad, dadMap, 1)) {
            // An opponent that is itself a "gf" character hides the separate third character so
            // that she is not seen twice. She returns only when a switch goes from such an
            // opponent to another kind, so other switches leave her visibility as it was.
            if (StringTools::startsWith(dad->curCharacter, "gf")) {
                if (gf) gf->visible = false;
            } else if (wasGf && gf) {
                gf->visible = true;
            }
            if (iconP2) iconP2->changeIcon(dad->healthIcon);
        }
        if (dad) setOnLuas("dadName", Dynamic(dad->curCharacter));
        break;
    }
    case 2:
        if (gf) {
            swap(gf, gfMap, 2);
            setOnLuas("gfName", Dynamic(gf->curCharacter));
        }
        break;
    default:
        break;
    }
    reloadHealthBarColors();
}

// Numbers 1 to 5 choose a light and larger ones pick at random. Zero, a negative number or the
// light already on switches the lights off, so sending 3 twice in a row turns light 3 on and then
// off.
void PlayState::clonkettLights(int lightId) {
    // The player, the third character (when there is one) and the opponent.
    std::vector<Ref<Character>> chars;
    if (boyfriend) chars.push_back(boyfriend);
    if (gf) chars.push_back(gf);
    if (dad) chars.push_back(dad);
    // Decides how a light appears: from 0 the darkness and the colours fade in, otherwise they
    // change at once. Without the black sprite it counts as 0.
    const double blackAlpha = clonkettLightsBlack ? clonkettLightsBlack->alpha : 0;
    std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(shared_from_this());

    auto fadeBlack = [&](double to) {
        if (clonkettLightsBlackTween) clonkettLightsBlackTween->cancel();
        clonkettLightsBlackTween = nullptr;
        if (!clonkettLightsBlack) return;
        // The finished tween is dropped from the screen, which is held weakly because it owns the
        // tween.
        clonkettLightsBlackTween = stages::fadeAlpha(clonkettLightsBlack, to, [weak](FlxTween&) {
            if (auto play = weak.lock()) play->clonkettLightsBlackTween = nullptr;
        });
    };

    if (lightId > 0 && lightId != curLightEvent) {
        // The current light is excluded so that a random pick changes the colour. When the lights
        // are off the excluded value is 0, and all five are open.
        if (lightId > 5) lightId = FlxG::random.int_(1, 5, std::vector<int>{curLightEvent});
        const FlxColor colour = LIGHT_COLOURS[static_cast<size_t>(lightId - 1)];
        curLightEvent = lightId;

        if (blackAlpha == 0) {
            fadeBlack(1);
            for (const Ref<Character>& c : chars) fadeColour(c, FlxColor::WHITE, colour);
        } else {
            // The stage is already dark or on its way there, so running fades are stopped before
            // the final values are written; otherwise they would overwrite them on later frames.
            if (clonkettLightsBlackTween) clonkettLightsBlackTween->cancel();
            clonkettLightsBlackTween = nullptr;
            if (clonkettLightsBlack) clonkettLightsBlack->alpha = 1;
            for (const Ref<Character>& c : chars) stopColourFade(c);
            for (const Ref<Character>& c : {dad, Ref<Character>(boyfriend), gf})
                if (c) c->color = colour & 0xFFFFFF;
        }

        // The stage receives the light that was really chosen, after any random pick, so it can
        // match the singers' colour.
        StockStage::run(curStage, &StockStage::event, *this,
                        StageEvent{.name = "Clonkett Lights", .light = lightId});
    } else {
        if (blackAlpha != 0) fadeBlack(0);

        StockStage::run(curStage, &StockStage::event, *this, StageEvent{.name = "Clonkett Lights"});

        // The stored tint has no alpha byte, so full opacity is added back: 0x31A2FD becomes
        // 0xFF31A2FD. Without it fadeColour would start the character at alpha 0.
        for (const Ref<Character>& c : chars) fadeColour(c, FlxColor(0xFF000000 | c->color), FlxColor::WHITE);
        curLight = 0;
        // Forgetting the last light lets the same number switch it on again next time.
        curLightEvent = 0;
    }
}
