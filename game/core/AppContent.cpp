#include "game/core/AppContent.h"

#include <filesystem>

namespace horde {

std::unique_ptr<AppContent> LoadAppContent(const std::string& contentDir, engine::data::LoadErrors& errors) {
    auto content = std::make_unique<AppContent>();
    LoadMetaContentInto(contentDir, *content, errors);
    const std::string tutoFile = contentDir + "/tuto/tuto.json";
    if (std::filesystem::exists(tutoFile)) {
        content->tuto = LoadTutoDef(tutoFile, errors);
    }
    return content;
}

} // namespace horde
