/*
 * Describes the eighteen pressure-meter parameters in one constant table, Liste, and converts
 * between stored values, box texts and list indexes on top of it. KonstantenSetzen copies each
 * entry's kind, codes and limits into a KDX82Tabelle. The text functions pick their formatting
 * from the entry's Darstellung. KDX82_Pruefen walks the same table in index order to turn box
 * contents into values. Choice lists are static arrays seen through spans, so an array's order is
 * the list-index order of its box, and unit codes map both ways through the Einheiten array alone.
 */
#include "pressure/model/DruckParameter.h"

#include "base/Globales.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"

#include <cmath>
#include <limits>

namespace {

// T, E and L each set one source of a Beschriftung and leave the others at their unset values (0,
// -1, null), so Text() takes exactly that source.
constexpr Beschriftung T(int text) {
    return Beschriftung{text, -1, nullptr, nullptr};
}
constexpr Beschriftung E(int einheit) {
    return Beschriftung{0, einheit, nullptr, nullptr};
}
constexpr Beschriftung L(const char* literal) {
    return Beschriftung{0, -1, literal, nullptr};
}

// Values are 0, 1 and 3, so list index 2 stands for value 3; list lookups therefore search by
// value instead of using the value as an index.
constexpr Wahl Rate[] = {{0, T(605)}, {1, T(606)}, {3, T(607)}};
// Box 3: list index -> unit code; the last entry is the user unit.
constexpr Wahl Einheiten[] = {{21, E(21)}, {20, E(20)}, {22, E(22)}, {24, E(24)}, {25, E(25)},   {27, E(27)},
                              {28, E(28)}, {71, E(71)}, {18, E(18)}, {19, E(19)}, {0, L("user")}};
constexpr Wahl Basis[] = {{0, E(20)}, {1, E(21)}};
// Here each value equals its list index and is the number of decimals: index 2 ("00.00") makes
// parameter 6 store the typed number times 100.
constexpr Wahl Dezimalen[] = {
    {0, L("0000")}, {1, L("000.0")}, {2, L("00.00")}, {3, L("0.000")}, {4, L(".0000")}};
constexpr Wahl Rechnung[] = {{0, T(616)}, {1, T(617)}, {2, T(618)}, {3, T(619)}};
constexpr Wahl Zeitbasis[] = {{0, T(621)}, {1, T(622)}, {2, T(623)}};
constexpr Wahl Geschwindigkeit[] = {{0, T(625)}, {1, T(626)}, {2, T(627)}, {3, T(628)}};
constexpr Wahl Volumenstrom[] = {{0, T(631)}, {1, T(630)}, {2, T(629)}, {3, T(632)}, {4, T(633)}};
// Only 0 to 2 decimals, matching the limits 0..2 of parameter 16, whose list index scales
// parameter 17.
constexpr Wahl DezimalenStrt[] = {{0, L("0000")}, {1, L("000.0")}, {2, L("00.00")}};

// Bounds of the typed or converted value in KDX82_Pruefen, checked before the final min/max test.
// The cross-section bound applies to the typed cm² figure before it is coded.
constexpr qint32 Grenze = 99999;
constexpr qint32 GrenzeQuerschnitt = 199999;
constexpr qint32 Aus = 4;       // backlight off
constexpr qint32 Dauernd = 121; // backlight permanently on

using D = Darstellung;

// Fields follow KDX82Parameter's declaration order. Each entry's index equals its position, which
// KonstantenSetzen and KDX82_Pruefen rely on when they index arrays by p.index. Only entry 3 has
// kind 0 with request codes of its own. Entries 6 and 17 take their decimals from boxes 5 and 16.
const std::array<KDX82Parameter, KDX82_Anzahl> Liste = {{
    {0, "LitE", T(603), 1, 9, 0, 4, 121, D::Licht, 0, -1, false, 0, T(985), {}},
    {1, "rAtE", T(604), 1, 8, 0, 0, 3, D::Liste, 0, -1, false, 0, {}, Rate},
    {2, "t.AVG", T(608), 1, 7, 0, 0, 120, D::Mittelung, 0, -1, false, Grenze, T(985), {}},
    {3,
     "Unit",
     T(610),
     0,
     Anfrage::Einheit,
     Anfrage::AnzeigeeinheitSchreiben,
     0,
     71,
     D::Einheit,
     0,
     -1,
     false,
     0,
     {},
     Einheiten},
    {4, "bASE (user)", T(612), 1, 10, 0, 0, 1, D::Liste, 0, -1, false, 0, {}, Basis},
    {5,
     "dp (user)",
     {920, -1, nullptr, " (dp user)"},
     1,
     11,
     0,
     0,
     4,
     D::Liste,
     0,
     -1,
     false,
     0,
     {},
     Dezimalen},
    {6, "FACt", T(614), 1, 12, 0, -19999, 19999, D::Festkomma, 0, 5, true, Grenze, {}, {}},
    {7, "CALC", T(615), 1, 14, 0, 0, 3, D::Liste, 0, -1, false, 0, {}, Rechnung},
    {8, "bASE (dP:dt)", T(620), 1, 15, 0, 0, 2, D::Liste, 0, -1, false, 0, {}, Zeitbasis},
    {9, "t.int", T(624), 1, 16, 0, 1, 60, D::Ganzzahl, 0, -1, false, Grenze, L("s"), {}},
    {10, "Unit (SPEd)", T(610), 1, 22, 0, 0, 3, D::Liste, 0, -1, false, 0, {}, Geschwindigkeit},
    {11, "Unit (FLo)", T(610), 1, 28, 0, 0, 4, D::Liste, 0, -1, false, 0, {}, Volumenstrom},
    {12, "A", T(634), 1, 27, 0, 100, 32000, D::Querschnitt, 0, -1, false, GrenzeQuerschnitt, L("cm^2"), {}},
    {13, "COEF", T(635), 1, 21, 0, 1000, 19999, D::Festkomma, 4, -1, false, Grenze, {}, {}},
    {14, "t", T(636), 1, 20, 0, -1000, 10000, D::Festkomma, 1, -1, true, Grenze, E(1), {}},
    {15, "P.AbS", T(637), 1, 19, 0, 1000, 19999, D::Festkomma, 1, -1, false, Grenze, E(21), {}},
    {16,
     "dP (Strt)",
     {920, -1, nullptr, " (dP)"},
     1,
     23,
     0,
     0,
     2,
     D::Liste,
     0,
     -1,
     false,
     0,
     {},
     DezimalenStrt},
    {17, "Strt", T(638), 1, 24, 0, 0, 1000, D::Festkomma, 0, 16, false, Grenze, {}, {}},
}};

// For example, 2 decimals give 100.0, the divisor in KDX82_WertText and the factor in
// KDX82_Pruefen.
double Zehnerpotenz(int stellen) {
    return std::pow(10.0, stellen);
}

// Inclusive on both ends: with 99999, both -99999 and 99999 pass.
bool Innerhalb(double x, qint32 grenze) {
    return x >= -grenze && x <= grenze;
}

} // namespace

// Precedence is literal, then unit code, then table text; zusatz is appended only to a table text.
// When none is set, the result is empty.
QString Beschriftung::Text() const {
    if (literal)
        return QString::fromLatin1(literal);
    if (einheit >= 0)
        return EinheitText(einheit);
    if (text > 0)
        return TextFor(text) + (zusatz ? QString::fromLatin1(zusatz) : QString());
    return QString();
}

// Texts come in list order, so a box filled from them has the same indexes as wahlen.
QStringList KDX82Parameter::Auswahltexte() const {
    QStringList texte;
    for (const Wahl& w : wahlen)
        texte << w.text.Text();
    return texte;
}

const std::array<KDX82Parameter, KDX82_Anzahl>& KDX82_Parameter() {
    return Liste;
}

// Writes only kinds, codes and limits; values, reals and names are left as they are.
void KDX82Tabelle::KonstantenSetzen() {
    for (const KDX82Parameter& p : Liste) {
        KDX82_KonfigArt[p.index] = p.art;
        KDX82_KonfigCode[p.index] = p.code;
        KDX82_KonfigSchreibCode[p.index] = p.schreibCode;
        KDX82_KonfigMin[p.index] = p.min;
        KDX82_KonfigMax[p.index] = p.max;
    }
}

// Examples: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, and 1e12 gives the qint32 maximum.
qint32 RundenGerade(double x) {
    if (std::isnan(x))
        return 0;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double r = std::nearbyint(x);
    // Both limits are exactly representable as doubles, so these comparisons are exact and the
    // cast below cannot overflow.
    if (r <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(r);
}

// Linear search; an unknown code gives index 0 (unit 21). Code 71 gives 7, and code 0 gives 10,
// the user entry.
qint32 KDX82_EinheitZuIndex(qint32 einheit) {
    for (int i = 0; i < int(std::size(Einheiten)); ++i)
        if (Einheiten[i].wert == einheit)
            return i;
    return 0;
}

// An index out of range gives 0, which is also the value of the user entry.
qint32 KDX82_IndexZuEinheit(qint32 index) {
    if (index < 0 || index >= int(std::size(Einheiten)))
        return 0;
    return Einheiten[index].wert;
}

// A code is known when it maps back to itself: 99 gives index 0, then 21, so it is unknown; 0
// gives index 10, then 0, so it is known.
bool KDX82_EinheitBekannt(qint32 einheit) {
    return KDX82_IndexZuEinheit(KDX82_EinheitZuIndex(einheit)) == einheit;
}

// The unit code fills the lowest placeholder of table text 480.
QString KDX82_FremdeEinheitText(qint32 einheit) {
    return TextFor(480).arg(einheit);
}

// Up to 19999 the code is tenths: 12345 gives 1234.5. Above that it is whole cm² plus 18000: 20500
// gives 2500.
float C_A01_IntToAnzeige(qint32 wert) {
    if (wert > 19999)
        return static_cast<float>(wert - 18000);
    return static_cast<float>(wert / 10.0);
}

// Inverse of the above, rounding twice. 1234.56 gives 12346. 2500 gives 25000, which is above
// 19999, so the result is 25000/10 + 18000 = 20500. 2000.96 gives 20010, then 20001.
qint32 C_A01_AnzeigeToInt(double angezeigt) {
    const qint32 a = RundenGerade(angezeigt * 10.0);
    if (a > 19999)
        return RundenGerade(a / 10.0 + 18000.0);
    return a;
}

QString QuerschnittText(qint32 wert) {
    return FormatNachkomma(C_A01_IntToAnzeige(wert), wert > 19999 ? 0 : 1);
}

// An index out of range gives an empty text. List and unit parameters also give an empty text,
// because their text comes from KDX82_AnzeigeText.
QString KDX82_WertText(int n, qint32 wert, int dezimalIndex) {
    if (n < 0 || n >= KDX82_Anzahl)
        return QString();
    const KDX82Parameter& p = Liste[n];
    switch (p.darstellung) {
    case D::Licht:
        // Both the off code and the permanent code put "10" in the box instead of their own
        // numbers; their words come from KDX82_AnzeigeText.
        return wert == Aus || wert == Dauernd ? QStringLiteral("10") : FormatNachkomma(wert, 0);
    case D::Mittelung:
        return wert == 0 ? TextFor(891) : FormatNachkomma(wert, 0);
    case D::Ganzzahl:
        return FormatNachkomma(wert, 0);
    case D::Festkomma: {
        // With a decimals box, its list index sets the decimals, and -1 (no choice) is clamped to
        // 0: parameter 6 with 12345 and index 2 shows 123.45. Otherwise the fixed decimals apply:
        // parameter 14 with 235 shows 23.5.
        const int stellen = p.stellenVon >= 0 ? qMax(0, dezimalIndex) : p.stellen;
        return FormatNachkomma(wert / Zehnerpotenz(stellen), stellen);
    }
    case D::Querschnitt:
        return QuerschnittText(wert);
    case D::Liste:
    case D::Einheit:
        break;
    }
    return QString();
}

// The unit parameter goes through KDX82_EinheitZuIndex, which always yields an index. Editable
// boxes have an empty wahlen and so give nothing.
std::optional<int> KDX82_ListenIndex(int n, qint32 wert) {
    if (n < 0 || n >= KDX82_Anzahl)
        return std::nullopt;
    const KDX82Parameter& p = Liste[n];
    if (p.darstellung == D::Einheit)
        return KDX82_EinheitZuIndex(wert);
    for (int i = 0; i < int(p.wahlen.size()); ++i)
        if (p.wahlen[i].wert == wert)
            return i;
    return std::nullopt;
}

// The special backlight words and the foreign-unit text are tested before the list lookup, which
// would otherwise show an unknown unit as the first list entry. The value stored for box 5 or 16
// serves as the decimals index, because those lists' values equal their indexes.
QString KDX82_AnzeigeText(int n, const std::array<qint32, KDX82_Anzahl>& werte) {
    if (n < 0 || n >= KDX82_Anzahl)
        return QString();
    const KDX82Parameter& p = Liste[n];
    const qint32 wert = werte[n];
    if (p.darstellung == D::Licht && (wert == Aus || wert == Dauernd))
        return TextFor(wert == Aus ? 891 : 890);
    if (p.darstellung == D::Einheit && !KDX82_EinheitBekannt(wert))
        return KDX82_FremdeEinheitText(wert);
    if (p.Auswahl()) {
        const std::optional<int> index = KDX82_ListenIndex(n, wert);
        return index ? p.wahlen[*index].text.Text() : QString::number(wert);
    }
    const int dezimalen = p.stellenVon >= 0 ? werte[p.stellenVon] : 0;
    return KDX82_WertText(n, wert, dezimalen);
}

// Reports the first failing parameter in index order. The unit parameter never fails here, because
// its lookup always succeeds.
std::optional<int> KDX82_AusserhalbDerListe(const std::array<qint32, KDX82_Anzahl>& werte) {
    for (const KDX82Parameter& p : Liste)
        if (p.Auswahl() && !KDX82_ListenIndex(p.index, werte[p.index]))
            return p.index;
    return std::nullopt;
}

// fehler copies ergebnis after setting its index, so a failure after parameter 12 still carries
// box12. Failing index n yields Ergebnis() n+2.
KDX82Pruefung KDX82_Pruefen(const KDX82Eingaben& e, KDX82Tabelle& t) {
    KDX82Pruefung ergebnis;
    const auto fehler = [&ergebnis](int n) {
        ergebnis.fehler = n;
        return ergebnis;
    };
    auto& wert = t.KDX82_KonfigWert;
    for (const KDX82Parameter& p : Liste) {
        const int n = p.index;
        const int listenIndex = e.listenIndex[n];
        bool zahl = false;
        // Choice boxes are not parsed; x and zahl stay unused for them.
        const double x = p.Auswahl() ? 0.0 : ZahlAusEingabe(e.text[n], &zahl);
        switch (p.darstellung) {
        case D::Licht:
            // Option 0 stores off and option 2 stores permanently on. Typed seconds are only
            // rounded here; the limits 0..121 are checked at the end.
            if (e.backlight == 0) {
                wert[n] = Aus;
            } else if (e.backlight == 2) {
                wert[n] = Dauernd;
            } else {
                if (!zahl)
                    return fehler(n);
                wert[n] = RundenGerade(x);
            }
            break;
        case D::Mittelung:
            // An unticked box stores 0 and ignores the text.
            if (!e.tAvg) {
                wert[n] = 0;
                break;
            }
            if (!zahl || !Innerhalb(x, p.eingabeGrenze))
                return fehler(n);
            wert[n] = RundenGerade(x);
            break;
        case D::Einheit:
            // A foreign unit is written back unchanged. Otherwise list index -1 maps to 0.
            wert[n] = e.einheitFremd ? *e.einheitFremd : KDX82_IndexZuEinheit(listenIndex);
            break;
        case D::Liste:
            // A box without a choice gives -1, which the range check refuses.
            wert[n] =
                listenIndex >= 0 && listenIndex < int(p.wahlen.size()) ? p.wahlen[listenIndex].wert : -1;
            break;
        case D::Ganzzahl:
            if (!zahl || !Innerhalb(x, p.eingabeGrenze))
                return fehler(n);
            wert[n] = RundenGerade(x);
            break;
        case D::Querschnitt:
            if (!zahl || !Innerhalb(x, p.eingabeGrenze))
                return fehler(n);
            // Typed 2500 is stored as 20500, and box12 becomes "2500".
            wert[n] = C_A01_AnzeigeToInt(x);
            ergebnis.box12 = QuerschnittText(wert[n]);
            break;
        case D::Festkomma:
            if (!zahl)
                return fehler(n);
            if (p.stellenVon >= 0) {
                // Decimals from another box: the product is checked before it is rounded, and is 0
                // while that box has no choice.
                const int stellen = e.listenIndex[p.stellenVon];
                // The fixed-decimals branch below checks after rounding instead: parameter 14 with
                // 23.45 gives 234.5, then 234 is checked.
                const double produkt = stellen < 0 ? 0.0 : x * Zehnerpotenz(stellen);
                if (!Innerhalb(produkt, p.eingabeGrenze))
                    return fehler(n);
                wert[n] = RundenGerade(produkt);
            } else {
                const qint32 gerundet = RundenGerade(x * Zehnerpotenz(p.stellen));
                if (!Innerhalb(gerundet, p.eingabeGrenze))
                    return fehler(n);
                wert[n] = gerundet;
            }
            break;
        }
    }
    // The limits are those that KonstantenSetzen copied from Liste. A list box stored as -1 fails
    // here against min 0, and every value written above stays written.
    for (int n = 0; n < KDX82_Anzahl; ++n)
        if (wert[n] < t.KDX82_KonfigMin[n] || wert[n] > t.KDX82_KonfigMax[n])
            return fehler(n);
    return ergebnis;
}
