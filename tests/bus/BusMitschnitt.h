/*
 * Wraps a target library held by reference and forwards each call unchanged, appending one text
 * line per call to zeilen once the target returns. Calls that pass pointers format their arguments
 * before forwarding and again afterwards, so a line shows both what went in and what the target
 * wrote back. Every return value is passed through as the target gave it. Null pointers print as
 * "-" and are not read.
 */
#pragma once

// A bus library in front of another that writes every call down: arguments in, answers out.
// Two libraries that answer alike give the same lines.
#include "bus/BusLibrary.h"
#include "bus/RequestCodes.h"

#include <QString>
#include <QStringList>
#include <cstring>

// The target must outlive the wrapper, since only a reference to it is kept.
class BusMitschnitt : public BusLibrary {
public:
    explicit BusMitschnitt(BusLibrary& ziel) : ziel(ziel) {}
    // Public, so tests read and slice the log directly; it grows by one entry per call and is
    // never cleared here.
    QStringList zeilen;

    qint32 KLOpenCom(qint32 port, qint32 speed, qint32 mode) override {
        const qint32 r = ziel.KLOpenCom(port, speed, mode);
        Zeile(QStringLiteral("KLOpenCom %1 %2 %3 -> %4").arg(port).arg(speed).arg(mode).arg(r));
        return r;
    }
    void KLCloseCom() override {
        // Logged after the target has closed, like every other call, so the log follows the order
        // in which calls finished.
        ziel.KLCloseCom();
        Zeile(QStringLiteral("KLCloseCom"));
    }
    qint16 KLSysinit(qint32 flag) override {
        const qint16 r = ziel.KLSysinit(flag);
        Zeile(QStringLiteral("KLSysinit %1 -> %2").arg(flag).arg(r));
        return r;
    }
    qint32 KLReadID(qint32 index) override {
        const qint32 r = ziel.KLReadID(index);
        Zeile(QStringLiteral("KLReadID %1 -> %2").arg(index).arg(r));
        return r;
    }
    qint32 KLReadAddress(qint32 index) override {
        const qint32 r = ziel.KLReadAddress(index);
        Zeile(QStringLiteral("KLReadAddress %1 -> %2").arg(index).arg(r));
        return r;
    }
    qint16 KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) override {
        // For the logger record-time request the value pointer is read as two doubles; every other
        // code prints only the first.
        const bool zwei = code == Anfrage::LoggerDatensatzZeit;
        // The input part is formatted before forwarding because the target may overwrite word,
        // value and number in place.
        const QString vorher = QStringLiteral("KLTransmit %1 %2 in %3 %4 %5")
                                   .arg(address)
                                   .arg(code)
                                   .arg(Wort(word), Werte(value, zwei), Zahl(number));
        // Values print with 17 significant digits, enough to tell any two doubles apart, so two
        // libraries whose answers differ only in the last bit give different lines.
        const qint16 r = ziel.KLTransmit(address, code, word, value, number);
        Zeile(vorher +
              QStringLiteral(" -> %1 %2 %3 %4").arg(r).arg(Wort(word), Werte(value, zwei), Zahl(number)));
        return r;
    }
    qint16 KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                            qint32* number) override {
        const QString vorher = QStringLiteral("KLTransmitString %1 %2 in %3 %4 %5")
                                   .arg(address)
                                   .arg(code)
                                   .arg(Wort(word), Puffer(buffer), Zahl(number));
        // Here the buffer is printed both before and after the call, so a request's outgoing text
        // and the answer written over it both appear.
        const qint16 r = ziel.KLTransmitString(address, code, word, buffer, number);
        Zeile(vorher +
              QStringLiteral(" -> %1 %2 %3 %4").arg(r).arg(Wort(word), Puffer(buffer), Zahl(number)));
        return r;
    }
    qint32 GetUnit(qint32 code, quint8* buffer) override {
        const qint32 r = ziel.GetUnit(code, buffer);
        // The buffer is printed only after the call, once the target has filled it.
        Zeile(QStringLiteral("GetUnit %1 -> %2 %3").arg(code).arg(r).arg(Puffer(buffer)));
        return r;
    }
    qint32 GetMeasurement(qint32 code, quint8* buffer) override {
        const qint32 r = ziel.GetMeasurement(code, buffer);
        Zeile(QStringLiteral("GetMeasurement %1 -> %2 %3").arg(code).arg(r).arg(Puffer(buffer)));
        return r;
    }
    void GetType(qint32 id, quint8* buffer) override {
        ziel.GetType(id, buffer);
        Zeile(QStringLiteral("GetType %1 -> %2").arg(id).arg(Puffer(buffer)));
    }
    qint32 GetErrorMessageRet(qint32 status, quint8* buffer) override {
        const qint32 r = ziel.GetErrorMessageRet(status, buffer);
        Zeile(QStringLiteral("GetErrorMessageRet %1 -> %2 %3").arg(status).arg(r).arg(Puffer(buffer)));
        return r;
    }
    qint32 GetErrorMessageFL(double errorValue, quint8* buffer) override {
        const qint32 r = ziel.GetErrorMessageFL(errorValue, buffer);
        Zeile(QStringLiteral("GetErrorMessageFL %1 -> %2 %3")
                  .arg(errorValue, 0, 'g', 17)
                  .arg(r)
                  .arg(Puffer(buffer)));
        return r;
    }
    qint16 GetVersionNumber() override {
        const qint16 r = ziel.GetVersionNumber();
        Zeile(QStringLiteral("GetVersionNumber -> %1").arg(r));
        return r;
    }
    qint32 ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) override {
        const qint32 r = ziel.ConvertIntsToFloat(word1, word2, result);
        // Float results print with 9 significant digits, enough to tell any two floats apart.
        Zeile(QStringLiteral("ConvertIntsToFloat %1 %2 -> %3 %4")
                  .arg(word1)
                  .arg(word2)
                  .arg(r)
                  .arg(result ? QString::number(double(*result), 'g', 9) : QStringLiteral("-")));
        return r;
    }
    qint32 ConvertIntsToDate(qint16 word1, qint16 word2, double* result) override {
        const qint32 r = ziel.ConvertIntsToDate(word1, word2, result);
        Zeile(QStringLiteral("ConvertIntsToDate %1 %2 -> %3 %4")
                  .arg(word1)
                  .arg(word2)
                  .arg(r)
                  .arg(result ? QString::number(*result, 'g', 17) : QStringLiteral("-")));
        return r;
    }
    qint32 ConvertFloatToInts(float value, qint16* word1, qint16* word2) override {
        const qint32 r = ziel.ConvertFloatToInts(value, word1, word2);
        Zeile(QStringLiteral("ConvertFloatToInts %1 -> %2 %3 %4")
                  .arg(double(value), 0, 'g', 9)
                  .arg(r)
                  .arg(Wort(word1), Wort(word2)));
        return r;
    }
    qint32 SearchForComPorts(qint16* ports, qint32* count) override {
        // Before the call only the count is logged; the port list is read afterwards, up to the
        // count the target left.
        const QString vorher = QStringLiteral("SearchForComPorts in %1").arg(Zahl(count));
        const qint32 r = ziel.SearchForComPorts(ports, count);
        QStringList p;
        // Both pointers must be present; after the call *count entries of ports are printed.
        for (int i = 0; ports && count && i < *count; ++i)
            p << QString::number(ports[i]);
        Zeile(vorher + QStringLiteral(" -> %1 %2 [%3]").arg(r).arg(Zahl(count), p.join(QLatin1Char(','))));
        return r;
    }

private:
    BusLibrary& ziel;
    void Zeile(const QString& z) { zeilen << z; }
    static QString Wort(const qint16* w) { return w ? QString::number(*w) : QStringLiteral("-"); }
    static QString Zahl(const qint32* n) { return n ? QString::number(*n) : QStringLiteral("-"); }
    // With zwei the pointer must address two doubles, printed as first/second.
    static QString Werte(const double* v, bool zwei) {
        if (!v)
            return QStringLiteral("-");
        return zwei ? QStringLiteral("%1/%2").arg(v[0], 0, 'g', 17).arg(v[1], 0, 'g', 17)
                    : QString::number(v[0], 'g', 17);
    }
    // The buffer is read as Latin-1 up to its first zero byte or 256 bytes, whichever comes first,
    // and quoted, so an empty answer shows as two quotation marks.
    static QString Puffer(const quint8* b) {
        if (!b)
            return QStringLiteral("-");
        return QStringLiteral("\"%1\"").arg(QString::fromLatin1(
            reinterpret_cast<const char*>(b), int(strnlen(reinterpret_cast<const char*>(b), 256))));
    }
};
