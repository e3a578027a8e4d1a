#pragma once

#include <QtGlobal>

// The maker's bus library: exactly its functions, names and argument types.
// Text buffers are 256 bytes and come back zero-terminated. The Double of KLTransmit may point
// at an array of two Doubles (request 260).
class BusLibrary {
public:
    static constexpr int BufferSize = 256;

    virtual ~BusLibrary() = default;

    virtual qint32 KLOpenCom(qint32 port, qint32 speed, qint32 mode) = 0;
    virtual void KLCloseCom() = 0;
    virtual qint16 KLSysinit(qint32 flag) = 0;
    virtual qint32 KLReadID(qint32 index) = 0;
    virtual qint32 KLReadAddress(qint32 index) = 0;
    virtual qint16 KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) = 0;
    virtual qint16 KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                                    qint32* number) = 0;
    virtual qint32 GetUnit(qint32 code, quint8* buffer) = 0;
    virtual qint32 GetMeasurement(qint32 code, quint8* buffer) = 0;
    virtual void GetType(qint32 id, quint8* buffer) = 0;
    virtual qint32 GetErrorMessageRet(qint32 status, quint8* buffer) = 0;
    virtual qint32 GetErrorMessageFL(double errorValue, quint8* buffer) = 0;
    virtual qint16 GetVersionNumber() = 0;
    virtual qint32 ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) = 0;
    virtual qint32 ConvertIntsToDate(qint16 word1, qint16 word2, double* result) = 0;
    virtual qint32 ConvertFloatToInts(float value, qint16* word1, qint16* word2) = 0;
    // 16-bit port numbers; the count is 32 bits wide like every argument the interface does not
    // say otherwise of. count: in = capacity of ports, out = number of ports reported.
    virtual qint32 SearchForComPorts(qint16* ports, qint32* count) = 0;
};
