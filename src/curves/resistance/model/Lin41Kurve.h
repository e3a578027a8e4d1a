#pragma once

#include "curves/resistance/model/Konstanten.h"

#include <QString>
#include <QVector>
#include <array>

// The user curve of a resistance thermometer as the page keeps it, without widgets: the
// instrument's copy, the cell texts, the editing rules and the checks before a write.

// A value the instrument did not deliver.
constexpr float Lin41Fehlwert = -999999.0f;
// "---": a value that could not be read.
inline QString KeinWert() {
    return QStringLiteral("---");
}

// The instrument's copy: what was last read from the instrument or written to it. A curve file
// sets Lin41Punkte to its point count and leaves the two arrays alone, so the arrays may be
// shorter or longer than Lin41Punkte.
struct Lin41Kopie {
    qint16 Lin41Punkte = 0;
    QVector<float> Lin41Widerstand; // index 0 holds point 1
    QVector<float> Lin41Temperatur;
};

// One row of a table as texts (grd_41DatenEdit: nr, resistance, temperature; grd_41Regression:
// actual temperature, resistance, set temperature).
using Zeilentexte = std::array<QString, 3>;

// What the page exchanges as texts (curve files): Lin41Punkte, the point rows and the reference
// rows, in table order.
struct Lin41Texte {
    qint16 Lin41Punkte = 0;
    QVector<Zeilentexte> punkte;
    QVector<Zeilentexte> referenzen;
};

// Texts of values: the user's decimal separator, "0.00000" for resistances, "0.000" for
// temperatures.
QString WiderstandText(double ohm);
QString TemperaturText(double grad);
// The resistance text rule of computed resistances: below 100 Ohm "0.00000", from 100 Ohm on
// "0.0000" followed by a 0 (both show five decimals).
QString WiderstandTextRegel(double ohm);
// Single-precision values as the table shows them: the value's seven significant digits in the
// format of the column.
QString KopieWiderstandText(float ohm);
QString KopieTemperaturText(float grad);

// Comparison of the table with the instrument's copy, row by row (index 0 = point 1). Every row
// of the table is compared; a row beyond the copy's arrays differs.
struct Zeilenvergleich {
    bool widerstandAnders = false;
    bool temperaturAnders = false;
};
QVector<Zeilenvergleich> Lin41Vergleich(const QVector<Zeilentexte>& zeilen, const Lin41Kopie& kopie);

// A typed value of the edit boxes: the cell text to write, or the message that refuses it.
struct Lin41Eingabe {
    bool angenommen = false;
    QString zelle;         // the value's cell text when accepted
    QString meldung;       // the message when refused
    bool mitSymbol = true; // information icon; false: a plain box
};
// Resistance: single precision, above 0 and below 400 Ohm.
Lin41Eingabe PruefeWiderstand(const QString& text);
// Temperature: single precision, from -200 to 1000 degrees (the limits lie 0.0001 outside).
Lin41Eingabe PruefeTemperatur(const QString& text);

// The checks of a write, over every row of the table. Rows and columns count from 1 (point i is
// row i); 0 means none.
struct Lin41Schreibpruefung {
    int ungueltigZeile = 0; // last cell that is empty or not a number
    int ungueltigSpalte = 0;
    int ordnungZeile = 0;         // last resistance below the one of the row above (checked only
                                  // when no cell is invalid)
    bool punktzahlFalsch = false; // the table does not hold the 50 points the instrument takes
    QVector<float> widerstand;    // the values to write, when everything passed
    QVector<float> temperatur;
    bool inOrdnung() const { return !ungueltigZeile && !ordnungZeile && !punktzahlFalsch; }
};
Lin41Schreibpruefung Lin41SchreibPruefen(const QVector<Zeilentexte>& zeilen);

// Parameters of request 248 that hold the curve.
namespace Lin41Parameter {
constexpr int Schalter = 0; // bit 4: the instrument uses the user curve
constexpr int SchalterBit = 4;
constexpr int AenderungMinuten = 17; // date of the last change: minutes, days
constexpr int AenderungTage = 18;
constexpr int Anzahl = 20;  // number of points
constexpr int Reserve = 21; // written as 0 with every curve
constexpr int Widerstand(int punkt) {
    return 4 * punkt + 18;
} // and + 1 for the second half
constexpr int Temperatur(int punkt) {
    return 4 * punkt + 20;
}
// The instrument's count: 65535 and everything above 50 count as 50.
constexpr int PunktzahlAusWort(qint32 wort) {
    const qint32 w = wort & 0xFFFF;
    return w > Lin41Punktzahl ? Lin41Punktzahl : w;
}
// ErrPoint of a write step: 1 for the write-enable word, else the parameter less 18.
constexpr int ErrPointFreigabe = 1;
constexpr int ErrPoint(int parameter) {
    return parameter - 18;
}
} // namespace Lin41Parameter

// The instrument's date of last change as text: the short date, and the time when there is one.
QString AenderungsdatumText(double tage);
