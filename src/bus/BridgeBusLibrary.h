#pragma once

#include "bus/BusLibrary.h"

#include <QString>
#include <QStringList>
#include <memory>

// How a bridge process starts: program and arguments before the library path (the bridge itself,
// or wine and the Windows bridge), the library path as the bridge gets it, the deadlines.
struct BrueckenAufruf {
    QString programm;
    QStringList argumente;
    QString bibliothek;
    QString name;           // the library as the user named it, for the messages
    bool wine = false;      // runs under wine: WINEDEBUG=-all
    double startFrist = 10; // seconds for the start and the handshake
    double rufFrist = 10;   // seconds for each call
    double langeFrist = 60; // seconds for KLSysinit and the port's opening
};

// The maker's bus library in a bridge process (bridge/kdxbridge.c) that loads it and answers its
// calls over a pipe. Each call has a deadline on the steady clock. A bridge that ends, misses a
// deadline or answers what cannot be read is ended; from then on every call answers as "no answer"
// (-23, no ports, empty texts, a negative status) and one message says what happened. The next
// scan, port search or port opening starts a new bridge.
// The pipe is served by a thread of its own, so any thread may call (the bus thread or the
// user-interface thread).
class BridgeBusLibrary : public BusLibrary {
public:
    explicit BridgeBusLibrary(BrueckenAufruf aufruf);
    ~BridgeBusLibrary() override;

    // Starts the bridge and waits for its handshake, blocking the calling thread (the program starts
    // it as the bus thread's first job: BusStarten). On failure *fehler names the library and what
    // went wrong.
    bool Starten(QString* fehler);
    const BrueckenAufruf& Aufruf() const;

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
    struct Impl;
    std::unique_ptr<Impl> d;
};
