#pragma once
// A singer on the stage, built from characters/<name>.json: atlas, scale, placement, camera offset,
// health icon, bar colour, sing duration and animations; plus its dancing and hold timers.

#include "content/CharacterFile.h"

#include "core/Ref.h"
#include "display/FlxSprite.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class FlxTween;

class Character : public FlxSprite {
public:
    static const std::string DEFAULT_CHARACTER;

    // Without the outfit rule (the character editor) the file named is the file built.
    Character(double x, double y, const std::string& character = DEFAULT_CHARACTER, bool isPlayer = false,
              bool outfitRule = true);

    std::map<std::string, std::array<double, 2>> animOffsets;
    bool debugMode = false;
    bool isPlayer = false;
    std::string curCharacter = DEFAULT_CHARACTER;
    double holdTimer = 0;
    double heyTimer = 0;
    bool specialAnim = false;
    bool stunned = false;
    double singDuration = 4;
    std::string idleSuffix;
    bool danceIdle = false;
    std::string healthIcon = "face";
    std::vector<CharacterAnimation> animationsArray;
    std::vector<double> positionArray{0, 0};
    std::vector<double> cameraPosition{0, 0};
    bool hasMissAnimations = false;
    std::string imageFile;
    double jsonScale = 1;
    bool noAntialiasing = false;
    bool originalFlipX = false;
    std::vector<int> healthColorArray{255, 0, 0};
    bool danced = false;
    int danceEveryNumBeats = 2;
    bool settingCharacterUp = true;
    // Which atlas reader the image needed: "sparrow", "packer" or "texture".
    std::string atlasKind;
    // The running colour tween of a lights event; the pause overlay holds and resumes it.
    Ref<FlxTween> colorTween;

    void update(double elapsed) override;
    void dance();
    void playAnim(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void addOffset(const std::string& name, double x = 0, double y = 0);
    void quickAnimAdd(const std::string& name, const std::string& prefix);
    void recalculateDanceIdle();
    std::string_view className() const override { return "Character"; }

    // The player-outfit rule: the name built for `name` under outfit `bfType` and the chart song.
    static std::string outfitName(const std::string& name, int bfType, const std::string& formattedSong);
    // "texture" over "packer" over "sparrow", by which description files exist for the image.
    static std::string atlasKindOf(const std::string& image);

private:
    // Takes on what the character file says: atlas, scale, placement, icon, colours, animations.
    void apply(const CharacterFile& file);
};

// The player's character: its own hold timer, back to idle after a miss, the death loop.
class Boyfriend : public Character {
public:
    Boyfriend(double x, double y, const std::string& character = DEFAULT_CHARACTER);
    bool startedDeath = false;
    void update(double elapsed) override;
    std::string_view className() const override { return "Boyfriend"; }
};
