// The bus monitor's recording, which every library call passes: 50 value requests through it,
// and its own cost per call beside a library that does nothing.
#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "bus/MitschreibenderBus.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"

#include <QElapsedTimer>

namespace {

// A library whose functions return at once: what remains is the recording's own time.
class LeererBus : public BusLibrary {
public:
    qint32 KLOpenCom(qint32, qint32, qint32) override { return 0; }
    void KLCloseCom() override {}
    qint16 KLSysinit(qint32) override { return 0; }
    qint32 KLReadID(qint32) override { return 0; }
    qint32 KLReadAddress(qint32) override { return 0; }
    qint16 KLTransmit(qint32, qint32, qint16*, double*, qint32*) override { return 0; }
    // Reports 200 bytes returned, so every string read through the recorder counts as a 200-byte
    // read, the size the cost figure is quoted for.
    qint16 KLTransmitString(qint32, qint32, qint16*, quint8*, qint32* number) override {
        *number = 200;
        return 0;
    }
    // Writes only a terminating zero, an empty string; the measurement, error-message getters
    // reuse it.
    qint32 GetUnit(qint32, quint8* buffer) override {
        buffer[0] = 0;
        return 0;
    }
    qint32 GetMeasurement(qint32, quint8* buffer) override { return GetUnit(0, buffer); }
    void GetType(qint32, quint8* buffer) override { buffer[0] = 0; }
    qint32 GetErrorMessageRet(qint32, quint8* buffer) override { return GetUnit(0, buffer); }
    qint32 GetErrorMessageFL(double, quint8* buffer) override { return GetUnit(0, buffer); }
    qint16 GetVersionNumber() override { return 0; }
    qint32 ConvertIntsToFloat(qint16, qint16, float*) override { return 0; }
    qint32 ConvertIntsToDate(qint16, qint16, double*) override { return 0; }
    qint32 ConvertFloatToInts(float, qint16*, qint16*) override { return 0; }
    qint32 SearchForComPorts(qint16*, qint32*) override { return 0; }
};

// Microseconds per call the recording adds to a value request and to a string read of 200 bytes.
BenchZusatz Aufzeichnungskosten(BenchUmgebung&) {
    LeererBus leer;
    // Every call on mit passes through the recording and then into the library that does nothing,
    // so the two differ only by the recording.
    MitschreibenderBus mit(leer);
    // A hundred thousand calls per run lift the total well above the clock's resolution before it
    // is divided back to one call.
    constexpr int n = 100000;
    const auto messen = [](BusLibrary& bus, bool string) {
        QElapsedTimer t;
        t.start();
        // Shared across all calls and larger than the 200 bytes the string read reports.
        quint8 puffer[256] = {};
        for (int i = 0; i < n; ++i) {
            qint16 wort = 0;
            double wert[2] = {};
            qint32 zahl = 0;
            if (string)
                bus.KLTransmitString(1, StringAnfrage::LoggerIds, &wort, puffer, &zahl);
            else
                bus.KLTransmit(1, Anfrage::Messwert, &wort, wert, &zahl);
        }
        // Nanoseconds to microseconds per call: 300,000,000 ns over 100000 calls gives 3 us.
        return double(t.nsecsElapsed()) / 1000.0 / n;
    };
    // The bare call's time is subtracted; 1.20 us with recording less 0.05 us without leaves 1.15
    // us.
    const double transmit = messen(mit, false) - messen(leer, false);
    const double string = messen(mit, true) - messen(leer, true);
    // The 5 us target is held against the larger figure, so it is met only when both kinds of call
    // stay within it.
    const double hoechste = qMax(transmit, string);
    return {
        QStringLiteral("recording per call: %1 us (value request), %2 us (200-byte string); target <= 5 us")
            .arg(transmit, 0, 'f', 2)
            .arg(string, 0, 'f', 2),
        hoechste <= 5.0};
}

bool Registriere() {
    // Setup opens the port only while closed, so repeated runs reuse it; the measured step is the
    // 50 requests; there is no teardown.
    BenchOperation op{QStringLiteral("bus monitor: 50 recorded requests"),
                      [](BenchUmgebung& u) {
                          if (!u.bus.isOpen())
                              u.bus.KLOpenCom(PortNummer, 4800, 8);
                      },
                      [](BenchUmgebung&) {
                          for (int i = 0; i < 50; ++i) {
                              double wert = 0.0;
                              qint32 zahl = 0;
                              // Fifty value requests to address 1 per run.
                              Uebertrage(1, Anfrage::Messwert, wert, zahl);
                          }
                      },
                      {},
                      false};
    // Adds the per-call recording figure and its pass or fail to this operation's result.
    op.zusatz = &Aufzeichnungskosten;
    return RegistriereBenchOperation(op);
}

// Runs at static initialisation, so the operation is registered before any benchmark starts.
const bool registriert = Registriere();

} // namespace
