#pragma once
// The settings screen: the three switches of the application settings (vibration, sound
// effects, music), the shadow quality (a button that steps off, low, high and round again,
// its value label showing the locale key "shadows_off", "shadows_low" or "shadows_high"), the
// version, and the privacy button shown only where privacy consent applies (the publisher
// gateway answers; it answers no).
//
// Switches read the saved settings at set-up and at every showing; flipping one writes it
// through AppSettings, which saves at once. Without settings the switches do nothing.
#include "engine/data/TemplateRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/meta/UIMenu.h"

namespace horde {

class AppSettings;

class UISettings : public UIMenu {
public:
    engine::data::ComponentRef<engine::ui::Text> version;
    engine::data::ComponentRef<engine::ui::Toggle> vibrationToggle;
    engine::data::ComponentRef<engine::ui::Toggle> soundsToggle;
    engine::data::ComponentRef<engine::ui::Toggle> musicToggle;
    engine::data::ComponentRef<engine::ui::Button> shadowsButton;
    engine::data::ObjectRef shadowsValue; // holds the LocalizedText of the quality
    engine::data::ObjectRef gdprButton;
    engine::data::ComponentRef<engine::ui::Button> closeButton;

    void Show() override;
    void ShowGdpr();
    // Sets the switches from the saved settings without writing them.
    void RefreshToggles();
    // The next shadow quality after the saved one, saved and shown.
    void NextShadowQuality();

protected:
    void OnSetup() override;

private:
    AppSettings* Settings() const;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UISettings& r, V& v) {
    v("hideOnBack", r.hideOnBack);
    v("version", r.version);
    v("vibrationToggle", r.vibrationToggle);
    v("soundsToggle", r.soundsToggle);
    v("musicToggle", r.musicToggle);
    v("shadowsButton", r.shadowsButton);
    v("shadowsValue", r.shadowsValue);
    v("gdprButton", r.gdprButton);
    v("closeButton", r.closeButton);
}

} // namespace horde
