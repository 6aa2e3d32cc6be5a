// A loot offer whose layout lacks its take button and its card's name label: warned about once
// per template, shown as placeholders, and the offer can still be taken.
#include "../UiFixture.h"
#include "game/items/LootObject.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/hud/UIFallback.h"
#include "game/ui/loot/UIWaveLootChoices.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <unistd.h>

namespace horde {
namespace {

namespace fs = std::filesystem;

// Removes the child named `name` from a template file's root.
void DropChild(const fs::path& file, const std::string& name) {
    nlohmann::json j;
    // The temporary stream closes at the end of this statement, so the file is no longer open for
    // reading when it is truncated and rewritten below.
    std::ifstream(file) >> j;
    auto& kids = j["root"]["children"];
    for (auto it = kids.begin(); it != kids.end(); ++it) {
        if (it->value("name", "") == name) {
            // Erasing invalidates the loop's iterators, so the loop has to stop here. Only the
            // first child of that name goes, and without a match the list stays as it was.
            kids.erase(it);
            break;
        }
    }
    std::ofstream(file) << j.dump(1);
}

// The tests cut elements out of a temporary copy of the content, which InterfaceDir() hands to the
// fixture, so the shipped templates stay intact.
class LootFallback : public testing::UiFixture {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = fs::path(::testing::TempDir()) / ("horde_loot_ui_" + std::to_string(::getpid()));
        // Leftovers must go first, because fs::copy without options throws when a target file
        // already exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(fs::path(HORDE_CONTENT_DIR) / "ui", dir_ / "ui");
        fs::copy(fs::path(HORDE_CONTENT_DIR) / "locales", dir_ / "locales");
        DropChild(dir_ / "ui" / "wave_loot_offer.json", "Take");
        DropChild(dir_ / "ui" / "loot_card.json", "Name");
        // The capture has to start before the base SetUp, which builds the interface and logs the
        // warnings the test counts.
        log_.emplace();
        UiFixture::SetUp();
    }
    void TearDown() override {
        // The interface is taken down before the folder it was loaded from is deleted.
        UiFixture::TearDown();
        fs::remove_all(dir_);
    }
    bool WithPlayerServices() const override { return true; }
    std::string InterfaceDir() const override { return dir_.string(); }

    fs::path dir_;
    std::optional<engine::LogCapture> log_; // what building the interface logged
};

TEST_F(LootFallback, MissingElementsBecomePlaceholdersAndTheOfferCanStillBeTaken) {
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning, "wave_loot_offer.json"), 1);
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning, "loot_card.json"), 1);
    log_.reset();

    UIWaveLootChoices& loot = *root().coreGame.get()->wavesLoot.get();
    ASSERT_TRUE(RunUntil([&] { return KillAllAnd([&] { return loot.IsOpen(); }); }));
    ASSERT_FALSE(loot.currentLootsChoice.empty());
    UIWaveLoot& offer = *loot.currentLootsChoice[0].Get();
    engine::ui::Button* take = offer.collectButton.get();
    ASSERT_NE(take, nullptr) << "a placeholder stands in for the take button";
    EXPECT_TRUE(UIFallback::IsPlaceholder(take->gameObject()));
    EXPECT_TRUE(take->gameObject().activeInHierarchy());
    engine::ui::Text* name = offer.lootPreview.get()->txtLootName.get();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, offer.Loot()->GetItemDef().Data()->displayName)
        << "the name shows in the placeholder";
    EXPECT_EQ(name->overflow, engine::ui::TextOverflow::Ellipsis);

    // Read before the press, since taking the offer starts the next wave at once, with no frame in
    // between.
    const int wave = core().waveIdx;
    take->Press();
    EXPECT_TRUE(offer.Collected());
    EXPECT_EQ(core().waveIdx, wave + 1);
}

} // namespace
} // namespace horde
