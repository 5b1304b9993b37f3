// Makes the bundled demo content (assets/, manifest/, mods/) under an output root:
//   make-demo-content [--if-stale] [output root, default "."]
// Deterministic: two runs give byte-identical files. With --if-stale it does nothing when the pack
// under the root was made by this version of the generator since it was last built.

#include "make-demo-content/AnimateAtlas.h"
#include "make-demo-content/CharacterArt.h"
#include "make-demo-content/ChartEditorArt.h"
#include "make-demo-content/ChartListsData.h"
#include "make-demo-content/ContentWriter.h"
#include "make-demo-content/DemoData.h"
#include "make-demo-content/DemoScripts.h"
#include "make-demo-content/DemoSongs.h"
#include "make-demo-content/DialogueArt.h"
#include "make-demo-content/EditorArt.h"
#include "make-demo-content/HudArt.h"
#include "make-demo-content/HudAssets.h"
#include "make-demo-content/LuaDemoContent.h"
#include "make-demo-content/MenuArt.h"
#include "make-demo-content/NoteArt.h"
#include "make-demo-content/OptionsArt.h"
#include "make-demo-content/RewardArt.h"
#include "make-demo-content/SoundArt.h"
#include "make-demo-content/StageArt.h"
#include "make-demo-content/StoryEditorArt.h"
#include "make-demo-content/VictoryArt.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stb/stb_image_write.h>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    std::string root = ".";
    bool ifStale = false;
    // Options may stand before or after the root. When several roots are given, the last one wins.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--if-stale")
            ifStale = true;
        else if (arg == "--help" || arg == "-h") {
            std::puts("usage: make-demo-content [--if-stale] [output root]");
            return 0;
        } else
            root = arg;
    }
    if (ifStale && DemoData::upToDate(root)) return 0;

    // Taken after the stale check, so the reported time covers the generating work alone.
    auto started = std::chrono::steady_clock::now();
    // Flat drawn art packs well without the encoder's slow search: a fixed filter and a light level.
    stbi_write_force_png_filter = 1;
    // Both encoder settings are globals, so they are set before a worker thread starts; changing
    // them during the jobs would be a data race with the encoding.
    stbi_write_png_compression_level = 4;
    ContentWriter out(root);
    using Job = std::function<void(ContentWriter&)>;
    // The long audio jobs first, so the threads finish together.
    std::vector<Job> jobs = DemoSongs::jobs();
    // Jobs are handed out in list order, so the position in this list decides when a job starts,
    // not when it ends.
    for (Job& job : SoundArt::jobs()) jobs.push_back(std::move(job));
    for (Job& job : RewardArt::soundJobs()) jobs.push_back(std::move(job));
    for (Job& job : DialogueArt::jobs()) jobs.push_back(std::move(job));
    for (Job& job : OptionsArt::jobs()) jobs.push_back(std::move(job));
    for (Job& job : VictoryArt::jobs()) jobs.push_back(std::move(job));
    // The lambda copies the name: names() returns a temporary vector that is gone after this loop,
    // long before the job runs.
    for (const std::string& name : CharacterArt::names())
        jobs.push_back([name](ContentWriter& w) { CharacterArt::generate(w, name); });
    jobs.push_back(AnimateAtlas::generate);
    jobs.push_back(NoteArt::generate);
    jobs.push_back(HudArt::generate);
    jobs.push_back(HudAssets::generate);
    jobs.push_back(HudArt::icons);
    jobs.push_back(HudArt::alphabet);
    jobs.push_back(StageArt::generate);
    jobs.push_back(EditorArt::generate);
    jobs.push_back(DemoData::generate);
    jobs.push_back(MenuArt::generate);
    jobs.push_back(StoryEditorArt::generate);
    jobs.push_back(RewardArt::generate);
    jobs.push_back(ChartEditorArt::generate);
    jobs.push_back(ChartListsData::generate);
    jobs.push_back(DemoScripts::generate);
    jobs.push_back(LuaDemoContent::generate);

    // Read once before the threads start, so the workers merely look at a plain bool.
    bool timing = std::getenv("VELMORA_DEMO_TIMING") != nullptr;
    // The shared queue position. The atomic increment gives each index to exactly one worker
    // without a lock.
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown; the outer max still gives one
    // worker. The inner min caps the pool at 16.
    unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // Each worker takes indices until it draws one past the end. With 3 jobs and 2
            // threads, indices 0 to 2 are run, and the draws of 3 and 4 stop the two workers.
            for (size_t i; (i = next++) < jobs.size();) {
                auto t0 = std::chrono::steady_clock::now();
                // Jobs run at the same time and finish in no fixed order, and they share one
                // writer. A job must not count on another job's output being there already.
                jobs[i](out);
                if (timing)
                    std::fprintf(stderr, "job %zu: %lld ms\n", i,
                                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                            std::chrono::steady_clock::now() - t0)
                                                            .count()));
            }
        });
    // After the joins no job is running, so the errors and counters below are final.
    for (std::thread& t : pool) t.join();

    for (const std::string& problem : out.errors())
        std::fprintf(stderr, "make-demo-content: %s\n", problem.c_str());
    // Returning here leaves the stamp unwritten, so a run with errors is not recorded as complete,
    // and the exit code tells a calling build script.
    if (!out.errors().empty()) return 1;
    // The stamp goes last: an interrupted run is redone next time.
    DemoData::writeStamp(out);
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("make-demo-content: %d files written, %d unchanged, in %lld ms under %s\n",
                out.filesWritten(), out.filesUnchanged(), static_cast<long long>(ms.count()), root.c_str());
    return 0;
}
