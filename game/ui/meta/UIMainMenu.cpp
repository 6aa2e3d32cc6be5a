#include "game/ui/meta/UIMainMenu.h"

#include "engine/scene/GameObject.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/SavedDataController.h"
#include "game/save/VersionData.h"
#include "game/ui/meta/UIIdleRewardMenu.h"
#include "game/ui/meta/UIMetaServices.h"
#include "game/ui/widgets/UIPlaceholder.h"

namespace horde {

namespace {
// The interface's first component of that kind, inactive ones included.
template <class T> T* FindInInterface(engine::GameObject& from) {
    engine::GameObject* top = &from;
    while (top->parent()) {
        top = top->parent();
    }
    return top->GetComponentInChildren<T>(true);
}
} // namespace

void UIMainMenu::OnSetup() {
    subs_.Clear();
    // Screens of their own templates are found in the interface.
    if (!settings.get()) {
        // A reference that already resolves is kept; the search is the fallback.
        if (auto* s = FindInInterface<UISettings>(gameObject())) {
            settings.target = s->handle<UISettings>();
        }
    }
    if (!uILoadingScreen.get()) {
        if (auto* l = FindInInterface<UILoadingScreen>(gameObject())) {
            uILoadingScreen.target = l->handle<UILoadingScreen>();
        }
    }
    if (auto* m = map.get()) {
        m->Setup(app());
    }
    if (auto* strip = ambiances.get()) {
        // The strip gets a function rather than a number, so the level is read from the link at
        // the time of the call; without a link it is 0.
        strip->levelSource = [this] {
            const UIAppLink* link = app();
            return link ? link->SelectedLevel() : 0LL;
        };
    }
    // Without these the menu would be a dead end.
    EnsurePlaceholderButton(startButton, gameObject(), "Play", "play", {0.5f, 0.0f}, {0.0f, 170.0f});
    EnsurePlaceholderCounter(level, gameObject(), "Level", {0.0f, 1.0f}, {170.0f, -70.0f});
    if (auto* b = startButton.get()) {
        subs_ += b->onClick.Subscribe([this] { StartGame(); });
    }
    if (auto* b = settingsButton.get()) {
        subs_ += b->onClick.Subscribe([this] { OpenSettings(); });
    }
}

void UIMainMenu::Start() {
    StartSequence(Interactable());
}

engine::Task UIMainMenu::Interactable() {
    // The delay is in real seconds, so a frozen game clock does not hold the report back.
    co_await engine::WaitRealSeconds{0.1f};
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->OnGameInteractable();
    }
}

void UIMainMenu::Show() {
    UIMenu::Show();
    shown_ = true;
    starting_ = false;
    if (auto* l = uILoadingScreen.get()) {
        l->Cancel();
    }
    UIAppLink* link = app();
    if (auto* m = map.get()) {
        m->Refresh(!firstShow);
    }
    if (auto* strip = ambiances.get()) {
        strip->Refresh();
    }
    if (auto* v = version.get()) {
        v->text = VersionUtils::GetVersionData().GetVersionLongName();
    }
    const int64_t best = link ? link->BestScoreOverall() : 0;
    const int64_t levelNumber = (link ? link->PlayerLevel() : 0) + 1;
    if (auto* c = bestScore.get()) {
        firstShow ? c->Init(best) : c->SetTargetValue(best);
    }
    if (auto* c = level.get()) {
        firstShow ? c->Init(levelNumber) : c->SetTargetValue(levelNumber);
    }
    if (const UIMetaServices* meta = link ? link->Meta() : nullptr) {
        if (auto* upgrades = uiUpgradeMenu.get()) {
            upgrades->Setup(meta->save.Get(), meta->upgrades.Get());
        }
    }
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->ShowGDPRBanner();
        quill->ShowBanner();
    }
    onShownAndSetup.Invoke();
    if (link && link->TutorialPending() && link->PlayerLevel() == 0) {
        link->ResetTutorial();
        // The welcome coins come first, on this calm menu, not over the tutorial's first words.
        if (RewardWaiting()) {
            StopSequence(autoStart_);
            autoStart_ = StartSequence(StartAfterReward());
        } else {
            StartGame();
        }
    }
}

bool UIMainMenu::RewardWaiting() const {
    const UIAppLink* link = app();
    const UIMetaServices* meta = link ? link->Meta() : nullptr;
    const IdleController* idle = meta ? meta->idle.Get() : nullptr;
    // Without a popup to offer it, a due reward would hold the first run for ever.
    if (idle == nullptr || FindInInterface<UIIdleRewardMenu>(gameObject()) == nullptr) {
        return false;
    }
    return idle->hasPending || idle->ShouldGiveIdleRewards();
}

engine::Task UIMainMenu::StartAfterReward() {
    co_await engine::WaitUntil{[this] { return !RewardWaiting(); }};
    co_await engine::WaitRealSeconds{kCoinsLandDelay};
    if (gameObject().activeSelf()) {
        StartGame();
    }
}

void UIMainMenu::Hide() {
    UIMenu::Hide();
    StopSequence(autoStart_);
    // The menus controller hides every menu once at start: that is no showing.
    if (shown_) {
        firstShow = false;
    }
}

void UIMainMenu::StartGame() {
    if (starting_) {
        return;
    }
    starting_ = true;
    if (auto* l = uILoadingScreen.get()) {
        // The callback runs later, so it holds a handle instead of this; if the menu is gone by
        // then, nothing is started.
        const engine::Handle<UIMainMenu> self = handle<UIMainMenu>();
        l->Show([self] {
            if (UIMainMenu* m = self.Get()) {
                m->Begin();
            }
        });
        return;
    }
    if (UIAppLink* link = app()) {
        link->GoCurrentLevel();
    }
    Begin();
}

void UIMainMenu::Begin() {
    // Lowered even when there is no link, so Play can be pressed again.
    starting_ = false;
    if (UIAppLink* link = app()) {
        link->Go();
    }
}

void UIMainMenu::OpenSettings() {
    if (hasCrossPromo) {
        if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
            quill->HideCrossPromo();
        }
    }
    if (auto* s = settings.get()) {
        s->Show();
    }
}

} // namespace horde
