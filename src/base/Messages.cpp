#include "base/Messages.h"

#include <QTextStream>

namespace {
MeldungResponder responder;
MeldungResponder fenster;
} // namespace

void SetzeMeldungResponder(MeldungResponder r) {
    responder = std::move(r);
}

void SetzeMeldungsfenster(MeldungResponder f) {
    fenster = std::move(f);
}

MeldungAntwort Meldung(const QString& text, const QString& titel, MeldungSymbol symbol,
                       MeldungKnoepfe knoepfe) {
    if (responder)
        return responder(text, titel, symbol, knoepfe);
    if (fenster)
        return fenster(text, titel, symbol, knoepfe);
    // Without a user interface the message goes to the program's log; a question is answered No.
    QTextStream(stderr) << titel << ": " << text << Qt::endl;
    return knoepfe == MeldungKnoepfe::JaNein ? MeldungAntwort::Nein : MeldungAntwort::Ok;
}
