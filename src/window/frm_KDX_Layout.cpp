// Sizes of the window and its measurement area.
#include "window/frm_KDX.h"

#include "window/InstrumentPage.h"

#include "shell/Twips.h"
#include "window/ClockPanel.h"
#include "window/MeasurementsPanel.h"

#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

void frm_KDX::PasseMesswertbreite() {
    int w = pic_Messungen->Spaltensumme() + Tw(80);
    pic_Messungen->grd_Messungen->setFixedWidth(w);
    // The clock panel's time may be the wider of the two.
    w = qMax(w, pic_Echtzeit->ZeitRechterRand());
    // The panels also hold their frames and margins around the buttons.
    const auto breite = [w](QFrame* panel) {
        const QMargins r = panel->layout()->contentsMargins();
        return qMax(w + Tw(140), w + Tw(60) + 2 * panel->frameWidth() + r.left() + r.right());
    };
    pic_Messungen->setFixedWidth(breite(pic_Messungen));
    pic_Echtzeit->setFixedWidth(breite(pic_Echtzeit));
    pic_Messungen->btn_Aktualisieren->setFixedWidth(w + Tw(60));
    pic_Echtzeit->btn_Gleichsetzen->setFixedWidth(w + Tw(60));
}

void frm_KDX::Neuanordnen() {
    // The layouts keep the clock panel below the measurements and let the tab control fill the
    // window; the widths follow the grid.
    PasseMesswertbreite();
    for (InstrumentPage* objekt : seitenObjekte) {
        if (objekt)
            objekt->Neuanordnen();
    }
}

void frm_KDX::FenstergroesseSetzen(int zugabeTwips) {
    inhalt->adjustSize();
    QSize groesse = sizeHint();
    groesse.setWidth(qMax(groesse.width(), Register->sizeHint().width() + Tw(zugabeTwips)));
    if (QMdiArea* bereich = mdiArea()) {
        // Never larger than the workspace.
        const QSize platz = bereich->viewport()->size();
        if (platz.width() > 0 && platz.height() > 0)
            groesse = groesse.boundedTo(platz);
    }
    resize(groesse);
}
