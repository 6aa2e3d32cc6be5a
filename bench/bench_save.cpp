// Load and save of a full saved record (100 levels, 50 upgrades, 20 skins), as the game does
// after each change: the whole file, through the crash-safe write.
#include "engine/log/Log.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedData.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Times saving and loading one large record through a file, and the same conversion to and from
// text in memory, so that the share of the disk can be told apart. FullRecord fills the record
// with the same values on each call. The file benchmarks create a Folder first, because they pass
// only a file name and rely on the path it sets.
horde::SavedData FullRecord() {
    horde::SavedData d;
    d.inventory.SetCount(horde::SavedDataTUType::CURRENCY, 123456789);
    d.inventory.SetCount(horde::SavedDataTUType::LEVEL_IDX, 99);
    for (int i = 0; i < 50; ++i) {
        d.inventory.SetCount(
            horde::SavedDataTUType(horde::SavedDataTUCategory::UPGRADE, "upgrade_" + std::to_string(i)),
            i % 10);
    }
    for (int i = 0; i < 100; ++i) {
        d.levelsData.push_back({1000LL * i, i % 4});
    }
    for (int i = 0; i < 20; ++i) {
        // Only skin_0 has the first flag set, and the even ones have the second; skin_4, made
        // current below, is among those.
        d.playerSkins.customizablesList.push_back(
            {{"skin_" + std::to_string(i), i == 0, i % 2 == 0}, "Skin " + std::to_string(i)});
    }
    d.playerSkins.currentId = "skin_4";
    d.lastIdleGetTime = 638400000000000000;
    return d;
}

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "horde-bench-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : ".";
        // The path is set for the whole process and outlives this object, so each file benchmark
        // needs a Folder of its own.
        horde::PersitantDataUtils::SetPersistentDataPath(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SaveFullRecord(benchmark::State& state) {
    Folder folder;
    const horde::SavedData d = FullRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(horde::PersitantDataUtils::SaveData("save.json", d));
    }
    // Serialized once more after the loop, so finding the size costs no measured time.
    state.counters["bytes"] = static_cast<double>(horde::PersitantDataUtils::SerializeRecord(d).size());
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
    Folder folder;
    engine::Log::SetStderrEnabled(false); // "Loading ..." on every call
    // Writes the file that each iteration then reads.
    horde::PersitantDataUtils::SaveData("save.json", FullRecord());
    for (auto _ : state) {
        // A new record for each load, so none starts with the lists filled by the one before.
        horde::SavedData d;
        benchmark::DoNotOptimize(horde::PersitantDataUtils::LoadData("save.json", d));
    }
    // The switch is global, so it is turned back on for the benchmarks that follow.
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

// The same without the disk: what the record format itself costs.
void BM_SerializeFullRecord(benchmark::State& state) {
    const horde::SavedData d = FullRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(horde::PersitantDataUtils::SerializeRecord(d));
    }
}
BENCHMARK(BM_SerializeFullRecord)->Unit(benchmark::kMicrosecond);

void BM_ParseFullRecord(benchmark::State& state) {
    // The text is made once before the loop, which leaves only the parsing to be timed.
    const std::string text = horde::PersitantDataUtils::SerializeRecord(FullRecord());
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(horde::PersitantDataUtils::ParseRecordText<horde::SavedData>(text, error));
    }
}
BENCHMARK(BM_ParseFullRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
