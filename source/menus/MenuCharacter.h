#pragma once
// One of the three characters of a week on the story menu's stage, described by the menu-character
// file images/menucharacters/<name>.json (image, scale, position, idle_anim, confirm_anim, flipX).
// A missing file falls back to the default character's; a broken one (not JSON, or without image,
// idle_anim or position) counts as missing; when the default file is unusable too the sprite is hidden.

#include "display/FlxSprite.h"
#include "util/Dynamic.h"

#include <optional>
#include <string>

class MenuCharacter : public FlxSprite {
public:
    explicit MenuCharacter(double x,
                           const std::optional<std::string>& character = std::string(DEFAULT_CHARACTER));

    static constexpr const char* DEFAULT_CHARACTER = "bf";

    // The name now shown (recorded even when its file was missing); null before the first change.
    std::optional<std::string> character;
    bool hasConfirmAnimation = false;

    // Null means the default character; the empty name hides the sprite.
    void changeCharacter(const std::optional<std::string>& name);
    std::string_view className() const override { return "MenuCharacter"; }

    // The parsed file of a name when it is usable (an object with image, idle_anim and a two-number
    // position), else null (traced).
    static Dynamic readFile(const std::string& path);
};
