#include "shell/Startmessung.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

// Time the main thread spent waiting on a run queue so far (ms, second field of its schedstat).
double LaufschlangeMs() {
    QFile datei(QStringLiteral("/proc/self/schedstat"));
    if (!datei.open(QIODevice::ReadOnly))
        return 0;
    return datei.readAll().simplified().split(' ').value(1).toDouble() / 1e6;
}

double CpuMs() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e6 +
            double(r.ru_utime.tv_usec + r.ru_stime.tv_usec)) /
           1e3;
}

// Waits for the first expose of the main window; the report follows once that expose (the first
// paint and its flush to the window system) has been handled.
class Startmessung : public QObject {
public:
    Startmessung(qint64 startNs, QObject* parent) : QObject(parent), startNs(startNs) {}

    void Melden() {
        if (gemeldet)
            return;
        gemeldet = true;
        QTimer::singleShot(0, this, [this] {
            timespec jetzt{};
            clock_gettime(CLOCK_REALTIME, &jetzt);
            const qint64 ns = qint64(jetzt.tv_sec) * 1000000000 + jetzt.tv_nsec - startNs;
            std::printf("startup_ms %.1f runqueue_ms %.1f cpu_ms %.1f\n", double(ns) / 1e6, LaufschlangeMs(),
                        CpuMs());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Expose) {
            if (auto* fenster = qobject_cast<QWindow*>(objekt); fenster && fenster->isExposed())
                Melden();
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    qint64 startNs = 0;
    bool gemeldet = false;
};

} // namespace

void StartmessungEinrichten(QWidget& hauptfenster) {
    bool zahl = false;
    const qint64 startNs = qEnvironmentVariable("KDX_STARTUP_PROBE").toLongLong(&zahl);
    if (!zahl)
        return;
    QWindow* fenster = hauptfenster.windowHandle();
    if (!fenster)
        return;
    auto* messung = new Startmessung(startNs, fenster);
    fenster->installEventFilter(messung);
    if (fenster->isExposed())
        messung->Melden();
}
