/*
 * Meldung hands every call to the responder once one is set and returns its answer, and no box
 * appears. Without a responder it shows a modal QMessageBox with Qt's standard buttons and an icon
 * from MeldungSymbol.
 */
#include "shell/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// Empty until SetzeMeldungResponder is called.
MeldungResponder responder;
}

void SetzeMeldungResponder(MeldungResponder r) { responder = std::move(r); }

MeldungAntwort Meldung(const QString& text, const QString& titel, MeldungSymbol symbol, MeldungKnoepfe knoepfe)
{
    // Checked on every call, so setting or clearing the responder takes effect on the next
    // message.
    if (responder)
        return responder(text, titel, symbol, knoepfe);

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
    if (knoepfe == MeldungKnoepfe::JaNein) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Only Yes gives Ja; closing the box any other way gives Nein.
        return box.exec() == QMessageBox::Yes ? MeldungAntwort::Ja : MeldungAntwort::Nein;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MeldungAntwort::Ok;
}
