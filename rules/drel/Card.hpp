#pragma once

#include "rules/core/CardCollection.hpp"
#include "rules/core/StaticVector.hpp"

#include <functional>

namespace engine_kiro::drel {

using Card = core::Card<>;
using CardCollection = core::CardCollection<>;
using core::CardRank;
using core::CardSuit;

/// The melds of one arrangement or of one seat: ten cards hold at most three.
using Combinations = StaticVector<CardCollection, 3>;

/// Callbacks of the searches over cards: they return true to go on and false to stop.
using CollectionCallback = std::function<bool(CardCollection const&)>;
using CollectionPairCallback = std::function<bool(CardCollection const&, CardCollection const&)>;
using ArrangementCallback = std::function<bool(CardCollection const&, Combinations const&)>;

} // namespace engine_kiro::drel
