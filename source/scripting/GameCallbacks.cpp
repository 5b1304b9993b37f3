/*
 * Builds the name-to-function table through which a script reads and changes the running song.
 * Functions that work on the play screen look up PlayState::instance at each call instead of
 * capturing it, so they follow a change of screen; without one they do nothing or answer 0 or
 * false. Arguments go through the readers of LuaCallbacks, so a missing one counts as 0, an empty
 * text or false and raises no error. The score, miss and hit functions share one wrapper that also
 * refreshes the rating.
 */
#include "scripting/GameCallbacks.h"

#include "play/PlayState.h"
#include "scripting/ScriptNumbers.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "display/FlxSpriteGroup.h"
#include "graphics/FlxCamera.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "util/Std.h"

#include <functional>

namespace {

using A = LuaCallbacks;

// Runs `change` on the play screen, then recomputes the rating.
LuaCallback counting(std::function<void(PlayState&, int)> change) {
    // `change` is captured by value because the returned function outlives this call. It runs
    // before RecalculateRating so that the rating is worked out from the new count. The check also
    // guards the static miss counter: without a play screen setMisses changes nothing.
    return [change](const LuaArgs& a) {
        if (PlayState* play = PlayState::instance) {
            change(*play, A::intArg(a, 0));
            play->RecalculateRating();
        }
        return Dynamic();
    };
}

// Which control a key name reads for one of the three key functions (pressed, just pressed,
// released); empty for names that read nothing.
struct KeyNames {
    const char* name;
    const char* justPressed;
    const char* pressed;
    const char* released;
};

// The last four rows have a control for "just pressed" only, so keyPressed("accept") is false even
// while the key is held.
constexpr KeyNames KEYS[] = {
    {"left", "NOTE_LEFT_P", "NOTE_LEFT", "NOTE_LEFT_R"},
    {"down", "NOTE_DOWN_P", "NOTE_DOWN", "NOTE_DOWN_R"},
    {"up", "NOTE_UP_P", "NOTE_UP", "NOTE_UP_R"},
    {"right", "NOTE_RIGHT_P", "NOTE_RIGHT", "NOTE_RIGHT_R"},
    {"accept", "ACCEPT", "", ""},
    {"back", "BACK", "", ""},
    {"pause", "PAUSE", "", ""},
    {"reset", "RESET", "", ""},
};

enum class KeyRead { JUST_PRESSED, PRESSED, RELEASED };

// Makes one closure per kind of read. Names are compared as written, so "Left" matches no row and
// reads as false.
LuaCallback keyCheck(KeyRead read) {
    return [read](const LuaArgs& a) {
        const std::string name = A::textArg(a, 0);
        // Space has no row in KEYS: it is read straight from the keyboard and therefore also works
        // without a play screen.
        if (name == "space") {
            if (read == KeyRead::JUST_PRESSED) return Dynamic(FlxG::keys.justPressed(FlxKey::SPACE));
            if (read == KeyRead::PRESSED) return Dynamic(FlxG::keys.pressed(FlxKey::SPACE));
            return Dynamic(FlxG::keys.justReleased(FlxKey::SPACE));
        }
        PlayState* play = PlayState::instance;
        for (const KeyNames& key : KEYS) {
            if (name != key.name) continue;
            // For example, keyReleased("up") picks "NOTE_UP_R" and keyPressed("up") picks
            // "NOTE_UP".
            const std::string control = read == KeyRead::JUST_PRESSED ? key.justPressed
                                        : read == KeyRead::PRESSED    ? key.pressed
                                                                      : key.released;
            return Dynamic(play && !control.empty() && play->getControl(control));
        }
        return Dynamic(false);
    };
}

// The character group a position function names ("opponent" is accepted here, unlike elsewhere).
Ref<FlxSpriteGroup> characterGroup(const std::string& given) {
    PlayState* play = PlayState::instance;
    if (!play) return nullptr;
    const std::string name = StringTools::toLowerCase(given);
    if (name == "gf" || name == "girlfriend") return play->gfGroup;
    if (name == "dad" || name == "opponent") return play->dadGroup;
    // Every other name, an empty or misspelt one included, means the boyfriend's group.
    return play->boyfriendGroup;
}

// Finds the character itself where characterGroup finds its group. "opponent" has no case here and
// falls through to the boyfriend. The result can be null, so callers test it before use.
Ref<Character> character(const std::string& given) {
    PlayState* play = PlayState::instance;
    if (!play) return nullptr;
    const std::string name = StringTools::toLowerCase(given);
    if (name == "dad") return play->dad;
    if (name == "gf" || name == "girlfriend") return play->gf;
    return play->boyfriend;
}

} // namespace

std::map<std::string, LuaCallback> GameCallbacks::make(ZardleLua&) {
    std::map<std::string, LuaCallback> f;
    // Sums go through Std::addWrap because a plain + on int is undefined in C++ once the result
    // leaves the range.
    f["addScore"] = counting([](PlayState& p, int v) { p.songScore = Std::addWrap(p.songScore, v); });
    f["addMisses"] =
        counting([](PlayState&, int v) { PlayState::songMisses = Std::addWrap(PlayState::songMisses, v); });
    f["addHits"] = counting([](PlayState& p, int v) { p.songHits = Std::addWrap(p.songHits, v); });
    f["setScore"] = counting([](PlayState& p, int v) { p.songScore = v; });
    f["setMisses"] = counting([](PlayState&, int v) { PlayState::songMisses = v; });
    f["setHits"] = counting([](PlayState& p, int v) { p.songHits = v; });
    // ratingPercent is static, so this writes it even without a play screen. Unlike the counters,
    // the three rating setters do not start a recalculation.
    f["setRatingPercent"] = [](const LuaArgs& a) {
        PlayState::ratingPercent = A::numberArg(a, 0);
        return Dynamic();
    };
    f["setRatingName"] = [](const LuaArgs& a) {
        if (PlayState* play = PlayState::instance) play->ratingName = A::textArg(a, 0);
        return Dynamic();
    };
    f["setRatingFC"] = [](const LuaArgs& a) {
        if (PlayState* play = PlayState::instance) play->ratingFC = A::textArg(a, 0);
        return Dynamic();
    };
    // The number is stored as given, with no range applied here; a missing argument sets 0.
    f["setHealth"] = [](const LuaArgs& a) {
        if (PlayState* play = PlayState::instance) play->health = A::numberArg(a, 0);
        return Dynamic();
    };
    // A negative number takes health away.
    f["addHealth"] = [](const LuaArgs& a) {
        if (PlayState* play = PlayState::instance) play->health += A::numberArg(a, 0);
        return Dynamic();
    };
    f["getHealth"] = [](const LuaArgs&) {
        PlayState* play = PlayState::instance;
        return play ? Dynamic(play->health) : Dynamic(0);
    };

    f["keyJustPressed"] = keyCheck(KeyRead::JUST_PRESSED);
    f["keyPressed"] = keyCheck(KeyRead::PRESSED);
    f["keyReleased"] = keyCheck(KeyRead::RELEASED);
    // Any text other than "middle" and "right", a missing one included, means the main button; the
    // same holds for the two functions below.
    f["mouseClicked"] = [](const LuaArgs& a) {
        const std::string button = A::textArg(a, 0);
        if (button == "middle") return Dynamic(FlxG::mouse.justPressedMiddle());
        if (button == "right") return Dynamic(FlxG::mouse.justPressedRight());
        return Dynamic(FlxG::mouse.justPressed());
    };
    f["mousePressed"] = [](const LuaArgs& a) {
        const std::string button = A::textArg(a, 0);
        if (button == "middle") return Dynamic(FlxG::mouse.pressedMiddle());
        if (button == "right") return Dynamic(FlxG::mouse.pressedRight());
        return Dynamic(FlxG::mouse.pressed());
    };
    f["mouseReleased"] = [](const LuaArgs& a) {
        const std::string button = A::textArg(a, 0);
        if (button == "middle") return Dynamic(FlxG::mouse.justReleasedMiddle());
        if (button == "right") return Dynamic(FlxG::mouse.justReleasedRight());
        return Dynamic(FlxG::mouse.justReleased());
    };

    f["addCharacterToList"] = [](const LuaArgs& a) {
        PlayState* play = PlayState::instance;
        if (!play) return Dynamic();
        // Only the role is lower-cased; the first text is passed on with its case kept. The role
        // becomes a number: "dad" 1, "gf" or "girlfriend" 2, and anything else, "opponent"
        // included, 0.
        const std::string type = StringTools::toLowerCase(A::textArg(a, 1));
        play->addCharacterToList(A::textArg(a, 0), type == "dad"                            ? 1
                                                   : (type == "gf" || type == "girlfriend") ? 2
                                                                                            : 0);
        return Dynamic();
    };
    // Positions are those of the group, not of the character sprite.
    f["getCharacterX"] = [](const LuaArgs& a) {
        auto group = characterGroup(A::textArg(a, 0));
        return Dynamic(group ? group->x : 0.0);
    };
    f["setCharacterX"] = [](const LuaArgs& a) {
        // The other axis is passed back with its current value, so only x changes. A missing
        // number moves the group to 0.
        if (auto group = characterGroup(A::textArg(a, 0))) group->setPosition(A::numberArg(a, 1), group->y);
        return Dynamic();
    };
    f["getCharacterY"] = [](const LuaArgs& a) {
        auto group = characterGroup(A::textArg(a, 0));
        return Dynamic(group ? group->y : 0.0);
    };
    f["setCharacterY"] = [](const LuaArgs& a) {
        if (auto group = characterGroup(A::textArg(a, 0))) group->setPosition(group->x, A::numberArg(a, 1));
        return Dynamic();
    };
    f["characterPlayAnim"] = [](const LuaArgs& a) {
        auto who = character(A::textArg(a, 0));
        const std::string anim = A::textArg(a, 1);
        // animOffsets serves as the list of known animations: a name without an entry is ignored
        // and never reaches playAnim.
        if (who && who->animOffsets.count(anim)) who->playAnim(anim, A::boolArg(a, 2));
        return Dynamic();
    };
    f["characterDance"] = [](const LuaArgs& a) {
        if (auto who = character(A::textArg(a, 0))) who->dance();
        return Dynamic();
    };

    f["cameraSetTarget"] = [](const LuaArgs& a) {
        // Compared without lower-casing: only the exact text "dad" passes true, while "Dad", "gf"
        // or no argument pass false.
        if (PlayState* play = PlayState::instance) play->moveCamera(A::textArg(a, 0) == "dad");
        return Dynamic();
    };
    // The numbers are the strength and the seconds, in that order. The fixed true forces the
    // shake, so it replaces one already running.
    f["cameraShake"] = [](const LuaArgs& a) {
        if (auto camera = ZardleLua::cameraFromString(A::textArg(a, 0)))
            camera->shake(A::numberArg(a, 1), A::numberArg(a, 2), nullptr, true, FlxAxes::XY);
        return Dynamic();
    };
    // The last argument decides whether a running flash is restarted; by default it is not.
    f["cameraFlash"] = [](const LuaArgs& a) {
        if (auto camera = ZardleLua::cameraFromString(A::textArg(a, 0)))
            camera->flash(ScriptNumbers::readColor(A::arg(a, 1)), A::numberArg(a, 2), nullptr,
                          A::boolArg(a, 3));
        return Dynamic();
    };
    // The fixed false is the fade-in flag, so the view fades out towards the colour. The script's
    // last argument is the force flag, as for cameraFlash.
    f["cameraFade"] = [](const LuaArgs& a) {
        if (auto camera = ZardleLua::cameraFromString(A::textArg(a, 0)))
            camera->fade(ScriptNumbers::readColor(A::arg(a, 1)), A::numberArg(a, 2), false, nullptr,
                         A::boolArg(a, 3));
        return Dynamic();
    };
    f["getColorFromHex"] = [](const LuaArgs& a) {
        // The cast to a signed 32-bit value makes opaque colours negative: 0xFFFF0000 reaches the
        // script as -65536.
        return Dynamic(static_cast<int>(static_cast<int32_t>(ScriptNumbers::readColor(A::arg(a, 0)))));
    };
    return f;
}
