/*
 * Checks the texts shown around an ad break for each kind of break in English and Vietnamese, the
 * countdown being asked for at three seconds, and that the banner text differs between the
 * languages.
 */
#include "platform/desktop/AdsTexts.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(AdsTexts, FollowThePlayersLanguage) {
    struct Case {
        AdBreakKind kind;
        const char* language;
        const char* title;
        const char* countdown;
    };
    const Case cases[] = {
        {AdBreakKind::BonusBreak, "en", "Bonus break", "Chips in 3 s"},
        {AdBreakKind::BonusBreak, "vi", "Giờ nghỉ thưởng", "Nhận chip sau 3 giây"},
        {AdBreakKind::RewardedVideo, "en", "Rewarded video", "Reward in 3 s"},
        {AdBreakKind::RewardedVideo, "vi", "Video có thưởng", "Nhận thưởng sau 3 giây"},
        {AdBreakKind::Interstitial, "en", "Advertisement", "You can close this in 3 s"},
        {AdBreakKind::Interstitial, "vi", "Quảng cáo", "Có thể đóng sau 3 giây"},
        // An unknown code reads as the game's first language.
        {AdBreakKind::BonusBreak, "", "Giờ nghỉ thưởng", "Nhận chip sau 3 giây"},
    };
    // The row with the empty code expects the Vietnamese texts, so an unmatched language must fall
    // back and not give empty strings.
    for (const auto& c : cases) {
        EXPECT_EQ(AdsTexts::forBreak(c.kind, c.language).title, c.title);
        EXPECT_EQ(AdsTexts::countdown(c.kind, 3, c.language), c.countdown);
    }
    // The bonus break never calls itself an advertisement.
    for (const char* language : {"en", "vi"}) {
        const AdsTexts bonus = AdsTexts::forBreak(AdBreakKind::BonusBreak, language);
        // This looks for the bare letters, so a note containing a word such as "ready" would fail
        // too.
        EXPECT_EQ(bonus.note.find("ad"), std::string::npos) << bonus.note;
        EXPECT_EQ(bonus.note.find("Quảng cáo"), std::string::npos) << bonus.note;
    }
    EXPECT_NE(AdsTexts::bannerText("en"), AdsTexts::bannerText("vi"));
}

} // namespace
} // namespace desktop
