#pragma once
// The meta controllers the menus read and drive, handed out by the application's link
// (UIAppLink::Meta). Each may be null: a menu skips what it cannot reach.
#include "engine/scene/Handle.h"

namespace VARN::AppCommon {
class AppInventoryController;
}

namespace horde {

class AppController;
class AppSettings;
class IdleController;
class LeaderboardController;
class SavedDataController;
class UpgradableController;

struct UIMetaServices {
    engine::Handle<AppController> app;
    engine::Handle<SavedDataController> save;
    engine::Handle<VARN::AppCommon::AppInventoryController> inventory;
    engine::Handle<UpgradableController> upgrades;
    engine::Handle<IdleController> idle;
    engine::Handle<LeaderboardController> leaderboard;
    engine::Handle<AppSettings> settings;
};

} // namespace horde
