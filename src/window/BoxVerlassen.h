#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

// Runs an action when the user leaves a text box (the focus moves to another control of the
// window) and, if asked, when Enter is pressed in it. A focus change caused by another window
// coming to the front (a message box, a menu) does not count: the box is not left.
class BoxVerlassen : public QObject {
public:
    BoxVerlassen(QObject* box, std::function<void()> aktion, bool auchEnter)
        : QObject(box), aktion(std::move(aktion)), enter(auchEnter) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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
