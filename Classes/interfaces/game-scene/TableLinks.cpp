/*
 * Connects the table's exits to the real dialogs and scenes. defaults() builds the set of
 * callbacks, and get() keeps one changeable copy of it for the whole run, so a member replaced
 * through get() stays replaced until it is assigned again.
 */
#include "Classes/interfaces/game-scene/TableLinks.hpp"

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/interfaces/home-scene/HomeScene.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "platform/stage/RefPtr.hpp"

namespace drel {
namespace {

void showInformation(const std::string& contentKey, std::vector<TableLinks::NoticeButton> buttons) {
    InfoDialog* dialog = InfoDialog::openNode();
    if (dialog == nullptr) {
        return;
    }
    dialog->setContent(contentKey);
    stage::RefPtr<InfoDialog> keep(dialog);
    for (TableLinks::NoticeButton& button : buttons) {
        // The list was taken by value, so moving callbacks out of it leaves the caller's own list
        // alone. hide() runs before the caller's callback, so whatever that opens comes after this
        // notice was told to close.
        dialog->addButton(button.textKey, [keep, callback = std::move(button.callback)] {
            keep->hide();
            if (callback) {
                callback();
            }
        });
    }
    LayoutDialog::showTopLevel(dialog);
}

} // namespace

TableLinks TableLinks::defaults() {
    TableLinks links;
    links.openSettings = [] { LayoutDialog::showTopLevel(SettingsDialog::openNode()); };
    links.openBetting = [] { LayoutDialog::showTopLevel(BettingDialog::openNode(true)); };
    links.openHome = [] { HomeScene::openScene(); };
    links.askForRating = [] { AppRateManager::getInstance().tryShow(); };
    links.showNotice = showInformation;
    return links;
}

TableLinks& TableLinks::get() {
    static TableLinks links = defaults();
    return links;
}

} // namespace drel
