#pragma once

// A page of an instrument window without the window: one simulated instrument on an open port,
// and the window fields a loaded window would hold for it.
#include "TestBench.h"

#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "window/InstrumentFields.h"

#include <QCoreApplication>
#include <QFocusEvent>

struct PageBench {
    SimFixture sim;
    ScriptedMessages meldungen;
    InstrumentFields f;
    SimInstrument* geraet = nullptr;

    PageBench(int basis, const SimInstrument& vorlage, const QString& einheit, const QString& messart) {
        SimInstrument i = vorlage;
        i.baseAddress = basis;
        geraet = &sim.bus.addInstrument(i);
        sim.bus.KLOpenCom(1, 9600, 0);
        f.Caption = QStringLiteral("KDX at %1").arg(basis);
        f.Basisadresse = basis;
        f.Kanalzahl = static_cast<qint32>(i.channels.size());
        f.KanaeleAnlegen();
        for (int k = 1; k <= f.Kanalzahl; ++k) {
            f.EinheitTexte[k] = einheit;
            f.MessartTexte[k] = messart;
        }
    }
    SimChannel& kanal(int k) { return geraet->channels[k - 1]; }
};

// The user leaves a box.
inline void Verlassen(QWidget* box) {
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &weg);
}

// A message the page shows: a text of the table, or the library's text of a status.
inline QString Meldungstext(int n) {
    return n < 0 ? FehlerText(n) : TextFor(n);
}
