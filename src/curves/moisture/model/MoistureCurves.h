#pragma once

// The user curves of a moisture meter as the instrument holds them: parameter layout, the
// encodings of names and values, the factory curve, the input rules of a write and the copy of
// reference pairs into a curve. No widgets here; the page reads and writes cell texts.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>

namespace Lin465 {

constexpr int Kurven = 4;              // curves an instrument can hold
constexpr int Punkte = 20;             // points of a curve
constexpr qint32 Holz = 32767;         // coefficient word of the standard compensation for wood
constexpr qint32 Misst = 32762;        // .REF: written to start a measurement, read while it runs
constexpr double Fehlwert = -999999.0; // a value the instrument did not deliver
constexpr int RefParameter = 8;        // .REF measurement
constexpr int AenderungMinuten = 9;    // last change of the curves: passed second to the conversion
constexpr int AenderungTage = 10;      // passed first
constexpr int AnzahlParameter = 16;    // number of user curves
constexpr int MinVersion = 10;         // firmware versions (x 10) whose curves this program knows
constexpr int MaxVersion = 19;
constexpr int ParameterJeKurve = 46;

// Read numbers; a write adds 256.
constexpr int NameParameter(int kurve, int wort) {
    return ParameterJeKurve * kurve + 32 + wort;
}
constexpr int WetParameter(int kurve) {
    return ParameterJeKurve * kurve + 35;
}
constexpr int DryParameter(int kurve) {
    return ParameterJeKurve * kurve + 36;
}
constexpr int TKParameter(int kurve) {
    return ParameterJeKurve * kurve + 37;
}
// Point j from 1.
constexpr int RefWertParameter(int kurve, int j) {
    return ParameterJeKurve * kurve + 2 * j + 36;
}
constexpr int FeuchteParameter(int kurve, int j) {
    return ParameterJeKurve * kurve + 2 * j + 37;
}

// The name as the instrument can hold it: a character outside its code page becomes "?".
QString NameImGeraet(const QString& name);
// Names: six bytes of Windows-1252 in three words, low byte first.
QString NameAusWorten(const std::array<qint32, 3>& worte);
// The first six characters; a missing one counts 0 in word 1 and blank in words 2 and 3.
std::array<qint32, 3> NameZuWorten(const QString& name);

// Nearest integer of wert x 100, a half going to the even neighbour.
qint64 Hundertstel(double wert);
// Nearest integer, a half going to the even neighbour.
qint64 Ganzzahl(double wert);
// A signed word x 100 read back as a value (words above 32767 are negative).
double WortZuWert(qint32 wort);
// "0.00" with the user's separator; a missing value shows "---".
QString Zahltext(double wert);
// A typed number in the user's locale; false for an empty or other text.
bool Zahl(const QString& text, double& wert);

// The factory curve: both columns of point j hold Werkskurve[j - 1].
extern const std::array<double, Punkte> Werkskurve;
QString Werksname(int kurve);
constexpr double WerksWet = 20.0;
constexpr double WerksDry = 8.0;

// Date and time as the general date-and-time text of the user's locale.
QString AllgemeinesDatum(const QDateTime& zeit);

} // namespace Lin465

// One curve as the instrument holds it (as last read or written).
struct Lin465Kennlinie {
    QString Name;
    float Wet = 0.0f;
    float Dry = 0.0f;
    double TK = 0.0; // 1/10000 per degree, or Lin465::Holz
    std::array<double, Lin465::Punkte> RefWert{};
    std::array<double, Lin465::Punkte> Feuchte{};
};

// The texts of one curve's controls, as the write checks them.
struct Lin465Eingabe {
    QString name;
    QString wet;
    QString dry;
    QString tk;
    bool holz = false;
    std::array<QString, Lin465::Punkte> ref;
    std::array<QString, Lin465::Punkte> feuchte;
};

// A broken input rule: which rule, which curve, which control (a table cell by point and column
// 1 or 2). Listed in the order the page moves the focus; the last one stays shown.
struct Lin465Verstoss {
    enum Regel { Name, Zelle, Reihenfolge, Box };
    enum Feld { NameBox, WetBox, DryBox, TKBox, Tabelle };
    Regel regel = Name;
    int kurve = 0;
    Feld feld = NameBox;
    int punkt = 0;
    int spalte = 0;
};

// The input rules of a write over the given curves.
QVector<Lin465Verstoss> Lin465Pruefen(const QVector<Lin465Eingabe>& kurven);
// The one message of the broken rules (770, 714 for cells, 738, 714 for boxes), 0 for none.
int Lin465Meldung(const QVector<Lin465Verstoss>& verstoesse);

// One row of the reference table as texts: internal value and true moisture.
struct Lin465Paar {
    QString ref;
    QString feuchte;
    bool operator==(const Lin465Paar&) const = default;
};
// Ascending by the internal value; rows of equal value keep their order.
void Lin465PaareSortieren(QVector<Lin465Paar>& paare);
// Rows 1..20 of a curve from the reference pairs: the first 20 pairs, the last of them repeated
// to the end. gekuerzt tells when pairs were left out. No pairs give no rows.
QVector<Lin465Paar> Lin465Interpolation(const QVector<Lin465Paar>& paare, bool* gekuerzt);
