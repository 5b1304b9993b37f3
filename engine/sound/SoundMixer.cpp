#include "sound/SoundMixer.h"

#include "sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

SoundMixer::SoundMixer(int sampleRate) : rate(sampleRate > 0 ? sampleRate : 44100) {}

void SoundMixer::setClock(std::function<double()> now, double latencySeconds, bool smooth) {
    std::lock_guard guard(lock);
    clock = std::move(now);
    latency = latencySeconds;
    smoothing = smooth;
    offsetValid = false;
}

double SoundMixer::now() const {
    return clock ? clock() : 0.0;
}

SoundMixer::Voice* SoundMixer::find(VoiceId id) {
    for (auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

const SoundMixer::Voice* SoundMixer::find(VoiceId id) const {
    for (auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

SoundMixer::VoiceId SoundMixer::addVoice(Ref<const Sound> sound) {
    std::lock_guard guard(lock);
    Voice v;
    v.id = nextId++;
    if (nextId == 0) nextId = 1;
    v.sound = std::move(sound);
    voices.push_back(std::move(v));
    return voices.back().id;
}

void SoundMixer::removeVoice(VoiceId id) {
    std::lock_guard guard(lock);
    auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices.end()) return;
    // Swap-remove: order does not matter for a sum.
    if (it != voices.end() - 1) *it = std::move(voices.back());
    voices.pop_back();
}

uint32_t SoundMixer::start(VoiceId id, int64_t frame) {
    std::lock_guard guard(lock);
    Voice* v = find(id);
    if (!v) return 0;
    v->pos = std::max<int64_t>(frame, 0);
    v->runStart = v->pos;
    v->anchored = false;
    v->wrapped = false;
    // A (re)start opens at its gain: there is nothing to glide from.
    v->curL = v->gainL;
    v->curR = v->gainR;
    v->playing = true;
    return ++v->run;
}

int64_t SoundMixer::pause(VoiceId id) {
    std::lock_guard guard(lock);
    Voice* v = find(id);
    if (!v) return 0;
    if (v->playing) {
        v->pos = int64_t(std::llround(playheadLocked(*v)));
        v->playing = false;
        v->anchored = false;
    }
    return v->pos;
}

void SoundMixer::setGain(VoiceId id, float left, float right) {
    std::lock_guard guard(lock);
    if (Voice* v = find(id)) {
        v->gainL = left;
        v->gainR = right;
    }
}

void SoundMixer::setLoop(VoiceId id, bool looping, int64_t loopFrame, int64_t endFrame) {
    std::lock_guard guard(lock);
    if (Voice* v = find(id)) {
        v->looping = looping;
        v->loopFrame = std::max<int64_t>(loopFrame, 0);
        v->endFrame = endFrame;
    }
}

bool SoundMixer::isPlaying(VoiceId id) const {
    std::lock_guard guard(lock);
    const Voice* v = find(id);
    return v && v->playing;
}

double SoundMixer::playhead(VoiceId id) const {
    std::lock_guard guard(lock);
    const Voice* v = find(id);
    return v ? playheadLocked(*v) : 0.0;
}

int SoundMixer::voiceCount() const {
    std::lock_guard guard(lock);
    return int(voices.size());
}

int SoundMixer::playingCount() const {
    std::lock_guard guard(lock);
    return int(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.playing; }));
}

int64_t SoundMixer::endOf(const Voice& v) const {
    int64_t total = v.sound ? v.sound->frames : 0;
    return v.endFrame < 0 ? total : std::min(v.endFrame, total);
}

double SoundMixer::playheadLocked(const Voice& v) const {
    if (!v.playing || !v.anchored) return double(v.playing ? v.runStart : v.pos);
    // Frames of the last chunk already sounding: time since its hand-over, less the latency.
    double e = double(chunkFrames);
    if (clock && smoothing && offsetValid)
        e = std::min(e, (clock() - latency) * rate + offset - double(chunkStartFrame));
    else if (clock)
        e = std::min(e, (clock() - chunkTime - latency) * rate);
    double p = double(v.anchorPos) + e;
    int64_t end = endOf(v);
    if (!v.wrapped) {
        p = std::max(p, double(v.runStart));
    } else if (p < double(v.loopFrame)) {
        // Still hearing the tail before the wrap.
        p = double(end) - (double(v.loopFrame) - p);
    }
    if (p >= double(end)) {
        if (v.looping && end > v.loopFrame)
            p = double(v.loopFrame) + std::fmod(p - double(end), double(end - v.loopFrame));
        else
            p = double(end);
    }
    return p;
}

void SoundMixer::mixVoice(Voice& v, float* out, int frames) {
    const Sound* s = v.sound.get();
    int offset = 0;
    while (v.playing) {
        int64_t end = endOf(v);
        if (v.pos >= end) {
            if (v.looping && end > v.loopFrame) {
                v.pos = v.loopFrame;
                v.wrapped = true;
                // A main thread that stopped polling (a modal dialog) must not make a tiny loop grow
                // the queue without end; ends are always kept.
                if (events.size() < MAX_QUEUED_LOOPS) events.push_back({v.id, true, v.run});
            } else {
                v.pos = std::min(v.pos, std::max<int64_t>(end, 0));
                v.playing = false;
                events.push_back({v.id, false, v.run});
                break;
            }
        }
        if (offset >= frames) break;
        int n = int(std::min<int64_t>(frames - offset, end - v.pos));
        if (out && s && (v.curL != v.gainL || v.curR != v.gainR)) {
            // Glide to the new gain over the first frames, then mix the rest at it.
            int r = std::min(n, RAMP_FRAMES);
            float* dst = out + size_t(offset) * 2;
            float dl = (v.gainL - v.curL) / RAMP_FRAMES, dr = (v.gainR - v.curR) / RAMP_FRAMES;
            for (int i = 0; i < r; ++i) {
                float gl = v.curL + dl * float(i + 1), gr = v.curR + dr * float(i + 1);
                float sl =
                    s->channels == 1 ? s->samples[size_t(v.pos + i)] : s->samples[size_t(v.pos + i) * 2];
                float sr = s->channels == 1 ? sl : s->samples[size_t(v.pos + i) * 2 + 1];
                dst[2 * i] += sl * gl;
                dst[2 * i + 1] += sr * gr;
            }
            v.curL = r == RAMP_FRAMES ? v.gainL : v.curL + dl * float(r);
            v.curR = r == RAMP_FRAMES ? v.gainR : v.curR + dr * float(r);
            v.pos += r;
            offset += r;
            n -= r;
        }
        if (out && s) {
            // Output and source never overlap; saying so lets the compiler vectorise the loops.
            float* __restrict dst = out + size_t(offset) * 2;
            const float gl = v.curL, gr = v.curR;
            if (s->channels == 1) {
                const float* __restrict src = s->samples.data() + v.pos;
                for (int i = 0; i < n; ++i) {
                    dst[2 * i] += src[i] * gl;
                    dst[2 * i + 1] += src[i] * gr;
                }
            } else {
                const float* __restrict src = s->samples.data() + size_t(v.pos) * 2;
                for (int i = 0; i < n; ++i) {
                    dst[2 * i] += src[2 * i] * gl;
                    dst[2 * i + 1] += src[2 * i + 1] * gr;
                }
            }
        }
        if (!out) {
            v.curL = v.gainL;
            v.curR = v.gainR;
        }
        v.pos += n;
        offset += n;
    }
}

void SoundMixer::render(float* out, int frames, double handOverTime) {
    std::lock_guard guard(lock);
    if (out) std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
    chunkTime = handOverTime;
    chunkFrames = frames;
    chunkStartFrame = totalFrames;
    double sample = double(totalFrames) - handOverTime * rate;
    // A jump of more than 50 ms is a stall or a new time line: start the average again.
    if (!offsetValid || std::abs(sample - offset) > 0.05 * rate)
        offset = sample;
    else
        offset += 0.1 * (sample - offset);
    offsetValid = true;
    totalFrames += frames;
    for (auto& v : voices) {
        if (!v.playing) continue;
        v.anchorPos = v.pos;
        v.anchored = true;
        mixVoice(v, out, frames);
    }
}

void SoundMixer::pollEvents(std::vector<Event>& out) {
    std::lock_guard guard(lock);
    out.insert(out.end(), events.begin(), events.end());
    events.clear();
}
