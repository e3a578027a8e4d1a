#pragma once

#include <QtGlobal>

// Statuses of the bus library that the program tests.
namespace Status {
constexpr qint16 Ok = 0;
constexpr qint16 KeineAntwort = -23;     // instrument does not answer
constexpr qint16 KeineAntwortKurz = -22; // instrument does not answer (short frame)
constexpr qint16 NichtAngeboten = -38;   // function not offered by the instrument
constexpr qint16 WertMitWarnung = -36;   // value delivered with a warning, used as a value
constexpr qint16 AndererWert = -44;      // write applied with another value, which comes back
constexpr qint16 Geschwindigkeit = -32;  // speed probe: switch to the fallback speed
constexpr qint32 FehlerBit = 0x8000;

inline bool IstFehler(qint32 status) {
    return (status & FehlerBit) != 0;
}
inline bool IstVerbindungVerloren(qint32 status) {
    return status == KeineAntwort || status == KeineAntwortKurz;
}
} // namespace Status

// Request codes of KLTransmit. Per-channel requests go to base address + channel - 1.
namespace Anfrage {
constexpr qint32 Messwert = 0;                  // out Double value, out 32-bit decimals
constexpr qint32 Kennung = 12;                  // out 32-bit identity number
constexpr qint32 AlarmMinLesen = 22;            // out Double lower alarm limit
constexpr qint32 AlarmMaxLesen = 23;            // out Double upper alarm limit
constexpr qint32 AlarmDelayLesen = 24;          // out 32-bit alarm delay in minutes
constexpr qint32 KonfigLesen = 32;              // Double = item number, out 32-bit value
constexpr qint32 AlarmMinSchreiben = 102;       // in/out Double
constexpr qint32 AlarmMaxSchreiben = 103;       // in/out Double
constexpr qint32 AlarmDelaySchreiben = 104;     // in/out 32-bit minutes
constexpr qint32 KonfigSchreiben = 160;         // Double = item number, in 32-bit value
constexpr qint32 AnzeigeeinheitSchreiben = 194; // Double = kept unit value, in/out 32-bit unit code
constexpr qint32 Messart = 199;                 // out 32-bit measuring-kind code
constexpr qint32 BereichAnfang = 200;           // out Double
constexpr qint32 BereichEnde = 201;             // out Double
constexpr qint32 Einheit = 202;                 // out 32-bit unit code
constexpr qint32 Nachkommastellen = 204;        // out 32-bit decimals
constexpr qint32 Kanalzahl = 208;               // out 32-bit number of channels
constexpr qint32 ScaleLesen = 214;
constexpr qint32 ScaleSchreiben = 215;
constexpr qint32 OffsetLesen = 216;
constexpr qint32 OffsetSchreiben = 217;
constexpr qint32 OberflaecheLesen = 218;
constexpr qint32 OberflaecheSchreiben = 219;
constexpr qint32 PoffLesen = 222;
constexpr qint32 PoffSchreiben = 223;
constexpr qint32 LoggerZykluszeit = 225;
constexpr qint32 LoggerDatensaetze = 228;
constexpr qint32 LoggerStatus = 229;
constexpr qint32 LoggerLetzterDatensatz = 231;
constexpr qint32 UhrLesen = 233;
constexpr qint32 UhrStellen = 234;
constexpr qint32 LoggerVorbereiten = 236;   // answer not used
constexpr qint32 Parameter = 248;           // Double = parameter number (+256 writes), 32-bit = value
constexpr qint32 Firmware = 254;            // out Double version x 10, out 32-bit version code
constexpr qint32 LoggerDatensatzZeit = 260; // Double[0] = record number, in 32-bit 2, out Double[1] = time
constexpr qint32 LoggerIdAnzahl = 265;      // out 32-bit number of logger identifiers
constexpr qint32 LoggerIdLaenge = 266;      // out 32-bit length of one identifier
} // namespace Anfrage

// KLTransmitString request codes.
namespace StringAnfrage {
constexpr qint32 LoggerIds = 3; // every logger identifier, one after another
// Receive buffer of the logger identifiers: count x length must fit it.
constexpr qint32 LoggerIdPuffer = 1001;
} // namespace StringAnfrage

// Configuration items of requests 32 / 160.
namespace KonfigItem {
constexpr int AlarmAn = 1;
constexpr int Hupe = 3;
constexpr int LoggerEin = 50;
constexpr int LoggerModus = 51;
} // namespace KonfigItem

// Parameter access through request 248.
namespace Parameterzugriff {
constexpr int Schreiben = 256;             // add to a parameter number to write it
constexpr int SchreibfreigabeNummer = 249; // write-enable word goes here before a bulk write
constexpr quint16 SchreibfreigabeWort = 0x5A5A;
// Resistance thermometers: the measurement-trigger word in parameter 12 starts a measurement of
// the sensor resistance, which parameters 13 and 14 hold afterwards (first and second half).
constexpr int WiderstandMessenNummer = 12;
constexpr quint16 WiderstandMessenWort = 0xA55A;
constexpr int WiderstandErsteHaelfte = 13;
constexpr int WiderstandZweiteHaelfte = 14;
} // namespace Parameterzugriff

// The name of a request code as this file spells it, for the bus monitor; nullptr when the
// program has no name for it.
inline const char* AnfrageName(qint32 code) {
    switch (code) {
#define KDX_ANFRAGE(name)                                                                                    \
    case Anfrage::name:                                                                                      \
        return #name;
        KDX_ANFRAGE(Messwert)
        KDX_ANFRAGE(Kennung)
        KDX_ANFRAGE(AlarmMinLesen)
        KDX_ANFRAGE(AlarmMaxLesen)
        KDX_ANFRAGE(AlarmDelayLesen)
        KDX_ANFRAGE(KonfigLesen)
        KDX_ANFRAGE(AlarmMinSchreiben)
        KDX_ANFRAGE(AlarmMaxSchreiben)
        KDX_ANFRAGE(AlarmDelaySchreiben)
        KDX_ANFRAGE(KonfigSchreiben)
        KDX_ANFRAGE(AnzeigeeinheitSchreiben)
        KDX_ANFRAGE(Messart)
        KDX_ANFRAGE(BereichAnfang)
        KDX_ANFRAGE(BereichEnde)
        KDX_ANFRAGE(Einheit)
        KDX_ANFRAGE(Nachkommastellen)
        KDX_ANFRAGE(Kanalzahl)
        KDX_ANFRAGE(ScaleLesen)
        KDX_ANFRAGE(ScaleSchreiben)
        KDX_ANFRAGE(OffsetLesen)
        KDX_ANFRAGE(OffsetSchreiben)
        KDX_ANFRAGE(OberflaecheLesen)
        KDX_ANFRAGE(OberflaecheSchreiben)
        KDX_ANFRAGE(PoffLesen)
        KDX_ANFRAGE(PoffSchreiben)
        KDX_ANFRAGE(LoggerZykluszeit)
        KDX_ANFRAGE(LoggerDatensaetze)
        KDX_ANFRAGE(LoggerStatus)
        KDX_ANFRAGE(LoggerLetzterDatensatz)
        KDX_ANFRAGE(UhrLesen)
        KDX_ANFRAGE(UhrStellen)
        KDX_ANFRAGE(LoggerVorbereiten)
        KDX_ANFRAGE(Parameter)
        KDX_ANFRAGE(Firmware)
        KDX_ANFRAGE(LoggerDatensatzZeit)
        KDX_ANFRAGE(LoggerIdAnzahl)
        KDX_ANFRAGE(LoggerIdLaenge)
#undef KDX_ANFRAGE
    default:
        return nullptr;
    }
}

inline const char* StringAnfrageName(qint32 code) {
    return code == StringAnfrage::LoggerIds ? "LoggerIds" : nullptr;
}
