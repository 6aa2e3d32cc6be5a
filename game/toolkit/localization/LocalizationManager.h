#pragma once
// The current locale of the game: picked from the device language at creation, changed by the
// debug selector, and used to translate keys.
//
//   auto list = std::make_shared<LocalesList>(...);       // first locale = default
//   auto* lm = go->AddComponent<LocalizationManager>(list, /*autoSetLang=*/true);
//   lm->Localize("play");                                 // see LocalizationUtils::Localize
//   lm->LocalizeFormat("wave", {"2", "5"});               // "Wave 2/5"
//
// SetLanguage: no locale at all logs the error "No locale defined" (CurrentLocale stays none);
// Unknown means the device language; a language without a locale falls back to the first one
// with a warning "No specific locale found for language<name>. Using default : <name>".
// OnLangChanged is raised after every successful change.
#include "engine/event/Event.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/localization/LocaleDef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VARN::Toolkit::Localization {

class LocalizationManager : public UniqueInstance<LocalizationManager> {
public:
    LocalizationManager() = default;
    LocalizationManager(std::shared_ptr<const LocalesList> locales, bool autoSet,
                        std::function<SystemLanguage()> deviceLanguageSource = DeviceLanguage)
        : localesList(std::move(locales)), autoSetLang(autoSet),
          deviceLanguage(std::move(deviceLanguageSource)) {}

    std::shared_ptr<const LocalesList> localesList;
    bool autoSetLang = true;
    bool showDebug = false;
    // Where the device language comes from (replaceable for tests and tools).
    std::function<SystemLanguage()> deviceLanguage = DeviceLanguage;
    engine::Event<> OnLangChanged;

    // None until a language is set.
    const LocaleDef* CurrentLocale() const { return currentLocale_; }
    // Sets the locale directly (from `localesList` or kept alive by the caller) and announces it.
    void TestLocale(const LocaleDef* locale);

    void SetLanguage(SystemLanguage language);
    std::string Localize(const std::string& key) const;
    // Looks the key up and fills its {n} placeholders; a text that does not fit the arguments
    // logs "Locale key <key> does not match the required format" and is answered unformatted.
    std::string LocalizeFormat(const std::string& key, const std::vector<std::string>& args) const;

    // The debug selector: one entry per locale (its code), the current one marked.
    struct DebugEntry {
        std::string languageCode;
        bool current = false;
    };
    std::vector<DebugEntry> DebugEntries() const;
    // Pressing entry `index` of the selector; out of range does nothing.
    void SelectDebugEntry(size_t index);

protected:
    void OnInstanceCreated() override;

private:
    const LocaleDef* currentLocale_ = nullptr;
    std::shared_ptr<const LocalesList> currentList_; // keeps CurrentLocale alive
};

} // namespace VARN::Toolkit::Localization
