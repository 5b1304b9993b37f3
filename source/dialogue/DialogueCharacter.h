#pragma once
// The portrait of one speaker in the speech-bubble dialogue box, built from its portrait file
// images/dialogue/<name>.json: the atlas, the side it comes from, its scale and position, and its
// expressions. Each expression has a loop variant (played while the line types) and an idle variant
// named with IDLE_SUFFIX (played once the line is complete). The dialogue editors use it too.

#include "display/FlxSprite.h"
#include "util/Dynamic.h"

#include <map>
#include <string>

class DialogueCharacter : public FlxSprite {
public:
    static const std::string DEFAULT_CHARACTER;
    static constexpr double DEFAULT_SCALE = 0.7;
    static const std::string IDLE_SUFFIX;

    // An empty character name means DEFAULT_CHARACTER.
    DialogueCharacter(double x = 0, double y = 0, const std::string& character = "");

    // The portrait file as read; a null record when it could not be read.
    Dynamic jsonFile;
    // The expressions by their "anim" name.
    std::map<std::string, Dynamic> dialogueAnimations;
    // Resting x, or resting y for centre portraits; set by the dialogue box.
    double startingPos = 0;
    // Loop variants loop too (the editors' ghost preview).
    bool isGhost = false;
    // The requested name, also when the default portrait's file stood in for it.
    std::string curCharacter;

    // Reads the portrait file of a name: the mod folders, then assets/, then the default portrait.
    void reloadCharacterJson(const std::string& character);
    // Rebuilds the expressions from jsonFile.
    void reloadAnimations();
    // Plays an expression (a random one when the name is unknown), idle or loop, with its offsets.
    void playAnim(const std::string& animName = "", bool playIdle = false);
    bool animationIsLoop() const;

    // The portrait file's fields with their defaults for a missing or mistyped value.
    std::string dialoguePos() const { return jsonFile["dialogue_pos"].asString(); }
    double fileScale() const { return jsonFile["scale"].asFloat(0); }
    double positionAt(int index) const;

    std::string_view className() const override { return "DialogueCharacter"; }
};
