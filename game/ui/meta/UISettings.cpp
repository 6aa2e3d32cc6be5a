#include "game/ui/meta/UISettings.h"

#include "engine/scene/GameObject.h"
#include "game/core/AppSettings.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/VersionData.h"
#include "game/toolkit/localization/LocalizedText.h"
#include "game/ui/meta/UIMetaServices.h"

namespace horde {

// The settings reached through the app come first; the global instance stands in when the app, its
// services or their settings are absent.
AppSettings* UISettings::Settings() const {
    if (const UIMetaServices* meta = app() ? app()->Meta() : nullptr) {
        if (AppSettings* s = meta->settings.Get()) {
            return s;
        }
    }
    return AppSettings::Instance();
}

void UISettings::OnSetup() {
    subs_.Clear();
    auto bind = [this](engine::ui::Toggle* t, void (AppSettings::*set)(bool)) {
        if (t) {
            subs_ += t->onValueChanged.Subscribe([this, set](bool on) {
                if (AppSettings* s = Settings()) {
                    (s->*set)(on);
                }
            });
        }
    };
    for (engine::ui::Toggle* t : {vibrationToggle.get(), soundsToggle.get(), musicToggle.get()}) {
        // The check mark of a toggle is its "Box/Check" child unless given.
        if (t && t->graphic.IsNull()) {
            if (engine::GameObject* check = t->gameObject().Find("Box/Check")) {
                t->graphic = check->handle();
            }
        }
    }
    bind(vibrationToggle.get(), &AppSettings::SetVibrationsEnabled);
    bind(soundsToggle.get(), &AppSettings::SetAudioEnabled);
    bind(musicToggle.get(), &AppSettings::SetMusicEnabled);
    if (auto* b = closeButton.get()) {
        subs_ += b->onClick.Subscribe([this] { Hide(); });
    }
    if (auto* b = shadowsButton.get()) {
        subs_ += b->onClick.Subscribe([this] { NextShadowQuality(); });
    }
    if (engine::GameObject* g = gdprButton.get()) {
        if (auto* b = g->GetComponent<engine::ui::Button>()) {
            subs_ += b->onClick.Subscribe([this] { ShowGdpr(); });
        }
    }
    RefreshToggles();
}

void UISettings::RefreshToggles() {
    AppSettings* s = Settings();
    if (!s) {
        return;
    }
    if (auto* t = vibrationToggle.get()) {
        t->SetIsOn(s->VibrationsEnabled(), false);
    }
    if (auto* t = soundsToggle.get()) {
        t->SetIsOn(s->AudioEnabled(), false);
    }
    if (auto* t = musicToggle.get()) {
        t->SetIsOn(s->MusicEnabled(), false);
    }
    if (engine::GameObject* v = shadowsValue.get()) {
        if (auto* label = v->GetComponent<VARN::Toolkit::Localization::LocalizedText>()) {
            label->ChangeKey(std::string("shadows_") + engine::render::ToString(s->ShadowQuality()));
        }
    }
}

void UISettings::NextShadowQuality() {
    using engine::render::ShadowQuality;
    AppSettings* s = Settings();
    if (!s) {
        return;
    }
    const ShadowQuality q = s->ShadowQuality();
    s->SetShadowQuality(q == ShadowQuality::Off   ? ShadowQuality::Low
                        : q == ShadowQuality::Low ? ShadowQuality::High
                                                  : ShadowQuality::Off);
    RefreshToggles();
}

void UISettings::Show() {
    UIMenu::Show();
    RefreshToggles();
    if (auto* v = version.get()) {
        v->text = VersionUtils::GetVersionData().GetVersionLongName();
    }
    if (engine::GameObject* g = gdprButton.get()) {
        // Hidden until the answer comes, and it stays hidden without a gateway. The callback holds
        // a handle because the button may be gone by then.
        g->SetActive(false);
        if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
            const engine::Handle<engine::GameObject> h = g->handle();
            quill->RequestGdprApplicability([h](bool applies) {
                if (engine::GameObject* button = h.Get()) {
                    button->SetActive(applies);
                }
            });
        }
    }
}

void UISettings::ShowGdpr() {
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->ShowGDPRSettings();
    }
}

} // namespace horde
