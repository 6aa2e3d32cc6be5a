#pragma once
// The content folder checked whole before a game starts, so that any fault in any file stops
// the launch with its file and JSON path instead of showing up (or not) in play.
//
//   engine::data::LoadErrors errors;
//   auto content = LoadGameContent(dir, errors);       // what a game plays
//   CheckContentFolder(dir, errors);                    // everything else the folder holds
//   if (!errors.empty()) { print them; exit 2; }
//
// Besides what LoadGameContent reads, it loads as the game would: the meta game and the tutorial
// (AppContent.h, when there is a meta/ folder), the interface templates (ui/, which must hold "ui_root"), the
// effects (fx/), the toolkit's settings (toolkit/debug_toggle.json), the animators of anim/ and the locale
// tables (locales/). Then every other ".json" file of the folder, whatever reads it, is at least
// checked as JSON text (syntax, nesting and string limits), so no file's fault goes unreported.
#include "engine/data/Record.h"

#include <string>

namespace horde {

struct ContentCheckParts {
    // The meta game and the tutorial; off where the caller loads them itself.
    bool appContent = true;
    // Every other JSON file as text; off where every file is known to be read by a loader.
    bool everyJsonFile = true;
};

// Appends every problem found, with its file and JSON path; true when there was none.
bool CheckContentFolder(const std::string& dir, engine::data::LoadErrors& errors,
                        const ContentCheckParts& parts = {});

} // namespace horde
