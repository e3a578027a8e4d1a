#pragma once

#include "bus/BusLibrary.h"

// Without the bus thread every call blocks the user-interface thread for its exchange. While a
// run holds input (its requests come one after another, from whatever part of the program asks
// them) this stand-in lets paint and timer events run before a call on the wire when the event
// loop has not served them for a frame, just as the bus thread's wait for a call serves them: the
// interface then waits at most one exchange plus the work between two requests.
class Bildtaktbus : public BusLibrary {
public:
    explicit Bildtaktbus(BusLibrary& bibliothek) : bib(bibliothek) {}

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
    BusLibrary& bib;
};

// The pass of the event loop before an exchange of a run (see above); nothing outside a run.
void VorDemAustausch();
