#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

// Axes of the curve plots: a range with round ends and the tick marks on it. QtCore only, so the
// pages' plots and the printed reports share it.
struct PlotAchse {
    double min = 0.0;
    double max = 1.0;
    double schritt = 0.5;
    int nachkomma = 1;      // decimals the tick labels need
    QVector<double> marken; // tick values from min to max

    // Position of a value on the axis: 0 at min, 1 at max.
    double Anteil(double wert) const { return (wert - min) / (max - min); }
};

// An axis that holds every finite value of lo..hi with round ends and at most about
// hoechstensMarken ticks. Non-finite bounds are left out; nothing at all gives 0..1; a single
// value gets a small range around it.
PlotAchse AchseFuer(double lo, double hi, int hoechstensMarken = 8);

// The range of the finite coordinates of the points (x or y); false when there is none.
bool Bereich(const QVector<QPointF>& punkte, bool xWerte, double& lo, double& hi);

// Tick label: the value with the axis' decimals in the user's locale.
QString MarkenText(const PlotAchse& achse, double wert);
