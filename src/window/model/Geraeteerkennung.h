#pragma once

#include <QVector>
#include <functional>

// What the instrument window learns of its instrument at load, without widgets: the channel
// count rule and the identification requests with their accepted statuses.

// Channels an instrument may report. An answer of 0 or less counts as one channel, an answer
// above the limit as the limit: the per-channel arrays and every per-channel loop are sized by it.
constexpr qint32 HoechsteKanalzahl = 255;
qint32 GueltigeKanalzahl(qint32 antwort);

// One request of the identification: KLTransmit with code at channel kanal (from 1) of the
// instrument; wert and zahl go in and come back as the instrument left them.
using KanalAnfrage = std::function<qint16(qint32 code, double& wert, qint32& zahl, int kanal)>;

struct Kanalangaben {
    qint32 Nachkommastellen = 0;
    double BereichMin = 0.0;
    double BereichMax = 0.0;
    qint32 Einheitcode = 0;
    qint32 Messartcode = 0;
};

struct Geraeteangaben {
    double Version = 0.0;   // firmware version x 10
    qint32 VersionCode = 0; // second answer of request 254
    qint32 GeraeteID = 0;   // identity (request 12)
    // Element k - 1 for channel k. Holds the values the requests start with (an item the instrument
    // does not offer keeps what it had) and takes the answers.
    QVector<Kanalangaben> kanaele;
};

// The outcome of the identification: status 0 when every request was accepted, else the first
// status that was not, and whether that was the identity request.
struct Erkennung {
    qint16 status = 0;
    bool kennungFehlt = false;
    int kanaeleGelesen = 0; // channels whose five requests were all accepted
    bool erfolgreich() const { return status == 0; }
};

// Request 254 (a negative status fails), then per channel 204 (only 0 accepted), 200 and 201
// (0, -38, -36), 202 and 199 (0, -38), then the identity 12 (only 0 accepted: an instrument that
// does not say what it is gets no pages of a guessed family). Stops at the first status not
// accepted. angaben.kanaele must hold one element per channel.
Erkennung LeseGeraeteangaben(const KanalAnfrage& sende, Geraeteangaben& angaben);
