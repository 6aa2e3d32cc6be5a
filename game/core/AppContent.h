#pragma once
// What the application around the games reads from a content folder: the meta game's records
// (game/meta/MetaContent.h) and the tutorial's script.
//
//   tuto/tuto.json   TutoDef (optional: without it, no tutorial)
//
//   engine::data::LoadErrors errors;
//   auto content = LoadAppContent(dir, errors);   // never null; check `errors`
#include "game/meta/MetaContent.h"
#include "game/tuto/TutoDef.h"

#include <memory>
#include <optional>
#include <string>

namespace horde {

struct AppContent : MetaContent {
    std::optional<TutoDef> tuto;
};

// Never null; loading errors are reported in `errors` with file and path.
std::unique_ptr<AppContent> LoadAppContent(const std::string& contentDir, engine::data::LoadErrors& errors);

} // namespace horde
