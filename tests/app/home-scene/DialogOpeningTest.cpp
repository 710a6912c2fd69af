/*
 * Runs a list of dialogs through one parameterized test: a case's factory builds the dialog, the
 * test shows it at top level, lets frames pass, and checks that it became the manager's top dialog
 * and that the fixture collected no error lines. The dialog is then hidden and given as many
 * frames again to leave. To cover a new dialog, add a case to the list; the test body stays as it
 * is.
 */
#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/interfaces/home-scene/ExitDialog.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateDialog.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"
#include "Classes/interfaces/home-scene/layer/DownloadDialog.hpp"
#include "Classes/interfaces/home-scene/layer/FineNotifyDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "Classes/interfaces/home-scene/layer/TextDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <functional>

namespace drel {
namespace {

// The name becomes the test's suffix, so it must be unique and made of letters and digits. The
// factory is stored as a function because the cases are built when the tests are registered,
// before a fixture exists; the dialog itself is made inside the running test.
struct OpeningCase {
    const char* name;
    std::function<zo::dialog::Dialog*()> open;
};

// Every dialog reads its layout, binds every member and selector its layout names, and shows
// without a single error line: an error at each opening hides the real ones.
// The generated pictures and sheets, as the game has them.
class DialogOpeningTest : public testing::TableFixture,
                          public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DialogOpeningTest, OpensWithoutAnErrorLine) {
    // The reference keeps the dialog alive for the pointer comparison and the hide call below.
    stage::RefPtr<zo::dialog::Dialog> dialog(GetParam().open());
    ASSERT_NE(dialog.get(), nullptr);
    dialog->show(zo::dialog::Dialog::TopLevel);
    frames(120);
    EXPECT_EQ(zo::dialog::DialogManager::getInstance().getTopDialog(), dialog.get());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    dialog->hide();
    frames(120);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOpeningTest,
    ::testing::Values(
        OpeningCase{"betFromTheLobby", [] { return BettingDialog::openNode(nullptr, false); }},
        OpeningCase{"betFromTheTable", [] { return BettingDialog::openNode(nullptr, true); }},
        OpeningCase{"money", [] { return MoneyDialog::openNode(nullptr); }},
        OpeningCase{"video", [] { return VideoDialog::openNode(); }},
        OpeningCase{"dailyReward", [] { return DailyRewardDialog::openNode(); }},
        OpeningCase{"settings", [] { return SettingsDialog::openNode(); }},
        OpeningCase{"exit", [] { return ExitDialog::openNode(); }},
        OpeningCase{"info",
                    [] {
                        // The other cases show the dialog as its factory returns it; this one is
                        // first given a text and a button, by their language keys.
                        InfoDialog* info = InfoDialog::openNode();
                        info->setContent("info_dialog_no_ads");
                        info->addButton("info_dialog_ok");
                        return info;
                    }},
        OpeningCase{"appRate", [] { return AppRateDialog::openNode(); }},
        OpeningCase{"text", [] { return TextDialog::openNode(); }},
        OpeningCase{"fineNotify", [] { return FineNotifyDialog::openNode(); }},
        OpeningCase{"download", [] { return DownloadDialog::openNode(); }},
        OpeningCase{"statistics", [] { return StatisticsDialog::openNode(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drel
