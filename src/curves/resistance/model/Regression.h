#pragma once

#include "base/Messages.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The adjustments and regressions of the user curve: from the reference table (cell texts) to the
// 50 rows of a new curve. Nothing is written anywhere: a result either holds the complete new
// columns or the one message to show, so the page changes its table only after a success.

// One row of the reference table as its cells show it.
struct Lin41Referenz {
    QString tIst;       // temperature the instrument displayed (takes no part in the computations)
    QString widerstand; // measured or computed resistance
    QString tSoll;      // true temperature
};

struct Lin41Rechnung {
    bool ok = false;
    // On success: the texts of columns 1 and 2 of rows 1 to 50.
    QStringList widerstand;
    QStringList temperatur;
    // On success, the first row (from 1) whose resistance is smaller than the one before it, as
    // the write reads the texts, or 0: the instrument would refuse such a curve.
    int fallendeZeile = 0;
    // Otherwise: the message, its icon and the reference row (from 1) to make current, or 0.
    QString meldung;
    MeldungSymbol symbol = MeldungSymbol::Information;
    int referenzzeile = 0;
};

// The standard curve shifted so that it passes through the one reference.
Lin41Rechnung Lin41Abgleich1Punkt(const QVector<Lin41Referenz>& referenzen);
// The standard curve mapped linearly through both references.
Lin41Rechnung Lin41Abgleich2Punkt(const QVector<Lin41Referenz>& referenzen);
// Least-squares polynomial of order 2, 3 or 4 in the temperature through all references, on the
// temperature grid `stuetzpunkte` (50 values), limited to the references' range +/- 10 % when
// `begrenzen` is set.
Lin41Rechnung Lin41Regression2(const QVector<Lin41Referenz>& referenzen, const QVector<double>& stuetzpunkte,
                               bool begrenzen);
Lin41Rechnung Lin41Regression3(const QVector<Lin41Referenz>& referenzen, const QVector<double>& stuetzpunkte,
                               bool begrenzen);
Lin41Rechnung Lin41Regression4(const QVector<Lin41Referenz>& referenzen, const QVector<double>& stuetzpunkte,
                               bool begrenzen);

// The temperatures of a regression's curve: the grid, or with the limit option the grid clamped
// to [tMin - d, tMax + d] (d a tenth of the span, the limits kept within -200..850 °C).
QVector<double> Lin41RegressionTemperaturen(const QVector<double>& stuetzpunkte, bool begrenzen, double tMin,
                                            double tMax);

// The polynomial of order k fitted to the pairs by least squares, evaluated at the temperatures:
// the normal equations of the raw powers of T are solved in exact rational arithmetic on the
// decimal values of the inputs, and each result is rounded once. false when the pairs do not
// determine the polynomial (a singular system).
bool Lin41Ausgleich(const QVector<double>& t, const QVector<double>& r, int ordnung,
                    const QVector<double>& temperaturen, QVector<double>& widerstaende);
