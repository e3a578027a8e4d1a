#include "widgets/MessageBoxes.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "shell/Hauptfenster.h"
#include "shell/model/Fensterplatz.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// The window a message concerns: the instrument window whose caption it carries as title (the
// title of every message about one instrument), else the main window.
QWidget* Bezugsfenster(const QString& titel) {
    Hauptfenster* haupt = Hauptfenster::Instanz();
    if (!haupt)
        return QApplication::activeWindow();
    if (QMdiArea* bereich = haupt->Arbeitsbereich()) {
        for (QMdiSubWindow* fenster : bereich->subWindowList()) {
            const QString caption = fenster->windowTitle();
            if (fenster->isVisible() && !caption.isEmpty() &&
                (titel == caption || titel.startsWith(caption + QStringLiteral(", "))))
                return fenster;
        }
    }
    return haupt->Fenster();
}

MeldungAntwort Meldungsfenster(const QString& text, const QString& titel, MeldungSymbol symbol,
                               MeldungKnoepfe knoepfe) {
    QWidget* bezug = Bezugsfenster(titel);
    QMessageBox box(bezug ? bezug->window() : nullptr);
    if (bezug && !bezug->isWindow()) {
        // Centred over the instrument window, not over the whole main window, as far as the
        // screen's free area allows: the whole box stays readable.
        QTimer::singleShot(0, &box, [&box, bezug] {
            const QPoint mitte = bezug->mapToGlobal(bezug->rect().center());
            const QScreen* schirm = QGuiApplication::screenAt(mitte);
            if (!schirm)
                schirm = bezug->screen();
            const QRect frei = schirm ? schirm->availableGeometry() : QRect();
            box.move(DialogplatzEinpassen(mitte, box.frameGeometry().size(), frei));
        });
    }
    box.setWindowTitle(titel);
    box.setText(text);
    switch (symbol) {
    case MeldungSymbol::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MeldungSymbol::Ausruf:
        box.setIcon(QMessageBox::Warning);
        break;
    case MeldungSymbol::Fehler:
        box.setIcon(QMessageBox::Critical);
        break;
    case MeldungSymbol::Frage:
        box.setIcon(QMessageBox::Question);
        break;
    case MeldungSymbol::Keins:
        break;
    }
    // The buttons speak the program's language, not the toolkit's.
    if (knoepfe == MeldungKnoepfe::JaNein) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(TextFor(543));
        box.button(QMessageBox::No)->setText(TextFor(544));
        return box.exec() == QMessageBox::Yes ? MeldungAntwort::Ja : MeldungAntwort::Nein;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(TextFor(200));
    box.exec();
    return MeldungAntwort::Ok;
}

} // namespace

void InstalliereMeldungsfenster() {
    SetzeMeldungsfenster(&Meldungsfenster);
}
