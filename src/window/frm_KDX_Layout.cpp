// Sizes of the window and its measurement area.
#include "window/frm_KDX.h"

#include "window/InstrumentPage.h"

#include "widgets/Twips.h"
#include "window/ClockPanel.h"
#include "window/MeasurementsPanel.h"

#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

void frm_KDX::PasseMesswertbreite() {
    int w = pic_Messungen->Spaltensumme() + Tw(80);
    pic_Messungen->grd_Messungen->setFixedWidth(w);
    // The clock panel's time may be the wider of the two, and a button's caption wider still.
    w = qMax(w, pic_Echtzeit->ZeitRechterRand());
    w = qMax(w, pic_Messungen->btn_Aktualisieren->sizeHint().width() - Tw(60));
    w = qMax(w, pic_Echtzeit->btn_Gleichsetzen->sizeHint().width() - Tw(60));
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
    // The size counts the pages shown, and only those.
    SeitenAbgleichen();
    // The content's layout is brought up to date for the size hints; the content itself keeps
    // its size until the window's layout fits it to the new window size (shrinking it to its own
    // hint first was undone at once and only cost a repaint at the passing size).
    inhalt->ensurePolished();
    if (QLayout* l = inhalt->layout())
        l->activate();
    QSize groesse = sizeHint();
    groesse.setWidth(qMax(groesse.width(), Register->sizeHint().width() + Tw(zugabeTwips)));
    groesse.setWidth(qMax(groesse.width(), TableisteBreite() + Tw(zugabeTwips)));
    // Every page shown fits in width: the scroll area around a page stops its hint short.
    const int rahmen = sizeHint().width() - Register->sizeHint().width() +
                       6 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int k = 0; k < seiten.size() && k < Register->count(); ++k) {
        if (Register->isTabVisible(k))
            groesse.setWidth(qMax(groesse.width(), seiten[k]->minimumSizeHint().width() + qMax(rahmen, 0)));
    }
    if (QMdiArea* bereich = mdiArea()) {
        // Never larger than the workspace.
        const QSize platz = bereich->viewport()->size();
        if (platz.width() > 0 && platz.height() > 0)
            groesse = groesse.boundedTo(platz);
    }
    // A window that opened beside a maximised one came up maximised: it keeps the workspace, and
    // the size found here is the one it gets back when restored (resizing it would leave it
    // maximised in name at this size).
    if (isMaximized()) {
        showNormal();
        resize(groesse);
        showMaximized();
        return;
    }
    resize(groesse);
}

void frm_KDX::SeiteEinpassen(int seite) {
    // A page that grew with its read-in widens its window rather than scroll sideways; a
    // maximised window and the workspace's width set the limit.
    QScrollArea* rolle = RolleBei(seite);
    if (isMaximized() || !rolle || seite < 0 || seite >= seiten.size())
        return;
    const int fehlt = seiten[seite]->minimumSizeHint().width() - rolle->viewport()->width();
    if (fehlt <= 0)
        return;
    int breite = width() + fehlt;
    if (QMdiArea* bereich = mdiArea(); bereich && bereich->viewport()->width() > 0)
        breite = qMin(breite, bereich->viewport()->width() - qMax(0, x()));
    if (breite > width())
        resize(breite, height());
}

int frm_KDX::TableisteBreite() const {
    // Every visible caption at its full width, plus the frames around the tab bar.
    int breite = 0;
    const QTabBar* leiste = Register->tabBar();
    for (int k = 0; k < Register->count(); ++k) {
        if (Register->isTabVisible(k))
            breite += leiste->tabRect(k).width();
    }
    return breite + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + Tw(300);
}

void frm_KDX::Staffeln() {
    // A window that opens beside others is placed below the caption bar of the last one, so
    // windows opened together never hide each other's captions.
    QMdiArea* bereich = mdiArea();
    if (!bereich)
        return;
    const int schritt = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    QPoint ziel(0, 0);
    for (QMdiSubWindow* anderes : bereich->subWindowList()) {
        if (anderes == this || !anderes->isVisible())
            continue;
        if (anderes->pos().y() >= ziel.y())
            ziel = anderes->pos() + QPoint(schritt, schritt);
    }
    const QSize platz = bereich->viewport()->size();
    if (ziel.y() + schritt > platz.height() - schritt || ziel.x() + schritt > platz.width() - schritt)
        ziel = QPoint(0, 0);
    // The whole window stays inside the workspace: its caption buttons are never off-screen.
    ziel.setX(qMax(0, qMin(ziel.x(), platz.width() - width())));
    ziel.setY(qMax(0, qMin(ziel.y(), platz.height() - height())));
    move(ziel);
}
