/*
 * Builds the bytes of either curve file from a frame: the common header, the kind header, one
 * integer line per number, the point lines and then the pairs. A line callback that returns
 * nullopt stops the build with Typunvertraeglich and no bytes.
 */
#include "files/model/Kurvendatei.h"

#include "base/RuntimeErrors.h"
#include "files/model/Textdatei.h"

std::variant<QByteArray, int> KurvendateiSchreiben(const KurvendateiRahmen& rahmen) {
    TextdateiSchreiber s;
    s.Kopfzeilen();
    s.Zeile({rahmen.kindkopf});
    for (const qint64 zahl : rahmen.zahlen)
        s.Zeile({GanzzahlItem(zahl)});
    for (qsizetype i = 0; i < rahmen.punkte; ++i) {
        const std::optional<QStringList> zeile = rahmen.punktZeile(i);
        if (!zeile)
            return Laufzeitfehler::Typunvertraeglich;
        s.Zeile(*zeile);
    }
    // With no pairs, neither "Abgleichpunkte" nor a count is written, so the file has no pair
    // section at all.
    if (rahmen.paare > 0) {
        s.Zeile({AbgleichpunkteKopf});
        s.Zeile({GanzzahlItem(rahmen.paare)});
        for (qsizetype i = 0; i < rahmen.paare; ++i) {
            const std::optional<QStringList> zeile = rahmen.paarZeile(i);
            if (!zeile)
                return Laufzeitfehler::Typunvertraeglich;
            s.Zeile(*zeile);
        }
    }
    return s.Bytes();
}
