#pragma once
// The playable wrapper of a root symbol: steps it by its frame rate as time is handed in.
#include "animate/SpriteSymbol.h"

#include "core/Ref.h"

#include <optional>
#include <string>
#include <vector>

class SpriteAnimationLibrary;

class SpriteMovieClip {
public:
    SpriteMovieClip(Ref<SpriteSymbol> symbol, Ref<SpriteAnimationLibrary> library);

    Ref<SpriteSymbol> symbol;
    // Milliseconds gathered toward the next frame step.
    double frameElapsed = 0;

    std::optional<std::string> currentLabel() const { return symbol->currentLabel(); }
    // Moves to the label's frame (-1, so the last frame in loop mode, when there is none).
    void setCurrentLabel(const std::string& label) { symbol->setCurrentFrame(getFrame(label)); }
    int currentFrame() const { return symbol->currentFrame(); }
    void setCurrentFrame(int frame) { symbol->setCurrentFrame(frame); }
    int numFrames() const { return symbol->numFrames(); }
    int numLayers() const { return symbol->numLayers(); }
    const std::string& symbolName() const { return symbol->symbolName(); }
    int getFrame(const std::string& label) const { return symbol->getFrame(label); }
    std::vector<std::string> getFrameLabels() const { return symbol->getFrameLabels(); }

    double framerate() const;
    void setFramerate(std::optional<double> rate) { framerate_ = rate; }

    // Elapsed whole milliseconds; negative time steps backwards.
    void update(double elapsedMs);
    // Area covered by pictures in the clip's own space; (0, 0, 0, 0) when nothing shows.
    FlxRect getBounds() const;
    // Draws the clip with its origin at the target's (0, 0).
    void draw(BitmapData& target) const;

private:
    Ref<SpriteAnimationLibrary> library;
    std::optional<double> framerate_;
};
