#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>

// The eighteen configuration parameters of a pressure meter. One constant description per
// parameter pairs the value with everything the program knows of it: the page builds its boxes,
// labels and lists from it, and the transfer, the input check and the configuration file walk it.

constexpr int KDX82_Anzahl = 18;

// Parameter numbers of request 248 beside the list.
namespace KDX82Nummer {
constexpr int Oeffnen = 0; // written with 0: opens every read and write of the configuration
constexpr int Tara = 32;   // written with 1 sets the tare, with 2 resets it
constexpr qint32 TaraSetzen = 1;
constexpr qint32 TaraZuruecksetzen = 2;
} // namespace KDX82Nummer

// Where a text comes from: a number of the text table, a unit code of the bus library or a fixed
// text. Empty when none is set.
struct Beschriftung {
    int text = 0;
    int einheit = -1;
    const char* literal = nullptr;
    const char* zusatz = nullptr; // appended to the table text (" (dp user)")
    bool leer() const { return text == 0 && einheit < 0 && !literal; }
    QString Text() const;
};

// One entry of a choice list: the value it stands for and its text.
struct Wahl {
    qint32 wert;
    Beschriftung text;
};

// How a value is shown in its box and taken back from it.
enum class Darstellung {
    Licht,       // seconds; 4 = off, 121 = permanently on (option buttons)
    Liste,       // the value is the entry of the choice list with that value
    Einheit,     // display unit code through KDX82_EinheitZuIndex / KDX82_IndexZuEinheit
    Mittelung,   // seconds; 0 = off (check box)
    Ganzzahl,    // whole number
    Festkomma,   // value / 10^decimals, shown with those decimals
    Querschnitt, // cross-section coding C_A01_*
};

struct KDX82Parameter {
    int index;
    const char* anzeigeCode; // the instrument's display code
    Beschriftung label;      // caption of LabelName(index)
    qint16 art;              // 1: parameter request 248; 0: request codes of its own
    qint16 code;             // kind 1: parameter number; kind 0: read request
    qint16 schreibCode;      // kind 0: write request
    qint32 min;
    qint32 max;
    Darstellung darstellung;
    int stellen = 0;              // Festkomma: fixed decimals
    int stellenVon = -1;          // Festkomma: index of the parameter whose list index gives the decimals
    bool vorzeichen16 = false;    // a 16-bit signed word at the instrument
    qint32 eingabeGrenze = 0;     // the check's bound of the typed or converted value (0: none)
    Beschriftung einheit;         // unit shown beside the box (LabelComment)
    std::span<const Wahl> wahlen; // choice list in list order; empty: an editable box

    bool Auswahl() const { return !wahlen.empty() || darstellung == Darstellung::Einheit; }
    QStringList Auswahltexte() const;
};

// The parameter list, indexes 0..17.
const std::array<KDX82Parameter, KDX82_Anzahl>& KDX82_Parameter();

// The value table of the window. Kinds, codes and limits are the constants of the parameter list
// from the start, so a file loaded before any read meets real limits.
struct KDX82Tabelle {
    std::array<qint16, KDX82_Anzahl> KDX82_KonfigArt{};
    std::array<qint16, KDX82_Anzahl> KDX82_KonfigCode{};
    std::array<qint16, KDX82_Anzahl> KDX82_KonfigSchreibCode{};
    std::array<qint32, KDX82_Anzahl> KDX82_KonfigMin{};
    std::array<qint32, KDX82_Anzahl> KDX82_KonfigMax{};
    std::array<qint32, KDX82_Anzahl> KDX82_KonfigWert{};
    std::array<double, KDX82_Anzahl> KDX82_KonfigReal{};
    std::array<QString, KDX82_Anzahl> KDX82_KonfigName{};

    KDX82Tabelle() { KonstantenSetzen(); }
    void KonstantenSetzen();
    bool operator==(const KDX82Tabelle&) const = default;
};

// Rounds to the nearest integer, halves to even; saturates at the 32-bit limits.
qint32 RundenGerade(double x);

qint32 KDX82_EinheitZuIndex(qint32 einheit);
qint32 KDX82_IndexZuEinheit(qint32 index);
// A unit code of the list (the mappings above would turn any other into the first unit).
bool KDX82_EinheitBekannt(qint32 einheit);
// The unit box's text for a code outside the list, which the box keeps as an extra entry.
QString KDX82_FremdeEinheitText(qint32 einheit);

// Cross-section coding: 0.1 cm² steps up to 1999.9 cm², whole cm² + 18000 from 2000 cm² on.
float C_A01_IntToAnzeige(qint32 wert);
qint32 C_A01_AnzeigeToInt(double angezeigt);
// The text of a coded cross-section in its box: "0" above 19999, "0.0" otherwise (user's locale).
QString QuerschnittText(qint32 wert);

// What box n shows of a value, by the display rules (editable boxes). dezimalIndex is the list
// index of the box that holds the decimals (Festkomma parameters 6 and 17).
QString KDX82_WertText(int n, qint32 wert, int dezimalIndex = 0);
// The list index of a value in choice box n; nothing when the value is outside the list.
std::optional<int> KDX82_ListenIndex(int n, qint32 wert);

// Value n of a whole table as the page shows it: the choice's text, the backlight's and the
// averaging's words for off and on, or the box text (decimals from the same table).
QString KDX82_AnzeigeText(int n, const std::array<qint32, KDX82_Anzahl>& werte);

// The first choice parameter whose value has no entry in its list; nothing when the page can show
// every value.
std::optional<int> KDX82_AusserhalbDerListe(const std::array<qint32, KDX82_Anzahl>& werte);

// The state of the page's boxes that the input check reads.
struct KDX82Eingaben {
    int backlight = 1;                           // the selected opt_backlight (0, 1, 2)
    bool tAvg = false;                           // chk_82tAVG ticked
    std::array<QString, KDX82_Anzahl> text{};    // texts of the editable boxes
    std::array<int, KDX82_Anzahl> listenIndex{}; // list indexes of the choice boxes (-1: none)
    // The instrument's own unit code, when the unit box shows it as its extra entry: it is
    // written back unchanged.
    std::optional<qint32> einheitFremd;
};

struct KDX82Pruefung {
    int fehler = -1;              // index of the first invalid parameter, -1 when all are valid
    std::optional<QString> box12; // the cross-section box rewritten with the coded value
    qint16 Ergebnis() const { return fehler < 0 ? 0 : static_cast<qint16>(fehler + 2); }
};

// The input check: takes every box into the value table in index order, writing each value at
// once (a failure leaves the entries before it updated), then checks the limits.
KDX82Pruefung KDX82_Pruefen(const KDX82Eingaben& eingaben, KDX82Tabelle& tabelle);
