/*
 * Drives a check box through four animations: two resting poses and two transitions between them.
 * setDaValue stores the value and starts a transition, and when that ends the finish callback
 * switches to the matching resting pose. Each animation has its own offset, which must be set
 * along with it.
 */
#include "widgets/CheckboxThingie.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"

#include "graphics/FlxAtlasFrames.h"

CheckboxThingie::CheckboxThingie(double px, double py, bool checked) : FlxSprite(px, py) {
    setFrames(Paths::getSparrowAtlas("checkboxanim"));
    animation.addByPrefix("unchecked", "checkbox0", 24, false);
    animation.addByPrefix("unchecking", "checkbox anim reverse", 24, false);
    animation.addByPrefix("checking", "checkbox anim0", 24, false);
    animation.addByPrefix("checked", "checkbox finish", 24, false);
    antialiasing = ClientPrefs::globalAntialiasing;
    setGraphicSize(double(int(0.9 * width)));
    updateHitbox();
    // Passing a transition's name jumps straight to its resting pose, so a new box appears
    // settled. The setDaValue call below then only stores the value.
    animationFinished(checked ? "checking" : "unchecking");
    animation.finishCallback = [this](const std::string& name) { animationFinished(name); };
    setDaValue(checked);
}

// Resting names match neither branch, so the chain stops there.
void CheckboxThingie::animationFinished(const std::string& name) {
    if (name == "checking") {
        animation.play("checked", true);
        offset.set(3, 12);
    } else if (name == "unchecking") {
        animation.play("unchecked", true);
        offset.set(0, 2);
    }
}

bool CheckboxThingie::setDaValue(bool check) {
    daValue_ = check;
    std::string cur = animation.curAnim ? animation.curAnim->name : std::string();
    if (check) {
        // Setting the same value again does not restart the animation.
        if (cur != "checked" && cur != "checking") {
            animation.play("checking", true);
            offset.set(34, 25);
        }
    } else if (cur != "unchecked" && cur != "unchecking") {
        animation.play("unchecking", true);
        offset.set(25, 28);
    }
    return check;
}

void CheckboxThingie::update(double elapsed) {
    if (sprTracker) {
        setPosition(sprTracker->x - 130 + offsetX, sprTracker->y + 30 + offsetY);
        if (copyAlpha) alpha = sprTracker->alpha;
    }
    FlxSprite::update(elapsed);
}
