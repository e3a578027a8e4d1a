// The material choice of the moisture meters (parameters 17 to 25 of request 248).
#include "curves/moisture/model/MaterialNames.h"
#include "sim/SimInternal.h"
#include "window/model/FamilyTable.h"

namespace SimIntern {

// Parameter 17 takes 0 (free choice) to 8 favourites; a favourite takes a material index from 0
// to T + U of the counts the instrument holds. A write outside is not applied and comes back
// with the value held.
bool MaterialWriteRefused(SimInstrument& instrument, int parameter, quint16 word, qint32* number) {
    if (!FamilieZeigtSeite(Seite::Materialwahl, static_cast<qint32>(instrument.identity), instrument.version))
        return false;
    const int letzterFavorit = MaterialParameter::Favorit + MaterialParameter::Favoriten - 1;
    qint32 hoechster = 0;
    if (parameter == MaterialParameter::Favoritenzahl) {
        hoechster = MaterialParameter::Favoriten;
    } else if (parameter >= MaterialParameter::Favorit && parameter <= letzterFavorit) {
        for (int p = MaterialParameter::AnzahlH; p <= MaterialParameter::Benutzerkurven; ++p)
            hoechster += instrument.parameters.value(p, 0);
    } else {
        return false;
    }
    if (word <= hoechster)
        return false;
    *number = instrument.parameters.value(parameter, 0);
    return true;
}

} // namespace SimIntern
