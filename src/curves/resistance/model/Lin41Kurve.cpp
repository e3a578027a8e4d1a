/*
 * Keeps the page's user-curve rules apart from widgets. Single-precision copy values become cell
 * texts through their seven significant digits. Typed entries are checked against the instrument's
 * ranges, table rows are compared with the copy, and a whole table is checked and converted before
 * a write. Both the comparison and the write check take rows as three texts, with resistance in
 * column 1 and temperature in column 2. The date of last change becomes locale text separately.
 */
#include "curves/resistance/model/Lin41Kurve.h"

#include "base/Globales.h"
#include "base/Texts.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {
constexpr int TextUngueltigeZahl = 714;
constexpr int TextWiderstandZuGross = 740;
constexpr int TextWiderstandZuKlein = 741;
constexpr int TextTemperaturZuGross = 745;
constexpr int TextTemperaturZuKlein = 746;

// A cell or box text as a number in the user's locale; false when it is none.
bool Zahl(const QString& text, double& wert) {
    bool ok = false;
    wert = ZahlAusEingabe(text, &ok);
    return ok;
}

// A single-precision value as the number it stands for: its seven significant digits. Formatting
// the binary value itself would show 138.5055 as 138.50549.
double Einfach(float v) {
    return QString::number(static_cast<double>(v), 'g', 7).toDouble();
}

QString ZweiTexte(int erster, int zweiter) {
    return TextFor(erster) + QLatin1Char('\n') + TextFor(zweiter);
}
} // namespace

QString WiderstandText(double ohm) {
    return FormatNachkomma(ohm, 5);
}

QString TemperaturText(double grad) {
    return FormatNachkomma(grad, 3);
}

QString WiderstandTextRegel(double ohm) {
    if (ohm < 100.0)
        return FormatNachkomma(ohm, 5);
    // The appended 0 keeps five decimals on screen although only four are significant, so 138.5055
    // shows with a trailing 0.
    return FormatNachkomma(ohm, 4) + QLatin1Char('0');
}

QString KopieWiderstandText(float ohm) {
    return WiderstandText(Einfach(ohm));
}

QString KopieTemperaturText(float grad) {
    return TemperaturText(Einfach(grad));
}

QVector<Zeilenvergleich> Lin41Vergleich(const QVector<Zeilentexte>& zeilen, const Lin41Kopie& kopie) {
    QVector<Zeilenvergleich> ergebnis(zeilen.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        Zeilenvergleich& v = ergebnis[i];
        // A missing instrument value differs from every cell, also from one that reads alike.
        const bool hatR = i < kopie.Lin41Widerstand.size() && kopie.Lin41Widerstand[i] != Lin41Fehlwert;
        const bool hatT = i < kopie.Lin41Temperatur.size() && kopie.Lin41Temperatur[i] != Lin41Fehlwert;
        // When hatR is false, the || stops before the array is indexed, so rows beyond the copy
        // are never read from it.
        v.widerstandAnders = !hatR || zeilen[i][1] != KopieWiderstandText(kopie.Lin41Widerstand[i]);
        v.temperaturAnders = !hatT || zeilen[i][2] != KopieTemperaturText(kopie.Lin41Temperatur[i]);
    }
    return ergebnis;
}

Lin41Eingabe PruefeWiderstand(const QString& text) {
    Lin41Eingabe e;
    double wert = 0.0;
    if (!Zahl(text, wert)) {
        e.meldung = TextFor(TextUngueltigeZahl);
        return e;
    }
    const float v = static_cast<float>(wert);
    // The range is tested after narrowing to float, the precision the instrument keeps.
    if (v > 0.0f && v < 400.0f) {
        e.angenommen = true;
        e.zelle = KopieWiderstandText(v);
        return e;
    }
    // For example, "0" or a negative value gives the too-small text and "400" the too-large one,
    // each after the invalid-number text.
    e.meldung = ZweiTexte(TextUngueltigeZahl, v <= 0.0f ? TextWiderstandZuKlein : TextWiderstandZuGross);
    // Only an out-of-range resistance drops the icon; a refused temperature keeps it.
    e.mitSymbol = false;
    return e;
}

Lin41Eingabe PruefeTemperatur(const QString& text) {
    Lin41Eingabe e;
    double wert = 0.0;
    if (!Zahl(text, wert)) {
        e.meldung = TextFor(TextUngueltigeZahl);
        return e;
    }
    const float t = static_cast<float>(wert);
    // The limits lie just outside, so that -200 and 1000 themselves pass after float conversion.
    constexpr float unten = -200.0001f;
    constexpr float oben = 1000.0001f;
    if (t > unten && t < oben) {
        e.angenommen = true;
        e.zelle = KopieTemperaturText(t);
        return e;
    }
    e.meldung = ZweiTexte(TextUngueltigeZahl, t <= unten ? TextTemperaturZuKlein : TextTemperaturZuGross);
    return e;
}

Lin41Schreibpruefung Lin41SchreibPruefen(const QVector<Zeilentexte>& zeilen) {
    Lin41Schreibpruefung p;
    const qsizetype n = zeilen.size();
    p.widerstand.resize(n);
    p.temperatur.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
        for (int spalte = 1; spalte <= 2; ++spalte) {
            double wert = 0.0;
            const bool zahl = Zahl(zeilen[i][spalte], wert);
            const float v = static_cast<float>(wert);
            // A number the instrument cannot hold as a single-precision value is no number either.
            if (!zahl || !std::isfinite(v)) {
                p.ungueltigZeile = static_cast<int>(i + 1);
                p.ungueltigSpalte = spalte;
                continue;
            }
            (spalte == 1 ? p.widerstand : p.temperatur)[i] = v;
        }
    }
    if (!p.ungueltigZeile) {
        // Equal neighbours pass, and the loop does not stop early, so the last falling row is the
        // one reported.
        for (qsizetype i = 1; i < n; ++i) {
            if (p.widerstand[i] < p.widerstand[i - 1])
                p.ordnungZeile = static_cast<int>(i + 1);
        }
    }
    // This is set whatever the cells hold, so a wrong count is reported together with invalid
    // cells.
    p.punktzahlFalsch = n != Lin41Punktzahl;
    return p;
}

QString AenderungsdatumText(double tage) {
    const QDateTime zeit = TageZuDatum(tage);
    // An invalid date gives an empty text.
    if (!zeit.isValid())
        return QString();
    const QLocale locale;
    QString text = locale.toString(zeit.date(), QLocale::ShortFormat);
    if (zeit.time() != QTime(0, 0)) {
        QString zeitformat = locale.timeFormat(QLocale::ShortFormat);
        // A short format without seconds gets them after the minutes, so HH:mm becomes HH:mm:ss. A
        // time of exactly midnight is left out entirely.
        if (!zeitformat.contains(QStringLiteral("ss")))
            zeitformat.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
        text += QLatin1Char(' ') + locale.toString(zeit.time(), zeitformat);
    }
    return text;
}
