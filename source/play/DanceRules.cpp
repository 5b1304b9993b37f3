/*
 * Two stateless tests: an interval of 2 passes counts 0, 2 and 4, an interval of 0 none.
 */
#include "play/DanceRules.h"

#include "util/Std.h"

bool DanceRules::dancesOn(long long count, long long interval) {
    return interval >= 1 && count % interval == 0;
}

bool DanceRules::mayDance(const std::string& animName, bool stunned) {
    return !stunned && !animName.empty() && !StringTools::startsWith(animName, "sing");
}
