#pragma once

#include "bus/BusLibrary.h"

#include <QLibrary>
#include <QString>
#include <memory>

// The maker's bus library, loaded from a shared library file and resolved function by function.
class LoadedBusLibrary : public BusLibrary {
public:
    LoadedBusLibrary();
    ~LoadedBusLibrary() override;

    // Loads the file and resolves all 17 functions by name. On failure returns false and puts
    // into *fehler a text for the user that names the file or the missing function.
    bool Laden(const QString& pfad, QString* fehler);
    QString Pfad() const;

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
