#pragma once

#include "rules/core/StateEvent.hpp"
#include "rules/core/StateEventId.hpp"
#include "rules/core/StateListener.hpp"
#include "rules/drel/Card.hpp"
#include "rules/drel/PlayerRanking.hpp"

#include <array>

namespace engine_kiro::drel {

class State;

using Hands = std::array<CardCollection, 4>;
using DeckCards = StaticVector<Card, 15>;
using PlayedCards = StaticVector<Card, 4>;
using TableCombinations = std::array<Combinations, 4>;

// The listener of every state event of this game, by id. The callbacks receive the payload in
// this order; every value is a copy taken when the event was made.

/// first player, the four hands, the draw pile (its last card is drawn first)
using NewGameListener = core::StateListener<core::NewGameEventId, unsigned, Hands, DeckCards>;
/// player, captured cards
using NextTurnPlayListener =
    core::StateListener<core::NextTurnPlayEventId, unsigned, CardCollection>;
/// player, hand, captured cards
using NextTurnDrawListener =
    core::StateListener<core::NextTurnDrawEventId, unsigned, CardCollection, CardCollection>;
/// player, the card on offer, hand, captured cards
using NextTurnDrawOrCaptureListener =
    core::StateListener<core::NextTurnDrawOrCaptureEventId, unsigned, Card, CardCollection,
                        CardCollection>;
/// player, hand, captured cards
using NextTurnShowListener =
    core::StateListener<core::NextTurnShowEventId, unsigned, CardCollection, CardCollection>;
/// player, hand, the melds of all four seats
using NextTurnConsignListener =
    core::StateListener<core::NextTurnConsignEventId, unsigned, CardCollection, TableCombinations>;
/// player, card, hand after, played cards after
using CardPlayedListener =
    core::StateListener<core::CardPlayedEventId, unsigned, Card, CardCollection, PlayedCards>;
/// player, card, draw pile after, hand after
using CardDrawnListener =
    core::StateListener<core::CardDrawnEventId, unsigned, Card, DeckCards, CardCollection>;
/// victim, capturer, card, victim's played cards after, capturer's captured cards after
using CardCapturedListener = core::StateListener<core::CardCapturedEventId, unsigned, unsigned,
                                                 Card, PlayedCards, CardCollection>;
/// giver, receiver, card, giver's played cards after, receiver's played cards after
using CardMovedListener =
    core::StateListener<core::CardMovedEventId, unsigned, unsigned, Card, PlayedCards, PlayedCards>;
/// consigning player, owner of the meld, card, that meld after
using CardConsignedListener =
    core::StateListener<core::CardConsignedEventId, unsigned, unsigned, Card, CardCollection>;
/// player, meld
using DrelShownListener = core::StateListener<core::DrelShownEventId, unsigned, CardCollection>;
/// player, ranking, points of the cards left in hand, hand, melds
using FinishedListener = core::StateListener<core::FinishedEventId, unsigned, PlayerRanking,
                                             unsigned, CardCollection, Combinations>;
/// player, signed change
using PointsChangedListener = core::StateListener<core::PointsChangedEventId, unsigned, float>;
using GameOverListener = core::StateListener<core::GameOverEventId>;
/// the whole state to rebuild the display from
using RefreshListener = core::StateListener<core::RefreshEventId, State const&>;

using NewGameEvent = core::StateEvent<NewGameListener>;
using NextTurnPlayEvent = core::StateEvent<NextTurnPlayListener>;
using NextTurnDrawEvent = core::StateEvent<NextTurnDrawListener>;
using NextTurnDrawOrCaptureEvent = core::StateEvent<NextTurnDrawOrCaptureListener>;
using NextTurnShowEvent = core::StateEvent<NextTurnShowListener>;
using NextTurnConsignEvent = core::StateEvent<NextTurnConsignListener>;
using CardPlayedEvent = core::StateEvent<CardPlayedListener>;
using CardDrawnEvent = core::StateEvent<CardDrawnListener>;
using CardCapturedEvent = core::StateEvent<CardCapturedListener>;
using CardMovedEvent = core::StateEvent<CardMovedListener>;
using CardConsignedEvent = core::StateEvent<CardConsignedListener>;
using DrelShownEvent = core::StateEvent<DrelShownListener>;
using FinishedEvent = core::StateEvent<FinishedListener>;
using PointsChangedEvent = core::StateEvent<PointsChangedListener>;
using GameOverEvent = core::StateEvent<GameOverListener>;
/// Complete only where State is complete (include rules/drel/State.hpp).
using RefreshEvent = core::StateEvent<RefreshListener>;

} // namespace engine_kiro::drel
