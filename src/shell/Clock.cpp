/*
 * Supplies the program's clock: Uhr() returns the clock set by SetzeUhr or, while none is set, a
 * real clock counting milliseconds from its first use. Its wait keeps painting and timers running
 * but holds back user input until the time is up.
 */
#include "shell/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace {

class RealClock : public Clock {
public:
    RealClock() { timer.start(); }
    qint64 tickMs() override { return timer.elapsed(); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void wait(qint64 ms) override {
        const qint64 ende = tickMs() + ms;
        while (tickMs() < ende) {
            // Keep painting and timers alive; user input waits until the bus work is done.
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            const qint64 rest = ende - tickMs();
            if (rest > 0)
                QThread::msleep(static_cast<unsigned long>(qMin<qint64>(rest, 5)));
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

} // namespace

Clock& Uhr() {
    return aktuelleUhr ? *aktuelleUhr : Echtzeituhr();
}

void SetzeUhr(Clock* clock) {
    aktuelleUhr = clock;
}
