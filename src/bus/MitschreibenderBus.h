#pragma once

#include "bus/BusLibrary.h"

// The bus library as the program calls it: passes every call to the library and records it in
// the bus monitor's ring (Mitschnitt()) on the thread that makes the call, and in the trace file
// when one runs (Busspur). SetzeBus puts it around every library, so both ways of calling (the
// bus thread or the user-interface thread) pass here.
class MitschreibenderBus : public BusLibrary {
public:
    explicit MitschreibenderBus(BusLibrary& bibliothek) : bib(bibliothek) {}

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

    BusLibrary& Bibliothek() { return bib; }

private:
    BusLibrary& bib;
};
