/*
 * Encodes the names and values of user curves as instrument words and checks the texts of a write
 * before it goes out. Lin465Pruefen gathers every broken rule per curve, in the order the page
 * moves the focus, and Lin465Meldung picks the one message for them by a fixed priority. Reference
 * pairs are first ordered with Lin465PaareSortieren and then copied into the 20 rows of a curve by
 * Lin465Interpolation.
 */
#include "curves/moisture/model/MoistureCurves.h"

#include "files/model/Textdatei.h"

#include "base/Globales.h"
#include "bus/Parameterzugriff.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>

namespace Lin465 {

// Ascending and within ±327.67, so the factory curve passes both the cell range and the order rule
// of Lin465Pruefen.
const std::array<double, Punkte> Werkskurve = {-0.49, 0.66,  2.67,  4.50,  6.51,  8.35,  10.35,
                                               12.19, 14.20, 16.03, 18.04, 19.87, 21.88, 23.71,
                                               25.72, 27.55, 29.56, 31.39, 32.55, 33.40};

QString NameAusWorten(const std::array<qint32, 3>& worte) {
    QByteArray bytes;
    for (const qint32 wort : worte) {
        for (const int b : {wort & 0xFF, (wort >> 8) & 0xFF}) {
            // Zero bytes are skipped wherever they stand, so a name padded with 0 simply ends
            // early.
            if (b != 0)
                bytes.append(static_cast<char>(b));
        }
    }
    QString name = AusAnsi(bytes);
    // Drops the blank padding that NameZuWorten puts into words 2 and 3.
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

QString NameImGeraet(const QString& name) {
    // A round trip through the code page gives the text the instrument will show.
    return AusAnsi(ZuAnsi(name));
}

std::array<qint32, 3> NameZuWorten(const QString& name) {
    // One byte per character; one the code page lacks becomes "?", as in the files.
    const QByteArray bytes = ZuAnsi(name.left(6));
    std::array<qint32, 3> worte{};
    for (int w = 0; w < 3; ++w) {
        // Example: "AB" fills word 1 only; words 2 and 3 become 0x20 + 256 * 0x20 = 8224. An empty
        // name gives 0, 8224, 8224, and NameAusWorten reads that back as an empty name.
        const int fehlt = w == 0 ? 0 : 0x20;
        const int a = 2 * w < bytes.size() ? static_cast<quint8>(bytes[2 * w]) : fehlt;
        const int b = 2 * w + 1 < bytes.size() ? static_cast<quint8>(bytes[2 * w + 1]) : fehlt;
        worte[w] = a + 256 * b;
    }
    return worte;
}

qint64 Ganzzahl(double wert) {
    // NaN and infinities count as 0.
    if (!std::isfinite(wert))
        return 0;
    // Far outside every word; the caller's range check refuses it.
    wert = std::clamp(wert, -1e15, 1e15);
    // In the default rounding mode nearbyint sends halves to the even neighbour.
    return static_cast<qint64>(std::nearbyint(wert));
}

qint64 Hundertstel(double wert) {
    // Example: 0.125 * 100 is exactly 12.5, which rounds to 12.
    return Ganzzahl(wert * 100.0);
}

double WortZuWert(qint32 wort) {
    // Example: word 1234 reads back as 12.34.
    return MitVorzeichen(wort) / 100.0;
}

QString Zahltext(double wert) {
    // Exact comparison: only the sentinel value itself shows "---".
    return wert == Fehlwert ? QStringLiteral("---") : FormatNachkomma(wert, 2);
}

bool Zahl(const QString& text, double& wert) {
    bool ok = false;
    // wert is written even when the text is no number; callers go by the return value.
    wert = ZahlAusEingabe(text, &ok);
    return ok;
}

QString Werksname(int kurve) {
    // kurve counts from 0: curve 0 is "USr.1".
    return QStringLiteral("USr.%1").arg(kurve + 1);
}

QString AllgemeinesDatum(const QDateTime& zeit) {
    const QLocale locale;
    QString zeitformat = locale.timeFormat(QLocale::ShortFormat);
    if (!zeitformat.contains(QStringLiteral("ss")))
        zeitformat.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return locale.toString(zeit.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(zeit.time(), zeitformat);
}

} // namespace Lin465

namespace {

bool ImBereich(const QString& text, double min, double max) {
    double wert = 0.0;
    // Both bounds inclusive; a text that is no number fails.
    return Lin465::Zahl(text, wert) && wert >= min && wert <= max;
}

// A table cell: a number whose hundredths fit a signed word.
bool ZelleGueltig(const QString& text, double& wert) {
    if (!Lin465::Zahl(text, wert))
        return false;
    const qint64 h = Lin465::Hundertstel(wert);
    // Hundredths must fit -32768..32767, i.e. values from -327.68 to 327.67.
    return h >= -32768 && h <= 32767;
}

} // namespace

QVector<Lin465Verstoss> Lin465Pruefen(const QVector<Lin465Eingabe>& kurven) {
    using V = Lin465Verstoss;
    // The order of the first column is looked at only when every cell of every curve is a number.
    bool zellenGut = true;
    for (const Lin465Eingabe& k : kurven) {
        for (int j = 0; j < Lin465::Punkte; ++j) {
            double w = 0.0;
            // One bad cell in any curve turns the order check off for all curves; once false, the
            // remaining cells are not parsed.
            zellenGut = zellenGut && ZelleGueltig(k.ref[j], w) && ZelleGueltig(k.feuchte[j], w);
        }
    }

    QVector<V> verstoesse;
    for (int i = 0; i < kurven.size(); ++i) {
        const Lin465Eingabe& k = kurven[i];
        // Names starting with a built-in group prefix are refused.
        if (k.name.startsWith(QStringLiteral("h.")) || k.name.startsWith(QStringLiteral("b.")))
            verstoesse.append({V::Name, i, V::NameBox});
        if (!ImBereich(k.wet, 0, 100))
            verstoesse.append({V::Box, i, V::WetBox});
        if (!ImBereich(k.dry, 0, 100))
            verstoesse.append({V::Box, i, V::DryBox});
        // With the wood compensation the coefficient box is not checked.
        if (!k.holz && !ImBereich(k.tk, -500, 500))
            verstoesse.append({V::Box, i, V::TKBox});
        for (int j = 0; j < Lin465::Punkte; ++j) {
            double w = 0.0;
            if (!ZelleGueltig(k.ref[j], w))
                verstoesse.append({V::Zelle, i, V::Tabelle, j + 1, 1});
            if (!ZelleGueltig(k.feuchte[j], w))
                verstoesse.append({V::Zelle, i, V::Tabelle, j + 1, 2});
        }
        if (zellenGut) {
            double vorher = 0.0;
            // The parse results are not checked here, since zellenGut already proved every cell a
            // number.
            Lin465::Zahl(k.ref[0], vorher);
            for (int j = 1; j < Lin465::Punkte; ++j) {
                double w = 0.0;
                Lin465::Zahl(k.ref[j], w);
                // Equal neighbours pass; each drop is reported at the later point: values 1, 3, 2,
                // 4 report point 3.
                if (w < vorher)
                    verstoesse.append({V::Reihenfolge, i, V::Tabelle, j + 1, 1});
                vorher = w;
            }
        }
    }
    return verstoesse;
}

int Lin465Meldung(const QVector<Lin465Verstoss>& verstoesse) {
    // Priority is name, cell, order, box; cells and boxes share message 714. No violations give 0.
    const auto hat = [&](Lin465Verstoss::Regel regel) {
        return std::any_of(verstoesse.begin(), verstoesse.end(),
                           [regel](const Lin465Verstoss& v) { return v.regel == regel; });
    };
    if (hat(Lin465Verstoss::Name))
        return 770;
    if (hat(Lin465Verstoss::Zelle))
        return 714;
    if (hat(Lin465Verstoss::Reihenfolge))
        return 738;
    if (hat(Lin465Verstoss::Box))
        return 714;
    return 0;
}

void Lin465PaareSortieren(QVector<Lin465Paar>& paare) {
    // Each value read once: a file may bring many pairs.
    QVector<std::pair<double, Lin465Paar>> schluessel;
    schluessel.reserve(paare.size());
    for (Lin465Paar& p : paare) {
        double x = 0.0;
        Lin465::Zahl(p.ref, x);
        // Each pair is moved out beside its parsed key and moved back after sorting, so every
        // moved-from element is overwritten.
        schluessel.append({x, std::move(p)});
    }
    // stable_sort keeps rows of equal value in their file order.
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype k = 0; k < paare.size(); ++k)
        paare[k] = std::move(schluessel[k].second);
}

QVector<Lin465Paar> Lin465Interpolation(const QVector<Lin465Paar>& paare, bool* gekuerzt) {
    if (gekuerzt)
        *gekuerzt = paare.size() > Lin465::Punkte;
    QVector<Lin465Paar> zeilen;
    if (paare.isEmpty())
        return zeilen;
    const qsizetype n = std::min<qsizetype>(paare.size(), Lin465::Punkte);
    for (qsizetype r = 0; r < Lin465::Punkte; ++r)
        zeilen.append(paare[std::min(r, n - 1)]);
    return zeilen;
}
