/*
 * Turns the raw words of calibration records into the grid's cell texts, checks a typed interval
 * and builds the clipboard text. It also reads the grid's texts back into number series for the
 * chart. Numbers are formatted by Zahl in the default QLocale, and Zellwert parses them in the
 * same locale, so a value cell that Zeile produced reads back as its number. Verlaufsreihen works
 * from the cell texts and the day counts only, never from the raw words.
 */
#include "pages/model/Kalibrierung.h"

#include "base/Globales.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// The text of every cell, date included, whose words are missing or could not be converted.
const QString Fehlt = QStringLiteral("---");

// A single-precision value with exactly d decimals in the user's locale; a negative zero shows
// without its sign.
QString Zahl(float wert, int d) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Adding 0.0f turns -0.0f into +0.0f, so an exact zero never prints with a minus sign; the
    // float is widened only for formatting.
    return locale.toString(double(wert + 0.0f), 'f', d);
}

} // namespace

namespace Kalibrierung {

QString Asymmetrie(quint16 v) {
    // Words up to 16000 count as positive; above that the word is read as signed 16-bit, so 65535
    // gives -0.05 mV and 400 gives 20.00 mV.
    const float mv = v < 16001 ? float(v) / 20.0f : float(int(v) - 65536) / 20.0f;
    return Zahl(mv, 2) + QStringLiteral(" mV");
}

QString Steilheit(quint16 v) {
    // The slope word is a positive count of -1/1000 mV/pH: 59160 shows as -59.160 mV/pH.
    return Zahl(-float(v) / 1000.0f, 3) + QStringLiteral(" mV/pH");
}

QString Bewertung(quint16 v) {
    // Three digits with leading zeros: 95 shows as "095 %"; a number above 999 simply takes more
    // digits.
    return QStringLiteral("%1 %").arg(v, 3, 10, QLatin1Char('0'));
}

QString Zellkonstante(quint16 bereich, quint16 roh) {
    static const struct {
        float faktor;
        int stellen;
    } bereiche[] = {{10.0f, 3}, {1.0f, 4}, {0.1f, 5}, {0.01f, 6}};
    // A range code past the table gives an empty string, not "---".
    if (bereich >= std::size(bereiche))
        return {};
    // Raw 12345 with range 1 is 1.2345 and shows "1.2345 1/cm"; with range 0 it is 12.345, shown
    // with three decimals.
    const float k = float(roh) / 10000.0f;
    return Zahl(k * bereiche[bereich].faktor, bereiche[bereich].stellen) + QStringLiteral(" 1/cm");
}

QString Kalibrierwert(quint16 roh, quint16 bereich) {
    static const struct {
        float faktor;
        int stellen;
        bool milli;
    } bereiche[] = {{10.0f, 1, true}, {1.0f, 0, true},  {0.1f, 1, true},   {0.01f, 2, true},
                    {1.0f, 0, false}, {0.1f, 1, false}, {0.01f, 2, false}, {0.001f, 3, false}};
    // As for the cell constant, an unknown code gives an empty string.
    if (bereich >= std::size(bereiche))
        return {};
    const auto& b = bereiche[bereich];
    // Codes 0..3 give mS/cm and 4..7 µS/cm; raw 1413 with code 4 shows "1413 µS/cm", with code 6
    // "14.13 µS/cm".
    return Zahl(float(roh) * b.faktor, b.stellen) +
           (b.milli ? QStringLiteral(" mS/cm") : QStringLiteral(" µS/cm"));
}

QString Datum(double tage) {
    const QDateTime zeit = TageZuDatum(tage);
    // A day count that does not convert shows "---".
    if (!zeit.isValid())
        return Fehlt;
    const QLocale locale;
    QString text = locale.toString(zeit.date(), QLocale::ShortFormat);
    // A time of exactly midnight shows the date alone.
    if (zeit.time() != QTime(0, 0)) {
        // The long time without a time zone: the short pattern with seconds.
        QString format = locale.timeFormat(QLocale::ShortFormat);
        // Seconds are added only when the short pattern has none, by widening the minutes token; a
        // pattern without "mm" stays as it is.
        if (!format.contains(QStringLiteral("ss")))
            format.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
        text += u' ' + locale.toString(zeit.time(), format);
    }
    return text;
}

QStringList Zeile(int i, bool leitfaehigkeit, const Felder& felder, std::optional<double> datum) {
    // The row number has two digits with a leading zero, and a missing date shows "---".
    QStringList zellen{QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), datum ? Datum(*datum) : Fehlt};
    // Fields b + 5 .. b + 8 are felder[4..7].
    const auto& f = felder;
    if (leitfaehigkeit) {
        // The cell constant and the calibration value each need both of their words (range code
        // and raw value); if either is missing, the cell shows "---".
        zellen << (f[4] && f[5] ? Zellkonstante(*f[4], *f[5]) : Fehlt);
        zellen << (f[6] && f[7] ? Kalibrierwert(*f[6], *f[7]) : Fehlt);
    } else {
        // Each pH column depends on a single word of its own.
        zellen << (f[4] ? Asymmetrie(*f[4]) : Fehlt);
        zellen << (f[5] ? Steilheit(*f[5]) : Fehlt);
        zellen << (f[6] ? Steilheit(*f[6]) : Fehlt);
        zellen << (f[7] ? Bewertung(*f[7]) : Fehlt);
    }
    return zellen;
}

std::optional<qint32> Intervall(const QString& text, bool leitfaehigkeit) {
    bool ok = false;
    // A non-numeric text, a negative or fractional value, or one above 365 (pH) or 730
    // (conductivity) gives nothing; NaN fails the whole-number test.
    const double wert = ZahlAusEingabe(text, &ok);
    if (!ok || wert < 0 || wert > HoechstesIntervall(leitfaehigkeit) || wert != std::round(wert))
        return std::nullopt;
    return static_cast<qint32>(wert);
}

QString Kopiertext(const QList<QStringList>& zeilen) {
    QString text;
    for (const QStringList& zeile : zeilen) {
        // Every cell, the row's last one included, is followed by a TAB, so a row of n cells
        // carries n TABs before its CR LF.
        for (const QString& zelle : zeile)
            text += zelle + u'\t';
        text += QStringLiteral("\r\n");
    }
    return text;
}

std::optional<double> Zellwert(const QString& text) {
    // The number ends at the first blank; "---", an empty cell and a text that starts with a blank
    // give nothing.
    const qsizetype blank = text.indexOf(u' ');
    if (blank <= 0)
        return std::nullopt;
    QLocale locale;
    bool ok = false;
    // Parsed in the locale that Zahl formats with. Only the mS/cm suffix is scaled by 1000: "1.413
    // mS/cm" gives 1413, while other units keep their number.
    const double wert = locale.toDouble(text.left(blank), &ok);
    if (!ok)
        return std::nullopt;
    return text.endsWith(QStringLiteral("mS/cm")) ? wert * 1000.0 : wert;
}

QVector<int> Verlaufsspalten(bool leitfaehigkeit) {
    // Columns 0 and 1 are the row number and the date, so the value columns start at 2; the pH
    // rating in column 5 is not charted.
    return leitfaehigkeit ? QVector<int>{2, 3} : QVector<int>{2, 3, 4};
}

Verlauf Verlaufsreihen(const QList<QStringList>& zeilen, const QVector<std::optional<double>>& daten,
                       const QVector<int>& spalten) {
    Verlauf v;
    v.reihen.resize(spalten.size());
    // The rows with a date the grid shows (not "---").
    QVector<int> datiert;
    // Only row indices present in both lists count; extra entries on either side are ignored.
    for (int r = 0; r < zeilen.size() && r < daten.size(); ++r) {
        // A row counts as dated exactly when Datum would show a date; non-finite counts are
        // refused before they are converted.
        if (daten[r] && std::isfinite(*daten[r]) && TageZuDatum(*daten[r]).isValid())
            datiert.append(r);
    }
    if (datiert.isEmpty())
        return v;
    // The stable sort keeps the grid order among rows with equal dates.
    std::stable_sort(datiert.begin(), datiert.end(), [&](int a, int b) { return *daten[a] < *daten[b]; });
    // x is measured from the earliest date, so day counts 45000.0 and 45010.5 give x values 0 and
    // 10.5.
    v.erstesDatum = *daten[datiert.first()];
    for (int s = 0; s < spalten.size(); ++s) {
        for (int r : datiert) {
            const QStringList& zeile = zeilen[r];
            // A column index outside a short row skips that row for this one series only.
            if (spalten[s] < 0 || spalten[s] >= zeile.size())
                continue;
            const std::optional<double> wert = Zellwert(zeile[spalten[s]]);
            // A cell that does not parse leaves a gap, so the series can differ in length.
            if (wert && std::isfinite(*wert))
                v.reihen[s].append(QPointF(*daten[r] - v.erstesDatum, *wert));
        }
    }
    return v;
}

} // namespace Kalibrierung
