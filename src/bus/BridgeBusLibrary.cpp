/*
 * Runs the maker's bus library in a separate bridge process and speaks to it over the process's
 * pipes, one request and one reply at a time, each a little-endian message with an 8-byte header.
 * Schreiber packs a request's fields and Leser unpacks a reply's in the same order. Every public
 * call packs its fields, hands them to Impl::Rufe, which runs the exchange on the werkstatt thread
 * and blocks until it is done, then unpacks the reply into the caller's pointers. Starten must run
 * first; before it, or once a bridge is lost, calls answer KeineAntwort. KLOpenCom, KLSysinit and
 * SearchForComPorts start a new bridge after a loss.
 */
#include "bus/BridgeBusLibrary.h"

#include "base/Messages.h"
#include "base/Product.h"
#include "base/Texts.h"
#include "bus/BibliotheksWahl.h"
#include "bus/BrueckenProtokoll.h"
#include "bus/RequestCodes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <cstring>
#include <optional>

namespace {

// What every call answers once the bridge is gone.
constexpr qint16 KeineAntwort = Status::KeineAntwort;

// The fields of one message, little-endian.
class Schreiber {
public:
    // Writes the low n bytes of v, lowest first, and drops the rest; v = 0x01020304 with n = 4
    // appends 04 03 02 01.
    void U(quint64 v, int n) {
        for (int i = 0; i < n; ++i)
            daten.append(char((v >> (8 * i)) & 0xFF));
    }
    // Goes through the unsigned type so a negative value keeps its two's-complement bits; I16(-1)
    // appends FF FF.
    void I32(qint32 v) { U(quint32(v), 4); }
    void I16(qint16 v) { U(quint16(v), 2); }
    void U8(quint8 v) { U(v, 1); }
    // The double's bit pattern travels unchanged as a u64; memcpy avoids reinterpreting the object
    // through another type.
    void F64(double v) {
        quint64 u;
        std::memcpy(&u, &v, 8);
        U(u, 8);
    }
    void F32(float v) {
        quint32 u;
        std::memcpy(&u, &v, 4);
        U(u, 4);
    }
    // A missing buffer still sends n zero bytes, so the request keeps the fixed length the
    // protocol gives it.
    void Bytes(const quint8* q, int n) {
        if (q)
            daten.append(reinterpret_cast<const char*>(q), n);
        else
            daten.append(QByteArray(n, '\0'));
    }
    QByteArray daten;
};

// Holds a reference, so the QByteArray it reads must outlive it; a temporary Leser on *antwort
// lasts only for its own expression.
class Leser {
public:
    explicit Leser(const QByteArray& d) : daten(d) {}
    bool Genug(int n) const { return pos + n <= daten.size(); }
    // Past the end it stops and leaves the missing high bytes zero; with two bytes left, U(4)
    // returns them as the low half.
    quint64 U(int n) {
        quint64 v = 0;
        for (int i = 0; i < n && pos < daten.size(); ++i)
            v |= quint64(quint8(daten[pos++])) << (8 * i);
        return v;
    }
    qint32 I32() { return qint32(quint32(U(4))); }
    qint16 I16() { return qint16(quint16(U(2))); }
    double F64() {
        const quint64 u = U(8);
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    float F32() {
        const quint32 u = quint32(U(4));
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    // Copies only when a target is given and all n bytes are there, yet always moves on by n so
    // the following fields keep their offsets.
    void Bytes(quint8* z, int n) {
        if (z && Genug(n))
            std::memcpy(z, daten.constData() + pos, size_t(n));
        pos += n;
    }
    // A u16 length, then that many UTF-8 bytes; a text longer than what is left yields an empty
    // string but still moves past its length.
    QString Text() {
        const int n = int(U(2));
        const QString t = Genug(n) ? QString::fromUtf8(daten.constData() + pos, n) : QString();
        pos += n;
        return t;
    }

private:
    const QByteArray& daten;
    int pos = 0;
};

// Bit k marks the k-th pointer as given; {word, nullptr, number} gives 0b101 = 5.
quint8 Maske(std::initializer_list<const void*> zeiger) {
    quint8 m = 0, bit = 1;
    for (const void* z : zeiger) {
        if (z)
            m |= bit;
        bit <<= 1;
    }
    return m;
}

// On no answer the caller's text buffer reads as an empty zero-terminated string.
void LeererText(quint8* buffer) {
    if (buffer)
        buffer[0] = 0;
}

bool AufOberflaeche() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The one message of a lost bridge. Shown before the caller gets its "no answer": on the
// user-interface thread at once, from another thread queued ahead of the answer's delivery.
void Melde(const QString& text) {
    // An empty text means nothing was lost, so nothing is shown.
    if (text.isEmpty())
        return;
    // Without an application object there is no event loop to queue to, so the message is shown at
    // once.
    if (AufOberflaeche() || !QCoreApplication::instance()) {
        Meldung(text, Produktname(), MeldungSymbol::Fehler);
        return;
    }
    // The lambda captures a copy of the text, because it runs after this function has returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { Meldung(text, Produktname(), MeldungSymbol::Fehler); },
        Qt::QueuedConnection);
}

} // namespace

struct BridgeBusLibrary::Impl {
    BrueckenAufruf aufruf;
    // The process is created and used only by jobs run on this thread, so the QProcess belongs to
    // it.
    QThread werkstatt;
    QObject* arbeiter = nullptr; // lives in werkstatt; so does the process
    std::unique_ptr<QProcess> prozess;
    std::atomic<bool> tot{false};
    // Set by the first Start even if that start fails; NeuStarten does nothing before it.
    bool gestartet = false;
    // The port the running bridge has open, opened again in a new bridge.
    bool portOffen = false;
    // The last port KLOpenCom opened with an answer, opened again in a new bridge.
    qint32 port = 0, speed = 0, mode = 0;

    // Runs auftrag on the pipe's thread and waits.
    template <typename F> void Ausfuehren(F&& auftrag) {
        // The caller waits until the job has run, which is why the jobs may capture locals by
        // reference; calling this from werkstatt itself would leave it waiting on its own queue.
        QMetaObject::invokeMethod(arbeiter, std::forward<F>(auftrag), Qt::BlockingQueuedConnection);
    }

    // Seconds to milliseconds, never below 1: 10 s gives 10000, 0.0004 s gives 1.
    int FristMs(double sekunden) const { return qMax(1, int(sekunden * 1000.0)); }

    // Ends the bridge; gives back the text that says why (on the pipe's thread).
    QString Beenden(const QString& warum) {
        tot = true; // portOffen stays: a new bridge opens that port again
        if (prozess) {
            // kill, then up to two seconds for the process to go, before it is destroyed.
            prozess->kill();
            prozess->waitForFinished(2000);
            prozess.reset();
        }
        return warum;
    }

    // The bridge has ended or missed its deadline.
    QString Grund(bool frist, double sekunden) {
        if (frist)
            return Beenden(TextFor(534).arg(aufruf.name, QLocale().toString(sekunden)));
        // A crash with a non-zero code picks text 533, any other end text 532.
        const bool signal =
            prozess && prozess->exitStatus() == QProcess::CrashExit && prozess->exitCode() != 0;
        // Windows ends a crashed bridge with its exception code, best read in hex.
        const int ende = prozess ? prozess->exitCode() : 0;
        // On Windows the code is shown as eight hex digits; an exit code of -1 reads 0xffffffff.
        const QString code = WindowsSystem()
                                 ? QStringLiteral("0x%1").arg(quint32(ende), 8, 16, QLatin1Char('0'))
                                 : QString::number(ende);
        return Beenden(signal ? TextFor(533).arg(aufruf.name, code) : TextFor(532).arg(aufruf.name, code));
    }

    // Waits until n bytes are there; false with *fehler set otherwise.
    bool Warten(qint64 n, const QDeadlineTimer& frist, double sekunden, QString* fehler) {
        // Bytes already buffered are taken even from a bridge that has stopped, because the count
        // is checked before its state; each wait uses what is left of the deadline, at least 1 ms.
        while (prozess->bytesAvailable() < n) {
            if (prozess->state() != QProcess::Running) {
                *fehler = Grund(false, sekunden);
                return false;
            }
            if (frist.hasExpired()) {
                *fehler = Grund(true, sekunden);
                return false;
            }
            prozess->waitForReadyRead(int(qMax<qint64>(1, frist.remainingTime())));
        }
        return true;
    }

    // Reads one message of function f; its fields, or nothing with *fehler set.
    std::optional<QByteArray> Empfangen(int f, const QDeadlineTimer& frist, double sekunden,
                                        QString* fehler) {
        if (!Warten(KDXB_KOPF, frist, sekunden, fehler))
            return std::nullopt;
        const QByteArray kopf = prozess->read(KDXB_KOPF);
        Leser k(kopf);
        const quint32 laenge = quint32(k.U(4));
        const int version = int(k.U(2));
        const int funktion = int(k.U(2));
        // The reply length fixed for f, -1 when variable; for KLTransmit 24, so the header must
        // say 32.
        const int fest = f == KDXB_HANDSHAKE ? -1 : kdxb_antwortlaenge[f];
        // A wrong version, function or length leaves the stream's position unknown, so the bridge
        // is ended rather than read further.
        const bool passt = version == KDXB_VERSION && funktion == f && laenge >= KDXB_KOPF &&
                           laenge <= KDXB_MAX_NACHRICHT && (fest < 0 || laenge == quint32(KDXB_KOPF + fest));
        if (!passt) {
            *fehler = Beenden(TextFor(535).arg(aufruf.name));
            return std::nullopt;
        }
        if (!Warten(qint64(laenge) - KDXB_KOPF, frist, sekunden, fehler))
            return std::nullopt;
        return prozess->read(qint64(laenge) - KDXB_KOPF);
    }

    // One call: the request's fields out, the reply's fields back; nothing once the bridge is lost.
    std::optional<QByteArray> Austausch(int f, const QByteArray& felder, double sekunden, QString* fehler) {
        // No process before Start, none after a loss: the caller gets no answer without a write.
        if (tot || !prozess)
            return std::nullopt;
        Schreiber kopf;
        // The length counts the header too: KLOpenCom's 12 field bytes give 20.
        kopf.U(quint32(KDXB_KOPF + felder.size()), 4);
        kopf.U(KDXB_VERSION, 2);
        kopf.U(quint64(f), 2);
        // The deadline starts before the write, so it covers sending the request and the whole
        // reply.
        const QDeadlineTimer frist(FristMs(sekunden), Qt::PreciseTimer);
        prozess->write(kopf.daten + felder);
        return Empfangen(f, frist, sekunden, fehler);
    }

    // The port search, the port's opening and the scan start a new bridge after a loss; a port
    // the lost bridge had open is opened again first (on the pipe's thread).
    void NeuStarten(QString* meldung, bool portWieder) {
        if (!tot || !gestartet)
            return;
        // Read before Start, which resets portOffen to false; computed afterwards it could never
        // be true.
        portWieder = portWieder && portOffen;
        if (!Start(meldung) || !portWieder)
            return;
        Schreiber w;
        w.I32(port), w.I32(speed), w.I32(mode);
        // A failed reopening leaves the bridge lost with *meldung set, so the call that follows in
        // Rufe gets no answer too.
        portOffen = Austausch(KDXB_KLOpenCom, w.daten, aufruf.langeFrist, meldung).has_value();
    }

    enum class Neustart { Nein, Ja, MitPort };
    // One call from any thread; the message of a loss is shown before the caller gets its answer.
    std::optional<QByteArray> Rufe(int f, const QByteArray& felder, double sekunden,
                                   Neustart neustart = Neustart::Nein) {
        std::optional<QByteArray> antwort;
        QString meldung;
        // Restart and call go as one job on the pipe's thread, so no other caller's request comes
        // between them.
        Ausfuehren([&] {
            if (neustart != Neustart::Nein)
                NeuStarten(&meldung, neustart == Neustart::MitPort);
            antwort = Austausch(f, felder, sekunden, &meldung);
        });
        Melde(meldung);
        return antwort;
    }
    // The usual call: each call's deadline, no restart.
    std::optional<QByteArray> Rufe(int f, const Schreiber& w) { return Rufe(f, w.daten, aufruf.rufFrist); }

    // A reply whose fields do not fit the request: the bridge is ended like one that answers garbage.
    void Unlesbar() {
        QString meldung;
        Ausfuehren([&] { meldung = Beenden(TextFor(535).arg(aufruf.name)); });
        Melde(meldung);
    }

    // Starts the bridge and reads its handshake (on the pipe's thread).
    bool Start(QString* fehler) {
        // Resets the loss state before anything can fail, so a failed start is itself a loss and a
        // later restart tries again.
        gestartet = true;
        tot = false;
        portOffen = false;
        prozess = std::make_unique<QProcess>();
        prozess->setProgram(aufruf.programm);
        // The library path is always the last argument, after the bridge's own.
        prozess->setArguments(aufruf.argumente + QStringList{aufruf.bibliothek});
        // The bridge's standard error goes to the program's; its standard output carries only the
        // replies.
        prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (aufruf.wine) {
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            // A WINEDEBUG the user set is kept; only a missing one is set to -all.
            if (!umgebung.contains(QStringLiteral("WINEDEBUG")))
                umgebung.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
            prozess->setProcessEnvironment(umgebung);
        }
        // One deadline covers the start and the handshake together.
        const QDeadlineTimer frist(FristMs(aufruf.startFrist), Qt::PreciseTimer);
        prozess->start();
        if (!prozess->waitForStarted(int(qMax<qint64>(1, frist.remainingTime())))) {
            const QString warum = prozess->errorString();
            *fehler = Beenden(TextFor(530).arg(aufruf.name, aufruf.programm + QStringLiteral(": ") + warum));
            return false;
        }
        const std::optional<QByteArray> felder = Empfangen(KDXB_HANDSHAKE, frist, aufruf.startFrist, fehler);
        if (!felder)
            return false;
        // The handshake's fields in order: loaded byte, path, first missing function, loader
        // error.
        Leser l(*felder);
        const bool geladen = l.U(1) == 1;
        l.Text(); // the path as the bridge got it
        const QString fehlend = l.Text();
        const QString ladefehler = l.Text();
        // A named missing function gives text 531; otherwise text 530 with the loader's error.
        if (!geladen) {
            *fehler = Beenden(fehlend.isEmpty() ? TextFor(530).arg(aufruf.name, ladefehler)
                                                : TextFor(531).arg(aufruf.name, fehlend));
            return false;
        }
        return true;
    }
};

// Starts the pipe's thread only; the bridge starts in Starten.
BridgeBusLibrary::BridgeBusLibrary(BrueckenAufruf aufruf) : d(std::make_unique<Impl>()) {
    d->aufruf = std::move(aufruf);
    // Without a parent, so it can move to werkstatt; the destructor deletes it there.
    d->arbeiter = new QObject;
    d->arbeiter->moveToThread(&d->werkstatt);
    d->werkstatt.setObjectName(QStringLiteral("kdxbridge pipe"));
    d->werkstatt.start();
}

// Closing the write channel lets the bridge end by itself; one that is still running after two
// seconds is killed. The thread is stopped only after the job has destroyed the process and the
// worker.
BridgeBusLibrary::~BridgeBusLibrary() {
    d->Ausfuehren([this] {
        if (d->prozess) {
            // End of input ends the bridge; one that does not go is ended.
            d->prozess->closeWriteChannel();
            if (!d->prozess->waitForFinished(2000))
                d->prozess->kill();
            d->prozess->waitForFinished(2000);
            d->prozess.reset();
        }
        delete d->arbeiter;
        d->arbeiter = nullptr;
    });
    d->werkstatt.quit();
    d->werkstatt.wait();
}

const BrueckenAufruf& BridgeBusLibrary::Aufruf() const {
    return d->aufruf;
}

// *fehler is overwritten even on success, then with an empty text.
bool BridgeBusLibrary::Starten(QString* fehler) {
    QString text;
    bool ok = false;
    d->Ausfuehren([&] { ok = d->Start(&text); });
    if (fehler)
        *fehler = text;
    return ok;
}

qint32 BridgeBusLibrary::KLOpenCom(qint32 port, qint32 speed, qint32 mode) {
    Schreiber w;
    w.I32(port), w.I32(speed), w.I32(mode);
    // Cleared before the call so that a restart here does not reopen the old port; port, speed and
    // mode are recorded only after an answer.
    d->portOffen = false;
    const auto antwort = d->Rufe(KDXB_KLOpenCom, w.daten, d->aufruf.langeFrist, Impl::Neustart::Ja);
    if (!antwort)
        return KeineAntwort;
    d->portOffen = true;
    d->port = port, d->speed = speed, d->mode = mode;
    return Leser(*antwort).I32();
}

void BridgeBusLibrary::KLCloseCom() {
    d->Rufe(KDXB_KLCloseCom, Schreiber());
    // Counted as closed whether or not the bridge answered.
    d->portOffen = false;
}

qint16 BridgeBusLibrary::KLSysinit(qint32 flag) {
    Schreiber w;
    w.I32(flag);
    // Restarts a lost bridge and reopens the port it had open.
    const auto antwort = d->Rufe(KDXB_KLSysinit, w.daten, d->aufruf.langeFrist, Impl::Neustart::MitPort);
    return antwort ? Leser(*antwort).I16() : KeineAntwort;
}

qint32 BridgeBusLibrary::KLReadID(qint32 index) {
    Schreiber w;
    w.I32(index);
    const auto antwort = d->Rufe(KDXB_KLReadID, w);
    return antwort ? Leser(*antwort).I32() : KeineAntwort;
}

qint32 BridgeBusLibrary::KLReadAddress(qint32 index) {
    Schreiber w;
    w.I32(index);
    const auto antwort = d->Rufe(KDXB_KLReadAddress, w);
    return antwort ? Leser(*antwort).I32() : KeineAntwort;
}

qint16 BridgeBusLibrary::KLTransmit(qint32 address, qint32 code, qint16* word, double* value,
                                    qint32* number) {
    // The Double is an array of two where the request says so.
    const bool zwei = code == Anfrage::LoggerDatensatzZeit;
    Schreiber w;
    // The mask tells the bridge which of word, value and number to pass as pointers; absent ones
    // travel as zeros.
    w.I32(address), w.I32(code), w.U8(Maske({word, value, number}));
    w.I16(word ? *word : 0);
    w.F64(value ? value[0] : 0.0);
    // The second slot carries a value only for LoggerDatensatzZeit, and only then is value[1]
    // written back, so other codes need just one double.
    w.F64(value && zwei ? value[1] : 0.0);
    w.I32(number ? *number : 0);
    const auto antwort = d->Rufe(KDXB_KLTransmit, w);
    if (!antwort)
        return KeineAntwort;
    Leser l(*antwort);
    const qint16 status = l.I16();
    const qint16 wort = l.I16();
    const double wert0 = l.F64(), wert1 = l.F64();
    const qint32 zahl = l.I32();
    if (word)
        *word = wort;
    if (value) {
        value[0] = wert0;
        if (zwei)
            value[1] = wert1;
    }
    if (number)
        *number = zahl;
    return status;
}

qint16 BridgeBusLibrary::KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                                          qint32* number) {
    Schreiber w;
    w.I32(address), w.I32(code), w.U8(Maske({word, buffer, number}));
    w.I16(word ? *word : 0);
    w.I32(number ? *number : 0);
    // A given buffer must hold KDXB_TEXT bytes, since all 256 are sent and all 256 come back.
    w.Bytes(buffer, KDXB_TEXT);
    const auto antwort = d->Rufe(KDXB_KLTransmitString, w);
    if (!antwort) {
        LeererText(buffer);
        return KeineAntwort;
    }
    Leser l(*antwort);
    const qint16 status = l.I16();
    const qint16 wort = l.I16();
    const qint32 zahl = l.I32();
    // The reply's 256 bytes overwrite the caller's buffer only when it was given.
    l.Bytes(buffer, KDXB_TEXT);
    if (word)
        *word = wort;
    if (number)
        *number = zahl;
    return status;
}

namespace {
// The text functions answer a status (GetType none) and the 256-byte buffer.
qint32 Textantwort(const std::optional<QByteArray>& antwort, quint8* buffer, bool mitStatus) {
    if (!antwort) {
        LeererText(buffer);
        return KeineAntwort;
    }
    Leser l(*antwort);
    const qint32 status = mitStatus ? l.I32() : 0;
    l.Bytes(buffer, KDXB_TEXT);
    return status;
}

// An i32 and the mask: five field bytes.
Schreiber Textanfrage(qint32 zahl, const quint8* buffer) {
    Schreiber w;
    w.I32(zahl), w.U8(Maske({buffer}));
    return w;
}
} // namespace

qint32 BridgeBusLibrary::GetUnit(qint32 code, quint8* buffer) {
    return Textantwort(d->Rufe(KDXB_GetUnit, Textanfrage(code, buffer)), buffer, true);
}

qint32 BridgeBusLibrary::GetMeasurement(qint32 code, quint8* buffer) {
    return Textantwort(d->Rufe(KDXB_GetMeasurement, Textanfrage(code, buffer)), buffer, true);
}

void BridgeBusLibrary::GetType(qint32 id, quint8* buffer) {
    Textantwort(d->Rufe(KDXB_GetType, Textanfrage(id, buffer)), buffer, false);
}

qint32 BridgeBusLibrary::GetErrorMessageRet(qint32 status, quint8* buffer) {
    return Textantwort(d->Rufe(KDXB_GetErrorMessageRet, Textanfrage(status, buffer)), buffer, true);
}

qint32 BridgeBusLibrary::GetErrorMessageFL(double errorValue, quint8* buffer) {
    Schreiber w;
    w.F64(errorValue), w.U8(Maske({buffer}));
    return Textantwort(d->Rufe(KDXB_GetErrorMessageFL, w), buffer, true);
}

qint16 BridgeBusLibrary::GetVersionNumber() {
    const auto antwort = d->Rufe(KDXB_GetVersionNumber, Schreiber());
    // No answer gives 0 here, not KeineAntwort.
    return antwort ? Leser(*antwort).I16() : 0;
}

qint32 BridgeBusLibrary::ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) {
    Schreiber w;
    w.I16(word1), w.I16(word2), w.U8(Maske({result})), w.F32(result ? *result : 0.0f);
    const auto antwort = d->Rufe(KDXB_ConvertIntsToFloat, w);
    if (!antwort)
        return KeineAntwort;
    Leser l(*antwort);
    const qint32 status = l.I32();
    const float wert = l.F32();
    if (result)
        *result = wert;
    return status;
}

qint32 BridgeBusLibrary::ConvertIntsToDate(qint16 word1, qint16 word2, double* result) {
    Schreiber w;
    w.I16(word1), w.I16(word2), w.U8(Maske({result})), w.F64(result ? *result : 0.0);
    const auto antwort = d->Rufe(KDXB_ConvertIntsToDate, w);
    if (!antwort)
        return KeineAntwort;
    Leser l(*antwort);
    const qint32 status = l.I32();
    const double wert = l.F64();
    if (result)
        *result = wert;
    return status;
}

qint32 BridgeBusLibrary::ConvertFloatToInts(float value, qint16* word1, qint16* word2) {
    Schreiber w;
    w.F32(value), w.U8(Maske({word1, word2})), w.I16(word1 ? *word1 : 0), w.I16(word2 ? *word2 : 0);
    const auto antwort = d->Rufe(KDXB_ConvertFloatToInts, w);
    if (!antwort)
        return KeineAntwort;
    Leser l(*antwort);
    const qint32 status = l.I32();
    const qint16 w1 = l.I16(), w2 = l.I16();
    if (word1)
        *word1 = w1;
    if (word2)
        *word2 = w2;
    return status;
}

qint32 BridgeBusLibrary::SearchForComPorts(qint16* ports, qint32* count) {
    // The capacity sent is *count clamped to 0..KDXB_MAX_PORTS: 1000 gives 256, a negative count
    // or none gives 0.
    const qint32 kapazitaet = count ? qBound<qint32>(0, *count, KDXB_MAX_PORTS) : 0;
    Schreiber w;
    w.U8(Maske({ports, count})), w.I32(kapazitaet);
    auto antwort = d->Rufe(KDXB_SearchForComPorts, w.daten, d->aufruf.rufFrist, Impl::Neustart::MitPort);
    if (antwort) {
        // The ports must fit what was asked for; anything else cannot be read.
        Leser l(*antwort);
        // Skips status and count to reach the number of ports carried.
        l.I32(), l.I32();
        const int n = int(l.U(2));
        // The reply's length is variable, so Empfangen did not check it: 10 bytes of fixed fields
        // plus two per port, three ports making 16. More ports than asked for, or ports without an
        // array, are unreadable too.
        if (antwort->size() < 10 || n > kapazitaet || (n > 0 && !ports) || antwort->size() != 10 + 2 * n) {
            d->Unlesbar();
            antwort.reset();
        }
    }
    if (!antwort) {
        if (count)
            *count = 0;
        return KeineAntwort;
    }
    Leser l(*antwort);
    const qint32 status = l.I32();
    const qint32 anzahl = l.I32();
    const int n = int(l.U(2));
    for (int i = 0; i < n; ++i)
        ports[i] = l.I16();
    // *count gets the count the bridge reported, which is a field of its own and can differ from
    // the n ports copied.
    if (count)
        *count = anzahl;
    return status;
}
