/*
 * Converts a logger-identifier list to the bytes of its text file and back. Writing emits the
 * header, the kind line, the count, the length and one line per entry through TextdateiSchreiber.
 * Reading walks a TextdateiLeser through the same order and accepts only a file whose count and
 * length equal the caller's.
 */
#include "files/model/LoggerIdDatei.h"

int LoggerIdZeilenumbruch(const QStringList& eintraege) {
    for (int i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].contains(u'\r') || eintraege[i].contains(u'\n'))
            return i;
    return -1;
}

QByteArray LoggerIdDateiSchreiben(int anzahl, int laenge, const QStringList& eintraege) {
    TextdateiSchreiber s;
    s.Kopfzeilen();
    s.Zeile({KindkopfLoggerIds});
    s.Zeile({GanzzahlItem(anzahl)});
    s.Zeile({GanzzahlItem(laenge)});
    for (const QString& eintrag : eintraege) {
        // Only a comma needs the quotes: FeldLesen then reads the quoted text up to its closing
        // quote instead of stopping at the comma.
        const bool quoten = eintrag.contains(u',') && !eintrag.contains(u'"');
        s.Zeile({quoten ? u'"' + eintrag + u'"' : eintrag});
    }
    return s.Bytes();
}

std::variant<QStringList, Lesefehler> LoggerIdDateiLesen(QByteArrayView bytes, int anzahl, int laenge) {
    if (bytes.isEmpty() || DateiZuGross(bytes) || anzahl < 1 || laenge < 1)
        return Lesefehler::Format();
    TextdateiLeser l(bytes);
    if (!l.TextSuchen(KindkopfLoggerIds))
        return Lesefehler::Format();
    const std::optional<QString> dateiAnzahl = l.ZahlLesen();
    const std::optional<QString> dateiLaenge = l.ZahlLesen();
    if (!dateiAnzahl || !dateiLaenge || GanzeZahl(*dateiAnzahl) != anzahl ||
        GanzeZahl(*dateiLaenge) != laenge)
        return Lesefehler::Format();
    QStringList eintraege;
    for (int i = 1; i <= anzahl; ++i) {
        bool zeilenende = false;
        const std::optional<QString> feld = l.FeldLesen(&zeilenende);
        // An entry split at a comma would change on its way in: refused, also as the last one.
        if (!feld || !zeilenende)
            return Lesefehler::Format();
        // Each entry is cut or blank-filled to laenge + 5 characters, the five being the "000: "
        // prefix; with laenge 8, "003: ABC" becomes 13 characters.
        const QString eintrag = feld->left(laenge + 5).leftJustified(laenge + 5, u' ');
        if (!eintrag.startsWith(QStringLiteral("%1: ").arg(i, 3, 10, QLatin1Char('0'))))
            return Lesefehler::Format();
        eintraege << eintrag;
    }
    return eintraege;
}
