#pragma once
// Keeps the text label of its object translated, following language changes.
//
//   auto* t = go->AddComponent<LocalizedText>();   // finds the ITextLabel on the same object
//   t->ChangeKey("play");                           // label shows the translation now
//
// Without a LocalizationManager the label shows "#####" (no locale); an empty key shows an
// empty text; without a label on the object nothing is shown and nothing fails.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace VARN::Toolkit::Localization {

// Anything that shows one line of text (the interface's text labels implement it).
class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual void SetText(std::string_view text) = 0;
};

class LocalizedText : public engine::Component {
public:
    std::string key;
    ITextLabel* text = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { langChanged_.Reset(); }

    void ApplyLocalization();
    void ChangeKey(const std::string& newKey);
    // Shows `content` as it is, untranslated.
    void SetText(std::string_view content);

private:
    engine::Subscription langChanged_;
};

} // namespace VARN::Toolkit::Localization
