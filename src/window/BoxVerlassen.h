#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>

#include "base/ProgramState.h"

// Runs an action when the user leaves a text box (the focus moves to another control of the
// window) and, if asked, when Enter is pressed in it. A focus change caused by another window
// coming to the front (a message box, a menu) does not count: the box is not left. Nor does the
// focus loss of a window or program that closes: from the start of its closing nothing is checked,
// written or asked (a cancelled close brings the checks back).
class BoxVerlassen : public QObject {
public:
    // Dynamic property of the window that closes, set while its closing runs or after it ended.
    static constexpr const char* Schliesst = "kdxSchliesst";

    static bool SchliessenLaeuft(const QObject* box) {
        if (ProgrammSchliesst)
            return true;
        for (const QObject* o = box; o; o = o->parent()) {
            if (o->property(Schliesst).toBool())
                return true;
        }
        return false;
    }

    BoxVerlassen(QObject* box, std::function<void()> aktion, bool auchEnter)
        : QObject(box), aktion(std::move(aktion)), enter(auchEnter) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress) &&
            SchliessenLaeuft(watched))
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FocusOut) {
            const auto grund = static_cast<QFocusEvent*>(event)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                aktion();
        } else if (enter && event->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(event)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
                aktion();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> aktion;
    bool enter;
};
