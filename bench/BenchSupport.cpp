#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/CurrentBus.h"
#include "sim/DemoBus.h"
#include "window/InstrumentWindowFactory.h"
#include "window/frm_KDX.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
QList<BenchOperation>& Liste() {
    static QList<BenchOperation> liste;
    return liste;
}
} // namespace

bool RegistriereBenchOperation(BenchOperation operation) {
    Liste().append(std::move(operation));
    return true;
}

const QList<BenchOperation>& BenchOperationen() {
    return Liste();
}

const QList<int>& DemoAdressen() {
    static const QList<int> adressen = {1, 2, 3, 4, 6, 7};
    return adressen;
}

namespace {

int OeffneSchedstat() {
    const QByteArray pfad =
        "/proc/self/task/" + QByteArray::number(qint64(syscall(SYS_gettid))) + "/schedstat";
    return ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
}

// Second field of a schedstat line read from the start of the open file; -1 where unreadable.
qint64 LiesWartezeit(int datei) {
    if (datei < 0)
        return -1;
    char puffer[128];
    const ssize_t n = ::pread(datei, puffer, sizeof puffer - 1, 0);
    if (n <= 0)
        return -1;
    puffer[n] = 0;
    const QList<QByteArray> felder = QByteArray(puffer, n).simplified().split(' ');
    bool gut = false;
    const qint64 wert = felder.size() >= 2 ? felder[1].toLongLong(&gut) : -1;
    return gut ? wert : -1;
}

} // namespace

qint64 Laufschlangenwartezeit() {
    const int datei = OeffneSchedstat();
    const qint64 wert = LiesWartezeit(datei);
    if (datei >= 0)
        ::close(datei);
    return wert;
}

ZaehlendeUhr::ZaehlendeUhr() : echt(Uhr()) {
    uhr.start();
    SetzeUhr(this);
}

ZaehlendeUhr::~ZaehlendeUhr() {
    SetzeUhr(nullptr);
}

void ZaehlendeUhr::wait(qint64 ms) {
    // A wait inside a wait (served events may wait too) is counted once, with the outer one.
    if (tiefe++ > 0) {
        echt.wait(ms);
        --tiefe;
        return;
    }
    const qint64 anfang = uhr.nsecsElapsed();
    // Pieces of one wait follow each other at once.
    if (letztesEnde < 0 || anfang - letztesEnde > 2000000)
        ++phasen;
    echt.wait(ms);
    letztesEnde = uhr.nsecsElapsed();
    gewartetNs += letztesEnde - anfang;
    --tiefe;
}

Stillstandsmesser::Stillstandsmesser() {
    timer.setInterval(1);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] { Bedient(); });
    // Opened once on the user-interface thread; each service reads it again from the start.
    schedstat = OeffneSchedstat();
}

Stillstandsmesser::~Stillstandsmesser() {
    if (schedstat >= 0)
        ::close(schedstat);
}

qint64 Stillstandsmesser::Wartezeit() const {
    return qMax<qint64>(0, LiesWartezeit(schedstat));
}

void Stillstandsmesser::Start() {
    roh = 0;
    eigen = 0;
    uhr.start();
    letzte = 0;
    letzteWartezeit = Wartezeit();
    timer.start();
}

void Stillstandsmesser::Stopp() {
    Bedient();
    timer.stop();
}

void Stillstandsmesser::Bedient() {
    const qint64 jetzt = uhr.nsecsElapsed();
    const qint64 wartezeit = Wartezeit();
    const qint64 luecke = jetzt - letzte;
    roh = qMax(roh, luecke);
    eigen = qMax(eigen, luecke - qBound<qint64>(0, wartezeit - letzteWartezeit, luecke));
    letzte = jetzt;
    letzteWartezeit = wartezeit;
}

void Ausklingen() {
    QAbstractEventDispatcher* verteiler = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!verteiler || !verteiler->processEvents(QEventLoop::AllEvents))
            break;
    }
}

BenchUmgebung::BenchUmgebung() {
    ProgrammzustandZuruecksetzen();
    BaueDemobus(bus);
    bus.logRequests = true; // the request counts come from the log
    SetzeBus(&bus, QStringLiteral("demo bus"));
    SetzeFensterFabrik(&NeuesInstrumentFenster);
    hauptfenster = std::make_unique<MDI>();
    // The benchmark polls only where an operation asks for it.
    hauptfenster->Timer()->stop();
    hauptfenster->resize(1280, 900);
    // Its menus and tooltips as the program's start gives them: an empty menu bar would change
    // its height with every window that opens or closes and lay out the whole frame again.
    hauptfenster->SetzeTexte();
    hauptfenster->show();
    QCoreApplication::processEvents();
}

BenchUmgebung::~BenchUmgebung() {
    AlleSchliessen();
    hauptfenster.reset();
    SetzeFensterFabrik({});
    FenstertabelleZuruecksetzen();
    SetzeBus(nullptr, QString());
}

frm_KDX* BenchUmgebung::Oeffne(int adresse) {
    if (!bus.isOpen())
        bus.KLOpenCom(PortNummer, 4800, 8);
    const int index = OeffneFenster(QStringLiteral("Address %1").arg(adresse), adresse);
    return dynamic_cast<frm_KDX*>(KDXFenster[index]);
}

qint64 BenchUmgebung::AnfragenAn(const QVector<SimBus::LogEntry>& protokoll, int basis) {
    qint64 n = 0;
    for (const SimBus::LogEntry& e : protokoll) {
        const SimInstrument* geraet = bus.instrumentAt(e.address);
        n += geraet && geraet->baseAddress == basis;
    }
    return n;
}

void BenchUmgebung::AlleSchliessen() {
    // Closed as the program's closing closes them: a window with unwritten edits does not ask
    // (its question would keep it open, and polled, under the next operations).
    const bool vorher = ProgrammSchliesst;
    ProgrammSchliesst = true;
    const auto zurueck = qScopeGuard([vorher] { ProgrammSchliesst = vorher; });
    for (int i = 1; i < KDXFenster.size(); ++i) {
        if (KDXFenster[i] && !KDXZustand[i].Geschlossen) {
            if (i < KDXZustand.size())
                KDXZustand[i].Geaendert = false;
            if (!KDXFenster[i]->Entladen())
                qWarning("kdxbench: the window of address %d did not close", KDXZustand[i].Adresse);
        }
    }
}
