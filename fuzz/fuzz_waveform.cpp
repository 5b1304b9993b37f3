// The chart editor's waveform over arbitrary sample buffers: empty, odd byte counts, mono, 8-bit,
// any rate (0 included), under any tempo, section length, section index and zoom (also one outside
// the list). The first bytes pick the buffer's shape and the chart's; the rest are the samples.
// Nothing may read past the buffer or write past the sprite (the sanitizers watch), and the sprite
// always keeps the grid's size.
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "display/FlxSprite.h"
#include "graphics/BitmapData.h"
#include "sound/AudioBuffer.h"
#include "ui/FlxUICheckBox.h"

#include "FuzzContent.h"

#include <cstring>
#include <string>

namespace {
ChartingState& editor() {
    Paths::root = fuzz::contentRoot("fuzz-waveform", {"/assets"});
    if (!fuzz::keptSession()) PlayState::SONG = Dynamic();
    fuzz::session([] { return make<ChartingState>(); });
    return fuzz::screen<ChartingState>();
}

// Reads the shape bytes in order; past the input every byte is 0.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint16_t word() { return uint16_t(byte() | (byte() << 8)); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChartingState& e = editor();
    Reader in{data, size};
    const uint8_t shape = in.byte();
    auto buffer = std::make_shared<AudioBuffer>();
    buffer->channels = shape & 3;                           // 0 to 3
    buffer->bitsPerSample = shape & 4 ? 8 : 16;             // the drawing reads 16-bit words either way
    buffer->sampleRate = shape & 8 ? in.word() * 8 : 44100; // 0 to 524,280
    const double bpm = 1 + in.byte() * 2.0;                 // 1 to 511
    const int lengthInSteps = int(int8_t(in.byte()));       // negative, 0 and odd lengths included
    const int sectionIndex = in.byte() % 4;
    const int zoom = in.byte() % 9; // 8 lies outside the zoom list
    // An odd tail keeps the byte count odd half of the time.
    buffer->data.assign(data + in.at, data + size);
    if (shape & 16) buffer->data.resize(buffer->data.size() * 37 + (shape >> 5));

    Dynamic song = e._song;
    song["bpm"] = bpm;
    Dynamic notes = Dynamic::array();
    for (int i = 0; i <= sectionIndex; ++i)
        notes.push(Dynamic::object({{"lengthInSteps", lengthInSteps},
                                    {"bpm", bpm},
                                    {"changeBPM", false},
                                    {"mustHitSection", true},
                                    {"gfSection", false},
                                    {"sectionNotes", Dynamic::array()},
                                    {"typeOfSection", 0},
                                    {"altAnim", false}}));
    song["notes"] = notes;
    Conductor::changeBPM(bpm);
    ChartingState::curSection = sectionIndex;

    const bool instrumental = shape & 32;
    e.waveformEnabled->setChecked(true);
    e.waveformUseInstrumental->setChecked(instrumental);
    e.audioBuffers[instrumental ? 0 : 1] = buffer;
    e.audioBuffers[instrumental ? 1 : 0] = nullptr;
    e.curZoom = zoom;
    e.updateZoom(); // rebuilds the grid and draws the waveform for it
    e.updateWaveform();

    Ref<BitmapData> pixels = e.waveformSprite->getPixels();
    if (!pixels || pixels->width != ChartingState::GRID_SIZE * 8 ||
        pixels->height != std::max(1, int(e.gridBG->height)))
        std::abort();
    e.audioBuffers[0] = e.audioBuffers[1] = nullptr;
    return 0;
}
