/*
 * Fills the shared TableLinks with functions that open lobby screens, so the table can reach them
 * through that object. Needs to run before the table uses a link.
 */
#include "Classes/interfaces/home-scene/LobbyLinks.hpp"

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/interfaces/game-scene/TableLinks.hpp"
#include "Classes/interfaces/home-scene/HomeScene.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"

namespace drel {

void installLobbyLinks() {
    TableLinks& links = TableLinks::get();
    links.openSettings = [] { LayoutDialog::showTopLevel(SettingsDialog::openNode()); };
    // The table passes true where the lobby's own bet entry passes false, so the dialog can tell
    // who opened it.
    links.openBetting = [] { LayoutDialog::showTopLevel(BettingDialog::openNode(true)); };
    links.openHome = [] { HomeScene::openScene(); };
    links.askForRating = [] { AppRateManager::getInstance().tryShow(); };
    links.showNotice = [](const std::string& contentKey,
                          std::vector<TableLinks::NoticeButton> buttons) {
        InfoDialog* notice = InfoDialog::openNode();
        if (!notice) {
            return;
        }
        notice->setContent(contentKey);
        for (TableLinks::NoticeButton& button : buttons) {
            // A button without a callback is added with its text alone, since calling an empty
            // std::function would throw.
            if (!button.callback) {
                notice->addButton(button.textKey);
                continue;
            }
            // The table's callback runs, then the notice closes. The notice owns this
            // callback, so it is not kept alive from here (it would never be freed).
            auto callback = std::move(button.callback);
            // hide() is called before the callback, so a callback that opens another screen starts
            // with the notice already told to close.
            notice->addButton(button.textKey, [notice, callback] {
                notice->hide();
                callback();
            });
        }
        notice->show();
    };
}

} // namespace drel
