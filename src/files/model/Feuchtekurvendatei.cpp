#include "files/model/Feuchtekurvendatei.h"

#include "base/Globales.h"
#include "base/RuntimeErrors.h"
#include "files/model/Kurvendatei.h"

#include <limits>

namespace {

constexpr int Punkte = 20;

// A count or number of the file: a whole number of any length (a long one is clamped, only the
// lines read ever make rows); nullopt for other text.
std::optional<qint64> Ganzzahl(const QString& text) {
    const bool negativ = text.startsWith(u'-');
    const QStringView ziffern =
        (negativ || text.startsWith(u'+')) ? QStringView(text).mid(1) : QStringView(text);
    if (ziffern.isEmpty())
        return std::nullopt;
    for (QChar c : ziffern) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 betrag = ziffern.toLongLong(&ok);
    if (!ok)
        return negativ ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negativ ? -betrag : betrag;
}

// The failures after the kind header: the error report alone.
Lesefehler Laufzeit(int nummer) {
    return Lesefehler::Laufzeit(nummer, true);
}

// Number read of a count; the failure when there is none.
std::variant<qint64, Lesefehler> ZahlLesen(TextdateiLeser& l) {
    const std::optional<QString> text = l.ZahlLesen();
    if (!text)
        return Laufzeit(Laufzeitfehler::EingabeHinterDateiende);
    const std::optional<qint64> zahl = Ganzzahl(*text);
    if (!zahl)
        return Laufzeit(Laufzeitfehler::Typunvertraeglich);
    return *zahl;
}

} // namespace

std::variant<QByteArray, int> FeuchtedateiSchreiben(const FeuchtekurveTexte& texte) {
    // Two decimals for both columns of points and pairs.
    const auto zeile = [](QStringList items, const QString& ref,
                          const QString& feuchte) -> std::optional<QStringList> {
        const std::optional<double> r = ZellenZahl(ref);
        const std::optional<double> f = ZellenZahl(feuchte);
        if (!r || !f)
            return std::nullopt;
        return items << DezimalItem(*r, 2) << DezimalItem(*f, 2);
    };
    KurvendateiRahmen rahmen;
    rahmen.kindkopf = KindkopfFeuchte;
    rahmen.zahlen = {texte.punkte.size(), texte.kurve};
    rahmen.punkte = texte.punkte.size();
    rahmen.punktZeile = [&](qsizetype i) {
        const FeuchtekurveTexte::Punkt& p = texte.punkte[i];
        return zeile({p.nr}, p.ref, p.feuchte);
    };
    rahmen.paare = texte.paare.size();
    rahmen.paarZeile = [&](qsizetype i) { return zeile({}, texte.paare[i].ref, texte.paare[i].feuchte); };
    return KurvendateiSchreiben(rahmen);
}

std::variant<FeuchtedateiInhalt, Lesefehler> FeuchtedateiLesen(QByteArrayView bytes) {
    constexpr int Dateiende = Laufzeitfehler::EingabeHinterDateiende;
    if (DateiZuGross(bytes))
        return Lesefehler::Format();
    TextdateiLeser l(bytes);
    if (!l.KopfSuchen())
        return Lesefehler::Format();

    // Point count and curve number: read, not used.
    for (int k = 0; k < 2; ++k) {
        const auto zahl = ZahlLesen(l);
        if (const Lesefehler* fehler = std::get_if<Lesefehler>(&zahl))
            return *fehler;
    }

    FeuchtedateiInhalt inhalt;
    for (int j = 1; j <= Punkte; ++j) {
        const std::optional<QString> zeile = l.TextLesen();
        if (!zeile)
            return Laufzeit(Dateiende);
        // Point number (not used), internal value with its point, moisture; nothing after it.
        const QStringList felder = FelderTeilen(*zeile);
        if (felder.size() != 3)
            return Lesefehler::Format();
        const std::optional<double> ref = Dezimalzahl(felder[1], true);
        const std::optional<double> feuchte = Dezimalzahl(felder[2], false);
        if (!ref || !feuchte)
            return Lesefehler::Format();
        inhalt.punkte.append({QString::number(j), FormatNachkomma(*ref, 2), FormatNachkomma(*feuchte, 2)});
    }

    // A file without the section (or with an empty one) leaves the reference table alone.
    if (!l.TextSuchen(AbgleichpunkteKopf))
        return inhalt;
    const auto anzahl = ZahlLesen(l);
    if (const Lesefehler* fehler = std::get_if<Lesefehler>(&anzahl))
        return *fehler;
    const qint64 n = std::get<qint64>(anzahl);
    if (n <= 0)
        return inhalt;
    // Rows come from the lines read; a count beyond them ends at the end of the file.
    QVector<FeuchtekurveTexte::Paar> paare;
    for (qint64 i = 0; i < n; ++i) {
        const std::optional<QString> zeile = l.TextLesen();
        if (!zeile)
            return Laufzeit(Dateiende);
        const QStringList felder = FelderTeilen(*zeile);
        if (felder.size() != 2)
            return Lesefehler::Format();
        const std::optional<double> ref = Dezimalzahl(felder[0], true);
        const std::optional<double> feuchte = Dezimalzahl(felder[1], false);
        if (!ref || !feuchte)
            return Lesefehler::Format();
        paare.append({FormatNachkomma(*ref, 2), FormatNachkomma(*feuchte, 2)});
    }
    inhalt.paare = paare;
    return inhalt;
}
