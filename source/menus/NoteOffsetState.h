#pragma once
// The calibration screen: on a dancing stage over a looping 128 BPM click track the player sets the
// note delay (left and right; the beat reactions shift with it) and drags the judgement picture and
// the combo digits to where the play screen should show them. BACK returns to the options menu,
// which saves both when it opens.

#include "app/MusicBeatState.h"

#include "core/FlxPoint.h"
#include "core/Ref.h"

#include <optional>

class Alphabet;
class Character;
class FlxBar;
class FlxCamera;
class FlxSprite;
class FlxText;
class VarTween;
template <typename T>
class FlxTypedGroup;
template <typename T>
class FlxTypedSpriteGroup;

class NoteOffsetState : public MusicBeatState {
public:
    NoteOffsetState();

    Ref<FlxCamera> camGame, camHUD, camOther;
    Ref<Character> boyfriend, gf;
    Ref<FlxText> coolText;
    Ref<FlxSprite> rating;
    Ref<FlxTypedSpriteGroup<FlxSprite>> comboNums;
    Ref<FlxTypedGroup<FlxText>> dumbTexts;
    double barPercent = 0;
    int delayMin = 0;
    int delayMax = 500;
    Ref<FlxSprite> timeBarBG;
    Ref<FlxBar> timeBar;
    Ref<FlxText> timeTxt;
    Ref<Alphabet> beatText;
    Ref<VarTween> beatTween, zoomTween;
    Ref<FlxText> changeModeText;
    double holdTime = 0;
    bool onComboMenu = true;
    // What the mouse drags: the digits (true), the picture (false) or nothing.
    std::optional<bool> holdingObjectType;
    FlxPoint startMousePos;
    FlxPoint startComboOffset;
    int lastBeatHit = -1;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void createTexts();
    void reloadTexts();
    void repositionCombo();
    void updateMode();
    void updateNoteDelay();
    std::string_view className() const override { return "NoteOffsetState"; }

private:
    void updateComboMenu();
    void updateDelayMenu(double elapsed);
    bool leaving = false;
};
