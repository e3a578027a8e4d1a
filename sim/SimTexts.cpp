// The library's texts: statuses, error values, units, measuring kinds and types.
#include "bus/BusLibrary.h"
#include "sim/SimBus.h"
#include "sim/SimInternal.h"

#include <QHash>
#include <cmath>
#include <cstring>

namespace {

// Codes at or above half this offset are English: Split subtracts the offset, so 4097 gives code 1
// in English and 4073 gives status -23 in English, while 12 stays German code 12.
constexpr int EnglishOffset = 4096;

// One text in both languages, as UTF-8 literals.
struct Words {
    const char* german;
    const char* english;
};

// The literals are decoded as UTF-8, so characters such as ° and umlauts come through.
QString Pick(const Words& words, bool english) {
    return QString::fromUtf8(english ? words.english : words.german);
}

// A code with the bus text offset added: the language and the code itself.
std::pair<qint32, bool> Split(qint32 code) {
    if (code >= EnglishOffset / 2)
        return {code - EnglishOffset, true};
    return {code, false};
}

// Built once on first call; statuses missing here read as unknown error.
const QHash<qint32, Words>& StatusWords() {
    static const QHash<qint32, Words> words{
        {0, {"kein Fehler", "no error"}},
        {SimStatus::PortNotAvailable, {"Schnittstelle nicht verfügbar", "interface not available"}},
        {SimStatus::PortNotOpen, {"Schnittstelle nicht geöffnet", "interface not open"}},
        {-22, {"Gerät antwortet nicht (kurzer Rahmen)", "instrument does not answer (short frame)"}},
        {-23, {"Gerät antwortet nicht", "instrument does not answer"}},
        {-32,
         {"Übertragungsgeschwindigkeit passt nicht zur Schnittstelle",
          "transmission speed does not suit the interface"}},
        {-36, {"Messwert mit Warnung", "value with warning"}},
        {-38, {"Funktion wird vom Gerät nicht unterstützt", "function not supported by the instrument"}},
        {SimStatus::NoSuchRecord, {"Datensatz nicht vorhanden", "record not present"}},
        {SimStatus::WriteProtected,
         {"Schreibschutz: Freigabewort fehlt", "write protected: write-enable word missing"}},
        {SimStatus::InvalidArgument, {"ungültiges Argument", "invalid argument"}},
        {-44, {"Wert wurde vom Gerät geändert", "value was changed by the instrument"}},
    };
    return words;
}

// Error values an instrument sends in place of a measurement: 20000 + n.
const Words ErrorValueWords[] = {
    {"Messbereichsüberschreitung", "overrange"},
    {"Messbereichsunterschreitung", "underrange"},
    {"Fühlerbruch", "sensor break"},
    {"Fühlerkurzschluss", "sensor short circuit"},
    {"kein Fühler angeschlossen", "no sensor connected"},
    {"Batterie schwach", "battery low"},
    {"Rechenfehler", "calculation error"},
    {"Messwert nicht verfügbar", "value not available"},
};

// Codes missing here give an empty unit text.
const QHash<qint32, Words>& UnitWords() {
    static const QHash<qint32, Words> words{
        {1, {"°C", "°C"}},       {2, {"°F", "°F"}},        {3, {"K", "K"}},          {4, {"%", "%"}},
        {5, {"Digit", "digit"}}, {6, {"%rF", "%RH"}},      {7, {"g/m³", "g/m³"}},    {8, {"pH", "pH"}},
        {9, {"mV", "mV"}},       {10, {"mS/cm", "mS/cm"}}, {11, {"µS/cm", "µS/cm"}}, {12, {"Ohm", "ohm"}},
        {13, {"m/s", "m/s"}},    {18, {"mmH2O", "mmH2O"}}, {19, {"inHg", "inHg"}},   {20, {"bar", "bar"}},
        {21, {"mbar", "mbar"}},  {22, {"Pa", "Pa"}},       {24, {"hPa", "hPa"}},     {25, {"kPa", "kPa"}},
        {27, {"psi", "psi"}},    {28, {"mmHg", "mmHg"}},   {71, {"inH2O", "inH2O"}},
    };
    return words;
}

// Codes missing here give the generic measurement text.
const QHash<qint32, Words>& KindWords() {
    static const QHash<qint32, Words> words{
        {1, {"Temperatur", "temperature"}},
        {2, {"relative Feuchte", "relative humidity"}},
        {3, {"Taupunkt", "dew point"}},
        {4, {"Absolutdruck", "absolute pressure"}},
        {5, {"Relativdruck", "relative pressure"}},
        {6, {"Differenzdruck", "differential pressure"}},
        {7, {"pH-Wert", "pH value"}},
        {8, {"Leitfähigkeit", "conductivity"}},
        {9, {"Redoxpotential", "redox potential"}},
        {10, {"Widerstand", "resistance"}},
        {11, {"Strömungsgeschwindigkeit", "flow speed"}},
        {16, {"Materialfeuchte", "material moisture"}},
    };
    return words;
}

} // namespace

namespace SimIntern {

// The buffer needs room for 256 bytes, up to 255 characters and the terminating zero; a null
// buffer is left alone.
void PutText(const QString& text, quint8* buffer) {
    if (!buffer)
        return;
    // The texts use only characters of Latin-1, which Windows-1252 keeps at the same codes.
    const QByteArray bytes = text.left(255).toLatin1();
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
    buffer[bytes.size()] = 0;
}

// Matches the status exactly, so the language offset must already be split off, as
// GetErrorMessageRet does.
QString StatusText(qint32 status, bool english) {
    const auto it = StatusWords().constFind(status);
    if (it != StatusWords().constEnd())
        return Pick(*it, english);
    return english ? QStringLiteral("unknown error") : QStringLiteral("unbekannter Fehler");
}

QString ErrorValueText(double value, bool english) {
    // Only whole offsets 0 to 7 above 20000 name an error: 20002 gives sensor break, while 20002.5
    // or 20008 give the invalid-value text.
    const double n = value - 20000.0;
    if (n >= 0.0 && n < std::size(ErrorValueWords) && n == std::floor(n))
        return Pick(ErrorValueWords[static_cast<int>(n)], english);
    return english ? QStringLiteral("invalid value") : QStringLiteral("ungültiger Messwert");
}

QString UnitText(qint32 code, bool english) {
    const auto it = UnitWords().constFind(code);
    return it != UnitWords().constEnd() ? Pick(*it, english) : QString();
}

QString KindText(qint32 code, bool english) {
    const auto it = KindWords().constFind(code);
    if (it != KindWords().constEnd())
        return Pick(*it, english);
    return english ? QStringLiteral("measurement") : QStringLiteral("Messgröße");
}

QString TypeText(qint32 identity) {
    // The family is the top 12 bits of the identity; families not listed below keep the kind
    // instrument.
    const quint32 family = static_cast<quint32>(identity) >> 20;
    const char* kind = "instrument";
    switch (family) {
    case 0x325:
    case 0x425:
    case 0x625:
    case 0x925:
        kind = "thermometer";
        break;
    case 0x327:
    case 0x328:
    case 0x627:
    case 0x628:
    case 0x927:
    case 0x928:
        kind = "moisture meter";
        break;
    case 0x337:
    case 0x937:
    case 0x338:
    case 0x938:
    case 0x370:
        kind = "pH meter";
        break;
    case 0x344:
    case 0x345:
    case 0x373:
    case 0x945:
        kind = "conductivity meter";
        break;
    case 0x341:
    case 0x342:
    case 0x372:
    case 0x441:
    case 0x442:
        kind = "pressure meter";
        break;
    default:
        break;
    }
    // The type number is the family in hexadecimal followed by a 0: family 325 is the KDX 3250.
    const QString number = QString::number(family, 16).toUpper().rightJustified(3, QLatin1Char('0'));
    return QStringLiteral("KDX ") + number + QStringLiteral("0 ") + QLatin1String(kind);
}

} // namespace SimIntern

// Returns 0 even for an unknown status, whose text is then the unknown-error fallback.
qint32 SimBus::GetErrorMessageRet(qint32 status, quint8* buffer) {
    const auto [code, english] = Split(status);
    SimIntern::PutText(SimIntern::StatusText(code, english), buffer);
    return 0;
}

qint32 SimBus::GetErrorMessageFL(double errorValue, quint8* buffer) {
    // German error values lie in 20000..24095, English ones 4096 higher.
    const bool english = errorValue >= 20000.0 + EnglishOffset;
    SimIntern::PutText(SimIntern::ErrorValueText(english ? errorValue - EnglishOffset : errorValue, english),
                       buffer);
    return 0;
}

qint32 SimBus::GetUnit(qint32 code, quint8* buffer) {
    // An unknown unit writes an empty string, just the terminator.
    const auto [unit, english] = Split(code);
    SimIntern::PutText(SimIntern::UnitText(unit, english), buffer);
    return 0;
}

// An unknown kind writes the generic measurement text in the chosen language.
qint32 SimBus::GetMeasurement(qint32 code, quint8* buffer) {
    const auto [kind, english] = Split(code);
    SimIntern::PutText(SimIntern::KindText(kind, english), buffer);
    return 0;
}

// No language split here: the type text is always English.
void SimBus::GetType(qint32 id, quint8* buffer) {
    SimIntern::PutText(SimIntern::TypeText(id), buffer);
}
