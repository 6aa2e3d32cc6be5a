// Every screen the game shows, laid out with the shipped content, in every shipped locale, at a
// phone's portrait size and at a landscape size, measured with the window's font: no text
// spills out of its rectangle, no two texts or a text and a picture overlap, nothing leaves
// the screen. The screens are reached the way a player reaches them: each session of
// docs/screenshots/sessions/ is played headless and checked at each of its screenshot lines.
#include "app/launch/InstalledFiles.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/UiSystem.h"
#include "frontend/App.h"
#include "frontend/Font.h"
#include "game/core/ContentLoader.h"
#include "game/items/ItemCatalog.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"
#include "game/toolkit/localization/LocalizationManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/loot/UILootPreview.h"
#include "game/ui/merge/ItemMerger.h"
#include "game/ui/merge/MergeBoardScreen.h"
#include "game/ui/meta/UIRootController.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace horde {
namespace {

namespace fs = std::filesystem;
using Localization = VARN::Toolkit::Localization::LocalizationManager;

const fs::path kRepo = fs::path(HORDE_CONTENT_DIR).parent_path();
const fs::path kSessions = kRepo / "docs" / "screenshots" / "sessions";
constexpr glm::vec2 kPortrait{720.0f, 1280.0f};
constexpr glm::vec2 kLandscape{1280.0f, 720.0f};

// The window's font, measured once: the layout a player sees.
const engine::ui::FontMetrics& WindowFont() {
    static frontend::Font font;
    static const bool measured = [] {
        return font.Measure(launch::DefaultFont(HORDE_APP_PATH, false),
                            launch::DefaultFont(HORDE_APP_PATH, true));
    }();
    EXPECT_TRUE(measured) << "the window's font could not be read (scripts/deps installs it)";
    return font;
}

// Problems found, each once, with where it was first seen.
class Findings {
public:
    int audits = 0; // screens looked at
    void Audit(engine::Scene& scene, const std::string& where) {
        auto* ui = scene.GetSystem<engine::ui::UiSystem>();
        ASSERT_NE(ui, nullptr);
        const glm::vec2 before = ui->screenSize();
        for (glm::vec2 size : {kPortrait, kLandscape}) {
            ui->SetScreenSize(size);
            ui->Layout();
            const std::string at = where + (size.x < size.y ? " (portrait)" : " (landscape)");
            for (const engine::ui::LayoutProblem& p : engine::ui::AuditLayout(*ui)) {
                // Damage numbers hang over the zombie that was hit, in the world: they may
                // drift past the edges and over the crosshair like the zombie itself.
                if (p.element.find("/DamageNumbers/") != std::string::npos) {
                    continue;
                }
                // A tap hand moves over what it points at, by design.
                const auto isHand = [](const std::string& path) {
                    return path.size() >= 5 && path.compare(path.size() - 5, 5, "/Hand") == 0;
                };
                if (p.kind == engine::ui::LayoutProblem::Kind::Overlap &&
                    (isHand(p.element) || isHand(p.other))) {
                    continue;
                }
                first_.try_emplace(p.ToString(), at);
            }
        }
        ui->SetScreenSize(before);
        ui->Layout();
        ++audits;
    }
    void Report() const {
        for (const auto& [problem, where] : first_) {
            ADD_FAILURE() << where << ": " << problem;
        }
    }

private:
    std::map<std::string, std::string> first_;
};

struct Session {
    std::string name;
    std::string script;
    std::string save;     // relative to the repository; empty: a fresh data folder
    long long level = -1; // --level: the game alone, without menus
    std::optional<uint64_t> seed;
};

Session ReadSession(const fs::path& file) {
    Session s;
    s.name = file.stem().string();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    s.script = text.str();
    std::istringstream lines(s.script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# save:", 0) == 0) {
            std::istringstream(line.substr(7)) >> s.save;
        } else if (line.rfind("# horde:", 0) == 0) {
            std::istringstream options(line.substr(8));
            for (std::string o; options >> o;) {
                if (o == "--level") {
                    options >> s.level;
                } else if (o == "--seed") {
                    uint64_t seed = 0;
                    options >> seed;
                    s.seed = seed;
                }
            }
        }
    }
    return s;
}

std::vector<std::string> SessionNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kSessions)) {
        // The highest-level session checks that a save at an absurd level still reaches the
        // menu; its six-digit level numbers are wider than a map button, which no player meets.
        if (entry.path().extension() == ".txt" && entry.path().stem() != "menu_highest_level") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A game of the shipped content in a fresh data folder holding `save` (none: a first launch),
// through the menus or, with a level, that level alone; its screens at the portrait size, laid
// out with the window's font.
// The game's data folder; the process id keeps two test runs on one machine out of each other's
// saves. Removed again once the game is shut down.
fs::path DataFolder(const std::string& name) {
    return fs::path(::testing::TempDir()) / ("horde_layout_" + std::to_string(::getpid()) + "_" + name);
}

std::unique_ptr<Game> MakeGame(const std::string& name, const std::string& save, long long level,
                               uint64_t seed) {
    const fs::path data = DataFolder(name);
    fs::remove_all(data);
    fs::create_directories(data);
    if (!save.empty()) {
        fs::copy_file(kRepo / save, data / "savedData.json");
    }
    GameServices services;
    services.contentDir = HORDE_CONTENT_DIR;
    services.dataDir = data.string();
    services.seed = seed;
    services.menus = level < 0;
    services.level = std::max(level, 0ll);
    engine::data::LoadErrors errors;
    std::unique_ptr<Game> game = Game::Create(std::move(services), errors);
    if (game == nullptr) {
        ADD_FAILURE() << "the shipped content does not load: " << errors.front().ToString();
        return nullptr;
    }
    auto* ui = game->scene().GetSystem<engine::ui::UiSystem>();
    ui->SetScreenSize(kPortrait);
    ui->SetFontMetrics(&WindowFont());
    return game;
}

// Every item's card in every rarity, on each offer of the loot screen now shown.
void AuditEveryCard(Game& game, Findings& findings, const std::string& where) {
    std::vector<UILootPreview*> cards;
    game.scene().FindComponents(cards);
    const ItemCatalog& catalog = *game.content().items;
    for (UILootPreview* card : cards) {
        if (!card->gameObject().activeInHierarchy()) {
            continue;
        }
        for (const auto& item : catalog.items) {
            for (const auto& rarity : catalog.rarities) {
                card->Setup(ItemDef{item.get(), rarity.get(), 9});
                findings.Audit(game.scene(),
                               where + ", " + item->itemID + " " + rarity->rarityName + " card");
            }
        }
    }
}

class ScreenLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenLayout, EveryShownScreenFitsInEveryLocale) {
    const Session session = ReadSession(kSessions / (GetParam() + ".txt"));
    Findings findings;
    size_t localeCount = 1;
    for (size_t locale = 0; locale < localeCount; ++locale) {
        std::unique_ptr<Game> game =
            MakeGame(session.name, session.save, session.level, session.seed.value_or(1));
        ASSERT_NE(game, nullptr);
        Localization* lm = Localization::Instance();
        ASSERT_NE(lm, nullptr);
        localeCount = lm->localesList->locales.size();
        const auto& def = lm->localesList->locales[locale];
        lm->TestLocale(&def);

        InputScriptPlayer player(InputScript::Parse(session.script, session.name), *game);
        for (int frame = 0; frame < 60 * 600 && !player.finished() && !player.quitRequested(); ++frame) {
            GameInput input;
            player.Update(1.0 / 60.0, input);
            game->Step(input, 1.0 / 60.0);
            const std::string shot = player.TakeScreenshotRequest();
            if (shot.empty()) {
                continue;
            }
            const std::string where = session.name + " " + shot + " [" + def.languageCode + "]";
            findings.Audit(game->scene(), where);
            if (shot.find("loot") != std::string::npos) {
                AuditEveryCard(*game, findings, where);
            }
        }
        EXPECT_TRUE(player.finished() || player.quitRequested()) << session.name << " did not end";
        for (const std::string& w : player.warnings()) {
            ADD_FAILURE() << session.name << " [" << def.languageCode << "]: " << w;
        }
        game->Shutdown();
        game.reset();
        fs::remove_all(DataFolder(session.name));
    }
    EXPECT_GT(findings.audits, 0) << session.name << " has no screenshot line to check";
    findings.Report();
}

// Two screens no session reaches: the debug panel (a tester's), opened over the main menu, and
// the merge board with its sample batch (`horde --merge-board`).
TEST(ScreenLayout, TheDebugPanelAndTheMergeBoardFit) {
    Findings findings;
    {
        std::unique_ptr<Game> game = MakeGame("debug", "tests/data/save/tutorial_done.json", -1, 1);
        ASSERT_NE(game, nullptr);
        InputScriptPlayer player(InputScript::Parse("wait-screen MainMenu 20\n"
                                                    "wait-screen IdlePopup 5\n"
                                                    "tap IdlePopup/Panel/Collect\n"
                                                    "wait 2\n"),
                                 *game);
        for (int frame = 0; frame < 60 * 60 && !player.finished(); ++frame) {
            GameInput input;
            player.Update(1.0 / 60.0, input);
            game->Step(input, 1.0 / 60.0);
        }
        ASSERT_TRUE(player.warnings().empty()) << player.warnings().front();
        engine::GameObject* panel = game->ui()->root()->gameObject().FindDeep("DebugPanel");
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        game->Step(GameInput{}, 1.0 / 60.0);
        ASSERT_TRUE(panel->activeInHierarchy());
        findings.Audit(game->scene(), "debug panel");
        game->Shutdown();
        game.reset();
        fs::remove_all(DataFolder("debug"));
    }
    {
        engine::Scene scene;
        auto* ui = scene.AddSystem<engine::ui::UiSystem>(scene);
        ui->SetScreenSize(kPortrait);
        ui->SetFontMetrics(&WindowFont());
        MergeBoardScreen screen = BuildMergeBoardScreen(scene);
        screen.merger->StartMergeSession();
        for (const MergeableItemData& token : SampleMergeTokens()) {
            screen.merger->AddItem(token);
        }
        for (int frame = 0; frame < 60; ++frame) {
            scene.Frame(1.0 / 60.0);
        }
        findings.Audit(scene, "merge board");
        scene.Clear();
    }
    findings.Report();
}

INSTANTIATE_TEST_SUITE_P(Sessions, ScreenLayout, ::testing::ValuesIn(SessionNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace horde
