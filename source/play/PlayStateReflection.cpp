// Scripts reach the play screen's fields by name: every instance field here, and the statics
// the song's own file does not register.
#include "dialogue/DialogueBox.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "scripting/DebugLuaText.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"
#include "scripting/ZardleLua.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxObject.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxBar.h"
#include "display/FlxSpriteGroup.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSound.h"
#include "util/Reflection.h"

namespace {

// Objects that are not engine objects (tweens, timers, effects) show whether they are set; a
// script may clear one by writing null, nothing else.
template <typename M>
void presence(ClassFields<PlayState>& r, const std::string& name, M PlayState::*member) {
    // The member pointer is captured by value because both lambdas are used after this call has
    // returned. M has to convert to bool and accept nullptr, as a smart pointer does.
    r.property(
        name, [member](PlayState& p) { return (p.*member) ? Dynamic(true) : Dynamic(); },
        [member](PlayState& p, const Dynamic& v) {
            if (!v.isNull()) return false;
            // This drops the screen's own reference and calls no cancel. Once songSpeedTween is
            // cleared this way, openSubState and closeSubState pass over it, since both test the
            // pointer first.
            p.*member = nullptr;
            return true;
        });
}

// The tags of a map of script objects, each answering true.
template <typename M>
void tags(ClassFields<PlayState>& r, const std::string& name, M PlayState::*member) {
    // There is no write side, and the object is built anew for each read, so adding a key to it in
    // a script leaves the map as it was.
    r.getter(name, [member](PlayState& p) {
        Dynamic o = Dynamic::object();
        // An entry whose pointer is empty is left out instead of answering false: a map with "a"
        // set and "b" empty gives {a: true}.
        for (const auto& [tag, value] : p.*member)
            if (value) o.set(tag, true);
        return o;
    });
}

// The scripts of a list, by the path each was loaded from.
Dynamic scriptNames(const std::vector<Ref<ZardleLua>>& list) {
    // Empty refs are skipped, so an index in the result need not match the index in the vector:
    // [A, empty, B] gives two names, with B's at 1 instead of 2.
    Dynamic names = Dynamic::array();
    for (const auto& script : list)
        if (script) names.push(script->scriptName);
    return names;
}

// Counterpart of setEventList: the four keys written here are the ones read there, so a script can
// read the list, change it and assign it back. A key renamed in one function has to be renamed in
// the other.
Dynamic eventList(const std::vector<EventNote>& events) {
    Dynamic list = Dynamic::array();
    for (const auto& e : events)
        list.push(Dynamic::object(
            {{"strumTime", e.strumTime}, {"event", e.event}, {"value1", e.value1}, {"value2", e.value2}}));
    return list;
}

// The order is taken as given and not sorted. checkEventNote looks at the front entry alone, so
// the script has to supply ascending strumTime: with 2000 placed before 500, the event at 500
// waits until the song position reaches 2000.
bool setEventList(std::vector<EventNote>& events, const Dynamic& v) {
    if (!v.isArray()) return false;
    // Filled aside, so that a bad element halfway, say the third of five, returns false while the
    // screen still holds its old events.
    std::vector<EventNote> result;
    for (size_t i = 0; i < v.size(); ++i) {
        const Dynamic& e = v[static_cast<int>(i)];
        if (!e.isObject()) return false;
        // A null value1 or value2 becomes empty text. strumTime and event get no such test and go
        // straight through their conversions.
        result.push_back({e["strumTime"].toFloat(), e["event"].toString(),
                          e["value1"].isNull() ? "" : e["value1"].toString(),
                          e["value2"].isNull() ? "" : e["value2"].toString()});
    }
    // Reached once each element has passed. An empty array passes too and clears the list.
    events = std::move(result);
    return true;
}

} // namespace

// The call matters here, not the value. PlayStateScripts.cpp initialises a constant with it, which
// gives the linker a reason to take this object file along with its registrations. A linker leaves
// out a static library's object file when nothing refers to it, so removing this function or its
// caller could leave scripts without these names.
bool PlayState::reflectionRegistered() {
    return true;
}

// The dialogue boxes the screen holds answer to a sprite group's names.
REFLECT_CLASS(DialogueBox, "DialogueBox", "flixel.group.FlxSpriteGroup") {}
REFLECT_CLASS(DialogueBoxBrindle, "DialogueBoxBrindle", "flixel.group.FlxSpriteGroup") {}

namespace {

// The plain values of one song: its progress, the judgement state, the stages' and mechanics' state.
void reflectValues(ClassFields<PlayState>& r) {
    // The string is the name scripts use, and the compiler does not check it against the member.
    // When a member is renamed, keep its string, or scripts that use the old name lose the field.
    r.field("eventPushedMap", &PlayState::eventPushedMap);
    r.field("noteTypeMap", &PlayState::noteTypeMap);
    r.field("isCameraOnForcedPos", &PlayState::isCameraOnForcedPos);
    r.field("BF_X", &PlayState::BF_X);
    r.field("BF_Y", &PlayState::BF_Y);
    r.field("DAD_X", &PlayState::DAD_X);
    r.field("DAD_Y", &PlayState::DAD_Y);
    r.field("GF_X", &PlayState::GF_X);
    r.field("GF_Y", &PlayState::GF_Y);
    r.field("gfSpeed", &PlayState::gfSpeed);
    r.field("boyfriendIdleTime", &PlayState::boyfriendIdleTime);
    r.field("boyfriendIdled", &PlayState::boyfriendIdled);
    r.field("singAnimations", &PlayState::singAnimations);
    // songSpeed itself is registered in reflectComputed, because writing it has to go through
    // set_songSpeed.
    r.field("songSpeedType", &PlayState::songSpeedType);
    r.field("noteKillOffset", &PlayState::noteKillOffset);
    r.field("keysPressed", &PlayState::keysPressed);
    r.field("skipArrowStartTween", &PlayState::skipArrowStartTween);
    r.field("showCombo", &PlayState::showCombo);
    r.field("showRating", &PlayState::showRating);
    r.field("curSong", &PlayState::curSong);
    r.field("generatedMusic", &PlayState::generatedMusic);
    // startAndEnd branches on this: true ends the song, false starts the countdown.
    r.field("endingSong", &PlayState::endingSong);
    // While this is true, closeSubState resumes without calling resyncVocals.
    r.field("startingSong", &PlayState::startingSong);
    r.field("updateTime", &PlayState::updateTime);
    r.field("songPercent", &PlayState::songPercent);
    // The Discord status derives its remaining time from this value, so a write here shifts the
    // time sent with the next update.
    r.field("songLength", &PlayState::songLength);
    r.field("songTime", &PlayState::songTime);
    r.field("previousFrameTime", &PlayState::previousFrameTime);
    r.field("lastReportedPlayheadPosition", &PlayState::lastReportedPlayheadPosition);
    r.field("startedCountdown", &PlayState::startedCountdown);
    // openSubState freezes music, timers and tweens only if this is already true, and
    // closeSubState wakes them on the same condition. A script that clears it while a substate is
    // open makes closeSubState skip that step, and the frozen timers and tweens stay inactive.
    r.field("paused", &PlayState::paused);
    r.field("canPause", &PlayState::canPause);
    r.field("inCutscene", &PlayState::inCutscene);
    r.field("skipCountdown", &PlayState::skipCountdown);
    r.field("transitioning", &PlayState::transitioning);
    r.field("isDead", &PlayState::isDead);
    r.field("lastStepHit", &PlayState::lastStepHit);
    r.field("lastBeatHit", &PlayState::lastBeatHit);
    r.field("debugNum", &PlayState::debugNum);
    r.field("introSoundsSuffix", &PlayState::introSoundsSuffix);
    // startNextDialogue raises this before passing it on, so after a script writes 4, the next
    // onNextDialogue receives 5.
    r.field("dialogueCount", &PlayState::dialogueCount);
    // onFocus and onFocusLost update the Discord status only while this is above 0.
    r.field("health", &PlayState::health);
    r.field("healthGain", &PlayState::healthGain);
    r.field("healthLoss", &PlayState::healthLoss);
    r.field("instakillOnMiss", &PlayState::instakillOnMiss);
    r.field("cpuControlled", &PlayState::cpuControlled);
    r.field("practiceMode", &PlayState::practiceMode);
    r.field("combo", &PlayState::combo);
    r.field("songScore", &PlayState::songScore);
    r.field("songHits", &PlayState::songHits);
    r.field("totalPlayed", &PlayState::totalPlayed);
    r.field("totalNotesHit", &PlayState::totalNotesHit);
    r.field("ratingName", &PlayState::ratingName);
    r.field("ratingFC", &PlayState::ratingFC);
    r.field("camZooming", &PlayState::camZooming);
    r.field("cameraSpeed", &PlayState::cameraSpeed);
    r.field("defaultCamZoom", &PlayState::defaultCamZoom);
    r.field("botplaySine", &PlayState::botplaySine);
    r.field("storyDifficultyText", &PlayState::storyDifficultyText);
    r.field("detailsText", &PlayState::detailsText);
    r.field("detailsPausedText", &PlayState::detailsPausedText);
    r.field("dialogue", &PlayState::dialogue);
    r.field("dialogueend", &PlayState::dialogueend);
    // While this is true, removeLua leaves luaArray alone. It does not hold back the closing pass
    // in callOnLuas, which erases from the list directly.
    r.field("preventLuaRemove", &PlayState::preventLuaRemove);
    r.field("boyfriendCameraOffset", &PlayState::boyfriendCameraOffset);
    r.field("opponentCameraOffset", &PlayState::opponentCameraOffset);
    r.field("girlfriendCameraOffset", &PlayState::girlfriendCameraOffset);
    r.field("keysArray", &PlayState::keysArray);
    r.field("debugKeysChart", &PlayState::debugKeysChart);
    r.field("debugKeysCharacter", &PlayState::debugKeysCharacter);
    r.field("dialogueJson", &PlayState::dialogueJson);
    r.field("limoKillingState", &PlayState::limoKillingState);
    r.field("limoSpeed", &PlayState::limoSpeed);
    r.field("heyTimer", &PlayState::heyTimer);
    r.field("fastCarCanDrive", &PlayState::fastCarCanDrive);
    r.field("trainMoving", &PlayState::trainMoving);
    r.field("trainFrameTiming", &PlayState::trainFrameTiming);
    r.field("trainCars", &PlayState::trainCars);
    r.field("trainFinishing", &PlayState::trainFinishing);
    r.field("trainCooldown", &PlayState::trainCooldown);
    r.field("startedMoving", &PlayState::startedMoving);
    r.field("lightningStrikeBeat", &PlayState::lightningStrikeBeat);
    r.field("lightningOffset", &PlayState::lightningOffset);
    r.field("curLight", &PlayState::curLight);
    r.field("curLightEvent", &PlayState::curLightEvent);
    r.field("boatY", &PlayState::boatY);
    r.field("mountainwallposition", &PlayState::mountainwallposition);
    r.field("treesnotdone", &PlayState::treesnotdone);
    r.field("treesgo", &PlayState::treesgo);
    r.field("treeposition", &PlayState::treeposition);
    r.field("uppath", &PlayState::uppath);
    r.field("spaceriver", &PlayState::spaceriver);
    r.field("riverobject", &PlayState::riverobject);
    r.field("shouldsendanother", &PlayState::shouldsendanother);
    r.field("objectmoving", &PlayState::objectmoving);
    r.field("objectrock", &PlayState::objectrock);
    r.field("objectlog", &PlayState::objectlog);
    r.field("objectpath", &PlayState::objectpath);
    r.field("objectposition", &PlayState::objectposition);
    r.field("okband", &PlayState::okband);
    r.field("wrapstart", &PlayState::wrapstart);
    r.field("onetimestretch", &PlayState::onetimestretch);
    r.field("kepthealth", &PlayState::kepthealth);
    r.field("startdrawing", &PlayState::startdrawing);
    r.field("tapeleft", &PlayState::tapeleft);
    r.field("tapedown", &PlayState::tapedown);
    r.field("tapeup", &PlayState::tapeup);
    r.field("taperight", &PlayState::taperight);
    r.field("yapetxtgo", &PlayState::yapetxtgo);
    r.field("IHATEMAXPOWER", &PlayState::IHATEMAXPOWER);
    r.field("IHATEMAXPOWER2", &PlayState::IHATEMAXPOWER2);
    r.field("IHATEMAXPOWER3", &PlayState::IHATEMAXPOWER3);
    r.field("IHATEMAXPOWER4", &PlayState::IHATEMAXPOWER4);
    r.field("balloonsnotdone", &PlayState::balloonsnotdone);
}

// The objects of one song: notes, scripts' objects, characters, HUD, cameras and stage pieces.
void reflectObjects(ClassFields<PlayState>& r) {
    // KillNotes empties this list together with notes and eventNotes.
    r.field("unspawnNotes", &PlayState::unspawnNotes);
    r.field("modchartSprites", &PlayState::modchartSprites);
    r.field("modchartSounds", &PlayState::modchartSounds);
    r.field("modchartTexts", &PlayState::modchartTexts);
    // addTextToDebug puts the newest line at index 0 of this group and does nothing while the
    // group is null.
    r.field("luaDebugGroup", &PlayState::luaDebugGroup);
    r.field("boyfriendMap", &PlayState::boyfriendMap);
    r.field("dadMap", &PlayState::dadMap);
    r.field("gfMap", &PlayState::gfMap);
    r.field("boyfriendGroup", &PlayState::boyfriendGroup);
    r.field("dadGroup", &PlayState::dadGroup);
    r.field("gfGroup", &PlayState::gfGroup);
    // setCharacterTweensActive looks up boyfriend, gf and dad at the moment it is called. If one
    // is replaced during a pause, closeSubState wakes the newcomer's colour tween, not that of the
    // character it replaced.
    r.field("boyfriend", &PlayState::boyfriend);
    r.field("dad", &PlayState::dad);
    r.field("gf", &PlayState::gf);
    r.field("vocals", &PlayState::vocals);
    r.field("notes", &PlayState::notes);
    r.field("strumLine", &PlayState::strumLine);
    // StrumPlayAnim indexes this group for opponent calls and playerStrums for the others.
    r.field("strumLineNotes", &PlayState::strumLineNotes);
    r.field("opponentStrums", &PlayState::opponentStrums);
    r.field("playerStrums", &PlayState::playerStrums);
    r.field("grpNoteSplashes", &PlayState::grpNoteSplashes);
    r.field("countdownReady", &PlayState::countdownReady);
    r.field("countdownSet", &PlayState::countdownSet);
    r.field("countdownGo", &PlayState::countdownGo);
    r.field("camFollowPos", &PlayState::camFollowPos);
    r.field("camGame", &PlayState::camGame);
    r.field("camHUD", &PlayState::camHUD);
    r.field("camOther", &PlayState::camOther);
    r.field("healthBarBG", &PlayState::healthBarBG);
    r.field("timeBarBG", &PlayState::timeBarBG);
    r.field("healthBar", &PlayState::healthBar);
    r.field("timeBar", &PlayState::timeBar);
    r.field("iconP1", &PlayState::iconP1);
    r.field("iconP2", &PlayState::iconP2);
    r.field("scoreTxt", &PlayState::scoreTxt);
    r.field("timeTxt", &PlayState::timeTxt);
    r.field("botplayTxt", &PlayState::botplayTxt);
    r.field("songWatermark", &PlayState::songWatermark);
    r.field("halloweenBG", &PlayState::halloweenBG);
    r.field("halloweenWhite", &PlayState::halloweenWhite);
    r.field("phillyCityLights", &PlayState::phillyCityLights);
    r.field("phillyCityLightsEvent", &PlayState::phillyCityLightsEvent);
    r.field("phillyTrain", &PlayState::phillyTrain);
    r.field("clonkettLightsBlack", &PlayState::clonkettLightsBlack);
    r.field("trainSound", &PlayState::trainSound);
    r.field("limo", &PlayState::limo);
    r.field("limoMetalPole", &PlayState::limoMetalPole);
    r.field("limoLight", &PlayState::limoLight);
    r.field("limoCorpse", &PlayState::limoCorpse);
    r.field("limoCorpseTwo", &PlayState::limoCorpseTwo);
    r.field("bgLimo", &PlayState::bgLimo);
    r.field("grpLimoParticles", &PlayState::grpLimoParticles);
    r.field("grpLimoDancers", &PlayState::grpLimoDancers);
    r.field("fastCar", &PlayState::fastCar);
    r.field("upperBoppers", &PlayState::upperBoppers);
    r.field("bottomBoppers", &PlayState::bottomBoppers);
    r.field("santa", &PlayState::santa);
    r.field("bgGhouls", &PlayState::bgGhouls);
    r.field("bgGirls", &PlayState::bgGirls);
    r.field("flowers", &PlayState::flowers);
    r.field("balloon1", &PlayState::balloon1);
    r.field("balloon2", &PlayState::balloon2);
    r.field("balloon3", &PlayState::balloon3);
    r.field("balloon4", &PlayState::balloon4);
    r.field("balloon5", &PlayState::balloon5);
    r.field("water", &PlayState::water);
    r.field("mountainwall", &PlayState::mountainwall);
    r.field("mountainwallclone", &PlayState::mountainwallclone);
    r.field("rock", &PlayState::rock);
    r.field("log", &PlayState::log);
    r.field("boat", &PlayState::boat);
    r.field("trees", &PlayState::trees);
    r.field("trees2", &PlayState::trees2);
    r.field("rubberband", &PlayState::rubberband);
    r.field("cranes", &PlayState::cranes);
    r.field("bbqboppers", &PlayState::bbqboppers);
    r.field("bbqboppers2", &PlayState::bbqboppers2);
    r.field("canoebopper", &PlayState::canoebopper);
    r.field("yapeboppers", &PlayState::yapeboppers);
    r.field("shipboppers", &PlayState::shipboppers);
    r.field("tapeboppers", &PlayState::tapeboppers);
    r.field("spinnyhammer", &PlayState::spinnyhammer);
    r.field("coin", &PlayState::coin);
    r.field("coin2", &PlayState::coin2);
    r.field("coin3", &PlayState::coin3);
    r.field("coin4", &PlayState::coin4);
    r.field("coin5", &PlayState::coin5);
    r.field("coin6", &PlayState::coin6);
    r.field("coin7", &PlayState::coin7);
    r.field("coin8", &PlayState::coin8);
    r.field("shine2", &PlayState::shine2);
    r.field("shine4", &PlayState::shine4);
    r.field("shine6", &PlayState::shine6);
    r.field("shine8", &PlayState::shine8);
    r.field("eecaption", &PlayState::eecaption);
    r.field("captionicon", &PlayState::captionicon);
    r.field("overlay", &PlayState::overlay);
    r.field("topstage", &PlayState::topstage);
    r.field("heroesdance", &PlayState::heroesdance);
    r.field("pibblepunchbop", &PlayState::pibblepunchbop);
    r.field("discoLight", &PlayState::discoLight);
    r.field("allNotes", &PlayState::allNotes);
}

// What scripts see through an accessor: running tweens and timers, speed, events, tags, the
// camera target.
void reflectComputed(ClassFields<PlayState>& r) {
    // Reading true means that the member is set, not that it is running: a finished timer the
    // screen still holds reads as true as well.
    presence(r, "songSpeedTween", &PlayState::songSpeedTween);
    presence(r, "startTimer", &PlayState::startTimer);
    presence(r, "finishTimer", &PlayState::finishTimer);
    presence(r, "cameraTwn", &PlayState::cameraTwn);
    presence(r, "scoreTxtTween", &PlayState::scoreTxtTween);
    presence(r, "clonkettLightsBlackTween", &PlayState::clonkettLightsBlackTween);
    presence(r, "phillyCityLightsEventTween", &PlayState::phillyCityLightsEventTween);
    presence(r, "wiggleShit", &PlayState::wiggleShit);
    presence(r, "carTimer", &PlayState::carTimer);
    // From here to keyUpListenerId the members are bound directly, without the null-only write
    // rule of presence.
    r.field("doof", &PlayState::doof);
    r.field("doof2", &PlayState::doof2);
    r.field("brindleDialogue", &PlayState::brindleDialogue);
    r.field("shipForeground", &PlayState::shipForeground);
    r.field("evilTrail", &PlayState::evilTrail);
    r.field("videoBackdrop", &PlayState::videoBackdrop);
    r.field("countdownCounter", &PlayState::countdownCounter);
    r.field("cutsceneVideo", &PlayState::cutsceneVideo);
    r.field("keyDownListenerId", &PlayState::keyDownListenerId);
    r.field("keyUpListenerId", &PlayState::keyUpListenerId);
    r.property(
        "songSpeed", [](PlayState& p) { return p.songSpeed; },
        [](PlayState& p, const Dynamic& v) {
            if (!v.isNumber()) return false;
            // Calls the setter instead of assigning p.songSpeed, so whatever set_songSpeed does
            // besides storing the number also happens for a script's write.
            p.set_songSpeed(v.toFloat());
            return true;
        });
    // A read gives a separate array, so pushing onto it schedules nothing. The script has to
    // assign the whole array back, and setEventList takes or refuses it as a unit.
    r.property(
        "eventNotes", [](PlayState& p) { return eventList(p.eventNotes); },
        [](PlayState& p, const Dynamic& v) { return setEventList(p.eventNotes, v); });
    tags(r, "modchartTweens", &PlayState::modchartTweens);
    tags(r, "modchartTimers", &PlayState::modchartTimers);
    // Not the save stores: scripts reach their saves through the save-data functions only.
    r.getter("luaArray", [](PlayState& p) { return scriptNames(p.luaArray); });
    // callOnLuas takes the scripts of this list out of luaArray after an event has gone round, so
    // until then a path can show up in both lists.
    r.getter("closeLuas", [](PlayState& p) { return scriptNames(p.closeLuas); });
    // The camera target: an {x, y} object (null before the set-up makes it), and its two numbers.
    r.property(
        "camFollow",
        [](PlayState& p) {
            // Each read builds a new object, so changing its x does not move the target. The
            // script has to assign the object back or write "camFollow.x".
            return p.camFollow ? Dynamic::object({{"x", p.camFollow->x}, {"y", p.camFollow->y}}) : Dynamic();
        },
        [](PlayState& p, const Dynamic& v) {
            // Null is not an object and is refused as well, so a script cannot clear this target,
            // although it can clear prevCamFollow.
            if (!v.isObject()) return false;
            // Has to come before the two writes, which would otherwise go through an empty
            // optional.
            if (!p.camFollow) p.camFollow.emplace();
            // A coordinate the object lacks keeps its value: {x: 100} written to a target at (40,
            // 60) gives (100, 60).
            if (v.has("x")) p.camFollow->x = v["x"].toFloat();
            if (v.has("y")) p.camFollow->y = v["y"].toFloat();
            return true;
        });
    // Registers "camFollow.x" and "camFollow.y" as two properties whose names contain the dot,
    // which lets a script move one axis without building an object.
    for (const char* axis : {"x", "y"}) {
        // Worked out per pass and captured by value, so the lambdas do not depend on the loop
        // variable after the loop ends.
        const bool isX = axis[0] == 'x';
        r.property(
            std::string("camFollow.") + axis,
            [isX](PlayState& p) {
                // An unset target reads as null, which a script can tell apart from a coordinate
                // of 0.
                return p.camFollow ? Dynamic(isX ? p.camFollow->x : p.camFollow->y) : Dynamic();
            },
            [isX](PlayState& p, const Dynamic& v) {
                if (!v.isNumber()) return false;
                // Writing one axis of an unset target creates both, and the other stays at its
                // default. The conditional below yields the coordinate itself and not a copy, so
                // the assignment reaches the target.
                if (!p.camFollow) p.camFollow.emplace();
                (isX ? p.camFollow->x : p.camFollow->y) = v.toFloat();
                return true;
            });
    }
}

} // namespace

// The three helpers fill the same table r. A new instance field needs one entry in one of them:
// r.field for direct access, r.property where a write has to be checked or run code, r.getter for
// a view without a write side.
REFLECT_CLASS(PlayState, "PlayState", "flixel.FlxBasic") {
    reflectValues(r);
    reflectObjects(r);
    reflectComputed(r);
}

// Statics that the song's registration leaves out.
REFLECT_STATICS(PlayStateScriptStatics, "PlayState") {
    s.property(
        "instance",
        [] {
            // lock() yields a counted reference to the screen. If the object has no shared owner,
            // the result is empty, where shared_from_this() would throw.
            return PlayState::instance ? Dynamic(PlayState::instance->weak_from_this().lock()) : Dynamic();
        },
        [](const Dynamic& v) {
            // A script can clear the instance but not install one; even writing back the object it
            // has just read is refused.
            if (!v.isNull()) return false;
            PlayState::instance = nullptr;
            return true;
        });
    s.property(
        "ratingStuff",
        [] {
            // Each tier becomes a pair, name first and bound second, in the vector's order. The
            // setter below reads the same two positions.
            Dynamic rows = Dynamic::array();
            for (const auto& [name, bound] : PlayState::ratingStuff)
                rows.push(Dynamic::array({Dynamic(name), Dynamic(bound)}));
            return rows;
        },
        [](const Dynamic& v) {
            if (!v.isArray()) return false;
            // Filled aside and moved in at the end, so a refused row leaves the current tiers in
            // place.
            std::vector<PlayState::RatingTier> rows;
            for (size_t i = 0; i < v.size(); ++i) {
                const Dynamic& row = v[static_cast<int>(i)];
                // One row that is too short, such as ["Good"], refuses the whole write. A row of
                // three passes and its third element is ignored.
                if (!row.isArray() || row.size() < 2) return false;
                // Bounds are neither sorted nor range-checked; the tiers keep the order the script
                // gave.
                rows.emplace_back(row[0].toString(), row[1].toFloat());
            }
            PlayState::ratingStuff = std::move(rows);
            return true;
        });
    s.property(
        "prevCamFollow",
        [] {
            return PlayState::prevCamFollow ? Dynamic::object({{"x", PlayState::prevCamFollow->x},
                                                               {"y", PlayState::prevCamFollow->y}})
                                            : Dynamic();
        },
        [](const Dynamic& v) {
            // This test has to precede the object test, which would refuse null. Null clears the
            // stored target, an object replaces it, and anything else is refused.
            if (v.isNull()) {
                PlayState::prevCamFollow.reset();
                return true;
            }
            if (!v.isObject()) return false;
            // Builds a new value without the has() tests camFollow uses, so an old coordinate is
            // not carried over. Scripts should pass both x and y.
            PlayState::prevCamFollow.emplace(v["x"].toFloat(), v["y"].toFloat());
            return true;
        });
    s.field("prevCamFollowPos", &PlayState::prevCamFollowPos);
    // Values hold no functions: the name is known (scripts call the operation through the host),
    // and reads answer null.
    s.getter("cancelMusicFadeTween", [] { return Dynamic(); });
}
