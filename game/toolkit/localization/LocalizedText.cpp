/*
 * Pushes the translation of a key into the label on the same object. Awake looks up the label
 * before Start shows the first text; after that a language change or a new key applies the
 * translation again.
 */
#include "game/toolkit/localization/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "game/toolkit/localization/LocalizationManager.h"
#include "game/toolkit/localization/LocalizationUtils.h"

namespace VARN::Toolkit::Localization {

void LocalizedText::Awake() {
    text = GetComponent<ITextLabel>();
}

void LocalizedText::Start() {
    ApplyLocalization();
    if (auto* lm = LocalizationManager::Instance()) {
        // The callback captures this, which is why OnDestroy resets the subscription.
        langChanged_ = lm->OnLangChanged.Subscribe([this] { ApplyLocalization(); });
    }
}

void LocalizedText::ApplyLocalization() {
    if (key.empty()) {
        SetText("");
        return;
    }
    auto* lm = LocalizationManager::Instance();
    SetText(lm ? lm->Localize(key) : LocalizationUtils::Localize(nullptr, key));
}

void LocalizedText::ChangeKey(const std::string& newKey) {
    key = newKey;
    ApplyLocalization();
}

void LocalizedText::SetText(std::string_view content) {
    if (text) {
        text->SetText(content);
    }
}

} // namespace VARN::Toolkit::Localization
