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
#include <QTimer>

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

void BenchUmgebung::AlleSchliessen() {
    for (int i = 1; i < KDXFenster.size(); ++i) {
        if (KDXFenster[i] && !KDXZustand[i].Geschlossen) {
            if (i < KDXZustand.size())
                KDXZustand[i].Geaendert = false;
            KDXFenster[i]->Entladen();
        }
    }
}
