#pragma once

#include "curves/resistance/model/Lin41Kurve.h"

#include <QString>
#include <QVector>

// Interpolation in the instrument's copy of the user curve (resistance in Ohm, temperature in °C,
// single precision as the instrument holds them), and the text of a computed resistance.

// A value below the first or above the last point of the curve.
constexpr double Lin41UnterKurve = -99999999.0;
constexpr double Lin41UeberKurve = 99999999.0;

// Whether a number is one of these marks or Lin41Fehlwert (a value the instrument did not deliver) rather
// than a measured or computed value.
bool Lin41IstMarke(double wert);

struct Lin41Wert {
    double wert = Lin41Fehlwert;
    // Not empty when the value lies outside the curve: the page shows it in a plain message box.
    QString meldung;
};

// The temperature that the copy assigns to resistance r. The copy holds `punkte` points in
// ascending order (index 0 = point 1); a copy of fewer than two points or with a missing value
// gives Lin41Fehlwert.
Lin41Wert Lin41WiderstandZuTemp(double r, int punkte, const QVector<float>& widerstand,
                                const QVector<float>& temperatur);
// The resistance that the copy assigns to temperature t.
Lin41Wert Lin41TempZuWiderstand(double t, int punkte, const QVector<float>& widerstand,
                                const QVector<float>& temperatur);

// A single-precision value rounded to the given decimals as its seven significant digits show it.
double Lin41Gerundet(float wert, int nachkomma);
