#include "window/MenuSwitch.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

namespace {

struct Leiste {
    QPointer<QMenuBar> bar;          // gone when the frame was destroyed first
    QList<QPointer<QAction>> eigene; // the frame's entries while a window's are shown
    QPointer<QMdiSubWindow> gezeigt; // whose entries the bar shows, nullptr = the frame's
};

QHash<QMdiSubWindow*, QList<QPointer<QAction>>>& Fenstereintraege() {
    static QHash<QMdiSubWindow*, QList<QPointer<QAction>>> eintraege;
    return eintraege;
}

QHash<QMenuBar*, Leiste>& Leisten() {
    static QHash<QMenuBar*, Leiste> leisten;
    return leisten;
}

QMenuBar* LeisteVon(QMdiArea* bereich) {
    auto* hauptfenster = bereich ? qobject_cast<QMainWindow*>(bereich->window()) : nullptr;
    return hauptfenster ? hauptfenster->menuBar() : nullptr;
}

void Zeigen(QMenuBar* bar, const QList<QPointer<QAction>>& eintraege) {
    for (QAction* a : bar->actions())
        bar->removeAction(a);
    for (const QPointer<QAction>& a : eintraege) {
        if (a)
            bar->addAction(a);
    }
}

void Umschalten(QMdiArea* bereich, QMdiSubWindow* aktiv) {
    QMenuBar* bar = LeisteVon(bereich);
    if (!bar)
        return;
    Leiste& leiste = Leisten()[bar];
    if (leiste.bar != bar) {
        // A new frame at the address of one that is gone.
        leiste = Leiste{};
        leiste.bar = bar;
    }
    const auto& fenster = Fenstereintraege();
    QMdiSubWindow* ziel = aktiv && fenster.contains(aktiv) && aktiv->isVisible() ? aktiv : nullptr;
    if (ziel == leiste.gezeigt)
        return;
    if (!leiste.gezeigt) {
        // The bar shows the frame's entries: keep them as they are now.
        leiste.eigene.clear();
        for (QAction* a : bar->actions())
            leiste.eigene.append(a);
    }
    if (ziel) {
        Zeigen(bar, fenster.value(ziel));
    } else {
        Zeigen(bar, leiste.eigene);
        leiste.eigene.clear();
    }
    leiste.gezeigt = ziel;
}

// A window that hides (closes) does not always pass the activation on: the bar then shows what
// belongs to the workspace's active child window without it, so the Window menu leaves with the
// last instrument window. Maximising or restoring hides a window for a moment and shows it again
// without a new activation: the show brings its entries back.
class Verstecken : public QObject {
public:
    explicit Verstecken(QMdiSubWindow* fenster) : QObject(fenster), fenster(fenster) {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type art = event->type();
        if (art == QEvent::Hide || art == QEvent::Show || art == QEvent::WindowStateChange) {
            if (QMdiArea* bereich = fenster->mdiArea())
                Umschalten(bereich, bereich->activeSubWindow());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow* fenster;
};

void BereichVerbinden(QMdiArea* bereich) {
    if (!bereich || bereich->property("kdxMenueumschaltung").toBool())
        return;
    bereich->setProperty("kdxMenueumschaltung", true);
    QObject::connect(bereich, &QMdiArea::subWindowActivated, bereich,
                     [bereich](QMdiSubWindow* w) { Umschalten(bereich, w); });
}

} // namespace

namespace Menueumschaltung {

void Anmelden(QMdiSubWindow* fenster, const QList<QAction*>& eintraege) {
    QList<QPointer<QAction>> liste;
    for (QAction* a : eintraege)
        liste.append(a);
    if (!Fenstereintraege().contains(fenster))
        new Verstecken(fenster);
    Fenstereintraege().insert(fenster, liste);
    BereichVerbinden(fenster->mdiArea());
}

void Abmelden(QMdiSubWindow* fenster) {
    Fenstereintraege().remove(fenster);
    for (auto it = Leisten().begin(); it != Leisten().end(); ++it) {
        if (it.value().gezeigt == fenster && it.value().bar) {
            Zeigen(it.key(), it.value().eigene);
            it.value().eigene.clear();
            it.value().gezeigt = nullptr;
        }
    }
}

void Aktualisieren(QMdiSubWindow* fenster) {
    QMdiArea* bereich = fenster ? fenster->mdiArea() : nullptr;
    if (!bereich)
        return;
    BereichVerbinden(bereich);
    Umschalten(bereich, bereich->activeSubWindow());
}

} // namespace Menueumschaltung
