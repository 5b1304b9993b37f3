// The chart editor's Song page lists, built at every editor visit: over a content folder with 2,000
// character files and 500 stages, the names alone, and the names with the four drop-down lists
// (three of characters, one of stages) made from them.
#include "content/Paths.h"
#include "editors/EditorLists.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "platform/TempFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// 2,000 characters (the list file names 100 of them again) and 500 stages, spread over mods/, the
// active mod and assets/.
class ListTree {
public:
    ListTree() {
        const char* folders[] = {"mods/", "mods/bench/", "assets/"};
        for (int i = 0; i < 2000; ++i)
            file(std::string(folders[i % 3]) + "characters/char-" + std::to_string(i) + ".json");
        for (int i = 0; i < 500; ++i)
            file(std::string(folders[i % 3]) + "stages/stage-" + std::to_string(i) + ".json");
        std::filesystem::create_directories(temp.path() / "assets/data");
        std::ofstream list(temp.path() / "assets/data/characterList.txt");
        for (int i = 0; i < 100; ++i) list << "char-" << i << "\n";
        savedRoot = Paths::root;
        savedMod = Paths::currentModDirectory;
        Paths::root = temp.string();
        Paths::currentModDirectory = "bench";
    }
    ~ListTree() {
        Paths::root = savedRoot;
        Paths::currentModDirectory = savedMod;
    }

private:
    void file(const std::string& relative) {
        const std::filesystem::path full = temp.path() / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << "{}";
    }
    TempFolder temp{"song-page-lists"};
    std::string savedRoot, savedMod;
};

void BM_SongPageListNames(benchmark::State& state) {
    ListTree tree;
    for (auto _ : state) {
        auto characters = EditorLists::characterList();
        auto stages = EditorLists::stageList();
        benchmark::DoNotOptimize(characters.data());
        benchmark::DoNotOptimize(stages.data());
    }
}
BENCHMARK(BM_SongPageListNames)->Unit(benchmark::kMillisecond);

void BM_SongPageListsWithWidgets(benchmark::State& state) {
    ListTree tree;
    FlxG::width = 1280;
    FlxG::height = 720;
    FlxG::cameras.reset();
    for (auto _ : state) {
        const auto characters =
            FlxUIDropDownMenuCustom::makeStrIdLabelArray(EditorLists::characterList(), true);
        const auto stages = FlxUIDropDownMenuCustom::makeStrIdLabelArray(EditorLists::stageList(), true);
        Ref<FlxUIDropDownMenuCustom> lists[] = {make<FlxUIDropDownMenuCustom>(10, 150, characters),
                                                make<FlxUIDropDownMenuCustom>(10, 190, characters),
                                                make<FlxUIDropDownMenuCustom>(10, 230, characters),
                                                make<FlxUIDropDownMenuCustom>(150, 150, stages)};
        benchmark::DoNotOptimize(lists[0].get());
        state.PauseTiming();
        for (auto& list : lists) list->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SongPageListsWithWidgets)->Unit(benchmark::kMillisecond);

} // namespace
