/*
 * Blocks user input while any EingabeSperre exists. The first of nested locks installs one
 * application-wide event filter and the last removes it, with tiefe counting the nesting. The
 * filter swallows mouse, key, shortcut, wheel, touch, tablet, context-menu and close events for
 * every widget except the active modal widget, the windows a living lock passed to Erlaube, and
 * their children. A factory handed to SetzeWarteSperre during static initialisation lets bus waits
 * create such a lock too.
 */
#include "shell/InputBlocker.h"

#include "bus/BusFaden.h"
#include "shell/Clock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class Filter : public QObject {
public:
    // One pointer to the allow list of each living lock; the lists stay owned by the locks.
    QVector<QVector<QPointer<QWidget>>*> ausnahmen;

    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(ziel);
        if (!widget) // input to the window system's windows reaches the widgets next
            return false;
        if (Erlaubt(widget))
            return false;
        // A blocked Close is also ignored, so the window stays open.
        if (ereignis->type() == QEvent::Close)
            ereignis->ignore();
        return true;
    }

private:
    bool Erlaubt(QWidget* widget) const {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (modal == widget || modal->isAncestorOf(widget))
                return true;
        }
        for (const auto* liste : ausnahmen) {
            for (const auto& fenster : *liste) {
                if (fenster && (fenster == widget || fenster->isAncestorOf(widget)))
                    return true;
            }
        }
        return false;
    }
};

Filter* filter = nullptr;
int tiefe = 0;

// A wait for the bus thread drops input the same way.
const bool busWartenEingerichtet = [] {
    SetzeWarteSperre([] { return std::make_shared<EingabeSperre>(); });
    return true;
}();

} // namespace

EingabeSperre::EingabeSperre() {
    // Without an application object at the first lock no filter is installed, and nested locks
    // inside it do not install one either; the depth still counts.
    if (tiefe++ == 0 && QCoreApplication::instance()) {
        filter = new Filter;
        QCoreApplication::instance()->installEventFilter(filter);
    }
    if (filter)
        filter->ausnahmen.append(&erlaubt);
    SetzeEingabeGesperrt(true);
}

EingabeSperre::~EingabeSperre() {
    if (filter)
        filter->ausnahmen.removeAll(&erlaubt);
    if (--tiefe == 0 && filter) {
        delete filter; // removes itself from the application's filters
        filter = nullptr;
    }
    SetzeEingabeGesperrt(tiefe > 0);
    if (tiefe == 0)
        NebenbeiFortsetzen();
}

void EingabeSperre::Erlaube(QWidget* fenster) {
    erlaubt.append(fenster);
}
