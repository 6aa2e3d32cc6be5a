#pragma once
// Who reads the upgrades: an upgrade that nothing in the game reads costs coins and changes
// nothing, so the content check refuses it.
//
//   auto readers = TemplateUpgradeReaders(*content.templates);      // ids the templates read
//   LoadErrors misses = CheckUpgradeReaders(upgrades, "content/meta/upgrades.json", readers);
//
// The readers are the ids the application reads in code (kCodeUpgradeReaders: the idle income,
// the score multiplier) and those the content's templates name: an UpgradableActiveAtLevel's
// "type" and a ShootingRange's "targetHpUpgrade".
#include "engine/data/Record.h"

#include <array>
#include <string>
#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

struct UpgradableDef;

inline constexpr const char* kIdleIncomeUpgrade = "idle_income";
inline constexpr const char* kScoreMultiplierUpgrade = "score_multiplier";
inline constexpr std::array<const char*, 2> kCodeUpgradeReaders{kIdleIncomeUpgrade, kScoreMultiplierUpgrade};

// An upgrade id named by a template, with where it is written.
struct UpgradeReader {
    std::string id;
    std::string file; // the template's file
    std::string path; // JSON pointer of the field in that file
};

// Every upgrade id the templates of `library` read, in template order.
std::vector<UpgradeReader> TemplateUpgradeReaders(const engine::data::TemplateLibrary& library);

// One error per upgrade of `def` that no reader (code or `readers`) reads, at its typeId in
// `upgradesFile`, and one per reader naming an upgrade that `def` does not have, where it is
// written. Empty when every upgrade acts and every reader reads one.
engine::data::LoadErrors CheckUpgradeReaders(const UpgradableDef& def, const std::string& upgradesFile,
                                             const std::vector<UpgradeReader>& readers);

} // namespace horde
