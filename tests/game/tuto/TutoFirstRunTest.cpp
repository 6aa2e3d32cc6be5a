// A new player's first run on the shipped content, played through the menus by input scripts:
// what the tutorial shows at each step, what it never covers, and what the next launch finds.
// Every frame a watcher checks the screens: the tutorial's overlay only on its screens and under
// no popup, its message clear of the elements around it, one tap hand at a time.
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/CoreController.h"
#include "game/player/Player.h"
#include "game/player/PlayerDirArrow.h"
#include "game/save/SavedDataController.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"
#include "game/testing/LaunchWithMenus.h"
#include "game/testing/TempFolder.h"
#include "game/tuto/TutoController.h"
#include "game/tuto/TutoLevelObj.h"
#include "game/tuto/UITuto.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>

namespace horde {
namespace {

using engine::GameObject;
using engine::ui::Rect;

GameObject* Child(GameObject* from, const std::string& name) {
    if (from == nullptr) {
        return nullptr;
    }
    for (GameObject* c : from->children()) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

// "A/B/C" below `root`, by names.
GameObject* At(GameObject* root, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    GameObject* at = root;
    while (at != nullptr && std::getline(parts, name, '/')) {
        at = Child(at, name);
    }
    return at;
}

GameObject* Named(GameObject* root, const std::string& name) {
    if (root == nullptr || root->name() == name) {
        return root;
    }
    for (GameObject* c : root->children()) {
        if (GameObject* found = Named(c, name)) {
            return found;
        }
    }
    return nullptr;
}

Rect Bounds(GameObject* go) {
    auto* rt = go != nullptr ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    return rt != nullptr ? rt->ScreenBounds() : Rect{};
}

// Coins flying into the counter pass over everything for a moment: they are no place on screen.
bool InFlight(const GameObject& g, const GameObject& top) {
    for (const GameObject* at = &g; at != nullptr && at != &top; at = at->parent()) {
        if (at->name() == "Flights") {
            return true;
        }
    }
    return false;
}

// What an element draws: the union of the boxes of its shown images and texts, children included
// (a scaled-up combo counter reaches past its own box). Empty when nothing is drawn.
std::optional<Rect> Drawn(GameObject* go) {
    std::optional<Rect> all;
    if (go == nullptr || !go->activeInHierarchy()) {
        return all;
    }
    std::vector<engine::ui::Graphic*> graphics;
    go->GetComponentsInChildren(graphics, false);
    for (engine::ui::Graphic* g : graphics) {
        if (!g->enabled() || !g->gameObject().activeInHierarchy() || InFlight(g->gameObject(), *go)) {
            continue;
        }
        const Rect r = Bounds(&g->gameObject());
        if (!all) {
            all = r;
        } else {
            all->min = glm::min(all->min, r.min);
            all->max = glm::max(all->max, r.max);
        }
    }
    return all;
}

bool Shown(GameObject* go) {
    return go != nullptr && go->activeInHierarchy();
}

// Overlapping areas, not just touching edges.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "x " << r.min.x << ".." << r.max.x << " y " << r.min.y << ".." << r.max.y;
    return s.str();
}

// The elements of each screen the tutorial's message and hand must leave in view.
const std::vector<std::string> kKeptClear = {
    "CoreGame/WaveCount", "CoreGame/Stars",      "CoreGame/Sections",       "CoreGame/Level",
    "CoreGame/Score",     "CoreGame/QuitButton", "CoreGame/Combo",          "CoreGame/WeaponInfos",
    "CoreGame/Crosshair", "WavesLoot/Title",     "WavesLoot/Offers",        "MainMenu/Level",
    "MainMenu/Best",      "MainMenu/Coins",      "MainMenu/SettingsButton", "MainMenu/Upgrades",
    "MainMenu/Play"};

class TutoFirstRun : public ::testing::Test {
protected:
    std::unique_ptr<Game> Launch() { return test::LaunchWithMenus(folder.path(), 1); }
    void TearDown() override { engine::SetPersistentDataPath({}); }

    // Plays `script` to its end (at most `seconds` of frames), checking the screens every frame,
    // then running `each`. Returns the screens shown.
    std::vector<std::string> Play(Game& game, const std::string& script, double seconds,
                                  const std::function<void()>& each = {}) {
        InputScriptPlayer player(InputScript::Parse(script), game);
        game_ = &game;
        ui_ = nullptr;
        for (GameObject* r : game.scene().roots()) {
            if (r->name() == "Interface") {
                ui_ = r;
            }
        }
        EXPECT_NE(ui_, nullptr);
        for (int i = 0; i < seconds * 60 && !player.finished(); ++i) {
            GameInput input;
            player.Update(1.0 / 60.0, input);
            game.Step(input, 1.0 / 60.0);
            ++frame_;
            Watch();
            if (each) {
                each();
            }
        }
        EXPECT_TRUE(player.finished());
        for (const std::string& w : player.warnings()) {
            ADD_FAILURE() << w;
        }
        return player.screensShown();
    }

    TutoController* Tuto() const { return game_->appScene()->tuto; }
    std::string StepId() const {
        const TutoStep* s = Tuto()->CurrentStep();
        return s != nullptr ? s->id : "";
    }
    UITuto* Overlay() const { return game_->scene().FindComponent<UITuto>(true); }
    GameObject* Ui(const std::string& path) const { return At(ui_, path); }
    // The tap hand's pointing end: the bottom centre of its box.
    glm::vec2 HandPoint() const {
        const Rect r = Bounds(Ui("Tuto/TapHand"));
        return {(r.min.x + r.max.x) * 0.5f, r.min.y};
    }

    void Watch() {
        UITuto* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        const std::string step = StepId();
        if (step != lastStep_) {
            stepStart_[step] = frame_;
            if (!lastStep_.empty()) {
                stepFrames_[lastStep_] = frame_ - stepStart_[lastStep_];
            }
            lastStep_ = step;
        }
        // The tutorial's hints lead alone: the HUD's idle hint waits.
        if (Tuto()->Running()) {
            EXPECT_FALSE(Shown(Ui("CoreGame/LaunchTuto/Visual"))) << "a second hand in step " << step;
        }
        if (!overlay->gameObject().activeInHierarchy()) {
            return;
        }
        ++overlayFrames_;
        for (const char* screen : {"GameOver", "Victory", "LoadingScreen", "IdlePopup", "Settings"}) {
            EXPECT_FALSE(Shown(Ui(screen))) << "the tutorial over " << screen << " in step " << step;
        }
        EXPECT_FALSE(Shown(Ui("CoreGame/QuitConfirm"))) << "the tutorial over the quit popup";
        if (Shown(Ui("CoreGame"))) {
            EXPECT_EQ(game_->app()->GetSelectedLevel(), 0) << "the tutorial's messages in a later level";
        }
        GameObject* box = Ui("Tuto/MsgBox");
        GameObject* hand = Ui("Tuto/TapHand");
        if (Shown(box) && Shown(hand)) {
            EXPECT_FALSE(Overlap(Bounds(box), Bounds(hand))) << "the hand on the message in step " << step;
        }
        // The loot choice covers the whole HUD with its own backdrop: what lies below is out of view.
        const bool hudHidden = Shown(Ui("WavesLoot"));
        for (const std::string& path : kKeptClear) {
            if (hudHidden && path.rfind("CoreGame/", 0) == 0) {
                continue;
            }
            const std::optional<Rect> kept = Drawn(Ui(path));
            if (kept && Shown(box)) {
                EXPECT_FALSE(Overlap(Bounds(box), *kept))
                    << "the message " << Describe(Bounds(box)) << " covers " << path << " " << Describe(*kept)
                    << " in step " << step;
            }
        }
    }

    test::TempFolder folder;
    Game* game_ = nullptr;
    GameObject* ui_ = nullptr;
    int frame_ = 0;
    int overlayFrames_ = 0;
    std::string lastStep_;
    std::map<std::string, int> stepStart_;
    std::map<std::string, int> stepFrames_;
};

std::string FirstRunScript() {
    return test::ReadAll(HORDE_TEST_DATA_DIR "/scripts/tuto_first_run.txt");
}

// The first run up to the menu's hint: the welcome, the tutorial's level won, back at the menu.
std::string ToTheMenuHint() {
    const std::string all = FirstRunScript();
    return all.substr(0, all.find("tap UpgradeButton"));
}

TEST_F(TutoFirstRun, EveryStepShowsItsHintsWhereTheyPointAndCoversNothingItTeaches) {
    auto game = Launch();
    ASSERT_NE(game, nullptr);
    // What the watcher cannot see from the screens alone, sampled in the steps that show it.
    bool sawMove = false;
    bool sawGrenade = false;
    bool sawUpgrade = false;
    std::string welcome;
    const std::vector<std::string> screens = Play(*game, FirstRunScript(), 240, [&] {
        if (GameObject* title = Ui("IdlePopup/Panel/Title"); welcome.empty() && Shown(title)) {
            welcome = title->GetComponent<engine::ui::Text>()->text;
        }
        const std::string step = StepId();
        const int inStep = frame_ - stepStart_[step];
        if (step == "move" && inStep == 30) {
            sawMove = true;
            // The way to the pad: the marker hovers over it and the player's arrow points at it.
            TutoLevelObj* pad = Tuto()->FindLevelObj("MoveTarget");
            ASSERT_NE(pad, nullptr);
            GameObject* marker = Tuto()->targetArrow.Get();
            ASSERT_TRUE(Shown(marker));
            EXPECT_NE(marker->GetComponentInChildren<engine::render::MeshRenderer>(), nullptr);
            EXPECT_LT(
                glm::distance(glm::vec2(marker->transform().position().x, marker->transform().position().z),
                              glm::vec2(pad->transform().position().x, pad->transform().position().z)),
                0.01f);
            Player* p = game->core().CurrentPlayer();
            ASSERT_NE(p, nullptr);
            ASSERT_NE(p->dirArrow, nullptr);
            GameObject* arrow = p->dirArrow->dirArrow.Get();
            ASSERT_TRUE(Shown(arrow));
            EXPECT_NE(arrow->GetComponentInChildren<engine::render::MeshRenderer>(), nullptr);
            glm::vec3 toPad = pad->transform().position() - p->transform().position();
            toPad.y = 0.0f;
            EXPECT_GT(glm::dot(arrow->transform().forward(), glm::normalize(toPad)), 0.99f);
            EXPECT_EQ(Overlay()->CurrentMessage(), "Drag on the left to move");
            EXPECT_TRUE(Shown(Ui("Tuto/TapHand")));
        }
        if (step == "grenade" && inStep == 10) {
            sawGrenade = true;
            EXPECT_TRUE(Bounds(Named(Ui("CoreGame"), "ActivableButton")).Contains(HandPoint()))
                << "the hand points at the grenade button";
        }
        if (step == "upgrade" && inStep == 10) {
            sawUpgrade = true;
            std::vector<TutoLevelObj*> objs;
            ui_->GetComponentsInChildren(objs, false);
            int cards = 0;
            for (TutoLevelObj* o : objs) {
                if (o->objId == "UpgradeButton" && Bounds(&o->gameObject()).Contains(HandPoint())) {
                    ++cards;
                }
            }
            EXPECT_EQ(cards, 1) << "the hand points at one upgrade card";
            EXPECT_TRUE(Shown(Ui("Tuto/MsgBox")));
        }
    });
    EXPECT_TRUE(sawMove && sawGrenade && sawUpgrade);
    for (const char* step : {"move", "aim", "kill", "group", "loot", "grenade", "finish", "upgrade", "end"}) {
        EXPECT_TRUE(stepStart_.count(step)) << "the step " << step << " never ran";
    }
    EXPECT_GE(stepFrames_["aim"], 3 * 60) << "the aim lesson stays at least its minimum";
    // The welcome comes first, on the main menu, before the first run's loading screen.
    const auto pos = [&](const std::string& s) {
        return std::find(screens.begin(), screens.end(), s) - screens.begin();
    };
    EXPECT_LT(pos("IdlePopup"), pos("LoadingScreen"));
    EXPECT_LT(pos("LoadingScreen"), pos("CoreGame"));
    EXPECT_EQ(welcome, "Welcome!") << "a new player's first coins are no coins earned while away";
    EXPECT_TRUE(Tuto()->Ended());
    EXPECT_FALSE(Shown(&Overlay()->gameObject()));
    const long long coins = game->appScene()->save->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY);
    game->Shutdown();
    game.reset();

    // The next launch: the menu, no tutorial, no second welcome, everything kept.
    auto again = Launch();
    ASSERT_NE(again, nullptr);
    const std::vector<std::string> next = Play(*again, "wait 3\n", 5);
    EXPECT_EQ(std::count(next.begin(), next.end(), "CoreGame"), 0) << "the tutorial does not start again";
    EXPECT_EQ(std::count(next.begin(), next.end(), "IdlePopup"), 0);
    EXPECT_EQ(again->app()->GetPlayerLevel(), 1);
    EXPECT_EQ(again->appScene()->save->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), coins);
    again->Shutdown();
}

TEST_F(TutoFirstRun, AGameOverShowsNoTutorialAndTheAbandonedRunStartsOverWithItsWelcome) {
    auto game = Launch();
    ASSERT_NE(game, nullptr);
    // Up to the grenade step, then the player does not throw it and cannot shoot: the zombies win.
    const auto screens = Play(*game, R"(
wait-screen MainMenu 20
wait-screen IdlePopup 5
wait 1
tap IdlePopup/Panel/Collect
wait-screen CoreGame 20
wait 1.5
drag 180 300 180 470 2.5
bot on
wait-screen WavesLoot 60
bot off
wait 1
tap WaveLootOffer/Take
wait-screen GameOver 120
wait 3
)",
                              200);
    ASSERT_NE(std::find(screens.begin(), screens.end(), "GameOver"), screens.end());
    EXPECT_EQ(lastStep_, "grenade") << "the run was lost in the grenade step";
    EXPECT_TRUE(Shown(Ui("GameOver")));
    EXPECT_FALSE(Shown(&Overlay()->gameObject())) << "no tutorial message on the game-over screen";
    const long long welcome =
        game->appScene()->save->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY);
    EXPECT_GT(welcome, 0);
    game->Shutdown();
    game.reset();

    // Closed there: the next launch starts the first run over, the welcome included.
    auto again = Launch();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->app()->GetPlayerLevel(), 0);
    EXPECT_FALSE(again->appScene()->save->SavedData().tutoData.started);
    const auto next =
        Play(*again,
             "wait-screen IdlePopup 5\nwait 1\ntap IdlePopup/Panel/Collect\nwait-screen CoreGame 20\n", 30);
    EXPECT_EQ(StepId(), "move");
    EXPECT_EQ(again->appScene()->save->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), welcome);
    again->Shutdown();
}

TEST_F(TutoFirstRun, PlayInsteadOfTheUpgradeEndsTheHintAndTheNextLevelShowsNoTutorial) {
    auto game = Launch();
    ASSERT_NE(game, nullptr);
    Play(*game, ToTheMenuHint(), 240);
    ASSERT_EQ(StepId(), "upgrade");
    EXPECT_TRUE(Shown(&Overlay()->gameObject())) << "the menu's hint is shown";
    const int overlayBefore = overlayFrames_;
    Play(*game, "tap Play\nwait-screen CoreGame 20\nbot on\nwait 4\n", 30);
    EXPECT_EQ(game->app()->GetSelectedLevel(), 1);
    EXPECT_FALSE(Tuto()->Running());
    EXPECT_EQ(Overlay()->CurrentMessage(), "");
    // A few frames of the menu's hint under the loading screen's start are all: none in the level.
    EXPECT_EQ(overlayFrames_, overlayBefore);
    game->Shutdown();
    game.reset();

    auto again = Launch();
    ASSERT_NE(again, nullptr);
    const auto next = Play(*again, "wait 3\n", 5);
    EXPECT_EQ(std::count(next.begin(), next.end(), "CoreGame"), 0);
    EXPECT_GE(again->app()->GetPlayerLevel(), 1);
    EXPECT_TRUE(again->appScene()->save->SavedData().tutoData.ended);
    again->Shutdown();
}

} // namespace
} // namespace horde
