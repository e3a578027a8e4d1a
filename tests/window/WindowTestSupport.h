#pragma once

// A main window, the simulator and the test seams for the instrument window and search tests.
#include "TestBench.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "search/frm_KDXOeffnen.h"
#include "shell/MainWindow.h"
#include "window/InstrumentWindowFactory.h"
#include "window/frm_KDX.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <memory>

class WindowBench {
public:
    WindowBench() {
        ProgrammzustandZuruecksetzen();
        SetzeFensterFabrik(&NeuesInstrumentFenster);
        mdi = std::make_unique<MDI>();
        // The tests tick the timer themselves.
        mdi->Timer()->stop();
        mdi->resize(1200, 900);
        mdi->show();
    }

    ~WindowBench() {
        frm_KDXOeffnen::Entladen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdi.reset();
        SetzeFensterFabrik({});
        FenstertabelleZuruecksetzen();
        GeraeteListe = {QString()};
        GeraeteAdressen = {0};
        GefundeneGeraete = 0;
        SchnittstelleBelegt = false;
        SucheAktiv = false;
    }

    // An instrument of the family at the address (one channel, a clock, no logger).
    SimInstrument& Instrument(int adresse, quint32 id = 0x32500000, double version = 15.0) {
        SimInstrument i;
        i.baseAddress = adresse;
        i.identity = id;
        i.version = version;
        return sim.bus.addInstrument(i);
    }

    // Opens a window as the search does, with the port open.
    frm_KDX* Oeffne(int adresse, const QString& caption = QStringLiteral("Address 05 test")) {
        if (!sim.bus.isOpen())
            sim.bus.KLOpenCom(PortNummer, 4800, 8);
        const int index = OeffneFenster(caption, adresse);
        return dynamic_cast<frm_KDX*>(KDXFenster[index]);
    }

    TemporarySettings settings;
    TestClock clock;
    ScriptedMessages messages;
    SimFixture sim;
    std::unique_ptr<MDI> mdi;
};
