// Every text key the game looks up must have a text in every shipped locale: a missing one shows
// on screen as "#key#". The keys are gathered from what the game reads at run time (the meta
// records through their loaders, the interface templates, the sources' literal lookups), so keys
// added anywhere are checked without a list kept by hand.
#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "game/meta/MetaContent.h"
#include "game/toolkit/localization/LocaleDef.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::data::Json;
using VARN::Toolkit::Localization::LocalesList;

// Key -> where it was found (the first place), for the failure message.
using KeyUses = std::map<std::string, std::string>;

// An empty key is dropped because looking it up gives an empty text, not a marker, so it can't be
// missing. emplace leaves an existing entry alone, so a key met twice keeps the place where it was
// first found.
void Use(KeyUses& uses, const std::string& key, const std::string& where) {
    if (!key.empty()) {
        uses.emplace(key, where);
    }
}

// Keys named by authored data: a LocalizedText component's "key", and any string field whose name
// says it holds a text key ("localizationKey", "...TextKey", "textKey").
void CollectJsonKeys(const Json& j, const std::string& where, KeyUses& uses) {
    // Strings, numbers, booleans and null match neither branch, which ends the recursion.
    if (j.is_object()) {
        if (j.value("type", std::string()) == "LocalizedText" && j.contains("fields") &&
            j["fields"].is_object()) {
            const Json& fields = j["fields"];
            if (fields.contains("key") && fields["key"].is_string()) {
                Use(uses, fields["key"].get<std::string>(), where);
            }
        }
        // The members of a LocalizedText are walked again here, "fields" included, so other key
        // fields nested inside it are found too. Its plain "key" member has no matching name,
        // which is why it is taken separately above.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& name = it.key();
            // The size test keeps the subtraction from wrapping on short names. "titleTextKey" has
            // 12 characters, so the comparison starts at 5 and matches; a bare "TextKey" has
            // exactly 7 and does not.
            const bool keyField = name == "localizationKey" || name == "textKey" ||
                                  (name.size() > 7 && name.compare(name.size() - 7, 7, "TextKey") == 0);
            if (keyField && it.value().is_string()) {
                Use(uses, it.value().get<std::string>(), where);
            } else {
                CollectJsonKeys(it.value(), where, uses);
            }
        }
    } else if (j.is_array()) {
        for (const Json& e : j) {
            CollectJsonKeys(e, where, uses);
        }
    }
}

// Literal lookups in the sources: Localize("k"), LocalizeFormat("k", ...), ChangeKey("k").
// Comment lines are skipped: headers show calls as examples.
void CollectSourceKeys(const fs::path& dir, KeyUses& uses) {
    // Group 2 is the key. The quote must follow the parenthesis, so calls that pass a variable
    // don't match, and neither does an empty literal. The raw string needs the "re" delimiter
    // because the pattern itself contains a parenthesis followed by a quote.
    static const std::regex call(R"re(\b(Localize|LocalizeFormat|ChangeKey)\(\s*"([^"]+)")re");
    // The directory iterator throws on a path that does not exist.
    if (!fs::exists(dir)) {
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const size_t first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 2, "//") == 0) {
                continue;
            }
            // Without a trailing comment, find gives npos and substr keeps the whole line. The
            // result needs a name of its own because the regex iterators point into it during the
            // loop.
            const std::string code = line.substr(0, line.find("//"));
            for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
                Use(uses, (*m)[2].str(), entry.path().filename().string() + ":" + std::to_string(number));
            }
        }
    }
}

// The order of the sources decides what a failure message names: a key used by both a skin and a
// source file is reported under the skin, since the first place is kept.
KeyUses KeysTheGameUses() {
    KeyUses uses;
    const fs::path content = HORDE_CONTENT_DIR;
    const fs::path root = fs::path(HORDE_TEST_DATA_DIR).parent_path().parent_path();

    engine::data::LoadErrors errors;
    engine::LogCapture quiet;
    auto meta = horde::LoadMetaContent(content.string(), errors);
    // ADD_FAILURE records the problem and goes on; a fatal ASSERT can't be used in a function that
    // returns a value.
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    for (const horde::PlayerSkinDef& skin : meta->meta.playerSkins) {
        Use(uses, skin.LocalizationKey(), "skin " + skin.name);
    }
    for (const auto& upgrade : meta->upgrades.upgradableList) {
        Use(uses, upgrade.localizationKey, "upgrade " + upgrade.typeId);
    }

    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        const fs::path rel = fs::relative(entry.path(), content);
        // Just the first path component is compared, so the top "locales" folder is left out: its
        // tables hold the texts being checked, not uses of them.
        if (!entry.is_regular_file() || entry.path().extension() != ".json" || *rel.begin() == "locales") {
            continue;
        }
        engine::data::LoadErrors jsonErrors;
        if (auto j = engine::data::ReadJsonFile(entry.path().string(), jsonErrors)) {
            CollectJsonKeys(*j, rel.generic_string(), uses);
        }
    }
    for (const char* dir : {"game", "app", "frontend"}) {
        CollectSourceKeys(root / dir, uses);
    }
    return uses;
}

TEST(LocaleCoverageTest, EveryKeyTheGameUsesHasATextInEveryLocale) {
    LocalesList list;
    {
        // The inner block ends this capture before the keys are gathered, so the counts cover the
        // loading of the locale tables alone.
        engine::LogCapture log;
        ASSERT_TRUE(
            VARN::Toolkit::Localization::LoadLocalesList(HORDE_CONTENT_DIR "/locales", "locales.json", list));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0)
            << "a locale table has duplicate keys or keys without a text";
    }
    ASSERT_GE(list.locales.size(), 2u);
    const KeyUses uses = KeysTheGameUses();
    // With no keys the loops below would check nothing and the test would pass.
    ASSERT_FALSE(uses.empty()) << "the skins and upgrades alone name keys";
    for (const auto& locale : list.locales) {
        for (const auto& [key, where] : uses) {
            // A key that is present with an empty text fails just like an absent one. EXPECT lets
            // one run list every gap.
            const std::string* text = locale.keys.Find(key);
            EXPECT_TRUE(text != nullptr && !text->empty())
                << "locale " << locale.languageCode << " has no text for \"" << key << "\" (used by " << where
                << ")";
        }
    }
}

TEST(LocaleCoverageTest, EveryLocaleHasTheSameKeys) {
    LocalesList list;
    engine::LogCapture quiet;
    ASSERT_TRUE(
        VARN::Toolkit::Localization::LoadLocalesList(HORDE_CONTENT_DIR "/locales", "locales.json", list));
    ASSERT_FALSE(list.locales.empty());
    const auto& first = list.locales.front();
    // Comparing each locale with the first in both directions is enough: two locales that both
    // match the first also match each other. The first is compared with itself too, which changes
    // nothing.
    for (const auto& other : list.locales) {
        for (const auto& [key, value] : first.keys) {
            EXPECT_TRUE(other.keys.Contains(key)) << other.languageCode << " lacks \"" << key << "\"";
        }
        for (const auto& [key, value] : other.keys) {
            EXPECT_TRUE(first.keys.Contains(key)) << first.languageCode << " lacks \"" << key << "\"";
        }
    }
}

} // namespace
