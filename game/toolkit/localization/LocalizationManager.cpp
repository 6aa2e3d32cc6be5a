/*
 * Holds the current locale as a pointer into a shared list and answers key lookups through it.
 * SetLanguage picks the entry, takes a share of the list, and then raises OnLangChanged so that
 * subscribers can fetch their texts again. Before a locale is chosen, lookups pass a null locale
 * on to LocalizationUtils.
 */
#include "game/toolkit/localization/LocalizationManager.h"

#include "engine/log/Log.h"
#include "game/toolkit/localization/LocalizationUtils.h"

namespace VARN::Toolkit::Localization {

void LocalizationManager::OnInstanceCreated() {
    if (autoSetLang) {
        SetLanguage(deviceLanguage ? deviceLanguage() : SystemLanguage::Unknown);
    }
}

void LocalizationManager::TestLocale(const LocaleDef* locale) {
    currentLocale_ = locale;
    currentList_ = localesList;
    OnLangChanged.Invoke();
}

void LocalizationManager::SetLanguage(SystemLanguage language) {
    // Reset before the checks, so a call without any locales leaves no current locale and raises
    // no event.
    currentLocale_ = nullptr;
    currentList_.reset();
    if (!localesList || localesList->locales.empty()) {
        engine::Log::Error("No locale defined");
        return;
    }
    if (language == SystemLanguage::Unknown && deviceLanguage) {
        language = deviceLanguage();
    }
    const auto& locales = localesList->locales;
    for (const LocaleDef& l : locales) {
        if (l.language == language) {
            currentLocale_ = &l;
            break;
        }
    }
    if (!currentLocale_) {
        currentLocale_ = &locales.front();
        engine::Log::Warning("No specific locale found for language" + LanguageName(language) +
                             ". Using default : " + LanguageName(locales.front().language));
    }
    // The current locale lives inside this list, so sharing ownership keeps the pointer valid when
    // localesList is replaced. This comes before the event because handlers may look up texts at
    // once.
    currentList_ = localesList;
    OnLangChanged.Invoke();
}

std::string LocalizationManager::Localize(const std::string& key) const {
    return LocalizationUtils::Localize(currentLocale_, key);
}

std::string LocalizationManager::LocalizeFormat(const std::string& key,
                                                const std::vector<std::string>& args) const {
    std::string text = Localize(key);
    if (auto formatted = LocalizationUtils::Format(text, args)) {
        return *formatted;
    }
    engine::Log::Warning("Locale key " + key + " does not match the required format");
    return text;
}

std::vector<LocalizationManager::DebugEntry> LocalizationManager::DebugEntries() const {
    std::vector<DebugEntry> out;
    if (localesList) {
        for (const LocaleDef& l : localesList->locales) {
            // Compared by address, so a locale set from outside the list marks no entry.
            out.push_back({l.languageCode, &l == currentLocale_});
        }
    }
    return out;
}

void LocalizationManager::SelectDebugEntry(size_t index) {
    if (localesList && index < localesList->locales.size()) {
        // Selects by language, not by position: of two entries with the same language, the first
        // becomes current.
        SetLanguage(localesList->locales[index].language);
    }
}

} // namespace VARN::Toolkit::Localization
