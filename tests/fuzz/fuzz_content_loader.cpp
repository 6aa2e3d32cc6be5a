// Any bytes in place of one content file give either a loaded game or validation errors, each
// naming a file of the folder. The input's first byte picks the JSON file of a copy of the
// default content (in sorted path order), the rest replaces that file's text; the whole folder
// is then loaded and checked as a launch does (ContentCheck.h: the screens, effects, animators
// and locales too). Content that loads without errors is built into a game scene, level 0 is
// warmed up, started and stepped for a second, so values the loader accepted are also
// exercised by the game.
//
// The rest of the tree is usually built without coverage instrumentation (by the preset's
// compiler), so the target hands libFuzzer its own signal: one counter per kind of outcome
// (each distinct error, by file, path shape and message, and each stage the game reached).
// Inputs that make the loader say something new are kept and mutated further.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/player/PlayerServices.h"
#include "game/save/PersitantDataUtils.h"
#include "game/session/ContentCheck.h"
#include "game/toolkit/random/SharedRandom.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);
extern "C" void __sanitizer_cov_pcs_init(const uintptr_t* pcs_beg, const uintptr_t* pcs_end);

namespace {

namespace fs = std::filesystem;

constexpr size_t kCounters = 1 << 14;
uint8_t g_counters[kCounters];
uintptr_t g_pcs[2 * kCounters]; // (pc, flags) pairs libFuzzer expects beside the counters

// Registered before libFuzzer starts; in a coverage-instrumented build these add to its own.
const bool g_registered = [] {
    for (size_t i = 0; i < kCounters; ++i) {
        g_pcs[2 * i] = i + 1;
    }
    __sanitizer_cov_8bit_counters_init(g_counters, g_counters + kCounters);
    __sanitizer_cov_pcs_init(g_pcs, g_pcs + 2 * kCounters);
    return true;
}();

void Hit(std::string_view what) {
    const size_t h = std::hash<std::string_view>{}(what) % kCounters;
    if (g_counters[h] < 255) {
        ++g_counters[h];
    }
}

// An error's kind: its file, its JSON path with indices dropped and its message's start.
void HitError(const engine::data::LoadError& e) {
    std::string path;
    for (char ch : e.path) {
        if (ch < '0' || ch > '9') {
            path += ch;
        }
    }
    Hit(e.file + "|" + path + "|" + e.message.substr(0, 48));
}

struct Content {
    ~Content() {
        std::error_code ec;
        fs::remove_all(dir.parent_path(), ec);
    }
    fs::path dir;
    std::vector<fs::path> files; // JSON files, sorted by relative path
    std::vector<std::string> originals;
};

void Write(const fs::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

Content& TheContent() {
    static Content c = [] {
        Content made;
        std::string pattern = (fs::temp_directory_path() / "horde-fuzz-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        made.dir = fs::path(pattern) / "content";
        fs::copy(HORDE_FUZZ_CONTENT_DIR, made.dir, fs::copy_options::recursive);
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(made.dir)) {
            if (e.is_regular_file() && e.path().extension() == ".json") {
                names.push_back(fs::relative(e.path(), made.dir).generic_string());
            }
        }
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            made.files.push_back(made.dir / n);
            std::ifstream in(made.files.back(), std::ios::binary);
            made.originals.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        engine::SetPersistentDataPath(fs::path(pattern) / "data");
        horde::PersitantDataUtils::SetPersistentDataPath((fs::path(pattern) / "data").string());
        return made;
    }();
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = (engine::Log::SetStderrEnabled(false), true);
    (void)muted;
    Content& c = TheContent();
    if (size == 0 || c.files.empty()) {
        return 0;
    }
    const size_t index = data[0] % c.files.size();
    Write(c.files[index], reinterpret_cast<const char*>(data + 1), size - 1);

    (void)g_registered;
    engine::data::LoadErrors errors;
    auto content = horde::LoadGameContent(c.dir.string(), errors);
    if (!content) {
        std::fprintf(stderr, "the loader returned null\n");
        std::abort();
    }
    // The rest of the folder is the shipped content, known to pass the launch's check; it is run
    // only when the file changed is one that the game content above does not read (it costs as
    // much again under the sanitizers), and without its pass over every file as text: each file
    // of the shipped content is read by a loader.
    const std::string top = fs::relative(c.files[index], c.dir).begin()->string();
    static const std::set<std::string> kGameContent = {"core.json", "ambiances.json", "goals",  "items",
                                                       "sections",  "zombies",        "weapons"};
    if (kGameContent.count(top) == 0) {
        horde::CheckContentFolder(c.dir.string(), errors, {.everyJsonFile = false});
    }
    for (const auto& e : errors) {
        HitError(e);
    }
    if (errors.empty()) {
        // Per file, so every file of the content stays in the corpus as a starting point.
        Hit("loaded " + std::to_string(index));
        VARN::Toolkit::SharedRandom::Seed(1);
        engine::Scene scene;
        horde::GameScene game = horde::BuildGameScene(scene, *content, 1);
        if (game.core != nullptr &&
            horde::AddPlayerServices(scene, game.root, *game.core, c.dir.string(), errors)) {
            game.core->Warmup(0);
            if (game.core->CurrentState() == &game.core->GS_WARMUP) {
                Hit("warmed up");
                game.core->Go();
            }
            for (int frame = 0; frame < 30; ++frame) {
                scene.Frame(1.0 / 30.0);
            }
        }
        scene.Clear();
    }
    for (const auto& e : errors) {
        if (e.message.empty()) {
            std::fprintf(stderr, "an error without a message in %s\n", e.file.c_str());
            std::abort();
        }
        // Every error names a file or folder of the content (some loaders name it relative to it).
        std::error_code ec;
        if (e.file.rfind(c.dir.string(), 0) != 0 && !fs::exists(c.dir / e.file, ec)) {
            std::fprintf(stderr, "an error that names no content file: %s\n", e.ToString().c_str());
            std::abort();
        }
    }
    // A file that is not JSON is always reported, whichever folder it is in.
    if (errors.empty()) {
        engine::data::LoadErrors text;
        if (!engine::data::ParseJson(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1),
                                     c.files[index].string(), text)) {
            std::fprintf(stderr, "%s is not JSON but loaded without an error\n", c.files[index].c_str());
            std::abort();
        }
    }
    const std::string& original = c.originals[index];
    Write(c.files[index], original.data(), original.size());
    return 0;
}
