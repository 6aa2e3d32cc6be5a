#pragma once
// The content held to what the code asks of it: every name that code looks up in content
// resolves, or the load fails with one error per miss, naming the file and the JSON path where
// the name stands (or where the missing one should be).
//
//   engine::data::LoadErrors errors;
//   auto content = LoadGameContent("content", errors);   // ends with CheckContent
//   CheckContent(*content, "content", errors);           // or over content loaded elsewhere
//
// What is checked, one row of ContentChecks() each (ContentConformance.cpp):
//   - the animator states, parameters, layers and clip events that the player, the weapons and
//     the zombies play, set and receive (PlayerAnimatorNames.h, WeaponAnimatorNames.h,
//     ZombieAnimatorNames.h);
//   - templates named by content: the pickup of every item (with a collider the crosshair can
//     find), the live item of every pickup, the end-of-wave chest, the rarity effects;
//   - sprites: item icons, goal icons, weapon and magazine sprites, interface images;
//   - textures: those of the ambiances' special materials and special colours;
//   - locale keys: every label of the interface and every tutorial message, in every locale;
//   - sounds: every name the code plays, each ambiance's music and each sound a content file
//     names, listed in audio/sounds.json with its file present;
//   - waves: a spawn flow that spawns, zone filters that some section of the level can pass,
//     and goals the wave can meet.
// Upgrade ids are checked with their readers, elsewhere.
//
// Adding a check: write `void CheckSomething(const CheckedContent&, LoadErrors&)` and add its row
// to the table. A check reads what CheckedContent holds; a piece that is absent (a test's small
// content folder has no locales or interface) is not checked: its own loader says whether it is
// required.
#include "engine/anim/AnimatorController.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Record.h"
#include "engine/data/Template.h"

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

struct GameContent;

// What the checks read: the game's content, and the files of the same folder that it does not
// hold, read again for the checks (load errors in those are their own loaders' to report).
struct CheckedContent {
    struct Controller {
        std::string file;
        engine::anim::AnimatorControllerPtr controller; // null when absent or broken
    };
    struct Locale {
        std::string file;
        std::set<std::string, std::less<>> keys;
    };
    struct JsonFile {
        std::string file;
        engine::data::Json json;
    };

    CheckedContent(const GameContent& game, std::string dir);
    ~CheckedContent();

    const GameContent& game;
    std::string dir;
    Controller arms;    // player/arms.json
    Controller body;    // player/body.json
    Controller zombies; // zombies/zombie_animator.json
    // Sprite names (file stems of sprites/*.png); nullopt without a sprites folder.
    std::optional<std::set<std::string, std::less<>>> sprites;
    // Material texture names (file stems of textures/*.png); nullopt without a textures folder.
    std::optional<std::set<std::string, std::less<>>> textures;
    std::vector<Locale> locales; // in the order of locales/locales.json
    // The interface templates (ui/), parsed but not validated; null without a ui folder.
    std::unique_ptr<engine::data::TemplateLibrary> ui;
    std::optional<JsonFile> tuto; // tuto/tuto.json
    std::vector<JsonFile> items;  // items/*.json, for the fields' own paths

    std::string File(std::string_view relative) const;

private:
    engine::data::ComponentRegistry uiRegistry_;
};

struct ContentCheck {
    std::string_view name;
    void (*run)(const CheckedContent& content, engine::data::LoadErrors& errors);
};

// Every check, in the order CheckContent runs them.
std::span<const ContentCheck> ContentChecks();

// Runs every check over `game`, loaded from `dir`; each miss appends one error.
void CheckContent(const GameContent& game, const std::string& dir, engine::data::LoadErrors& errors);

} // namespace horde
