#include "shell/Fensterposition.h"

#include "shell/Einstellungen.h"
#include "shell/Product.h"

#include <QMainWindow>

namespace {
const QString Abschnitt = QStringLiteral("MDI Settings");

enum Fensterzustand { Normal = 0, Minimiert = 1, Maximiert = 2 };

int Lese(const char* schluessel, int vorgabe) {
    return Einstellungen::LeseZahl(Produktname(), Abschnitt, QLatin1String(schluessel), vorgabe);
}

void Schreibe(const char* schluessel, int wert) {
    Einstellungen::SchreibeText(Produktname(), Abschnitt, QLatin1String(schluessel), QString::number(wert));
}
} // namespace

void LeseFensterposition(QMainWindow& fenster) {
    // The normal placement first: a maximised window returns to it.
    fenster.resize(Lese("SizeX", 9000) / TwipsProPixel, Lese("SizeY", 6000) / TwipsProPixel);
    fenster.move(Lese("Left", 0) / TwipsProPixel, Lese("Top", 0) / TwipsProPixel);
    const int zustand = Lese("State", Maximiert);
    // A stored minimised state and unknown states leave the window as it was created.
    if (zustand == Maximiert)
        fenster.setWindowState((fenster.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    else if (zustand == Normal)
        fenster.setWindowState(fenster.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void SpeichereFensterposition(const QMainWindow& fenster) {
    const int zustand = fenster.isMinimized() ? Minimiert : fenster.isMaximized() ? Maximiert : Normal;
    Schreibe("State", zustand);
    if (zustand != Normal)
        return;
    Schreibe("SizeX", fenster.width() * TwipsProPixel);
    Schreibe("SizeY", fenster.height() * TwipsProPixel);
    Schreibe("Top", fenster.y() * TwipsProPixel);
    Schreibe("Left", fenster.x() * TwipsProPixel);
}
