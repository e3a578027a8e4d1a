/*
 * Turns the bus library's text functions into QStrings. Each call fills a zeroed buffer of
 * BusLibrary::BufferSize bytes through Bus(), terminates it at its last byte and converts it with
 * BytesZuText. Status, unit, measuring-kind and type texts go through GemerkterText, a
 * process-wide cache keyed by text kind and code that empties itself whenever BusStand() changes.
 * FehlerText, FehlerwertText and DllVersionText ask the library every time. Without a bus the
 * functions give empty texts, or version 0.
 */
#include "bus/KoralinDeklarationen.h"

#include "base/Globales.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <array>
#include <functional>

namespace {
using Puffer = std::array<quint8, BusLibrary::BufferSize>;

QString Text(const Puffer& puffer) {
    return BytesZuText(puffer.data(), static_cast<int>(puffer.size()));
}

// The library's unit, measuring-kind and type texts are fixed tables: each text is asked for once
// per library and language (code with offset), not again for every window and page that shows
// it (with the bus thread each call is a round trip to that thread).
enum class Textart { Einheit, Messart, Typ, Status };

struct Textspeicher {
    QMutex sperre;
    int busStand = -1;
    QHash<QPair<int, qint32>, QString> texte;
};

Textspeicher& Speicher() {
    static Textspeicher speicher;
    return speicher;
}

// The lock is let go while fragen() runs, because that call may be a round trip to the bus thread.
// Two threads missing the same key may both ask, and the second insert simply replaces the first.
QString GemerkterText(Textart art, qint32 schluessel, const std::function<QString()>& fragen) {
    Textspeicher& s = Speicher();
    const QPair<int, qint32> k(static_cast<int>(art), schluessel);
    {
        QMutexLocker lock(&s.sperre);
        if (s.busStand != BusStand()) {
            s.texte.clear();
            s.busStand = BusStand();
        }
        const auto gefunden = s.texte.constFind(k);
        if (gefunden != s.texte.constEnd())
            return *gefunden;
    }
    const QString text = fragen();
    QMutexLocker lock(&s.sperre);
    // A text fetched while SetzeBus changed the library is still returned, but it is not stored,
    // because it belongs to the old library.
    if (s.busStand == BusStand())
        s.texte.insert(k, text);
    return text;
}
} // namespace

QString FehlerText(qint32 status) {
    Puffer puffer{};
    if (BusVorhanden())
        Bus().GetErrorMessageRet(status + BusTextOffset, puffer.data());
    // The last byte is set to 0 also when no bus is present, so the conversion stays within the
    // buffer.
    puffer.back() = 0;
    return Fehlerpraefix + QString::number(status) + QStringLiteral(": ") + Text(puffer);
}

QString StatusText(qint32 status) {
    if (!BusVorhanden())
        return QString();
    const qint32 nummer = status + BusTextOffset;
    return GemerkterText(Textart::Status, nummer, [nummer] {
        Puffer puffer{};
        Bus().GetErrorMessageRet(nummer, puffer.data());
        puffer.back() = 0;
        return Text(puffer);
    });
}

QString FehlerwertText(double value) {
    Puffer puffer{};
    if (BusVorhanden())
        Bus().GetErrorMessageFL(value + BusTextOffset, puffer.data());
    puffer.back() = 0;
    return Text(puffer);
}

namespace {
// A unit or measuring-kind text of the library in the current language.
QString Tabellentext(Textart art, qint32 code, qint32 (BusLibrary::*abfrage)(qint32, quint8*)) {
    if (!BusVorhanden())
        return QString();
    const qint32 nummer = code + BusTextOffset;
    return GemerkterText(art, nummer, [nummer, abfrage] {
        Puffer puffer{};
        (Bus().*abfrage)(nummer, puffer.data());
        puffer.back() = 0;
        return Text(puffer);
    });
}
} // namespace

QString EinheitText(qint32 code) {
    return Tabellentext(Textart::Einheit, code, &BusLibrary::GetUnit);
}

QString MessartText(qint32 code) {
    return Tabellentext(Textart::Messart, code, &BusLibrary::GetMeasurement);
}

QString TypText(qint32 id) {
    // An identity whose value read as unsigned is at most 0xFFFFF is named "KDX 4xxx" without
    // asking the library. A negative id becomes a large unsigned value and so goes to the library.
    if (static_cast<quint32>(id) <= 0xFFFFFu)
        return QStringLiteral("KDX 4xxx");
    if (!BusVorhanden())
        return QString();
    return GemerkterText(Textart::Typ, id, [id] {
        Puffer puffer{};
        Bus().GetType(id, puffer.data());
        puffer.back() = 0;
        return Text(puffer);
    });
}

QString DllVersionText() {
    // For example, version 0x0105 gives major "1" and minor "05", which makes "KORALIN32e.DLL
    // V1.05". Without a bus the result is "V0.00".
    const quint16 version = BusVorhanden() ? static_cast<quint16>(Bus().GetVersionNumber()) : 0;
    const QString major = QString::number(version >> 8, 16).toUpper();
    const QString minor = QStringLiteral("%1").arg(version & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("KORALIN32e.DLL V") + major + QStringLiteral(".") + minor;
}
