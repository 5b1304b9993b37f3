/*
 * Keeps a text label at a fixed offset from a tracked sprite, placing it before the inherited text
 * update runs.
 */
#include "widgets/AttachedText.h"

#include "util/Reflection.h"

AttachedText::AttachedText(const std::string& str, double ox, double oy, bool bold, double scale)
    : Alphabet(0, 0, str, bold, false, 0.05, scale) {
    // With this on, Alphabet::update would ease x and y toward a menu position and pull the label
    // off its tracker.
    isMenuItem = false;
    offsetX = ox;
    offsetY = oy;
}

void AttachedText::update(double elapsed) {
    if (sprTracker) {
        setPosition(sprTracker->x + offsetX, sprTracker->y + offsetY);
        if (copyVisible) visible = sprTracker->visible;
        if (copyAlpha) alpha = sprTracker->alpha;
    }
    Alphabet::update(elapsed);
}

REFLECT_CLASS(AttachedText, "AttachedText", "Alphabet") {
    r.field("offsetX", &AttachedText::offsetX);
    r.field("offsetY", &AttachedText::offsetY);
    r.field("copyVisible", &AttachedText::copyVisible);
    r.field("copyAlpha", &AttachedText::copyAlpha);
}
