/*
 * Puts the identifiers back to their built-in values, undoing what initialisation wrote.
 */
#include "ads/Constants.h"

namespace railsite {

void Constants::ResetClassState() {
    AppID = "app00000000000000000";
    InterstitialZoneID = "vz00000000000000000";
    CurrencyZoneID = "vz0000000000000000000000";
}

}  // namespace railsite
