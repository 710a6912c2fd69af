#include "Classes/interfaces/game-scene/TableLinks.hpp"

#include "Classes/interfaces/game-scene/TableText.hpp"
#include "Classes/interfaces/home-scene/HomeScene.hpp"
#include "platform/stage/Log.hpp"

namespace drel {

TableLinks TableLinks::defaults() {
    TableLinks links;
    links.openSettings = [] { STAGE_LOG_INFO("table: the settings dialog is not built yet"); };
    links.openBetting = [] { STAGE_LOG_INFO("table: the bet dialog is not built yet"); };
    links.openHome = [] { HomeScene::openScene(); };
    links.askForRating = [] { STAGE_LOG_INFO("table: the rating prompt is not built yet"); };
    links.showNotice = [](const std::string& contentKey, std::vector<NoticeButton>) {
        STAGE_LOG_INFO("table: notice \"%s\" (the information dialog is not built yet)",
                       TableText::get(contentKey).c_str());
    };
    return links;
}

TableLinks& TableLinks::get() {
    static TableLinks links = defaults();
    return links;
}

} // namespace drel
