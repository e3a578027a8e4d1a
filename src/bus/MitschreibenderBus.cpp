/*
 * Times and records each bus library call. An Aufzeichnung is built before the call and takes the
 * wall-clock time and the start relative to program start. The wrapper then stores the inputs,
 * calls the library, ends the duration with Fertig and stores the outputs. Ablegen then gives the
 * record to the monitor's ring and, while a trace runs, to the trace file. Inputs are taken before
 * the call because the library writes its answers into the same pointers and buffers, and every
 * wrapper returns the library's own result unchanged.
 */
#include "bus/MitschreibenderBus.h"

#include "bus/Busfenster.h"
#include "bus/Busmitschnitt.h"
#include "bus/Busspur.h"
#include "bus/RequestCodes.h"

#include <chrono>
#include <cstring>

namespace {
using Uhr = std::chrono::steady_clock;
// Taken once during static initialisation; every record's startNs is the steady-clock distance
// from here, so start times do not move when the wall clock is set.
const Uhr::time_point programmstart = Uhr::now();

// One call from its start to its record: times it and hands it to the ring and the trace.
class Aufzeichnung {
public:
    // The wall-clock milliseconds are only for display; beginn is read last so that reading the
    // wall clock is not part of the measured duration.
    Aufzeichnung(BusFunktion funktion, BusLibrary& bibliothek) : bib(bibliothek) {
        a.funktion = funktion;
        a.wandMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
        beginn = Uhr::now();
        a.startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(beginn - programmstart).count();
    }
    // The call is through: its time ends here.
    void Fertig() {
        // Must come after the library call and before Ablegen, or the record carries no duration;
        // anything stored after Fertig is not counted in the time.
        a.dauerNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Uhr::now() - beginn).count();
    }
    // The window is looked up only for calls that set an address of 0 or more. The ring assigns
    // the record's number, and the trace copy carries that same number so both can be matched.
    // Bytes are copied for the trace only when the pointer is set and the length is positive.
    void Ablegen(const quint8* ein = nullptr, int einLaenge = 0, const quint8* aus = nullptr,
                 int ausLaenge = 0) {
        if (a.adresse >= 0)
            a.fenster = BusfensterZuAdresse(a.adresse);
        const quint64 nummer = Mitschnitt().Aufnehmen(a, ein, einLaenge, aus, ausLaenge);
        if (BusspurLaeuft()) {
            BusAufrufEintrag e;
            e.aufruf = a;
            e.aufruf.nummer = nummer;
            if (ein && einLaenge > 0)
                e.ein = QByteArray(reinterpret_cast<const char*>(ein), einLaenge);
            if (aus && ausLaenge > 0)
                e.aus = QByteArray(reinterpret_cast<const char*>(aus), ausLaenge);
            BusspurSchreiben(e, bib);
        }
    }
    // Public so the wrappers write arguments and results straight into it.
    BusAufruf a;

private:
    // The wrapped library, passed on to the trace writer with each record.
    BusLibrary& bib;
    Uhr::time_point beginn;
};

// The length of a zero-terminated text in a library buffer of 256 bytes.
int Textlaenge(const quint8* puffer) {
    // A null buffer counts as empty.
    if (!puffer)
        return 0;
    // Searches at most BufferSize bytes and counts the whole buffer when no zero is found; for
    // example "abc" followed by a zero gives 3.
    const void* ende = std::memchr(puffer, 0, BusLibrary::BufferSize);
    return ende ? static_cast<int>(static_cast<const quint8*>(ende) - puffer) : BusLibrary::BufferSize;
}

// The bytes that go in: up to the length asked, without the zeros after the last byte that is not.
int Eingabelaenge(const quint8* puffer, qint32 laenge) {
    if (!puffer)
        return 0;
    // A negative length counts as 0.
    int n = qMax(laenge, 0);
    // Only zeros at the end are cut, and zeros between data bytes stay; for example, length 5 over
    // 'a','b',0,0,0 gives 2.
    while (n > 0 && puffer[n - 1] == 0)
        --n;
    return n;
}

// Reads an optional in/out argument, recording 0 for a null pointer.
template <typename T> qint32 Wert(const T* zeiger) {
    return zeiger ? static_cast<qint32>(*zeiger) : 0;
}
} // namespace

qint32 MitschreibenderBus::KLOpenCom(qint32 port, qint32 speed, qint32 mode) {
    Aufzeichnung z(BusFunktion::KLOpenCom, bib);
    z.a.ein[0] = port;
    z.a.ein[1] = speed;
    z.a.ein[2] = mode;
    z.a.ergebnis = bib.KLOpenCom(port, speed, mode);
    z.Fertig();
    z.Ablegen();
    return z.a.ergebnis;
}

void MitschreibenderBus::KLCloseCom() {
    Aufzeichnung z(BusFunktion::KLCloseCom, bib);
    bib.KLCloseCom();
    z.Fertig();
    z.Ablegen();
}

qint16 MitschreibenderBus::KLSysinit(qint32 flag) {
    Aufzeichnung z(BusFunktion::KLSysinit, bib);
    z.a.ein[0] = flag;
    const qint16 ergebnis = bib.KLSysinit(flag);
    z.Fertig();
    // Stored after Fertig, so only the library call itself is timed.
    z.a.ergebnis = ergebnis;
    z.Ablegen();
    return ergebnis;
}

qint32 MitschreibenderBus::KLReadID(qint32 index) {
    Aufzeichnung z(BusFunktion::KLReadID, bib);
    z.a.ein[0] = index;
    z.a.ergebnis = bib.KLReadID(index);
    z.Fertig();
    z.Ablegen();
    return z.a.ergebnis;
}

qint32 MitschreibenderBus::KLReadAddress(qint32 index) {
    Aufzeichnung z(BusFunktion::KLReadAddress, bib);
    z.a.ein[0] = index;
    z.a.ergebnis = bib.KLReadAddress(index);
    z.Fertig();
    z.Ablegen();
    return z.a.ergebnis;
}

qint16 MitschreibenderBus::KLTransmit(qint32 address, qint32 code, qint16* word, double* value,
                                      qint32* number) {
    Aufzeichnung z(BusFunktion::KLTransmit, bib);
    BusAufruf& a = z.a;
    a.adresse = address;
    a.code = code;
    // The record-time request carries two Doubles (record number in, time out).
    a.werte = value ? (code == Anfrage::LoggerDatensatzZeit ? 2 : 1) : 0;
    // The same pointers carry input and output, so they are read once before the call and once
    // after it.
    a.ein[0] = Wert(word);
    a.ein[1] = Wert(number);
    // For LoggerDatensatzZeit, value[0] and value[1] are both copied (for example record number 5
    // in wertEin[0]); any other code with a value pointer copies only value[0].
    for (int i = 0; i < a.werte; ++i)
        a.wertEin[i] = value[i];
    const qint16 status = bib.KLTransmit(address, code, word, value, number);
    z.Fertig();
    a.ergebnis = status;
    a.aus[0] = Wert(word);
    a.aus[1] = Wert(number);
    for (int i = 0; i < a.werte; ++i)
        a.wertAus[i] = value[i];
    z.Ablegen();
    return status;
}

qint16 MitschreibenderBus::KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                                            qint32* number) {
    Aufzeichnung z(BusFunktion::KLTransmitString, bib);
    BusAufruf& a = z.a;
    a.adresse = address;
    a.code = code;
    a.ein[0] = Wert(word);
    a.ein[1] = Wert(number);
    // The buffer covers the length asked and at least 256 bytes (the caller's promise to the library).
    const int kapazitaet = qMax(a.ein[1], static_cast<qint32>(BusLibrary::BufferSize));
    // ein[1] is the length asked, and a negative one yields 0 input bytes. For example, number
    // 1001 gives capacity 1001, while number 10 gives capacity 256 and at most 10 input bytes.
    const int einLaenge = Eingabelaenge(buffer, qMin(a.ein[1], kapazitaet));
    // Kept before the call: the library writes its answer into the same buffer.
    QByteArray ein;
    if (einLaenge > 0)
        ein = QByteArray(reinterpret_cast<const char*>(buffer), einLaenge);
    const qint16 status = bib.KLTransmitString(address, code, word, buffer, number);
    z.Fertig();
    a.ergebnis = status;
    a.aus[0] = Wert(word);
    a.aus[1] = Wert(number);
    // The output length is the number the library left, clamped to 0..capacity; a null buffer
    // records no bytes.
    const int ausLaenge = buffer ? qBound(0, a.aus[1], kapazitaet) : 0;
    // The saved copy is logged as the input and the overwritten buffer as the output.
    z.Ablegen(reinterpret_cast<const quint8*>(ein.constData()), einLaenge, buffer, ausLaenge);
    return status;
}

namespace {
// Serves the calls whose answer is a zero-terminated text. The code or id goes into ein[0], the
// lambda makes the real library call between construction and Fertig, and the text up to its zero
// is logged as output.
template <typename F>
qint32 Textfunktion(BusFunktion f, BusLibrary& bib, qint32 code, quint8* buffer, F&& rufe) {
    Aufzeichnung z(f, bib);
    z.a.ein[0] = code;
    z.a.ergebnis = rufe();
    z.Fertig();
    z.Ablegen(nullptr, 0, buffer, Textlaenge(buffer));
    return z.a.ergebnis;
}
} // namespace

qint32 MitschreibenderBus::GetUnit(qint32 code, quint8* buffer) {
    return Textfunktion(BusFunktion::GetUnit, bib, code, buffer, [&] { return bib.GetUnit(code, buffer); });
}

qint32 MitschreibenderBus::GetMeasurement(qint32 code, quint8* buffer) {
    return Textfunktion(BusFunktion::GetMeasurement, bib, code, buffer,
                        [&] { return bib.GetMeasurement(code, buffer); });
}

void MitschreibenderBus::GetType(qint32 id, quint8* buffer) {
    Textfunktion(BusFunktion::GetType, bib, id, buffer, [&] {
        bib.GetType(id, buffer);
        // GetType answers nothing, so its record shows result 0.
        return 0;
    });
}

qint32 MitschreibenderBus::GetErrorMessageRet(qint32 status, quint8* buffer) {
    return Textfunktion(BusFunktion::GetErrorMessageRet, bib, status, buffer,
                        [&] { return bib.GetErrorMessageRet(status, buffer); });
}

qint32 MitschreibenderBus::GetErrorMessageFL(double errorValue, quint8* buffer) {
    Aufzeichnung z(BusFunktion::GetErrorMessageFL, bib);
    // The error value is a Double, so it goes into wertEin instead of ein.
    z.a.werte = 1;
    z.a.wertEin[0] = errorValue;
    z.a.ergebnis = bib.GetErrorMessageFL(errorValue, buffer);
    z.Fertig();
    z.Ablegen(nullptr, 0, buffer, Textlaenge(buffer));
    return z.a.ergebnis;
}

qint16 MitschreibenderBus::GetVersionNumber() {
    Aufzeichnung z(BusFunktion::GetVersionNumber, bib);
    const qint16 version = bib.GetVersionNumber();
    z.Fertig();
    z.a.ergebnis = version;
    z.Ablegen();
    return version;
}

qint32 MitschreibenderBus::ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) {
    Aufzeichnung z(BusFunktion::ConvertIntsToFloat, bib);
    z.a.ein[0] = word1;
    z.a.ein[1] = word2;
    z.a.ergebnis = bib.ConvertIntsToFloat(word1, word2, result);
    z.Fertig();
    z.a.werte = 1;
    // A null result pointer records 0.0.
    z.a.wertAus[0] = result ? *result : 0.0;
    z.Ablegen();
    return z.a.ergebnis;
}

qint32 MitschreibenderBus::ConvertIntsToDate(qint16 word1, qint16 word2, double* result) {
    Aufzeichnung z(BusFunktion::ConvertIntsToDate, bib);
    z.a.ein[0] = word1;
    z.a.ein[1] = word2;
    z.a.ergebnis = bib.ConvertIntsToDate(word1, word2, result);
    z.Fertig();
    z.a.werte = 1;
    z.a.wertAus[0] = result ? *result : 0.0;
    z.Ablegen();
    return z.a.ergebnis;
}

qint32 MitschreibenderBus::ConvertFloatToInts(float value, qint16* word1, qint16* word2) {
    Aufzeichnung z(BusFunktion::ConvertFloatToInts, bib);
    z.a.werte = 1;
    z.a.wertEin[0] = value;
    z.a.ergebnis = bib.ConvertFloatToInts(value, word1, word2);
    z.Fertig();
    z.a.aus[0] = Wert(word1);
    z.a.aus[1] = Wert(word2);
    z.Ablegen();
    return z.a.ergebnis;
}

qint32 MitschreibenderBus::SearchForComPorts(qint16* ports, qint32* count) {
    Aufzeichnung z(BusFunktion::SearchForComPorts, bib);
    z.a.ein[0] = Wert(count);
    z.a.ergebnis = bib.SearchForComPorts(ports, count);
    z.Fertig();
    z.a.aus[0] = Wert(count);
    // The ports reported, as far as the capacity given reaches.
    const int anzahl = ports ? qBound(0, qMin(z.a.aus[0], z.a.ein[0]), 256) : 0;
    z.Ablegen(nullptr, 0, reinterpret_cast<const quint8*>(ports), anzahl * static_cast<int>(sizeof(qint16)));
    return z.a.ergebnis;
}
