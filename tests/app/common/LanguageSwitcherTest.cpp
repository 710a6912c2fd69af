/*
 * Checks how texts are looked up, filled with arguments and shown, and how the language is chosen
 * at start-up. Lookups go by language and key through one shared LanguageSwitcher: a key missing
 * in one dictionary is tried in the other, and failing that a fixed placeholder comes back. Labels
 * hold a key and show its text in the current language. The switcher outlives a test, so a test
 * that empties the dictionary or calls changeLanguage puts it back at its end.
 */
#include "Classes/AppBootstrap.hpp"
#include "Classes/common/MultilingualLabel.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class LanguageSwitcherTest : public testing::LobbyFixture {};

struct FormatCase {
    std::string text;
    std::vector<std::string> arguments;
    std::string expected;
    // True when a sign finds no argument left to replace it.
    bool missing;
};

// A single % takes the next argument, while %% prints one % and takes none, so "100%% thật" leaves
// its "x" unused. Surplus arguments do not count as missing. When the arguments run out the sign
// stays: "còn % và %" with just "a" gives "còn a và %" and sets the flag.
TEST(LanguageFormat, ReplacesEachSignByTheNextArgument) {
    const std::vector<FormatCase> cases = {
        {"Bạn nhận %", {"50000"}, "Bạn nhận 50000", false},
        {"100%% thật", {"x"}, "100% thật", false},
        {"% và %", {"a", "b"}, "a và b", false},
        {"còn % và %", {"a"}, "còn a và %", true},
        {"%", {}, "%", true},
        {"không có gì", {"a"}, "không có gì", false},
    };
    for (const FormatCase& c : cases) {
        bool missing = false;
        EXPECT_EQ(LanguageSwitcher::format(c.text, c.arguments, &missing), c.expected) << c.text;
        EXPECT_EQ(missing, c.missing) << c.text;
    }
}

TEST_F(LanguageSwitcherTest, NullAndMissingKeysNeverGiveAnEmptyText) {
    LanguageSwitcher& words = LanguageSwitcher::getInstance();
    EXPECT_EQ(words.getText(Language::English, LanguageSwitcher::NullKey), "null");
    EXPECT_EQ(words.getText(Language::English, "no_such_key"), "{null}");
    EXPECT_FALSE(errors.empty());
    MultilingualLabel* label = MultilingualLabel::create();
    EXPECT_EQ(label->getString(), "null");
}

// A strings file that lacks a text (or is missing whole) shows the other language's text, which
// a player can at least read, instead of a placeholder.
TEST_F(LanguageSwitcherTest, ATextMissingInOneLanguageReadsInTheOther) {
    LanguageSwitcher& words = LanguageSwitcher::getInstance();
    words.clearDictionary();
    // With English alone loaded, each Vietnamese lookup below has to fall back.
    ASSERT_TRUE(words.loadDictionary(Language::English, "en"));
    EXPECT_EQ(words.getText(Language::Vietnamese, "betting_title"), "Choose your bet");
    // The fallback text gets its arguments too, so both calls must give the same sentence.
    EXPECT_EQ(words.getText(Language::Vietnamese, "received_money_with_amount", {"50000"}),
              words.getText(Language::English, "received_money_with_amount", {"50000"}));
    EXPECT_EQ(words.getText(Language::Vietnamese, "no_such_key"), "{null}");
    errors.clear();
    words.clearDictionary();
    words.loadDictionary();
}

TEST_F(LanguageSwitcherTest, BothLanguagesHaveTheSameKeysAndNoEmptyText) {
    LanguageSwitcher& words = LanguageSwitcher::getInstance();
    const auto vietnamese = words.getKeys(Language::Vietnamese);
    const auto english = words.getKeys(Language::English);
    // Two dictionaries that failed to load would be equal and leave the loop below nothing to
    // check; this floor rules that out.
    EXPECT_GT(vietnamese.size(), 50u);
    EXPECT_EQ(vietnamese, english);
    for (const std::string& key : vietnamese) {
        EXPECT_FALSE(words.getText(Language::Vietnamese, key).empty()) << key;
        EXPECT_FALSE(words.getText(Language::English, key).empty()) << key;
    }
    EXPECT_EQ(words.getText(Language::Vietnamese, "received_money_with_amount", {"50000"}),
              "Chúc mừng! Bạn đã nhận được 50000 chip.");
}

TEST_F(LanguageSwitcherTest, ALiveLabelFollowsTheLanguage) {
    MultilingualLabel* label = MultilingualLabel::create();
    scene->addChild(label);
    label->setKey("home_play");
    EXPECT_EQ(label->getString(), "Chơi ngay");
    // The label gets no new key between the two reads, so the language change itself must refresh
    // it.
    LanguageSwitcher::getInstance().changeLanguage(Language::English);
    EXPECT_EQ(label->getString(), "Play now");
    LanguageSwitcher::getInstance().changeLanguage(Language::Vietnamese);
}

TEST_F(LanguageSwitcherTest, TheCommandLineThenTheStoredChoiceThenTheLocaleDecide) {
    AppBootstrap::chooseLanguage("", "en_GB.UTF-8");
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::English);
    // Once stored, the locale no longer decides.
    AppBootstrap::chooseLanguage("", "vi_VN.UTF-8");
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::English);
    AppBootstrap::chooseLanguage("vi", "en_GB.UTF-8");
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::Vietnamese);
    // "fr" is not a language the game has, so it is passed over and the stored Vietnamese wins
    // over the English locale.
    AppBootstrap::chooseLanguage("fr", "en_GB.UTF-8");
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::Vietnamese);
}

TEST_F(LanguageSwitcherTest, AFirstStartInAVietnameseLocaleSpeaksVietnamese) {
    AppBootstrap::chooseLanguage("", "vi_VN.UTF-8");
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::Vietnamese);
}

} // namespace
} // namespace drel
