/*
 * Turns elapsed time into frame steps of a root symbol, and draws and measures it from that
 * symbol's own transform.
 */
#include "animate/SpriteMovieClip.h"

#include "animate/SpriteAnimationLibrary.h"

SpriteMovieClip::SpriteMovieClip(Ref<SpriteSymbol> symbol_, Ref<SpriteAnimationLibrary> library_)
    : symbol(std::move(symbol_)), library(std::move(library_)) {}

double SpriteMovieClip::framerate() const {
    if (framerate_) return *framerate_;
    return library ? library->frameRate : 24;
}

void SpriteMovieClip::update(double elapsedMs) {
    double rate = framerate();
    // Written this way round so that a NaN rate stops here too; the time is then not gathered.
    if (!(rate > 0)) return;
    double frameDuration = 1000.0 / rate;
    frameElapsed += elapsedMs;
    // At 25 frames a second a frame lasts 40 ms: 100 ms makes two steps and leaves 20, while
    // exactly 40 makes none yet.
    while (frameElapsed > frameDuration) {
        frameElapsed -= frameDuration;
        symbol->nextFrame();
    }
    while (frameElapsed < -frameDuration) {
        frameElapsed += frameDuration;
        symbol->prevFrame();
    }
}

FlxRect SpriteMovieClip::getBounds() const {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    symbol->addBounds(symbol->transform, minX, minY, maxX, maxY, any);
    if (!any) return {0, 0, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteMovieClip::draw(BitmapData& target) const {
    symbol->draw(target, symbol->transform, {});
}
