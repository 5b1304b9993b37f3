/*
 * Searches the member tree depth first, skipping empty slots and descending only into members that
 * are UI groups themselves.
 */
#include "ui/FlxUIGroup.h"

bool FlxUIGroup::containsDeep(const FlxBasic* target) {
    if (!target) return false;
    if (target == this) return true;
    for (const auto& m : members()) {
        if (!m) continue;
        if (m.get() == target) return true;
        if (auto* inner = dynamic_cast<FlxUIGroup*>(m.get()); inner && inner->containsDeep(target))
            return true;
    }
    return false;
}
