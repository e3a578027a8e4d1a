#pragma once

#include <array>

// The standard platinum sensor (Pt100 of EN 60751) and the temperature grids of the user curve.

// Points of a thermometer's user curve.
constexpr int Lin41Punktzahl = 50;

using Temperaturgitter = std::array<double, Lin41Punktzahl>;

// The grid on which regressions compute their curves; one for the whole program. Filled with the
// standard grid at start-up, switched by chk_WerkskalibrierscheinRW.
extern Temperaturgitter Stuetzpunkte;

// Fill Stuetzpunkte with the standard grid or the factory-certificate grid.
void StuetzpunkteStandard();
void StuetzpunkteWerkskalibrierschein();

// The two grids themselves (-200 to 850 degrees, ascending).
const Temperaturgitter& StandardGitter();
const Temperaturgitter& WerkskalibrierscheinGitter();

// Resistance in Ohm of a Pt100 at t degrees (Callendar-Van Dusen).
double Pt100Widerstand(double t);
// r - Pt100(t), with 0 for a difference below what r resolves: the table's decimals (five below
// 100 Ohm, four from 100 Ohm on, as the standard table rounds) or a single-precision value.
double Pt100Abweichung(double r, double t);

// The standard table that btn_41Pt100EN loads: the standard grid's temperatures with the Pt100
// resistance rounded to five decimals below 100 Ohm and to four from 100 Ohm on.
struct StandardPunkt {
    double temperatur;
    double widerstand;
};
const std::array<StandardPunkt, Lin41Punktzahl>& StandardTabelle();
