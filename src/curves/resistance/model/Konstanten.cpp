/*
 * Builds the two 50-point temperature grids and the Pt100 standard table once, on first use, and
 * keeps the shared grid Stuetzpunkte, which the two switch functions overwrite as a whole. The
 * Pt100 resistance follows the Callendar-Van Dusen form. Pt100Abweichung compares a resistance
 * with it within the resolution that the table's decimals or a float allow.
 */
#include "curves/resistance/model/Konstanten.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double A = 3.9083e-3;
constexpr double B = -5.775e-7;
constexpr double C = -4.183e-12;

Temperaturgitter Baue(std::initializer_list<std::array<double, 3>> stuecke) {
    // Each piece: first value, last value, step.
    Temperaturgitter g{};
    int k = 0;
    for (const auto& s : stuecke) {
        // The 1e-9 slack keeps each piece's last value despite the summed steps. The count cap
        // stops at 50 entries, and unfilled entries stay 0. The pieces of both grids add up to
        // exactly 50 values.
        for (double t = s[0]; t <= s[1] + 1e-9 && k < Lin41Punktzahl; t += s[2])
            g[k++] = t;
    }
    return g;
}

double Runde(double wert, int stellen) {
    const double faktor = std::pow(10.0, stellen);
    return std::round(wert * faktor) / faktor;
}

} // namespace

const Temperaturgitter& StandardGitter() {
    static const Temperaturgitter g = Baue({{-200, -100, 10},
                                            {-80, -20, 20},
                                            {-5, 5, 5},
                                            {20, 80, 20},
                                            {100, 200, 20},
                                            {220, 220, 1},
                                            {250, 850, 30}});
    return g;
}

const Temperaturgitter& WerkskalibrierscheinGitter() {
    static const Temperaturgitter g =
        Baue({{-200, -20, 20}, {-10, 10, 5}, {20, 80, 10}, {100, 220, 20}, {250, 850, 30}});
    return g;
}

Temperaturgitter Stuetzpunkte = StandardGitter();

void StuetzpunkteStandard() {
    Stuetzpunkte = StandardGitter();
}

void StuetzpunkteWerkskalibrierschein() {
    Stuetzpunkte = WerkskalibrierscheinGitter();
}

double Pt100Abweichung(double r, double t) {
    const double abweichung = r - Pt100Widerstand(t);
    const float alsFloat = static_cast<float>(r);
    // For example, at r = 138.5 the float step is about 1.5e-5, so the table's 1e-4 sets the
    // limit.
    const double aufloesung = std::max(std::abs(r) < 100.0 ? 1e-5 : 1e-4,
                                       double(std::nextafter(alsFloat, INFINITY)) - double(alsFloat));
    return std::abs(abweichung) < aufloesung ? 0.0 : abweichung;
}

double Pt100Widerstand(double t) {
    // Above 0 degrees the C term is dropped.
    if (t > 0)
        return 100.0 * (1.0 + A * t + B * t * t);
    return 100.0 * (1.0 + A * t + B * t * t + C * (t - 100.0) * t * t * t);
}

const std::array<StandardPunkt, Lin41Punktzahl>& StandardTabelle() {
    static const std::array<StandardPunkt, Lin41Punktzahl> tabelle = [] {
        std::array<StandardPunkt, Lin41Punktzahl> t{};
        const Temperaturgitter& g = StandardGitter();
        for (int i = 0; i < Lin41Punktzahl; ++i) {
            const double r = Pt100Widerstand(g[i]);
            // This uses the same decimal rule as the resolution in Pt100Abweichung, so a table
            // value checked against its own temperature gives 0.
            t[i] = {g[i], Runde(r, r < 100.0 ? 5 : 4)};
        }
        return t;
    }();
    return tabelle;
}
