/*
 * Writes each recorded bus call as one CSV line to the file named by KDX_BUS_TRACE. One static
 * Spur, guarded by its mutex, holds the open file, a started flag and a cache of status texts.
 * BusspurStarten must run first to open the file. BusspurSchreiben then appends and flushes line
 * by line, and BusspurBeenden closes the file and clears the flag, so a later start reads the
 * environment again.
 */
#include "bus/Busspur.h"

#include "base/Globales.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/Texts.h"
#include "bus/BusLibrary.h"
#include "bus/Mitschnittformat.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <array>
#include <memory>

namespace {
struct Spur {
    QMutex sperre;
    bool gestartet = false;
    std::unique_ptr<QFile> datei;
    QHash<qint32, QString> statustexte; // asked of the library once per status
};

Spur& DieSpur() {
    static Spur spur;
    return spur;
}
} // namespace

void BusspurStarten() {
    Spur& s = DieSpur();
    QString fehler;
    QString pfad;
    {
        QMutexLocker lock(&s.sperre);
        if (s.gestartet)
            return;
        // The flag is set before the environment is read, so an unset variable or a failed open is
        // tried only once until BusspurBeenden.
        s.gestartet = true;
        pfad = qEnvironmentVariable("KDX_BUS_TRACE");
        if (pfad.isEmpty())
            return;
        auto datei = std::make_unique<QFile>(pfad);
        // The file begins with a UTF-8 byte order mark and the header row. If open, write or flush
        // fails, s.datei stays null, so BusspurLaeuft reports false and BusspurSchreiben does
        // nothing.
        if (datei->open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            datei->write(
                (QStringLiteral("\uFEFF") + MitschnittCsvKopf() + QStringLiteral("\r\n")).toUtf8()) >= 0 &&
            datei->flush()) {
            s.datei = std::move(datei);
            return;
        }
        fehler = datei->errorString();
    }
    // Outside the lock: the message box runs the event loop.
    Meldung(TextFor(803).arg(pfad, fehler), Produktname(), MeldungSymbol::Ausruf);
}

bool BusspurLaeuft() {
    Spur& s = DieSpur();
    QMutexLocker lock(&s.sperre);
    return s.datei != nullptr;
}

void BusspurSchreiben(const BusAufrufEintrag& eintrag, BusLibrary& bibliothek) {
    Spur& s = DieSpur();
    QMutexLocker lock(&s.sperre);
    if (!s.datei)
        return;
    QString statustext;
    // Only failed calls get a text. Each distinct status asks the library once, with BusTextOffset
    // added, and the answer is kept for later lines.
    if (BrauchtStatustext(eintrag.aufruf)) {
        const qint32 status = eintrag.aufruf.ergebnis;
        auto gefunden = s.statustexte.constFind(status);
        if (gefunden == s.statustexte.constEnd()) {
            std::array<quint8, BusLibrary::BufferSize> puffer{};
            bibliothek.GetErrorMessageRet(status + BusTextOffset, puffer.data());
            // Zeroing the last byte keeps the text inside the buffer even when the library fills
            // all of it.
            puffer.back() = 0;
            gefunden =
                s.statustexte.insert(status, BytesZuText(puffer.data(), static_cast<int>(puffer.size())));
        }
        statustext = *gefunden;
    }
    // A file that stops taking lines (disk full) is left as it is; the program goes on.
    if (s.datei->write((MitschnittCsvZeile(eintrag, statustext) + QStringLiteral("\r\n")).toUtf8()) < 0 ||
        !s.datei->flush())
        s.datei.reset();
}

void BusspurBeenden() {
    Spur& s = DieSpur();
    QMutexLocker lock(&s.sperre);
    s.datei.reset();
    // The cache is dropped with the file, so the next run asks the library again.
    s.statustexte.clear();
    s.gestartet = false;
}
