// The layout audit: what it calls broken on small canvases, and what it lets be.
#include "engine/ui/LayoutAudit.h"

#include "UiTestScene.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::ui::LayoutProblem;
using Kind = LayoutProblem::Kind;

struct AuditScene : uitest::UiScene {
    engine::GameObject* root = MakeCanvas("UI")->gameObject().handle().Get();

    engine::ui::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                               glm::vec2 position, glm::vec2 size, float fontSize = 32.0f) {
        auto* t = MakeRect(parent, name, position, size)->gameObject().AddComponent<engine::ui::Text>();
        t->text = text;
        t->fontSize = fontSize;
        return t;
    }
    engine::GameObject* MakeScreen(const std::string& name) {
        auto* rt = MakeRect(root, name, {0, 0}, {0, 0});
        rt->StretchToParent();
        return &rt->gameObject();
    }
    std::vector<LayoutProblem> Audit() {
        ui->Layout();
        return engine::ui::AuditLayout(*ui);
    }
};

std::string Describe(const std::vector<LayoutProblem>& problems) {
    std::string s;
    for (const LayoutProblem& p : problems) {
        s += p.ToString() + "\n";
    }
    return s;
}

bool Has(const std::vector<LayoutProblem>& problems, Kind kind, const std::string& elementEnd) {
    for (const LayoutProblem& p : problems) {
        if (p.kind == kind && p.element.size() >= elementEnd.size() &&
            p.element.compare(p.element.size() - elementEnd.size(), elementEnd.size(), elementEnd) == 0) {
            return true;
        }
    }
    return false;
}

TEST(LayoutAudit, ATidyScreenHasNoProblem) {
    AuditScene s;
    engine::GameObject* menu = s.MakeScreen("Menu");
    s.MakeImage(menu, "Backdrop", {0, 0}, {720, 1280})->color = {0, 0, 0, 1};
    auto* button = s.MakeImage(menu, "Play", {0, -400}, {400, 120});
    s.MakeText(&button->gameObject(), "Label", "Play", {0, 0}, {380, 100}, 48);
    s.MakeText(menu, "Title", "Horde", {0, 400}, {600, 120}, 64);
    // A label rectangle larger than its words may reach over others: only the ink counts.
    s.MakeText(menu, "Hint", "Tap to play", {0, -300}, {700, 120}, 24);
    // A faint area tint over everything covers nothing.
    s.MakeImage(menu, "Tint", {-180, 0}, {360, 1280})->color = {1, 1, 1, 0.1f};
    EXPECT_TRUE(s.Audit().empty()) << Describe(s.Audit());
}

TEST(LayoutAudit, FindsWhatAPlayerSeesAsBroken) {
    struct Case {
        const char* what;
        std::function<void(AuditScene&, engine::GameObject*)> build;
        Kind kind;
        const char* element;
    };
    const Case cases[] = {
        {"words spilling below their box",
         [](AuditScene& s, engine::GameObject* m) {
             s.MakeText(m, "Desc", "A long description that needs three lines here", {0, 0}, {300, 40}, 32);
         },
         Kind::TextOverflow, "Desc"},
        {"one word wider than its box",
         [](AuditScene& s, engine::GameObject* m) {
             s.MakeText(m, "Word", "Incomprehensibly", {0, 0}, {120, 60});
         },
         Kind::TextOverflow, "Word"},
        {"a text shortened with an ellipsis",
         [](AuditScene& s, engine::GameObject* m) {
             s.MakeText(m, "Name", "A name far too long for it", {0, 0}, {200, 40})->overflow =
                 engine::ui::TextOverflow::Ellipsis;
         },
         Kind::TextOverflow, "Name"},
        {"two labels over each other",
         [](AuditScene& s, engine::GameObject* m) {
             s.MakeText(m, "A", "Wave cleared", {0, 10}, {400, 60});
             s.MakeText(m, "B", "Choose", {0, 0}, {400, 60});
         },
         Kind::Overlap, "A"},
        {"a button drawn over a label",
         [](AuditScene& s, engine::GameObject* m) {
             s.MakeText(m, "Desc", "Eight pellets", {0, 0}, {300, 60});
             s.MakeImage(m, "Take", {0, -20}, {240, 40});
         },
         Kind::Overlap, "Desc"},
        {"a label half over a bar drawn below it",
         [](AuditScene& s, engine::GameObject* m) {
             s.MakeImage(m, "Bar", {0, 0}, {200, 20});
             s.MakeText(m, "Title", "Choose your reward", {0, 0}, {600, 80}, 48);
         },
         Kind::Overlap, "Title"},
        {"a button past the right edge",
         [](AuditScene& s, engine::GameObject* m) {
             s.MakeImage(m, "Button", {330, 0}, {100, 100});
         },
         Kind::OffScreen, "Button"},
        {"a button a mask cuts in part",
         [](AuditScene& s, engine::GameObject* m) {
             auto* map = s.MakeImage(m, "Map", {0, 0}, {400, 400});
             map->gameObject().AddComponent<engine::ui::Mask>();
             s.MakeImage(&map->gameObject(), "Level", {190, 0}, {100, 100})
                 ->gameObject()
                 .AddComponent<engine::ui::Button>();
         },
         Kind::Cut, "Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AuditScene s;
        c.build(s, s.MakeScreen("Screen"));
        const auto problems = s.Audit();
        EXPECT_TRUE(Has(problems, c.kind, c.element)) << Describe(problems);
    }
}

TEST(LayoutAudit, APopupCoversItsScreenButNotItsWords) {
    AuditScene s;
    engine::GameObject* menu = s.MakeScreen("Menu");
    s.MakeText(menu, "Level", "Level 2", {0, 0}, {300, 60});
    s.MakeText(menu, "Version", "0.1.0", {0, -600}, {200, 40}, 24);
    s.MakeText(menu, "Hint", "Tap to start", {0, 300}, {400, 60});
    engine::GameObject* popup = s.MakeScreen("Popup");
    s.MakeImage(popup, "Dim", {0, 0}, {720, 1280})->color = {0, 0, 0, 0.7f};
    auto* panel = s.MakeImage(popup, "Panel", {0, 0}, {500, 400});
    s.MakeText(&panel->gameObject(), "Title", "Settings", {0, 100}, {400, 80});
    // Its panel hides the level label; the hint shows through, clear of the popup's words.
    EXPECT_TRUE(s.Audit().empty()) << Describe(s.Audit());

    // What still shows through the dim must not be said again, nor meet the popup's words.
    s.MakeText(popup, "Version", "0.1.0", {0, -300}, {200, 40}, 24);
    s.MakeText(popup, "Banner", "Reward", {0, 300}, {400, 120}, 64);
    const auto problems = s.Audit();
    EXPECT_TRUE(Has(problems, Kind::Repeated, "Popup/Version")) << Describe(problems);
    EXPECT_TRUE(Has(problems, Kind::Overlap, "Menu/Hint")) << Describe(problems);
    EXPECT_FALSE(Has(problems, Kind::Overlap, "Menu/Level")) << "hidden by the panel\n" << Describe(problems);
}

TEST(LayoutAudit, NamesRepeatedSiblingsByTheirIndex) {
    AuditScene s;
    engine::GameObject* row = s.MakeScreen("Row");
    s.MakeImage(row, "Slot", {-100, 0}, {80, 80});
    s.MakeImage(row, "Slot", {400, 0}, {80, 80});
    const auto problems = s.Audit();
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].element, "UI/Row/Slot[1]");
    EXPECT_NE(problems[0].ToString().find("off screen: UI/Row/Slot[1]"), std::string::npos);
}

} // namespace
