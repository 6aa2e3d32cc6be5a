#include "game/session/ContentCheck.h"

#include "engine/anim/AnimatorController.h"
#include "engine/data/Template.h"
#include "engine/storage/AtomicFile.h"
#include "game/core/AppContent.h"
#include "game/toolkit/fx/FXContent.h"
#include "game/toolkit/localization/LocaleDef.h"
#include "game/toolkit/ui/UIDebugToggle.h"
#include "game/ui/GameUI.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace horde {

namespace fs = std::filesystem;
using engine::data::LoadErrors;

namespace {

// Larger than any content file is meant to be; a larger one is refused unread.
constexpr size_t kMaxContentFileBytes = 64u * 1024u * 1024u;

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

void CheckInterface(const fs::path& root, LoadErrors& errors) {
    const fs::path folder = root / "ui";
    if (!IsFolder(folder)) {
        return; // a game without screens, as GameUI says
    }
    engine::data::ComponentRegistry registry;
    RegisterGameUiComponents(registry);
    engine::data::TemplateLibrary library(registry);
    library.LoadFolder(folder, errors);
    if (library.Find("ui_root") == nullptr) {
        errors.push_back(
            {(folder / "ui_root.json").string(), "", "the interface has no \"ui_root\" template"});
    }
}

void CheckToolkit(const fs::path& root, LoadErrors& errors) {
    const fs::path file = root / "toolkit" / "debug_toggle.json";
    if (!IsFile(file)) {
        return;
    }
    if (auto json = engine::data::ReadJsonFile(file.string(), errors)) {
        (void)engine::data::Load<VARN::Toolkit::UI::UIDebugToggleConf>(*json, file.string(), errors);
    }
}

void CheckAnimators(const fs::path& root, LoadErrors& errors) {
    for (const std::string& file : engine::data::JsonFilesIn((root / "anim").string())) {
        if (auto json = engine::data::ReadJsonFile(file, errors)) {
            (void)engine::anim::AnimatorController::Load(*json, file, errors);
        }
    }
}

void CheckLocales(const fs::path& root, LoadErrors& errors) {
    const fs::path folder = root / "locales";
    if (!IsFolder(folder)) {
        return; // labels show the no-locale marker, as the localization documents
    }
    VARN::Toolkit::Localization::LocalesList list;
    VARN::Toolkit::Localization::LoadLocalesList(folder.string(), "locales.json", list, &errors);
}

// Every JSON file not reported yet, as text: a file nothing above reads is still checked.
void CheckEveryJsonFile(const fs::path& root, LoadErrors& errors) {
    std::set<std::string> reported;
    for (const auto& e : errors) {
        reported.insert(fs::path(e.file).lexically_normal().string());
    }
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->path().extension() == ".json" && it->is_regular_file(fec)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        errors.push_back({root.string(), "", "cannot list the content folder: " + ec.message()});
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        if (reported.count(f.lexically_normal().string()) != 0) {
            continue;
        }
        std::string text, why;
        if (engine::ReadFileBounded(f, kMaxContentFileBytes, text, why) != engine::ReadStatus::Ok) {
            errors.push_back({f.string(), "", why.empty() ? "cannot read the file" : why});
            continue;
        }
        (void)engine::data::CheckJsonText(text, f.string(), errors);
    }
}

} // namespace

bool CheckContentFolder(const std::string& dir, LoadErrors& errors, const ContentCheckParts& parts) {
    const size_t before = errors.size();
    const fs::path root(dir);
    // A folder for games alone may have no meta game; the menus then refuse it themselves.
    if (parts.appContent && IsFolder(root / "meta")) {
        (void)LoadAppContent(dir, errors);
    }
    CheckInterface(root, errors);
    (void)VARN::Toolkit::LoadFXContent(dir, errors);
    CheckToolkit(root, errors);
    CheckAnimators(root, errors);
    CheckLocales(root, errors);
    if (parts.everyJsonFile) {
        CheckEveryJsonFile(root, errors);
    }
    return errors.size() == before;
}

} // namespace horde
