// Arbitrary bytes into the logger identifier file reader. The first two bytes choose the list it
// reads for (count and length); what it takes must write back and read again to the same entries.
#include "files/model/LoggerIdDatei.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int anzahl = 1 + data[0] % 20;
    const int laenge = 1 + data[1] % 40;
    const QByteArrayView datei(data + 2, static_cast<qsizetype>(size - 2));
    const auto gelesen = LoggerIdDateiLesen(datei, anzahl, laenge);
    const auto* eintraege = std::get_if<QStringList>(&gelesen);
    if (!eintraege)
        return 0;
    if (eintraege->size() != anzahl)
        std::abort();
    for (const QString& e : *eintraege) {
        if (e.size() != laenge + 5)
            std::abort();
    }
    const QByteArray geschrieben = LoggerIdDateiSchreiben(anzahl, laenge, *eintraege);
    const auto wieder = LoggerIdDateiLesen(geschrieben, anzahl, laenge);
    const auto* zweite = std::get_if<QStringList>(&wieder);
    if (!zweite || *zweite != *eintraege)
        std::abort();
    return 0;
}
