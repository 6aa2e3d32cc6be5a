/*
 * Runs a menu controller over a small tree of menus and checks which of them are active, which is
 * on top and what they report. On the first frame the controller gathers the menus below it, shows
 * the default one and hides the others. Shown menus go on a stack, which the back key searches
 * from the top. Menus must therefore be created before the first frame, and the key is faked
 * through a callback that the controller polls.
 */
#include "game/toolkit/ui/UIMenus.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace VARN::Toolkit::UI;

// Records trigger calls instead of playing them. `params` decides which triggers the menu believes
// the animator has.
struct FakeAnimator : UIAnimatorLink {
    std::vector<std::string> params;
    // Not owned: the log belongs to the test, and several animators may write to it in turn.
    std::vector<std::string>* log;
    explicit FakeAnimator(std::vector<std::string>* l, std::vector<std::string> p)
        : params(std::move(p)), log(l) {}
    bool HasParameter(std::string_view n) const override {
        return std::find(params.begin(), params.end(), n) != params.end();
    }
    void SetTrigger(std::string_view n) override { log->push_back("set " + std::string(n)); }
    void ResetTrigger(std::string_view n) override { log->push_back("reset " + std::string(n)); }
};

struct MenusFixture : ::testing::Test {
    engine::Scene scene;
    engine::GameObject* root = scene.CreateObject("ui");
    UIMenusController* menus = root->AddComponent<UIMenusController>();
    bool backReleased = false;

    UIMenuBase* Menu(const std::string& name, bool hideOnBack, bool active = true) {
        auto* go = scene.CreateObject(name, root);
        // Set before the menu component is added, so an inactive menu is inactive from the start.
        go->SetActive(active);
        auto* m = go->AddComponent<UIMenuBase>();
        m->hideOnBack = hideOnBack;
        return m;
    }
    void SetUp() override {
        menus->backKeyReleased = [this] {
            // Reading the flag also clears it, so one press is reported once and cannot close a
            // second menu on a later frame.
            const bool r = backReleased;
            backReleased = false;
            return r;
        };
    }
    void Back() {
        backReleased = true;
        scene.Frame(1.0 / 60.0);
    }
};

TEST_F(MenusFixture, StartShowsTheDefaultMenuAndHidesTheRestIncludingInactiveOnes) {
    // The default menu starts inactive, so it must be found despite that and then activated.
    UIMenuBase* main = Menu("main", false, false);
    UIMenuBase* shop = Menu("shop", true);
    // A menu inside another menu, to show that the search goes deeper than direct children. It
    // makes the third entry of the list.
    auto* nested = scene.CreateObject("nested", &shop->gameObject());
    UIMenuBase* deep = nested->AddComponent<UIMenuBase>();
    menus->defaultMenu = main->handle<UIMenuBase>();
    std::vector<std::string> shown;
    auto sub = main->onShow.Subscribe([&](const std::string& n) { shown.push_back(n); });
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(menus->AllSubMenus().size(), 3u);
    EXPECT_EQ(deep->menuController(), menus);
    EXPECT_TRUE(main->gameObject().activeSelf());
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_EQ(shown, (std::vector<std::string>{"main"}));
    EXPECT_EQ(menus->Top(), main);
}

TEST_F(MenusFixture, BackKeyClosesTheTopmostMenuThatAllowsIt) {
    UIMenuBase* lower = Menu("lower", true);
    UIMenuBase* top = Menu("top", false);
    scene.Frame(1.0 / 60.0); // no default: all hidden
    EXPECT_TRUE(menus->popupStack().empty());
    lower->Show();
    top->Show();
    // The stack is `lower`, then `top`. The search starts at `top`, which does not hide on back,
    // and goes on to `lower`.
    Back();
    EXPECT_FALSE(lower->gameObject().activeSelf()) << "the top one refuses, the lower one closes";
    EXPECT_TRUE(top->gameObject().activeSelf());
    ASSERT_EQ(menus->popupStack().size(), 1u);
    Back();
    EXPECT_TRUE(top->gameObject().activeSelf()) << "nothing else allows closing";

    // Shown twice, hidden once: every occurrence leaves the stack.
    lower->Show();
    lower->Show();
    lower->Hide();
    EXPECT_EQ(menus->Top(), top);
}

TEST_F(MenusFixture, TriggersPlayWhenTheAnimatorHasThemAndHideWaitsForTheAnimation) {
    std::vector<std::string> log;
    UIMenuBase* animated = Menu("animated", true);
    animated->animator = animated->gameObject()
                             .AddComponent<FakeAnimator>(&log, std::vector<std::string>{"Show", "Hide"})
                             ->handle<UIAnimatorLink>();
    UIMenuBase* showOnly = Menu("showOnly", true);
    showOnly->animator = showOnly->gameObject()
                             .AddComponent<FakeAnimator>(&log, std::vector<std::string>{"Show"})
                             ->handle<UIAnimatorLink>();
    scene.Frame(1.0 / 60.0);
    // Drops whatever was logged while the first frame hid the menus.
    log.clear();

    animated->Show();
    // The opposite trigger is reset first, so a pending hide cannot play after the show.
    EXPECT_EQ(log, (std::vector<std::string>{"reset Hide", "set Show"}));
    log.clear();
    animated->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"reset Show", "set Hide"}));
    EXPECT_TRUE(animated->gameObject().activeSelf()) << "its hide animation ends it";
    // Takes the place of the call made when the hide animation is over. Until then the menu stays
    // active.
    animated->DisableNow();
    EXPECT_FALSE(animated->gameObject().activeSelf());

    // With no `Hide` parameter there is no animation to wait for, so hiding deactivates the menu
    // directly.
    showOnly->Show();
    showOnly->Hide();
    EXPECT_FALSE(showOnly->gameObject().activeSelf()) << "no Hide trigger: deactivated at once";
}

TEST_F(MenusFixture, InteractionsCarryTheMenuName) {
    UIMenuBase* m = Menu("settings", false);
    std::vector<std::string> got;
    auto sub = m->onInteraction.Subscribe([&](const std::string& menu, const std::string& id) {
        got = {menu, id};
    });
    m->OnInteraction("music_off");
    EXPECT_EQ(got, (std::vector<std::string>{"settings", "music_off"}));
}

} // namespace
