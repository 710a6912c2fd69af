/*
 * Picks the wording of simulated ad breaks, of their countdown line and of the banner in one of
 * two languages. The break kind selects the set of phrases and the language code selects the
 * version. The functions keep no state between calls, so they can be called in any order.
 */
#include "platform/desktop/AdsTexts.hpp"

namespace desktop {
namespace {

// The match is exact: "EN" or "en_US" reads as Vietnamese, and so does an empty code.
bool english(const std::string& language) {
    return language == "en";
}

} // namespace

AdsTexts AdsTexts::forBreak(AdBreakKind kind, const std::string& language) {
    const bool en = english(language);
    switch (kind) {
    case AdBreakKind::BonusBreak:
        return en ? AdsTexts{"Bonus break", "A short pause, then your chips",
                             "Chips earned! Close to continue"}
                  : AdsTexts{"Giờ nghỉ thưởng", "Nghỉ tay một chút, rồi nhận chip",
                             "Đã nhận chip! Đóng để chơi tiếp"};
    case AdBreakKind::RewardedVideo:
        return en ? AdsTexts{"Rewarded video", "A simulated ad: a short break in the game",
                             "Reward earned! Close to continue"}
                  : AdsTexts{"Video có thưởng", "Quảng cáo mô phỏng: nghỉ giữa ván một chút",
                             "Đã nhận thưởng! Đóng để chơi tiếp"};
    // Leaves the switch for the return below it, which also gives a value for a kind outside the
    // listed cases.
    case AdBreakKind::Interstitial:
        break;
    }
    return en ? AdsTexts{"Advertisement", "A simulated ad: a short break in the game",
                         "Thanks for watching"}
              : AdsTexts{"Quảng cáo", "Quảng cáo mô phỏng: nghỉ giữa ván một chút",
                         "Cảm ơn bạn đã xem"};
}

std::string AdsTexts::countdown(AdBreakKind kind, int seconds, const std::string& language) {
    // The number goes in as given, with no plural form and no lower bound: 3 gives "Chips in 3 s".
    const std::string n = std::to_string(seconds);
    const bool en = english(language);
    switch (kind) {
    case AdBreakKind::BonusBreak:
        return en ? "Chips in " + n + " s" : "Nhận chip sau " + n + " giây";
    case AdBreakKind::RewardedVideo:
        return en ? "Reward in " + n + " s" : "Nhận thưởng sau " + n + " giây";
    case AdBreakKind::Interstitial:
        break;
    }
    return en ? "You can close this in " + n + " s" : "Có thể đóng sau " + n + " giây";
}

std::string AdsTexts::bannerText(const std::string& language) {
    return english(language) ? "Simulated banner advertisement" : "Quảng cáo biểu ngữ mô phỏng";
}

} // namespace desktop
