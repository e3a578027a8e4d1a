/*
 * Builds the program's message box and hands it to SetzeMeldungsfenster. It shows a modal
 * QMessageBox over the active window, with an icon chosen from MeldungSymbol. Its buttons are
 * labelled with the program's own texts (Yes/No or OK), and it reports the answer as a
 * MeldungAntwort.
 */
#include "shell/MessageBoxes.h"

#include "shell/Messages.h"
#include "shell/Texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MeldungAntwort Meldungsfenster(const QString& text, const QString& titel, MeldungSymbol symbol,
                               MeldungKnoepfe knoepfe) {
    // When no window is active, the box has no parent and opens as a top-level window.
    QMessageBox box(QApplication::activeWindow());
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
        // Only Yes gives Ja; No or any other way of closing the box gives Nein.
        return box.exec() == QMessageBox::Yes ? MeldungAntwort::Ja : MeldungAntwort::Nein;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(TextFor(200));
    // Whatever closes the box, the answer is Ok.
    box.exec();
    return MeldungAntwort::Ok;
}

} // namespace

void InstalliereMeldungsfenster() {
    SetzeMeldungsfenster(&Meldungsfenster);
}
