// Arbitrary bytes into the pressure configuration file reader. A file it takes and the parameter
// list accepts must write back and read again to the same table.
#include "files/model/Druckkonfigurationsdatei.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto gelesen = DruckdateiLesen(QByteArrayView(data, static_cast<qsizetype>(size)));
    const auto* inhalt = std::get_if<DruckdateiInhalt>(&gelesen);
    if (!inhalt || DruckdateiPruefen(*inhalt))
        return 0;
    // Entries the file leaves out keep a valid configuration's values.
    KDX82Tabelle tabelle;
    tabelle.KDX82_KonfigWert = {30, 1, 0, 21, 0, 2, 150, 0, 1, 10, 0, 2, 1505, 10000, 200, 10132, 1, 0};
    DruckdateiUebernehmen(*inhalt, tabelle);
    const auto wieder = DruckdateiLesen(DruckdateiSchreiben(tabelle));
    const auto* zweites = std::get_if<DruckdateiInhalt>(&wieder);
    if (!zweites || DruckdateiPruefen(*zweites))
        std::abort(); // a table taken from a file always writes a file that is taken
    KDX82Tabelle nochmal;
    DruckdateiUebernehmen(*zweites, nochmal);
    for (int n = 0; n < KDX82_Anzahl; ++n) {
        if (!zweites->eintraege[n] || nochmal.KDX82_KonfigWert[n] != tabelle.KDX82_KonfigWert[n] ||
            nochmal.KDX82_KonfigReal[n] != tabelle.KDX82_KonfigReal[n])
            std::abort();
    }
    return 0;
}
