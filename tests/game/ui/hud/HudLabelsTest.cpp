// The screens' labels come from the locale tables and follow a change of language.
#include "../UiFixture.h"
#include "game/toolkit/localization/LocalizationManager.h"
#include "game/toolkit/localization/LocalizationUtils.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/hud/UILocalizedText.h"

namespace horde {
namespace {

using VARN::Toolkit::Localization::LocalizationManager;
using VARN::Toolkit::Localization::SystemLanguage;

// These tests need only the interface and its locale tables, so the fixture is used without
// changes.
class HudLabels : public testing::UiFixture {};

TEST_F(HudLabels, EveryKeyOfTheInterfaceIsInEveryLocale) {
    const LocalizationManager* lm = LocalizationManager::Instance();
    ASSERT_NE(lm, nullptr) << "the interface brings its localization";
    ASSERT_GE(lm->localesList->locales.size(), 2u);
    std::vector<UILocalizedText*> labels;
    ui->rootObject()->GetComponentsInChildren(labels, true);
    // A minimum number of labels keeps the loops below from passing on an almost empty search.
    ASSERT_GT(labels.size(), 10u);
    for (const auto& locale : lm->localesList->locales) {
        for (const UILocalizedText* l : labels) {
            const std::string text = VARN::Toolkit::LocalizationUtils::Localize(&locale, l->key);
            // An empty text or one starting with '#' counts as a missing translation, so no real
            // translation may begin with that character.
            EXPECT_FALSE(text.empty() || text.front() == '#') << locale.languageCode << ": " << l->key;
        }
    }
}

TEST_F(HudLabels, ALanguageChangeRetranslatesTheShownLabels) {
    UIConfirmPopup& popup = *root().coreGame.get()->quitConfirmPopup.get();
    // Quitting comes first so that the popup's title is in use when the language changes.
    root().coreGame.get()->Quit();
    Frames(1);
    engine::ui::Text& title =
        *popup.gameObject().GetComponentInChildren<UILocalizedText>()->GetComponent<engine::ui::Text>();
    // English is set explicitly, so the result does not depend on the starting language and French
    // is a real change. No frame follows either call: the label must be rewritten within
    // SetLanguage.
    LocalizationManager::Instance()->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(title.text, "Quit the level?");
    LocalizationManager::Instance()->SetLanguage(SystemLanguage::French);
    EXPECT_EQ(title.text, "Quitter le niveau ?");
    // Texts the game writes itself stay as written.
    EXPECT_EQ(root().coreGame.get()->waveCount.get()->txtWaveCount.get()->text.rfind("WAVE 1 / ", 0), 0u);
}

} // namespace
} // namespace horde
