/*
 * Supplies the program clock: a real clock, built and started on first use, serves unless SetzeUhr
 * installs another, and Uhr returns whichever is current. A steady frame timer, restarted by
 * EreignisseBedient, measures time since the event loop last served events, whatever the installed
 * clock does. The flag from SetzeEingabeGesperrt decides which events the real clock's wait
 * serves.
 */
#include "base/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {

class RealClock : public Clock {
public:
    RealClock() { timer.start(); }
    qint64 tickMs() override { return timer.elapsed(); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void wait(qint64 ms) override {
        // Paint and timer events run while the program waits; no busy loop. During a bus run
        // the input filter drops user input, so all events are served; otherwise input waits.
        const qint64 ende = tickMs() + ms;
        // Without an application object there is no event loop, so the wait just sleeps the
        // thread.
        if (!QCoreApplication::instance()) {
            QThread::msleep(static_cast<unsigned long>(qMax<qint64>(0, ms)));
            return;
        }
        const auto art = EingabeGesperrt() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        // Each pass runs a fresh loop until a timer set to the remaining time (at least 1 ms)
        // quits it, then marks events as served; the tick is checked again, so a pass that ends
        // early starts another for the rest.
        while (tickMs() < ende) {
            QEventLoop schleife;
            QTimer::singleShot(static_cast<int>(qMax<qint64>(1, ende - tickMs())), Qt::PreciseTimer,
                               &schleife, &QEventLoop::quit);
            schleife.exec(art);
            EreignisseBedient();
        }
    }

private:
    QElapsedTimer timer;
};

RealClock& Echtzeituhr() {
    static RealClock uhr;
    return uhr;
}

Clock* aktuelleUhr = nullptr;
bool eingabeGesperrt = false;

QElapsedTimer& Bildtakt() {
    static QElapsedTimer takt;
    return takt;
}

} // namespace

Clock& Uhr() {
    return aktuelleUhr ? *aktuelleUhr : Echtzeituhr();
}

void SetzeUhr(Clock* clock) {
    aktuelleUhr = clock;
}

void EreignisseBedient() {
    Bildtakt().start();
}

qint64 SeitBedientMs() {
    // A timer never started counts as a full frame, so BildFaellig is true until events are first
    // served.
    return Bildtakt().isValid() ? Bildtakt().elapsed() : BildMs;
}

bool BildFaellig() {
    return SeitBedientMs() >= BildMs;
}

bool EingabeGesperrt() {
    return eingabeGesperrt;
}

void SetzeEingabeGesperrt(bool gesperrt) {
    eingabeGesperrt = gesperrt;
}
