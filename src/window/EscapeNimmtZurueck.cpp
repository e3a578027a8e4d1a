/*
 * A watcher object, made a child of a line edit, remembers the text the program last put into the
 * box and puts it back when Escape is pressed. The three namespace functions find that watcher
 * among the box's children. Einrichten must come first: for a box without a watcher, Merken does
 * nothing and Abweichend answers false.
 */
#include "window/EscapeNimmtZurueck.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
class Waechter : public QObject {
public:
    explicit Waechter(QLineEdit* box) : QObject(box), box(box), gezeigt(box->text()) {
        // A text the program puts into the box leaves it unmodified; the user's typing does not.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!this->box->isModified())
                gezeigt = text;
        });
        box->installEventFilter(this);
    }

    void Merken() {
        gezeigt = box->text();
        box->setModified(false);
    }

    bool Abweichend() const { return box->text() != gezeigt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
            box->isReadOnly())
            return QObject::eventFilter(watched, event);
        if (box->text() != gezeigt)
            box->setText(gezeigt);
        // Escape is swallowed even when the text already matches, so it never reaches the box or
        // the dialog around it.
        return true;
    }

private:
    QLineEdit* box;
    QString gezeigt;
};

Waechter* WaechterVon(const QLineEdit* box) {
    if (!box)
        return nullptr;
    for (QObject* kind : box->children()) {
        if (auto* w = dynamic_cast<Waechter*>(kind))
            return w;
    }
    return nullptr;
}
} // namespace

namespace EscapeNimmtZurueck {
void Einrichten(QLineEdit* box) {
    // A second call for the same box finds the existing watcher and adds none.
    if (box && !WaechterVon(box))
        new Waechter(box);
}

void Merken(QLineEdit* box) {
    if (Waechter* w = WaechterVon(box))
        w->Merken();
}

bool Abweichend(const QLineEdit* box) {
    const Waechter* w = WaechterVon(box);
    return w && w->Abweichend();
}
} // namespace EscapeNimmtZurueck
