/*
 * Installs one application-wide event filter while at least one EingabeSperre lives, and drops
 * input events to widgets it does not allow. Each guard adds its own allowed and barred window
 * lists to the shared filter, so a nested guard's exceptions count only while that guard lives.
 * The depth counter decides when the filter is made and when it is deleted. Waits on the bus
 * thread get a guard through the factory registered at static start.
 */
#include "widgets/InputBlocker.h"

#include "base/Clock.h"
#include "bus/BusFaden.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

using Fensterliste = QVector<QPointer<QWidget>>;

// True when the widget is one of the listed windows or lies inside one; entries whose window was
// deleted are null and are skipped.
bool Enthaelt(const QVector<Fensterliste*>& listen, QWidget* widget) {
    for (const auto* liste : listen) {
        for (const auto& fenster : *liste) {
            if (fenster && (fenster == widget || fenster->isAncestorOf(widget)))
                return true;
        }
    }
    return false;
}

class Filter : public QObject {
public:
    QVector<Fensterliste*> ausnahmen;
    QVector<Fensterliste*> sperren;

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
        // A close event starts accepted, so it is also ignored here; filtering it out alone would
        // still let the window close.
        if (ereignis->type() == QEvent::Close)
            ereignis->ignore();
        return true;
    }

private:
    // A barred window wins over both the modal dialog and the allowed windows. Otherwise the
    // active modal widget and its children pass, and then the allowed lists are checked.
    bool Erlaubt(QWidget* widget) const {
        if (Enthaelt(sperren, widget))
            return false;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (modal == widget || modal->isAncestorOf(widget))
                return true;
        }
        return Enthaelt(ausnahmen, widget);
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
    // Only the first guard installs the filter, and only when an application exists; without one
    // the depth still counts and nothing is filtered.
    if (tiefe++ == 0 && QCoreApplication::instance()) {
        filter = new Filter;
        QCoreApplication::instance()->installEventFilter(filter);
    }
    if (filter) {
        filter->ausnahmen.append(&erlaubt);
        filter->sperren.append(&gesperrt);
    }
    SetzeEingabeGesperrt(true);
}

EingabeSperre::~EingabeSperre() {
    if (filter) {
        filter->ausnahmen.removeAll(&erlaubt);
        filter->sperren.removeAll(&gesperrt);
    }
    // Only the last guard deletes the filter; earlier ones just take their own lists out of it.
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

void EingabeSperre::Sperre(QWidget* fenster) {
    gesperrt.append(fenster);
}
