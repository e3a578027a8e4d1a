#pragma once

#include "bus/BusLibrary.h"
#include "sim/SimInstrument.h"

#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Statuses of the simulator's own, besides those of bus/RequestCodes.h. Each has a library text.
namespace SimStatus {
constexpr qint16 PortNotAvailable = -9; // KLOpenCom: port 0 or a port that is not present
constexpr qint16 PortNotOpen = -10;     // KLSysinit, KLTransmit, KLTransmitString without an open port
constexpr qint16 NoSuchRecord = -40;    // request 260: no logger record with that number
constexpr qint16 WriteProtected = -41;  // parameter write without the write-enable word
constexpr qint16 InvalidArgument = -42; // a request or conversion with arguments it cannot use
} // namespace SimStatus

// The instrument simulator: a bus of instruments behind the bus library's functions.
//
// Addresses: channel k of an instrument answers at its base address + k - 1. Per-channel requests
// (values, ranges, alarms, corrections, display unit) use the channel of the address; requests of
// the instrument (identity, channels, firmware, clock, logger, identifiers, power-off, parameters)
// answer at the base address. At a secondary channel address request 12 gives that channel's scan
// identity (rejected by the search) and the other requests of the instrument answer -38.
// A request to an address without an instrument answers -23.
//
// Texts: German for code + 0, English for code + 4096 (statuses, error values, units, measuring
// kinds); GetType has one text per family. Windows-1252 bytes, zero-terminated, at most 255.
// Conversions: ConvertFloatToInts gives word1 = high word, word2 = low word of the IEEE single;
// ConvertIntsToDate takes word1 = days since 1 January 2000 and word2 = minutes of the day.
class SimBus : public BusLibrary {
public:
    struct LogEntry {
        qint32 address = 0;
        qint32 code = 0;
        double valueIn = 0.0;
        double valueOut = 0.0;
        qint32 numberIn = 0;
        qint32 numberOut = 0;
        qint16 status = 0;
        bool isString = false; // KLTransmitString
        qint64 tickMs = 0;     // program clock when the request was answered
    };

    SimBus();
    ~SimBus() override;

    // --- set-up -------------------------------------------------------------------------
    // Adds an instrument; its channels answer at base address + k - 1. Returns it for tuning.
    SimInstrument& addInstrument(const SimInstrument& instrument);
    // The instrument whose base or channel address this is, or nullptr.
    SimInstrument* instrumentAt(int address);
    SimInstrument* instrumentAtBase(int baseAddress);
    void removeAll();

    QVector<qint16> ports{1, 2, 3}; // SearchForComPorts
    // KLOpenCom result per port (default 0; a negative one leaves the port closed). Port 0 and
    // ports not in `ports` fail with SimStatus::PortNotAvailable.
    QMap<int, qint32> openStatusByPort;
    // Forced status of the speed probe (request 0 at address 1) while the port was opened with
    // speed 4800; 0 = the probe answers normally.
    qint16 probeStatus = 0;
    std::optional<qint16> sysinitStatus; // forced result of KLSysinit (negative = scan error)
    // Extra scan participants that are not instruments of this bus (identity, address).
    QVector<QPair<quint32, int>> extraParticipants;
    qint16 versionNumber = 0x0214; // GetVersionNumber: 2.14
    // Blocks every KLTransmit / KLTransmitString like a real exchange, and the scan (KLSysinit) once
    // per participant it finds, as the scan asks each of them.
    std::atomic<int> latencyMs = 0;
    // The longest a single call blocked its caller since the log was last cleared (ms): one
    // exchange, or the whole scan, which no caller can interrupt.
    std::atomic<int> longestCallMs = 0;
    bool logRequests = true;   // the demo bus keeps no log (it would grow for ever)
    bool movingValues = false; // demo: values wander a little over time

    // --- state and log ------------------------------------------------------------------
    bool isOpen() const { return openPort != 0; }
    int openPort = 0;
    int openSpeed = 0;
    int openMode = 0;
    int openCalls = 0;  // every KLOpenCom call, successful or not
    int closeCalls = 0; // every KLCloseCom call

    // The log is safe to read while the bus thread calls the simulator (a copy of this moment).
    QVector<LogEntry> log() const;
    // The participants of the last scan: exchanges the request log does not list.
    int scanSize() const { return static_cast<int>(scan.size()); }
    QVector<LogEntry> requests(int code) const;
    QVector<LogEntry> requestsTo(int address, int code) const;
    void clearLog();
    // Called after every request (tests use it to act in the middle of a sequence). A request
    // answered on another thread than the simulator's (the bus thread) is handed over there by
    // deliverNotices(), which the test bench runs after each answer the program receives.
    std::function<void(const LogEntry&)> onRequest;
    void deliverNotices();
    // Scan identity of the secondary channels (channel 2 on): top hexadecimal digit 2.
    static quint32 secondaryIdentity(quint32 identity) { return 0x20000000u | (identity & 0x0FFFFFFFu); }

    // --- BusLibrary ---------------------------------------------------------------------
    qint32 KLOpenCom(qint32 port, qint32 speed, qint32 mode) override;
    void KLCloseCom() override;
    qint16 KLSysinit(qint32 flag) override;
    qint32 KLReadID(qint32 index) override;
    qint32 KLReadAddress(qint32 index) override;
    qint16 KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) override;
    qint16 KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                            qint32* number) override;
    qint32 GetUnit(qint32 code, quint8* buffer) override;
    qint32 GetMeasurement(qint32 code, quint8* buffer) override;
    void GetType(qint32 id, quint8* buffer) override;
    qint32 GetErrorMessageRet(qint32 status, quint8* buffer) override;
    qint32 GetErrorMessageFL(double errorValue, quint8* buffer) override;
    qint16 GetVersionNumber() override;
    qint32 ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) override;
    qint32 ConvertIntsToDate(qint16 word1, qint16 word2, double* result) override;
    qint32 ConvertFloatToInts(float value, qint16* word1, qint16* word2) override;
    qint32 SearchForComPorts(qint16* ports, qint32* count) override;

private:
    void Latenz();
    void NimmAufrufdauer(int ms);
    void Protokolliere(const LogEntry& entry);
    struct Impl;
    Impl* d;
    qint16 answerRequest(int address, int code, double* value, qint32* number);
    qint16 answerString(int address, int code, quint8* buffer, qint32* number);
    std::vector<std::unique_ptr<SimInstrument>> instruments; // stable addresses for tests
    QVector<LogEntry> requestLog;
    QVector<QPair<quint32, int>> scan; // identities and addresses found by the last KLSysinit
};
