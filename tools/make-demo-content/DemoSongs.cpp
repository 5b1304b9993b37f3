/*
 * Builds each demo song first as a plan, a list of sections whose notes carry absolute times in
 * milliseconds, and then derives charts, events and audio from it, so that what is heard matches
 * what is charted. Lane choices come from seeded generators, which makes repeated runs give the
 * same songs. jobs() wraps each output in a call of its own that carries a copy of its plan, so
 * the calls need no particular order.
 */
#include "DemoSongs.h"

#include "util/Dynamic.h"

#include "ContentWriter.h"
#include "DemoScripts.h"
#include "OggEncoder.h"
#include "Synth.h"

#include <algorithm>
#include <cstdint>

namespace {
// A section is 16 steps, which is four beats of four steps.
constexpr int STEPS = 16;

// At 120 beats per minute a beat is 500 ms and a step 125 ms.
double stepMs(double bpm) {
    return 60000.0 / bpm / 4;
}

// A fixed-seed generator for lane choices.
struct Lanes {
    std::uint32_t seed;
    int next() {
        // Unsigned arithmetic wraps by definition, so a seed gives the same sequence on every
        // platform.
        seed = seed * 1103515245u + 12345u;
        // The lane comes from the upper bits, because the lowest bits of this kind of generator
        // repeat after a few draws.
        return int((seed >> 16) % 4);
    }
};

// Rhythms of a section in steps, with the steps that start a hold and its length in steps.
struct Rhythm {
    std::vector<int> steps;
    // A hold takes effect only if its start step is also listed in steps.
    std::vector<std::pair<int, int>> holds;
};

// Holds must end inside the section, as the longest here does at step 15, because the record of
// busy lanes starts afresh with each section.
const Rhythm RHYTHMS[4] = {
    {{0, 2, 4, 6, 8, 10, 12, 14}, {{8, 2}}},
    {{0, 3, 6, 8, 10, 12, 14}, {{0, 2}}},
    {{0, 2, 3, 4, 6, 8, 11, 12, 14, 15}, {}},
    {{0, 4, 8, 10, 12}, {{0, 3}, {12, 3}}},
};

// Sections with the focus moving between opponent and player every two sections; the last section is left
// empty so the song ends on its own.
SongPlan melodic(std::string id, std::string name, std::vector<std::pair<int, double>> tempo, double speed,
                 std::vector<int> roots, std::uint32_t seed, std::string opponent = "dad") {
    SongPlan plan{std::move(id), std::move(name), std::move(opponent), speed, std::move(roots), {}};
    Lanes lanes{seed};
    double at = 0;
    // The end of the last tempo entry doubles as the number of sections, so the list must not be
    // empty and its ends must rise.
    int total = tempo.back().first;
    double bpm = tempo.front().second;
    for (int i = 0; i < total; ++i) {
        SongSection sec;
        // Each tempo entry holds until the section number it names.
        double sectionBpm = tempo.back().second;
        for (auto [end, tempoBpm] : tempo)
            if (i < end) {
                sectionBpm = tempoBpm;
                break;
            }
        // Marks only the sections where the tempo differs from the one before. Tidewater, with
        // entries ending at 8, 16 and 24, sets it at sections 8 and 16.
        sec.changeBPM = i > 0 && sectionBpm != bpm;
        bpm = sectionBpm;
        sec.bpm = bpm;
        sec.start = at;
        // Sections 0 and 1 belong to the opponent, 2 and 3 to the player, then the pattern
        // repeats.
        sec.mustHit = (i / 2) % 2 == 1;
        if (i + 1 < total) {
            // Stepping by 3 modulo 4 visits all four rhythms in turn: seed 11 gives 3, 2, 1, 0.
            // The seed must stay small enough for the int sum, or the index could turn negative.
            const Rhythm& r = RHYTHMS[(i * 3 + int(seed)) % 4];
            int busyUntil[4] = {-1, -1, -1, -1};
            for (int step : r.steps) {
                int lane = lanes.next();
                // The end step counts as busy, so a two-step hold from step 8 blocks its lane
                // through step 10. A blocked note moves one lane over and is dropped if that lane
                // is held too.
                if (step <= busyUntil[lane]) lane = (lane + 1) % 4;
                if (step <= busyUntil[lane]) continue;
                SongNote n;
                n.step = step;
                n.time = at + step * stepMs(bpm);
                n.lane = lane;
                n.player = sec.mustHit;
                for (auto [holdStep, length] : r.holds)
                    if (holdStep == step) {
                        // The hold stops a quarter step early to leave a gap before the next note:
                        // two steps at 120 beats per minute give 250 - 31.25 = 218.75 ms.
                        n.sustain = length * stepMs(bpm) - stepMs(bpm) / 4;
                        busyUntil[lane] = step + length;
                    }
                sec.notes.push_back(n);
            }
        }
        plan.sections.push_back(std::move(sec));
        // Start times are summed rather than computed from the index, since section lengths change
        // with the tempo.
        at += STEPS * stepMs(bpm);
    }
    return plan;
}

// 12,000 notes: on every step each side plays two lanes at once, every eighth note held.
SongPlan stress() {
    SongPlan plan{"cascade", "Cascade", "dad", 3.0, {57, 53, 60, 55}, {}};
    plan.voices = false;
    plan.stress = true;
    plan.audioRate = 11025;
    Lanes lanes{77};
    const double bpm = 150;
    constexpr int PER_STEP = 4;
    // Rounds up so the remainder gets a section: 12,000 notes at 64 per section make 187.5, hence
    // 188, the last one half full.
    int sections = (DemoSongs::STRESS_NOTES + PER_STEP * STEPS - 1) / (PER_STEP * STEPS);
    int count = 0;
    for (int i = 0; i < sections; ++i) {
        SongSection sec;
        sec.bpm = bpm;
        sec.mustHit = i % 2 == 0;
        sec.start = i * STEPS * stepMs(bpm);
        int holdUntil[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
        for (int step = 0; step < STEPS; ++step)
            for (int k = 0; k < PER_STEP && count < DemoSongs::STRESS_NOTES; ++k) {
                // Even k is the player and odd k the opponent, which gives each side two notes per
                // step.
                int side = k % 2;
                int lane = lanes.next();
                // A lane that is held, or already used by this side on this step, is skipped to the next one.
                for (int tries = 0; tries < 4; ++tries) {
                    bool taken = step <= holdUntil[side][lane];
                    for (const SongNote& n : sec.notes)
                        if (n.step == step && n.player == (side == 0) && n.lane == lane) taken = true;
                    if (!taken) break;
                    lane = (lane + 1) % 4;
                }
                SongNote n;
                n.step = step;
                n.time = sec.start + step * stepMs(bpm);
                n.lane = lane;
                n.player = side == 0;
                // The step shifts which of the four notes is held, so both sides get holds.
                if ((count++ + step) % 8 == 0) {
                    n.sustain = 2 * stepMs(bpm) - 10;
                    // The lane is free again from step + 3.
                    holdUntil[side][lane] = step + 2;
                }
                sec.notes.push_back(n);
            }
        plan.sections.push_back(std::move(sec));
    }
    return plan;
}

// Which notes each difficulty keeps: easy the beats, normal the eighths, hard all.
bool kept(const SongNote& n, int difficulty, bool stressChart) {
    // The stress chart keeps its full note count, so its three difficulty files hold the same
    // notes.
    if (stressChart) return true;
    if (difficulty == 0) return n.step % 4 == 0;
    if (difficulty == 1) return n.step % 2 == 0;
    return true;
}

// The plan needs at least one section, because the song's starting tempo is read from the first.
Dynamic chart(const SongPlan& plan, int difficulty) {
    std::vector<Dynamic> sections;
    for (const SongSection& sec : plan.sections) {
        std::vector<Dynamic> notes;
        for (const SongNote& n : sec.notes) {
            if (!kept(n, difficulty, plan.stress)) continue;
            // Lanes 0-3 belong to the side the section focuses on.
            int code = n.player == sec.mustHit ? n.lane : n.lane + 4;
            // In a player section the player's lane 2 is written as 2 and the opponent's as 6.
            // Melodic songs give notes only to the focused side, so codes 4-7 come from the stress
            // song.
            notes.push_back(Dynamic::array({n.time, code, n.sustain}));
        }
        sections.push_back(Dynamic::object({{"sectionNotes", Dynamic::array(std::move(notes))},
                                            {"lengthInSteps", STEPS},
                                            {"typeOfSection", 0},
                                            {"mustHitSection", sec.mustHit},
                                            {"gfSection", false},
                                            {"bpm", sec.bpm},
                                            {"changeBPM", sec.changeBPM},
                                            {"altAnim", false}}));
    }
    // Easy scrolls 0.2 slower and hard 0.2 faster than the plan: 2.2 becomes 2.0, 2.2 and 2.4.
    double speed = plan.stress ? plan.speed : plan.speed + 0.2 * (difficulty - 1);
    return Dynamic::object({{"song", Dynamic::object({{"song", plan.name},
                                                      {"notes", Dynamic::array(std::move(sections))},
                                                      {"events", Dynamic::array()},
                                                      {"bpm", plan.sections.front().bpm},
                                                      {"needsVoices", plan.voices},
                                                      {"speed", speed},
                                                      {"player1", "bf"},
                                                      {"player2", plan.opponent},
                                                      {"gfVersion", "gf"},
                                                      {"stage", "stage"},
                                                      {"arrowSkin", ""},
                                                      {"splashSkin", "noteSplashes"},
                                                      {"validScore", true}})}});
}

// Camera bumps at every fourth section and a cheer after each of the player's turns.
Dynamic events(const SongPlan& plan) {
    // These go to a separate events file, and the charts keep their own event list empty.
    std::vector<Dynamic> groups;
    for (size_t i = 0; i < plan.sections.size(); ++i) {
        const SongSection& sec = plan.sections[i];
        std::vector<Dynamic> list;
        if (i % 4 == 0) list.push_back(Dynamic::array({"Add Camera Zoom", "0.015", "0.03"}));
        if (i > 0 && plan.sections[i - 1].mustHit && !sec.mustHit)
            list.push_back(Dynamic::array({"Hey!", "BF", "0.6"}));
        // Events of one section share a group at its start time, as at section 4 of a melodic
        // song, where the bump and the cheer coincide. Sections without events add no group.
        if (!list.empty()) groups.push_back(Dynamic::array({sec.start, Dynamic::array(std::move(list))}));
    }
    return Dynamic::object({{"song", Dynamic::object({{"song", plan.name},
                                                      {"notes", Dynamic::array()},
                                                      {"events", Dynamic::array(std::move(groups))},
                                                      {"bpm", plan.sections.front().bpm},
                                                      {"needsVoices", plan.voices},
                                                      {"speed", plan.speed},
                                                      {"player1", "bf"},
                                                      {"player2", plan.opponent},
                                                      {"gfVersion", "gf"},
                                                      {"stage", "stage"},
                                                      {"validScore", false}})}});
}

// Roots repeat in a cycle, one per section; an empty list would divide by zero.
int chordRoot(const SongPlan& plan, size_t section) {
    return plan.chordRoots[section % plan.chordRoots.size()];
}
} // namespace

// The last section's length is worked out at its own tempo, which matters for songs that change
// it. The tutorial's 12 sections of 2400 ms give 28,800 ms.
double SongPlan::lengthMs() const {
    if (sections.empty()) return 0;
    return sections.back().start + STEPS * stepMs(sections.back().bpm);
}

// The id names the output folders and is also what DemoScripts compares with its SONG, so renaming
// that song in one place alone drops the scripted notes and events.
std::vector<SongPlan> DemoSongs::plans() {
    return {
        melodic("tutorial", "Tutorial", {{12, 100}}, 1.0, {60, 65, 67, 60}, 3, "gf"),
        melodic("tamblewick-battle", "Tamblewick Battle", {{24, 120}}, 2.2, {57, 65, 60, 67}, 11),
        // Tempo changes: 100, then 140, then 115 beats per minute.
        melodic("tidewater", "Tidewater", {{8, 100}, {16, 140}, {24, 115}}, 2.0, {62, 58, 65, 60}, 23),
        melodic("lanternlight", "Lanternlight", {{28, 150}}, 2.6, {64, 60, 67, 62}, 5),
        stress(),
    };
}

void DemoSongs::writeCharts(ContentWriter& out, const SongPlan& plan) {
    static const char* const SUFFIX[3] = {"-easy", "", "-hard"};
    std::string folder = "assets/data/" + plan.id + "/";
    for (int d = 0; d < 3; ++d) {
        Dynamic c = chart(plan, d);
        // Runs once per difficulty on notes already thinned out, so the glowing notes differ
        // between the three files.
        DemoScripts::decorateChart(plan.id, c);
        out.writeJson(folder + plan.id + SUFFIX[d] + ".json", c);
    }
    Dynamic e = events(plan);
    DemoScripts::decorateEvents(plan.id, e);
    out.writeJson(folder + "events.json", e);
}

void DemoSongs::writeAudio(ContentWriter& out, const SongPlan& plan, bool voicesTrack) {
    // The extra second leaves room for sounds that ring past the last section. Plans count in
    // milliseconds and the synth in seconds.
    double seconds = plan.lengthMs() / 1000 + 1;
    Synth s(plan.audioRate, seconds);
    for (size_t i = 0; i < plan.sections.size(); ++i) {
        const SongSection& sec = plan.sections[i];
        double beat = 60.0 / sec.bpm, t0 = sec.start / 1000;
        int root = chordRoot(plan, i);
        if (!voicesTrack) {
            // Kick on beats 0 and 2, snare on 1 and 3, a hat halfway through each beat, and a bass
            // note two octaves under the root.
            for (int b = 0; b < 4; ++b) {
                double t = t0 + b * beat;
                if (b % 2 == 0)
                    s.kick(t, 0.9);
                else
                    s.snare(t, 0.45);
                s.hat(t + beat / 2, 0.2);
                s.tone(t, beat * 0.85, Synth::noteHz(root - 24), 0.4, Wave::Triangle);
            }
            // A soft major triad holds for the whole section; the stress song leaves it out.
            if (!plan.stress)
                for (int n : {0, 4, 7}) s.tone(t0, beat * 4, Synth::noteHz(root + n - 12), 0.07, Wave::Sine);
            continue;
        }
        // One sung tone per charted note: the opponent lower and buzzier, the player brighter.
        static constexpr int INTERVAL[4] = {0, 3, 7, 12};
        // The tones come from the full plan, before any thinning by difficulty, so all three
        // charts share one vocal track.
        for (const SongNote& n : sec.notes) {
            // With root 57, lane 2 gives 64 for the opponent and 76, an octave higher, for the
            // player.
            int pitch = root + INTERVAL[n.lane] + (n.player ? 12 : 0);
            // Plain taps have no sustain and would last 0.08 seconds, so the minimum of 0.16
            // applies to them.
            double length = std::max(0.16, n.sustain / 1000 + 0.08);
            s.tone(n.time / 1000, length, Synth::noteHz(pitch), 0.3, n.player ? Wave::Square : Wave::Saw,
                   n.sustain > 0 ? 0.25 : 0.0);
        }
    }
    s.normalise(voicesTrack ? 0.6 : 0.7);
    std::string path = "assets/songs/" + plan.id + (voicesTrack ? "/Voices.ogg" : "/Inst.ogg");
    out.write(path, OggEncoder::encode(s.samples(), s.rate(), plan.stress ? -0.1f : 0.1f));
}

std::vector<std::function<void(ContentWriter&)>> DemoSongs::jobs() {
    std::vector<std::function<void(ContentWriter&)>> list;
    for (const SongPlan& plan : plans()) {
        // The plan is captured by value because the list from plans() is gone once this function
        // returns, while the calls run later.
        list.push_back([plan](ContentWriter& out) { writeCharts(out, plan); });
        list.push_back([plan](ContentWriter& out) { writeAudio(out, plan, false); });
        // The same flag sets needsVoices in the chart, so a chart asks for a vocal track exactly
        // when one is queued.
        if (plan.voices) list.push_back([plan](ContentWriter& out) { writeAudio(out, plan, true); });
    }
    return list;
}
