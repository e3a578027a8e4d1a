#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class MeldungSymbol { Keins, Information, Ausruf, Fehler, Frage };
enum class MeldungKnoepfe { Ok, JaNein };
enum class MeldungAntwort { Ok, Ja, Nein };

// Every message box and question of the program goes through here.
MeldungAntwort Meldung(const QString& text, const QString& titel, MeldungSymbol symbol,
                       MeldungKnoepfe knoepfe = MeldungKnoepfe::Ok);

// Tests install a responder that records the messages and answers the questions.
using MeldungResponder =
    std::function<MeldungAntwort(const QString& text, const QString& titel, MeldungSymbol, MeldungKnoepfe)>;
void SetzeMeldungResponder(MeldungResponder responder);
// The user interface installs its message boxes here (shell/MessageBoxes.h); without them a
// message goes to standard error.
void SetzeMeldungsfenster(MeldungResponder fenster);
