#pragma once
// The whole application on the shipped content, as a launch finds it: the game behind the menus,
// saving into `dataDir`, its interface laid out on the input scripts' reference screen.
#include "engine/ui/UiSystem.h"
#include "game/session/Game.h"
#include "game/session/InputScript.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace horde::test {

// Null (and a test failure naming the errors) when the content does not load.
inline std::unique_ptr<Game> LaunchWithMenus(const std::string& dataDir, uint64_t seed) {
    GameServices services;
    services.contentDir = HORDE_CONTENT_DIR;
    services.dataDir = dataDir;
    services.seed = seed;
    services.menus = true;
    engine::data::LoadErrors errors;
    auto game = Game::Create(std::move(services), errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    if (game) {
        game->scene().GetSystem<engine::ui::UiSystem>()->SetScreenSize(kScriptReferenceScreen);
    }
    return game;
}

} // namespace horde::test
