/*
 * Converts the edit table and reference table of a resistance curve between cell texts and .lin
 * bytes. Writing fills a KurvendateiRahmen with the kind header, the point count and two row
 * callbacks for KurvendateiSchreiben; a callback answers nullopt for a cell that is not a number.
 * Reading scans to a kind header, reads the point count and the points, then looks for the
 * optional reference section.
 */
#include "files/model/Widerstandskurvendatei.h"

#include "base/Globales.h"
#include "base/RuntimeErrors.h"
#include "files/model/Kurvendatei.h"

namespace {
constexpr int MaxPunkte = 50;
} // namespace

std::variant<QByteArray, int> WiderstandsdateiSchreiben(const WiderstandskurveTexte& texte) {
    KurvendateiRahmen rahmen;
    rahmen.kindkopf = KindkopfWiderstand;
    rahmen.zahlen = {texte.punkte.size()};
    rahmen.punkte = texte.punkte.size();
    // rahmen and its callbacks refer to texte and live only within this function.
    rahmen.punktZeile = [&](qsizetype i) -> std::optional<QStringList> {
        const WiderstandskurveTexte::Punkt& p = texte.punkte[i];
        const std::optional<double> r = ZellenZahl(p.widerstand);
        const std::optional<double> t = ZellenZahl(p.temperatur);
        if (!r || !t)
            return std::nullopt;
        // The point number goes out as its cell text, unchecked.
        return QStringList{p.nr, DezimalItem(*r, 5), DezimalItem(*t, 3)};
    };
    rahmen.paare = texte.referenzen.size();
    rahmen.paarZeile = [&](qsizetype i) -> std::optional<QStringList> {
        const WiderstandskurveTexte::Referenz& ref = texte.referenzen[i];
        const std::optional<double> r = ZellenZahl(ref.widerstand);
        const std::optional<double> soll = ZellenZahl(ref.tSoll);
        if (!r || !soll)
            return std::nullopt;
        // A row loaded from a two-field line goes back as one.
        if (ref.tIst.trimmed().isEmpty())
            return QStringList{DezimalItem(*soll, 3), DezimalItem(*r, 5)};
        const std::optional<double> ist = ZellenZahl(ref.tIst);
        if (!ist)
            return std::nullopt;
        return QStringList{DezimalItem(*ist, 5), DezimalItem(*r, 5), DezimalItem(*soll, 3)};
    };
    return KurvendateiSchreiben(rahmen);
}

std::variant<WiderstandsdateiInhalt, Lesefehler> WiderstandsdateiLesen(QByteArrayView bytes) {
    constexpr int Dateiende = Laufzeitfehler::EingabeHinterDateiende;
    if (DateiZuGross(bytes))
        return Lesefehler::Format();
    TextdateiLeser l(bytes);
    if (!l.KopfSuchen())
        return Lesefehler::Format();

    // A missing count is error 62, a non-integer count error 13, and a count outside 1..50 the
    // unknown format.
    const std::optional<QString> anzahlText = l.ZahlLesen();
    if (!anzahlText)
        return Lesefehler::Laufzeit(Dateiende);
    const std::optional<int> anzahl = GanzeZahl(*anzahlText);
    if (!anzahl)
        return Lesefehler::Laufzeit(Laufzeitfehler::Typunvertraeglich);
    if (*anzahl < 1 || *anzahl > MaxPunkte)
        return Lesefehler::Format();

    WiderstandsdateiInhalt inhalt;
    for (int j = 1; j <= *anzahl; ++j) {
        const std::optional<QString> zeile = l.TextLesen();
        if (!zeile)
            return Lesefehler::Laufzeit(Dateiende);
        const QStringList felder = FelderTeilen(*zeile);
        // The fields are blank-separated inside one text read. A line with fewer than three fields
        // is refused, and a third field that holds more blanks fails in Dezimalzahl.
        if (felder.size() < 3)
            return Lesefehler::Format();
        // The resistance must carry a point; the temperature may be written without one.
        const std::optional<double> r = Dezimalzahl(felder[1], true);
        const std::optional<double> t = Dezimalzahl(felder[2], false);
        if (!r || !t)
            return Lesefehler::Format();
        // Point numbers are renumbered 1..p; the file's first field is not used.
        inhalt.punkte.append({QString::number(j), FormatNachkomma(*r, 5), FormatNachkomma(*t, 3)});
    }

    // A file without the section (or with an empty one) leaves the reference table alone.
    if (!l.TextSuchen(AbgleichpunkteKopf))
        return inhalt;
    const std::optional<QString> nText = l.ZahlLesen();
    if (!nText)
        return Lesefehler::Laufzeit(Dateiende);
    const std::optional<int> n = GanzeZahl(*nText);
    if (!n)
        return Lesefehler::Laufzeit(Laufzeitfehler::Typunvertraeglich);
    // An empty section returns without referenzen, so the page keeps its reference table.
    if (*n <= 0)
        return inhalt;

    QVector<WiderstandskurveTexte::Referenz> referenzen;
    for (int i = 0; i < *n; ++i) {
        const std::optional<QString> zeile = l.TextLesen();
        if (!zeile)
            return Lesefehler::Laufzeit(Dateiende);
        const QStringList felder = FelderTeilen(*zeile);
        if (felder.size() < 2)
            return Lesefehler::Format();
        // Only exactly three fields count as the three-field layout. The set temperature needs a
        // point in either layout; the resistance and the actual temperature need none.
        const bool dreiFelder = felder.size() == 3;
        // Three fields: actual temperature, resistance, set temperature; two: set temperature,
        // resistance.
        const std::optional<double> soll = Dezimalzahl(dreiFelder ? felder[2] : felder[0], true);
        const std::optional<double> r = Dezimalzahl(felder[1], false);
        if (!soll || !r)
            return Lesefehler::Format();
        // tIst stays empty for a two-field line, so WiderstandsdateiSchreiben writes the row back
        // with two fields.
        WiderstandskurveTexte::Referenz ref{QString(), FormatNachkomma(*r, 5), FormatNachkomma(*soll, 3)};
        if (dreiFelder) {
            const std::optional<double> ist = Dezimalzahl(felder[0], false);
            if (!ist)
                return Lesefehler::Format();
            ref.tIst = FormatNachkomma(*ist, 5);
        }
        referenzen.append(ref);
    }
    inhalt.referenzen = referenzen;
    return inhalt;
}
