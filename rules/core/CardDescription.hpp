#pragma once

// The printable texts of ranks, suits, cards and card sets live next to the types themselves, so
// that every user of a card prints it the same way.
#include "rules/core/CardCollection.hpp"
