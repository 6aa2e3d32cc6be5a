/*
 * Checks how a text key becomes the text on a label: lookup and placeholder filling on a bare
 * LocaleDef, then language choice and live retranslation through a manager in a scene, then the
 * parsing of locale tables. The manager tests share a fixture that owns the scene and hands the
 * manager a small English and French list with a fake device language. Where a test counts log
 * messages, it opens its LogCapture before the step that should log, or later to leave earlier
 * steps out of the count.
 */
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/localization/LocalizationManager.h"
#include "game/toolkit/localization/LocalizationUtils.h"
#include "game/toolkit/localization/LocalizedText.h"

#include <gtest/gtest.h>

namespace VARN::Toolkit::Localization {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Keeps the last text written by the LocalizedText on the same object, so a test can read it back.
// The view is copied into a string because it does not own its characters.
struct Label : engine::Component, ITextLabel {
    std::string shown;
    void SetText(std::string_view t) override { shown = t; }
};

LocaleDef MakeLocale(SystemLanguage lang, std::string code,
                     std::vector<std::pair<std::string, std::string>> keys) {
    LocaleDef l;
    l.language = lang;
    l.languageCode = std::move(code);
    for (auto& [k, v] : keys) {
        l.keys.Set(k, v);
    }
    return l;
}

// Tests rely on this order: English is debug entry 0 and French is entry 1. The English "wave"
// text needs two arguments, which the format mismatch test uses.
std::shared_ptr<LocalesList> EnglishFrench() {
    auto list = std::make_shared<LocalesList>();
    list->locales.push_back(
        MakeLocale(SystemLanguage::English, "EN", {{"play", "Play"}, {"wave", "Wave {0}/{1}"}}));
    list->locales.push_back(
        MakeLocale(SystemLanguage::French, "FR", {{"play", "Jouer"}, {"wave", "Vague {0}"}}));
    return list;
}

TEST(LocalizationUtilsTest, LookupShowsMissingKeysAndMissingLocale) {
    LocaleDef fr = MakeLocale(SystemLanguage::French, "FR", {{"play", "Jouer"}});
    EXPECT_EQ(LocalizationUtils::Localize(&fr, "play"), "Jouer");
    EXPECT_EQ(LocalizationUtils::Localize(&fr, "absent"), "#absent#");
    EXPECT_EQ(LocalizationUtils::Localize(&fr, ""), "");
    // Without a locale the marker does not name the key. An empty key is answered before that case
    // matters, so it gives an empty text with or without a locale.
    EXPECT_EQ(LocalizationUtils::Localize(nullptr, "play"), "#####");
    EXPECT_EQ(LocalizationUtils::Localize(nullptr, ""), "");
}

TEST(LocalizationUtilsTest, FormatFillsPlaceholdersOrRefuses) {
    const std::vector<std::string> args{"2", "5"};
    // With arguments "2" and "5", "{1}{0}{1}" becomes "525", and doubled braces stand for literal
    // ones. Refused are an index past the last argument, a name instead of a number, an unclosed
    // or empty placeholder, a lone closing brace, and an index of twenty nines, which does not fit
    // in 64 bits.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Wave {0}/{1}", "Wave 2/5"}, {"{1}{0}{1}", "525"},
        {"no args", "no args"},       {"{{0}} {0}", "{0} 2"},
        {"{2}", std::nullopt},        {"{x}", std::nullopt},
        {"{0", std::nullopt},         {"{}", std::nullopt},
        {"a } b", std::nullopt},      {"{99999999999999999999}", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LocalizationUtils::Format(text, args), expected);
    }
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    // The lambda copies the device value because the manager keeps it and may ask again after this
    // call has returned. The default argument builds a new list on each call, so managers don't
    // share one.
    LocalizationManager* Create(SystemLanguage device,
                                std::shared_ptr<const LocalesList> list = EnglishFrench()) {
        return scene.CreateObject("loc")->AddComponent<LocalizationManager>(std::move(list), true,
                                                                            [device] { return device; });
    }
    engine::Scene scene;
};

TEST_F(LocalizationManagerTest, DeviceLanguagePicksItsLocaleElseTheDefault) {
    LogCapture log;
    auto* fr = Create(SystemLanguage::French);
    EXPECT_EQ(fr->Localize("play"), "Jouer");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Destroy is deferred, so the flush is what removes the first manager before the second one is
    // created.
    scene.Destroy(&fr->gameObject());
    scene.FlushDestroyed();

    auto* de = Create(SystemLanguage::German);
    ASSERT_NE(de->CurrentLocale(), nullptr);
    EXPECT_EQ(de->CurrentLocale()->languageCode, "EN");
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "No specific locale found for languageGerman. Using default : English"),
        1);
    EXPECT_EQ(de->Localize("missing"), "#missing#");

    // Unknown asks the device again.
    de->deviceLanguage = [] { return SystemLanguage::French; };
    // The callback was swapped after the manager had settled on English, so ending on French shows
    // that the device is asked at this call and not answered from a stored value.
    de->SetLanguage(SystemLanguage::Unknown);
    EXPECT_EQ(de->CurrentLocale()->languageCode, "FR");
}

TEST_F(LocalizationManagerTest, NoLocaleIsAnErrorAndTextsShowTheMarker) {
    LogCapture log;
    auto* lm = Create(SystemLanguage::English, std::make_shared<LocalesList>());
    EXPECT_EQ(log.Count(LogLevel::Error, "No locale defined"), 1);
    EXPECT_EQ(lm->CurrentLocale(), nullptr);
    EXPECT_EQ(lm->Localize("play"), "#####");
}

TEST_F(LocalizationManagerTest, FormatMismatchWarnsAndAnswersTheRawText) {
    auto* lm = Create(SystemLanguage::English);
    EXPECT_EQ(lm->LocalizeFormat("wave", {"2", "5"}), "Wave 2/5");
    LogCapture log;
    // One argument leaves {1} unfilled, so formatting refuses and the raw text comes back with its
    // placeholders. The capture starts after the successful call, so the single warning belongs to
    // this one.
    EXPECT_EQ(lm->LocalizeFormat("wave", {"2"}), "Wave {0}/{1}");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Locale key wave does not match the required format"), 1);
}

TEST_F(LocalizationManagerTest, LanguageChangeRetranslatesLiveTexts) {
    auto* lm = Create(SystemLanguage::English);
    auto* go = scene.CreateObject("button");
    auto* label = go->AddComponent<Label>();
    auto* text = go->AddComponent<LocalizedText>();
    text->key = "play";
    auto* empty = scene.CreateObject("empty");
    auto* emptyLabel = empty->AddComponent<Label>();
    // The old text shows that an empty key overwrites the label with nothing instead of leaving it
    // untouched.
    emptyLabel->shown = "stale";
    empty->AddComponent<LocalizedText>();
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(label->shown, "Play");
    EXPECT_EQ(emptyLabel->shown, "");

    auto entries = lm->DebugEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].current);
    // No frame runs between the selection and the check: the change has to reach live labels at
    // once. ChangeKey below is held to the same rule.
    lm->SelectDebugEntry(1);
    EXPECT_EQ(label->shown, "Jouer");
    EXPECT_TRUE(lm->DebugEntries()[1].current);
    text->ChangeKey("nothing");
    EXPECT_EQ(label->shown, "#nothing#");
    // There are two entries, so index 7 is out of range and must leave French in place.
    lm->SelectDebugEntry(7);
    EXPECT_EQ(lm->CurrentLocale()->languageCode, "FR");
}

TEST(LocaleFilesTest, ShippedLocalesLoadCleanlyAndMatch) {
    LogCapture log;
    LocalesList list;
    ASSERT_TRUE(LoadLocalesList(HORDE_CONTENT_DIR "/locales", "locales.json", list));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    ASSERT_EQ(list.locales.size(), 2u);
    EXPECT_EQ(list.locales[0].language, SystemLanguage::English);
    EXPECT_EQ(list.locales[1].language, SystemLanguage::French);
    EXPECT_EQ(LocalizationUtils::Localize(&list.locales[1], "play"), "Jouer");
    for (const auto& [key, value] : list.locales[0].keys) {
        EXPECT_TRUE(list.locales[1].keys.Contains(key)) << key;
    }
}

TEST(LocaleFilesTest, TableProblemsWarnWithTheKeyAndTheFallback) {
    LogCapture log;
    // Keys and values are paired by position: a-1, b-2, a-3, and c at index 3 has no value. The
    // second "a" loses its text "3", and "c" is treated as missing.
    auto locale = ParseLocale(R"({"language":"French","languageCode":"FR",)"
                              R"("keys":{"keys":["a","b","a","c"],"values":["1","2","3"]}})",
                              "fr.json");
    ASSERT_TRUE(locale);
    EXPECT_EQ(LocalizationUtils::Localize(&*locale, "a"), "1");
    EXPECT_EQ(LocalizationUtils::Localize(&*locale, "c"), "#c#");
    EXPECT_EQ(log.Count(LogLevel::Warning, "key \"a\" is listed twice; keeping its first text \"1\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "key \"c\" has no text; it shows as #c#"), 1);

    // The table above left two warnings, which would spoil the zero expected below.
    log.Clear();
    for (const char* bad :
         {"", "{", "[]", R"({"language":"Klingon"})", R"({"keys":{"keys":[1],"values":["x"]}})",
          R"({"keys":null})", R"({"languageCode":"FR","extra":1})"}) {
        EXPECT_FALSE(ParseLocale(bad, "bad.json")) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Seven inputs are refused, each as an error and not a warning. The bound is a minimum, so one
    // input may log more than once.
    EXPECT_GE(log.Count(LogLevel::Error), 7);
}

// The part before "_" or "-" decides the language, so region and encoding don't matter. A name
// that gives no language, such as "C" or an empty one, answers Unknown.
TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
    EXPECT_EQ(LanguageFromLocaleName("fr_FR.UTF-8"), SystemLanguage::French);
    EXPECT_EQ(LanguageFromLocaleName("pt-BR"), SystemLanguage::Portuguese);
    EXPECT_EQ(LanguageFromLocaleName("en"), SystemLanguage::English);
    EXPECT_EQ(LanguageFromLocaleName("C"), SystemLanguage::Unknown);
    EXPECT_EQ(LanguageFromLocaleName(""), SystemLanguage::Unknown);
}

} // namespace
} // namespace VARN::Toolkit::Localization
