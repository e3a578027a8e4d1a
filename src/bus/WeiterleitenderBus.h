/*
 * Forwards every bus library function as is to the library given at construction. A derived class
 * overrides only the functions it changes and inherits the plain forwarding for the rest, so its
 * overrides can add work before or after calling bib.
 */
#pragma once

#include "bus/BusLibrary.h"

// A library around another that passes every call on unchanged: a stand-in overrides only the
// calls it adds something to.
class WeiterleitenderBus : public BusLibrary {
public:
    // Holds a reference only: the wrapped library is neither owned nor copied and must outlive
    // this object.
    explicit WeiterleitenderBus(BusLibrary& bibliothek) : bib(bibliothek) {}

    qint32 KLOpenCom(qint32 port, qint32 speed, qint32 mode) override {
        return bib.KLOpenCom(port, speed, mode);
    }
    void KLCloseCom() override { bib.KLCloseCom(); }
    qint16 KLSysinit(qint32 flag) override { return bib.KLSysinit(flag); }
    qint32 KLReadID(qint32 index) override { return bib.KLReadID(index); }
    qint32 KLReadAddress(qint32 index) override { return bib.KLReadAddress(index); }
    qint16 KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) override {
        return bib.KLTransmit(address, code, word, value, number);
    }
    qint16 KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                            qint32* number) override {
        return bib.KLTransmitString(address, code, word, buffer, number);
    }
    qint32 GetUnit(qint32 code, quint8* buffer) override { return bib.GetUnit(code, buffer); }
    qint32 GetMeasurement(qint32 code, quint8* buffer) override { return bib.GetMeasurement(code, buffer); }
    void GetType(qint32 id, quint8* buffer) override { bib.GetType(id, buffer); }
    qint32 GetErrorMessageRet(qint32 status, quint8* buffer) override {
        return bib.GetErrorMessageRet(status, buffer);
    }
    qint32 GetErrorMessageFL(double errorValue, quint8* buffer) override {
        return bib.GetErrorMessageFL(errorValue, buffer);
    }
    qint16 GetVersionNumber() override { return bib.GetVersionNumber(); }
    qint32 ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) override {
        return bib.ConvertIntsToFloat(word1, word2, result);
    }
    qint32 ConvertIntsToDate(qint16 word1, qint16 word2, double* result) override {
        return bib.ConvertIntsToDate(word1, word2, result);
    }
    qint32 ConvertFloatToInts(float value, qint16* word1, qint16* word2) override {
        return bib.ConvertFloatToInts(value, word1, word2);
    }
    qint32 SearchForComPorts(qint16* ports, qint32* count) override {
        return bib.SearchForComPorts(ports, count);
    }

protected:
    // Protected so an override can call the wrapped library directly; calling its own overridden
    // method from inside that override would recurse.
    BusLibrary& bib;
};
