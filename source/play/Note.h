#pragma once
// One chart note, or one piece of a held note, travelling toward its lane's receptor. Also drawn by
// the chart editor (inEditor), where it is sized to a grid cell and keeps its chart time.

#include "sprites/ColorSwap.h"

#include "display/FlxSprite.h"

#include <memory>
#include <string>

class Note : public FlxSprite {
public:
    static constexpr double swagWidth = 160 * 0.7;
    static constexpr int PURP_NOTE = 0;
    static constexpr int BLUE_NOTE = 1;
    static constexpr int GREEN_NOTE = 2;
    static constexpr int RED_NOTE = 3;

    Note(double strumTime, int noteData, Note* prevNote = nullptr, bool sustainNote = false,
         bool inEditor = false);

    double strumTime = 0;
    bool mustPress = false;
    int noteData = 0;
    bool canBeHit = false;
    bool tooLate = false;
    bool wasGoodHit = false;
    bool ignoreNote = false;
    bool hitByOpponent = false;
    bool noteWasHit = false;
    // The previous note of the lane (the note itself for the first). Not owning: the play screen
    // holds every note, and a piece never outlives the one before it there.
    Note* prevNote = nullptr;
    double sustainLength = 0;
    bool isSustainNote = false;
    std::string eventName, eventVal1, eventVal2;
    int eventLength = 0;
    std::shared_ptr<ColorSwap> colorSwap;
    bool inEditor = false;
    bool gfNote = false;
    double earlyHitMult = 0.5;
    bool noteSplashDisabled = false;
    std::string noteSplashTexture;
    double noteSplashHue = 0, noteSplashSat = 0, noteSplashBrt = 0;
    double offsetX = 0, offsetY = 0, offsetAngle = 0;
    double multAlpha = 1;
    bool copyX = true, copyY = true, copyAngle = true, copyAlpha = true;
    double hitHealth = 0.023;
    double missHealth = 0.0475;
    std::string rating = "unknown";
    double ratingMod = 0;
    bool ratingDisabled = false;
    bool noAnimation = false;
    bool hitCausesMiss = false;
    double distance = 2000;
    bool hitsoundDisabled = false;
    double lastNoteOffsetXForPixelAutoAdjusting = 0;
    double originalHeightForCalcs = 6;

    const std::string& texture() const { return texture_; }
    const std::string& setTexture(const std::string& value);
    const std::string& noteType() const { return noteType_; }
    bool hasNoteType() const { return noteTypeSet; }
    const std::string& setNoteType(const std::string& value);

    void reloadNote(const std::string& prefix = "", const std::string& texture = "",
                    const std::string& suffix = "");
    void loadNoteAnims();
    void loadPixelNoteAnims();

    void update(double elapsed) override;
    std::string_view className() const override { return "Note"; }

    // While one lives, notes look each skin up once: a chart makes thousands of notes of the same
    // skin in one go, and every lookup asks the disk again. The first lookup of the batch goes
    // through Paths as usual (so the screen still tracks the graphic). Nested scopes share one.
    class SkinBatchScope {
    public:
        SkinBatchScope();
        ~SkinBatchScope();
        SkinBatchScope(const SkinBatchScope&) = delete;
        SkinBatchScope& operator=(const SkinBatchScope&) = delete;

    private:
        bool owner = false;
    };

    // The lane's colour preference as fractions: hue / 360, saturation / 100, brightness / 100.
    static void laneColour(int lane, double& hue, double& saturation, double& brightness);

private:
    std::string texture_;
    bool textureSet = false;
    std::string noteType_;
    bool noteTypeSet = false;
};
