/*
 * Shows a centred, word-wrapped white hint on the MDI area's viewport while no sub-window is
 * visible, and hides it otherwise. Aktualisieren recomputes both placement and visibility. It runs
 * on sub-window activation, on a text change, and through the event filter on viewport resize,
 * child, show and layout events.
 */
#include "shell/LeererArbeitsbereich.h"

#include "base/Texts.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

LeererArbeitsbereich::LeererArbeitsbereich(QMdiArea* b) : QObject(b), bereich(b) {
    hinweis = new QLabel(bereich->viewport());
    hinweis->setObjectName(QStringLiteral("lbl_Arbeitsbereich"));
    hinweis->setAlignment(Qt::AlignCenter);
    hinweis->setWordWrap(true);
    // Clicks pass through the hint to the work area.
    hinweis->setAttribute(Qt::WA_TransparentForMouseEvents);
    hinweis->setStyleSheet(QStringLiteral("color: white;"));
    bereich->viewport()->installEventFilter(this);
    QObject::connect(bereich, &QMdiArea::subWindowActivated, this, [this] { Aktualisieren(); });
}

void LeererArbeitsbereich::SetzeTexte(const QString& busText) {
    hinweis->setText(TextFor(500).arg(busText));
    Aktualisieren();
}

void LeererArbeitsbereich::Aktualisieren() {
    bool leer = true;
    for (QMdiSubWindow* fenster : bereich->subWindowList()) {
        if (fenster->isVisible())
            leer = false;
    }
    const QSize platz = bereich->viewport()->size();
    // The hint takes the middle band: an 800×600 viewport gives x 100, y 200, width 600, height
    // 200.
    hinweis->setGeometry(platz.width() / 8, platz.height() / 3, platz.width() * 3 / 4, platz.height() / 3);
    hinweis->setVisible(leer);
    if (leer)
        hinweis->lower();
}

bool LeererArbeitsbereich::eventFilter(QObject* objekt, QEvent* ereignis) {
    switch (ereignis->type()) {
    case QEvent::Resize:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        Aktualisieren();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}
