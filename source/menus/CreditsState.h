#pragma once
// The credits list, opened from the main menu: the credits of the installed mods (each mod's
// data/credits.txt, then the mods root's) followed by the built-in rows. Title rows are headings or
// spacers; person rows have a name, an icon, a description shown in a box below, a link that ACCEPT
// opens, and a colour the background fades to.

#include "app/MusicBeatState.h"

#include <string>
#include <vector>

class Alphabet;
class AttachedSprite;
class FlxSprite;
class FlxText;
class FlxTween;
template <typename T>
class FlxTypedGroup;

class CreditsState : public MusicBeatState {
public:
    // A row: one field is a title (empty: a spacer); more are name, icon, description, link, colour
    // and, for a mod's row of five or more fields, the mod folder.
    using Row = std::vector<std::string>;
    static const std::vector<Row> BUILT_IN;

    // The rows of one mod credits file's text, closed by a spacer; `folder` is appended to rows of
    // five or more fields.
    static std::vector<Row> parseCredits(const std::string& text, const std::string& folder);

    CreditsState();

    int curSelected = -1;
    Ref<FlxTypedGroup<Alphabet>> grpOptions;
    std::vector<Ref<AttachedSprite>> iconArray;
    std::vector<Row> creditsStuff;
    Ref<FlxSprite> bg;
    Ref<FlxText> descText;
    Ref<AttachedSprite> descBox;
    std::uint32_t intendedColor = 0;
    Ref<FlxTween> colorTween;
    Ref<FlxTween> moveTween;
    double offsetThing = -75;
    bool quitting = false;
    double holdTime = 0;
    std::vector<std::string> modsAdded;

    void create() override;
    void update(double elapsed) override;
    std::string_view className() const override { return "CreditsState"; }

    void changeSelection(int change = 0);
    // The selected row's colour: six hex digits or a "0x" value; 0 when missing or unreadable.
    std::uint32_t getCurrentBGColor() const;
    void pushModCreditsToList(const std::string& folder);
    bool unselectableCheck(int num) const;

private:
    void cancelColorTween();
};
