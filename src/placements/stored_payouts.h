#pragma once
// What a rewarded offer pays when its video ends after the screen it was offered on has gone:
// the part of the payout that is stored, written into the store as the game operation would.
#include "engine/services.h"
#include "placements/offer_table.h"

namespace placements {

// True when the offer's payout could be written into the store without its screen; the offers
// whose payout is a screen's own sequence (a sorting cap gift, a level skip) answer false.
bool PayIntoStore(engine::Store& store, const OfferRow& row);

}  // namespace placements
