#pragma once
// The note colours page: a hue, saturation and brightness shift for each of the four lanes, shown as
// numbers beside a note that is tinted live. Values go into ClientPrefs::arrowHSV at once.

#include "app/MusicBeatSubstate.h"

#include "core/Ref.h"

#include <memory>
#include <vector>

class Alphabet;
class ColorSwap;
class FlxSprite;
template <typename T>
class FlxTypedGroup;

class NotesSubState : public MusicBeatSubstate {
public:
    NotesSubState();
    ~NotesSubState() override;

    // Kept between openings for the life of the program.
    static int curSelected;
    static int typeSelected;

    Ref<FlxTypedGroup<Alphabet>> grpNumbers;
    Ref<FlxTypedGroup<FlxSprite>> grpNotes;
    std::vector<std::unique_ptr<ColorSwap>> shaderArray;
    double curValue = 0;
    double holdTime = 0;
    int nextAccept = 5;
    Ref<FlxSprite> blackBG;
    Ref<Alphabet> hsbText;
    int posX = 230;
    bool changingNote = false;

    void update(double elapsed) override;
    void changeSelection(int change = 0);
    void changeType(int change = 0);
    void updateValue(double change = 0);
    void resetValue(int selected, int type);
    std::string_view className() const override { return "NotesSubState"; }

private:
    void applyToShader(int lane, int type, double value);
    void highlightNumber();
    // The x shift that keeps numbers of different widths in one place ("-" is a letter too).
    static double numberOffset(int value);
};
