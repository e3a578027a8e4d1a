#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

// The bus requests of the alarm and correction pages, without widgets.

// One KLTransmit: the Double and the 32-bit value go in and come back as the instrument left them.
struct Antwort {
    qint16 status = 0;
    double wert = 0.0;
    qint32 zahl = 0;
};
// How a page reaches its instrument: one request to channel kanal (from 1). The page's transfer
// sends it, and sends nothing for an instrument that is gone.
using KanalSender = std::function<Antwort(int kanal, qint32 code, double wert, qint32 zahl)>;

// An item the instrument may offer: read, and whether the instrument takes a write of it.
template <typename T> struct Eintrag {
    bool angeboten = false;
    T wert{};
    bool schreibbar = false;
};

// The alarm items of one channel.
struct AlarmDaten {
    Eintrag<bool> schalter;
    Eintrag<double> min;
    Eintrag<double> max;
    Eintrag<qint32> delay;
    Eintrag<bool> hupe;
};

// Reads the alarm items of the channel, each followed by a write test with the value just read.
// -38 leaves an item not offered; any other non-zero status of a read stops and is returned.
// 0 when every item was read.
qint16 AlarmDatenLesen(const KanalSender& sende, int kanal, AlarmDaten& daten);

// Writing a row's limit pair. The limits are first opened to the channel's measuring range, so
// that neither new limit collides with the other old one: 102 with the range's start and 103 with
// its end, or the other way round when the start lies above the end (each accepted with a status
// >= 0 or -44). Then 103 with the maximum and 102 with the minimum. -44 on either gives the value
// the instrument applied: `angepasst` runs at once (the page shows it before the next write) and
// the written value of that limit becomes the applied one.
enum class Grenze { Min, Max };
struct GrenzenErgebnis {
    bool gesendet = false;       // false: the pair equals what was written last
    qint16 fehler = 0;           // the first status that was not accepted, 0 when none
    std::optional<Grenze> fokus; // the box that failed (not for the opening writes)
};
// minAlt / maxAlt: what this window last wrote for the row; they take what was written now.
GrenzenErgebnis AlarmgrenzenSchreiben(double min, double max, double bereichAnfang, double bereichEnde,
                                      double& minAlt, double& maxAlt, const KanalSender& sende, int kanal,
                                      const std::function<void(Grenze, double angewandt)>& angepasst);

// A correction (or any floating item that comes with its decimals).
struct Korrektur {
    qint16 status = 0; // of the read
    double wert = 0.0;
    qint32 stellen = 0;
    bool schreibbar = false;
    bool lesbar() const { return status == 0; }
};

// Reads with leseCode; when that answers 0, writes the same value and decimals back with
// schreibCode as a write test.
Korrektur KorrekturLesen(const KanalSender& sende, int kanal, qint32 leseCode, qint32 schreibCode);

// Rounds a typed number to whole minutes, halves to even. False when it does not fit 32 bits.
bool GanzeZahl(double wert, qint32& ergebnis);
