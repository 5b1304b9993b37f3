// The chart loader on arbitrary file contents: cut after the last "}", parse, stage lookup, old-chart
// conversion, the tempo map and the step clocks over it must never crash, hang or reach undefined
// arithmetic; a loaded chart is always a record with validScore set and an events list.
#include "app/MusicBeatState.h"
#include "app/MusicBeatSubstate.h"
#include "content/Song.h"
#include "play/Conductor.h"

#include "FuzzContent.h"

#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Paths::root = fuzz::contentRoot("fuzz-chart", {"/assets/data/song"});
    {
        std::ofstream out(Paths::root + "/assets/data/song/song.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Dynamic chart = Song::loadFromJson("song", "song");
    if (chart.isNull()) return 0;
    if (!chart.isObject() || !chart["validScore"].asBool() || !chart["events"].isArray()) std::abort();
    Conductor::mapBPMChanges(chart);
    // The screens' step clocks over the chart's tempo map, at its own tempo and at the far ends.
    Conductor::changeBPM(chart["bpm"].toFloat());
    const double lastChange = Conductor::bpmChangeMap.empty() ? 0 : Conductor::bpmChangeMap.back().songTime;
    for (double position : {0.0, 1000.0, lastChange, -1e300, 1e300}) {
        Conductor::songPosition = position;
        MusicBeatState::stepAtSongPosition();
        MusicBeatSubstate::stepAtSongPosition();
    }
    return 0;
}
