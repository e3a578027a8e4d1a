#pragma once

#include "bus/BusLibrary.h"
#include "sim/SimInstrument.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The instrument simulator: a bus of instruments behind the bus library's functions.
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

    QVector<qint16> ports{1, 2, 3};         // SearchForComPorts
    QMap<int, qint32> openStatusByPort;     // KLOpenCom result per port (default 0; missing ports fail)
    qint16 probeStatus = 0;                 // forced status of the speed probe (request 0 at address 1)
    std::optional<qint16> sysinitStatus;    // forced result of KLSysinit (negative = scan error)
    // Extra scan participants that are not instruments of this bus (identity, address).
    QVector<QPair<quint32, int>> extraParticipants;
    qint16 versionNumber = 0x0214;          // GetVersionNumber: 2.14
    int latencyMs = 0;                      // waited per KLTransmit on the program clock
    bool movingValues = false;              // demo: values wander a little over time

    // --- state and log ------------------------------------------------------------------
    bool isOpen() const { return openPort != 0; }
    int openPort = 0;
    int openSpeed = 0;
    int openMode = 0;
    int openCalls = 0;
    int closeCalls = 0;

    const QVector<LogEntry>& log() const { return requestLog; }
    QVector<LogEntry> requests(int code) const;
    QVector<LogEntry> requestsTo(int address, int code) const;
    void clearLog() { requestLog.clear(); }
    // Called after every request (tests use it to act in the middle of a sequence).
    std::function<void(const LogEntry&)> onRequest;

    // --- BusLibrary ---------------------------------------------------------------------
    qint32 KLOpenCom(qint32 port, qint32 speed, qint32 mode) override;
    void KLCloseCom() override;
    qint16 KLSysinit(qint32 flag) override;
    qint32 KLReadID(qint32 index) override;
    qint32 KLReadAddress(qint32 index) override;
    qint16 KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) override;
    qint16 KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer, qint32* number) override;
    qint32 GetUnit(qint32 code, quint8* buffer) override;
    qint32 GetMeasurement(qint32 code, quint8* buffer) override;
    void GetType(qint32 id, quint8* buffer) override;
    qint32 GetErrorMessageRet(qint32 status, quint8* buffer) override;
    qint32 GetErrorMessageFL(double errorValue, quint8* buffer) override;
    qint16 GetVersionNumber() override;
    qint32 ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) override;
    qint32 ConvertIntsToDate(qint16 word1, qint16 word2, double* result) override;
    qint32 ConvertFloatToInts(float value, qint16* word1, qint16* word2) override;
    qint32 SearchForComPorts(qint16* ports, qint16* count) override;

private:
    struct Impl;
    Impl* d;
    std::vector<std::unique_ptr<SimInstrument>> instruments; // stable addresses for tests
    QVector<LogEntry> requestLog;
    QVector<QPair<quint32, int>> scan; // identities and addresses found by the last KLSysinit
};
