// kdxbench --memory: the resident memory (VmRSS) of the benchmark after opening 1 to 10
// instrument windows, each brought through every page its instrument shows (the six demo
// instruments and four more of the same families). Target: at most 50 MB with ten windows.
#include "BenchSupport.h"

#include "base/WindowTable.h"
#include "window/frm_KDX.h"

#include <QFile>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTextStream>

namespace {

constexpr double ZielMb = 50.0;

// VmRSS of /proc/self/status in MB; -1 where the system does not tell.
double ResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& zeile : status.readAll().split('\n')) {
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Every page the window shows, one after the other (each fills itself on entry), then the first.
void SeitenBesuchen(frm_KDX* fenster) {
    if (!fenster)
        return;
    for (int k = 0; k < fenster->Register->count(); ++k) {
        if (!fenster->Register->isTabVisible(k))
            continue;
        fenster->Register->setCurrentIndex(k);
        Ausklingen();
    }
    fenster->Register->setCurrentIndex(0);
    Ausklingen();
}

} // namespace

bool SpeicherBench(QTextStream& aus, bool csv) {
    BenchUmgebung umgebung;
    // Four more instruments of the demo families at free addresses: ten in all.
    QList<int> adressen = DemoAdressen();
    for (int k = 0; k < 4; ++k) {
        SimInstrument weiteres = *umgebung.bus.instrumentAtBase(DemoAdressen()[k]);
        weiteres.baseAddress = 20 + 10 * k;
        umgebung.bus.addInstrument(weiteres);
        adressen << weiteres.baseAddress;
    }
    umgebung.bus.logRequests = false;
    Ausklingen();
    const double leer = ResidentMb();
    if (csv)
        aus << "windows,vmrss_mb\n0," << QString::number(leer, 'f', 1) << '\n';
    else
        aus << QStringLiteral("Resident memory (VmRSS), platform %1, pages visited\n%2 %3\n%4 %5\n")
                   .arg(QGuiApplication::platformName())
                   .arg(QStringLiteral("Windows"), 8)
                   .arg(QStringLiteral("VmRSS [MB]"), 11)
                   .arg(0, 8)
                   .arg(leer, 11, 'f', 1);
    double zehn = -1;
    for (int n = 1; n <= adressen.size(); ++n) {
        SeitenBesuchen(umgebung.Oeffne(adressen[n - 1]));
        const double mb = ResidentMb();
        zehn = mb;
        if (csv)
            aus << n << ',' << QString::number(mb, 'f', 1) << '\n';
        else
            aus << QStringLiteral("%1 %2\n").arg(n, 8).arg(mb, 11, 'f', 1);
        aus.flush();
    }
    const bool gut = zehn >= 0 && zehn <= ZielMb;
    if (!csv)
        aus << QStringLiteral("Ten windows: %1 MB (target <= %2 MB)  %3\n")
                   .arg(zehn, 0, 'f', 1)
                   .arg(ZielMb, 0, 'f', 0)
                   .arg(gut ? QStringLiteral("met") : QStringLiteral("missed"));
    if (!umgebung.meldungen.messages.isEmpty())
        QTextStream(stderr) << "Messages: " << umgebung.meldungen.texts().join(QStringLiteral(" | ")) << '\n';
    umgebung.AlleSchliessen();
    return gut;
}
