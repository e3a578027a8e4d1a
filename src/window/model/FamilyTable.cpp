/*
 * Each page has its own fixed list of families, searched linearly; a family may sit in several
 * lists, and any page number outside the switch yields false.
 */
#include "window/model/FamilyTable.h"

#include <algorithm>
#include <initializer_list>

namespace {
bool Enthaelt(std::initializer_list<quint32> familien, quint32 familie) {
    return std::find(familien.begin(), familien.end(), familie) != familien.end();
}
} // namespace

quint32 Familie(qint32 geraeteId) {
    // The cast comes before the shift, so a negative identity shifts in zeros rather than copies
    // of the sign bit; the result is always below 4096.
    return static_cast<quint32>(geraeteId) >> 20;
}

bool FamilieZeigtSeite(int seite, qint32 geraeteId, double version) {
    const quint32 f = Familie(geraeteId);
    switch (seite) {
    case Seite::Userkurve:
        // Both version bounds are inclusive, so 10.0 and 19.0 pass while 9.9 and 19.5 do not.
        return Enthaelt({0x325, 0x425, 0x625, 0x925}, f) && version >= 10.0 && version <= 19.0;
    case Seite::Feuchtekurven:
        return Enthaelt({0x328, 0x628, 0x928}, f);
    case Seite::Materialwahl:
        return Enthaelt({0x327, 0x328, 0x627, 0x628, 0x927, 0x928}, f);
    case Seite::Kalibrierhistorie:
        return Enthaelt({0x337, 0x937, 0x338, 0x938, 0x370, 0x344, 0x345, 0x373, 0x945}, f);
    case Seite::Druck:
        return Enthaelt({0x341, 0x342, 0x372, 0x441, 0x442}, f);
    default:
        return false;
    }
}

bool VierspaltigeKalibrierung(qint32 geraeteId) {
    return Enthaelt({0x344, 0x345, 0x373, 0x945}, Familie(geraeteId));
}
