#include "bus/Bildtaktbus.h"

#include "base/Clock.h"
#include "bus/BusFaden.h"

#include <QCoreApplication>
#include <QThread>

namespace {
// Work since the last pass that may come on top of an exchange.
constexpr qint64 SpielraumMs = 4;

template <typename F> auto Austausch(F&& aufruf) {
    // A polling request's turn comes from the event loop, which has just served the interface.
    if (!AusDerEreignisschleife::Aktiv())
        NebenDemAustausch();
    const auto ergebnis = aufruf();
    NebenDemAustausch();
    return ergebnis;
}
} // namespace

void NebenDemAustausch() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || SeitBedientMs() < SpielraumMs || QThread::currentThread() != app->thread())
        return;
    // Counted as served from here on: a call made by what the pass runs does not pass again.
    EreignisseBedient();
    if (AusDerEreignisschleife::Aktiv()) {
        // After a polling request: what the user typed meanwhile waits for the event loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        // Between two calls of a procedure no polling request goes, as with the bus thread.
        const PassImAufruf pass;
        if (EingabeGesperrt()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        } else {
            const std::shared_ptr<void> eingabe = WarteSperreNehmen();
            QCoreApplication::processEvents(eingabe ? QEventLoop::AllEvents
                                                    : QEventLoop::ExcludeUserInputEvents);
        }
    }
    EreignisseBedient();
}

qint16 Bildtaktbus::KLSysinit(qint32 flag) {
    return Austausch([&] { return bib.KLSysinit(flag); });
}
qint16 Bildtaktbus::KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) {
    return Austausch([&] { return bib.KLTransmit(address, code, word, value, number); });
}
qint16 Bildtaktbus::KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                                     qint32* number) {
    return Austausch([&] { return bib.KLTransmitString(address, code, word, buffer, number); });
}
