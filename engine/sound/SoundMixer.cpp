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
    // The fit reads its points from the start of the ring, so a new time line starts it there too.
    fitCount = 0;
    fitNext = 0;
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
    if (clock && smoothing && fitCount > 0)
        e = std::min(e, fittedFrame(clock() - latency) - double(chunkStartFrame));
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

void SoundMixer::mixSpan(Voice& v, const float* src, int channels, float* dst, int n) {
    if (v.curL != v.gainL || v.curR != v.gainR) {
        // Glide to the new gain over the first frames, then mix the rest at it.
        int r = std::min(n, RAMP_FRAMES);
        float dl = (v.gainL - v.curL) / RAMP_FRAMES, dr = (v.gainR - v.curR) / RAMP_FRAMES;
        for (int i = 0; i < r; ++i) {
            float gl = v.curL + dl * float(i + 1), gr = v.curR + dr * float(i + 1);
            float sl = channels == 1 ? src[i] : src[size_t(i) * 2];
            float sr = channels == 1 ? sl : src[size_t(i) * 2 + 1];
            dst[2 * i] += sl * gl;
            dst[2 * i + 1] += sr * gr;
        }
        v.curL = r == RAMP_FRAMES ? v.gainL : v.curL + dl * float(r);
        v.curR = r == RAMP_FRAMES ? v.gainR : v.curR + dr * float(r);
        src += size_t(r) * channels;
        dst += size_t(r) * 2;
        n -= r;
    }
    // Output and source never overlap; saying so lets the compiler vectorise the loops.
    float* __restrict out = dst;
    const float* __restrict in = src;
    const float gl = v.curL, gr = v.curR;
    if (channels == 1) {
        for (int i = 0; i < n; ++i) {
            out[2 * i] += in[i] * gl;
            out[2 * i + 1] += in[i] * gr;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            out[2 * i] += in[2 * i] * gl;
            out[2 * i + 1] += in[2 * i + 1] * gr;
        }
    }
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
        if (out && s && s->streamed()) {
            if (!v.reader) v.reader = std::make_unique<StreamReader>(*s);
            // The decoder hands out what its block holds: a span may end inside the chunk.
            int got = 0;
            const float* src = v.reader->read(v.pos, n, got);
            n = got;
            mixSpan(v, src, s->channels, out + size_t(offset) * 2, n);
        } else if (out && s) {
            mixSpan(v, s->samples.data() + size_t(v.pos) * s->channels, s->channels, out + size_t(offset) * 2,
                    n);
        } else {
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
    if (smoothing) addHandOver(handOverTime, double(totalFrames));
    totalFrames += frames;
    for (auto& v : voices) {
        if (!v.playing) continue;
        v.anchorPos = v.pos;
        v.anchored = true;
        mixVoice(v, out, frames);
    }
}

void SoundMixer::addHandOver(double time, double frame) {
    // A jump of more than 50 ms is a stall or a new time line: start again.
    if (fitCount > 0 && std::abs(frame - fittedFrame(time)) > 0.05 * rate) fitCount = fitNext = 0;
    fitTime[fitNext] = time;
    fitFrame[fitNext] = frame;
    fitNext = (fitNext + 1) % FIT_POINTS;
    fitCount = std::min(fitCount + 1, FIT_POINTS);
    if (fitCount == 1) {
        clockTime = time;
        clockFrame = frame;
        clockPace = rate;
        return;
    }
    const double predicted = fittedFrame(time);
    fitPace();
    clockFrame = predicted + 0.1 * (frame - predicted);
    clockTime = time;
}

void SoundMixer::fitPace() {
    // Least squares over the points `use` keeps; false when fewer than two are kept.
    auto fit = [&](auto use, double& mt, double& mf) {
        double st = 0, sf = 0;
        int n = 0;
        for (int i = 0; i < fitCount; ++i)
            if (use(i)) st += fitTime[i], sf += fitFrame[i], ++n;
        if (n < 2) return false;
        mt = st / n;
        mf = sf / n;
        double stt = 0, stf = 0;
        for (int i = 0; i < fitCount; ++i)
            if (use(i)) {
                stt += (fitTime[i] - mt) * (fitTime[i] - mt);
                stf += (fitTime[i] - mt) * (fitFrame[i] - mf);
            }
        // Until the hand-overs span some time, and whatever they say, the pace stays near the nominal one.
        clockPace = stt > 1e-6 ? std::clamp(stf / stt, 0.5 * double(rate), 2.0 * double(rate)) : double(rate);
        return true;
    };
    double mt = 0, mf = 0;
    if (!fit([](int) { return true; }, mt, mf)) return;
    // Hand-overs far off the line would tilt it: fit again without them while most stay.
    const double limit = 0.003 * rate, pace = clockPace, t0 = mt, f0 = mf;
    auto near = [&](int i) { return std::abs(fitFrame[i] - (f0 + pace * (fitTime[i] - t0))) <= limit; };
    int kept = 0;
    for (int i = 0; i < fitCount; ++i) kept += near(i) ? 1 : 0;
    if (kept < fitCount && kept * 2 >= fitCount) fit(near, mt, mf);
}

void SoundMixer::pollEvents(std::vector<Event>& out) {
    std::lock_guard guard(lock);
    out.insert(out.end(), events.begin(), events.end());
    events.clear();
}
