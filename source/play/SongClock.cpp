#include "play/SongClock.h"

#include <cmath>

bool SongClock::needsResync(double musicTime, double vocalsTime, bool needsVoices, double songPosition,
                            double offset) {
    const double expected = songPosition - offset;
    if (std::abs(musicTime - expected) > RESYNC_TOLERANCE) return true;
    return needsVoices && std::abs(vocalsTime - expected) > RESYNC_TOLERANCE;
}
