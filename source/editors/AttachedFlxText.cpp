/*
 * While sprTracker is set, update overwrites the text's position, angle and alpha from it, so
 * shifts belong in xAdd and yAdd.
 */
#include "editors/AttachedFlxText.h"

AttachedFlxText::AttachedFlxText(double x, double y, double fieldWidth, const std::string& text, int size,
                                 bool embeddedFont)
    : FlxText(x, y, fieldWidth, text, size, embeddedFont) {}

void AttachedFlxText::update(double elapsed) {
    FlxText::update(elapsed);
    if (!sprTracker) return;
    setPosition(sprTracker->x + xAdd, sprTracker->y + yAdd);
    angle = sprTracker->angle;
    alpha = sprTracker->alpha;
}
