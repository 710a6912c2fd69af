/*
 * Fills the shared loader library with the classes that the game scene's layouts refer to by name.
 * Each entry pairs a layout name with a loader type, and the two add() templates wrap it in a
 * CustomNodeLoader, with a factory where creation needs an argument. The factories carry values
 * fixed at registration: the debug flag, the context with the continue flag, and a seat index.
 * Registration therefore has to run before the layout is read, and again when one of those values
 * changes.
 */
#include "Classes/interfaces/game-scene/GameSceneLoaders.hpp"

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/interfaces/game-scene/ControlPanel.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/nodes/AiPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/AnChotNode.hpp"
#include "Classes/interfaces/game-scene/nodes/AvatarSprite.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/FinishingAnimation.hpp"
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/PointsLabel.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/ThrowItem.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "libraries/zo-library/Classes/ui/ButtonExLoader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "platform/stage/layout/SpriteLoader.hpp"
#include "platform/stage/layout/TextLoader.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"

#include <memory>

namespace drel {
namespace {

// For nodes whose creation needs an argument: the factory holds the captured values and builds the
// node. Base picks the loader whose property handling applies, so it has to suit T: a widget
// loader for widgets, a sprite loader for sprites.
template <class T, class Base>
void add(stage::NodeLoaderLibrary& library, const char* name,
         typename stage::CustomNodeLoader<T, Base>::Factory factory) {
    library.registerNodeLoader(
        name, std::make_shared<stage::CustomNodeLoader<T, Base>>(std::move(factory)));
}

// For nodes that need no argument; the loader is made without a factory of ours.
template <class T, class Base> void add(stage::NodeLoaderLibrary& library, const char* name) {
    library.registerNodeLoader(name, std::make_shared<stage::CustomNodeLoader<T, Base>>());
}

// All four seats share the AiPlayer class and differ only in the captured index, which is copied
// into the lambda because the parameter is gone by the time a layout is read.
void addSeat(stage::NodeLoaderLibrary& library, const char* name, unsigned index) {
    add<AiPlayer, stage::ui::WidgetLoader>(library, name,
                                           [index] { return AiPlayer::create(index); });
}

} // namespace

void registerGameSceneLoaders(AppContextPtr context, bool continueGame) {
    stage::NodeLoaderLibrary& library = stage::NodeLoaderLibrary::getInstance();
    zo::ButtonExLoader::registerWith(library);
    // The lobby's widgets (multilingual texts, backgrounds, sound button, circle, logo, notices).
    LayoutDialog::registerCommonLoaders(library);
    // The developer panel stays on screen with --debug-panel.
    add<ControlPanel, stage::NodeLoader>(library, "ControlPanel",
                                         [kept = context->options.debugPanel] {
                                             // The flag was copied out of the options at
                                             // registration, so a later change to the options does
                                             // not reach this loader. A null panel is passed on as
                                             // null.
                                             ControlPanel* panel = ControlPanel::create();
                                             if (panel != nullptr) {
                                                 panel->setKeptVisible(kept);
                                             }
                                             return panel;
                                         });
    // This is the last use of the context, because it is moved into the factory; anything that
    // reads it, such as the panel's capture above, has to come earlier. The factory copies the
    // pointer for each scene it creates.
    add<GameScene, stage::ui::WidgetLoader>(library, "GameScene",
                                            [context = std::move(context), continueGame] {
                                                return GameScene::create(context, continueGame);
                                            });
    add<UserPlayer, stage::ui::WidgetLoader>(library, "UserPlayer");
    // Seat numbers run bottom 0, right 1, top 2, left 3. Seat 0 is the human's elsewhere in the
    // game, so these indices must not be reordered.
    addSeat(library, "BottomPlayer", 0);
    addSeat(library, "RightPlayer", 1);
    addSeat(library, "TopPlayer", 2);
    addSeat(library, "LeftPlayer", 3);
    add<Table, stage::ui::WidgetLoader>(library, "Table");
    add<CardSprite, stage::SpriteLoader>(library, "CardSprite");
    add<CardSpriteCollection, stage::NodeLoader>(library, "CardSpriteCollection");
    add<PlayedCollection, stage::ui::WidgetLoader>(library, "PlayedCollection");
    add<CardDeck, stage::ui::WidgetLoader>(library, "CardDeck");
    add<AnChotNode, stage::ui::WidgetLoader>(library, "AnChotNode");
    add<PointsLabel, stage::ui::TextLoader>(library, "PointsLabel");
    add<FinishingAnimation, stage::NodeLoader>(library, "FinishingAnimation");
    add<AvatarSprite, stage::NodeLoader>(library, "AvatarSprite");
    add<ThrowItem, stage::ui::WidgetLoader>(library, "ThrowItem");
}

} // namespace drel
