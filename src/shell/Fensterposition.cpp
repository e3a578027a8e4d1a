#include "shell/Fensterposition.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "shell/model/Fensterplatz.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace {
const QString Abschnitt = QStringLiteral("MDI Settings");

enum Fensterzustand { Normal = 0, Minimiert = 1, Maximiert = 2 };

int Lese(const char* schluessel, int vorgabe) {
    return Einstellungen::LeseZahl(Produktname(), Abschnitt, QLatin1String(schluessel), vorgabe);
}

QList<QRect> Bildschirmflaechen() {
    QList<QRect> flaechen;
    for (const QScreen* schirm : QGuiApplication::screens())
        flaechen.append(schirm->availableGeometry());
    return flaechen;
}

void Schreibe(const char* schluessel, int wert) {
    Einstellungen::SchreibeText(Produktname(), Abschnitt, QLatin1String(schluessel), QString::number(wert));
}
} // namespace

void LeseFensterposition(QMainWindow& fenster) {
    // The normal placement first: a maximised window returns to it. The stored values may come
    // from another screen setup (or be damaged): the window is fitted onto the screens.
    const QRect platz = FensterplatzEinpassen(Lese("Left", 0) / TwipsProPixel, Lese("Top", 0) / TwipsProPixel,
                                              Lese("SizeX", 9000) / TwipsProPixel,
                                              Lese("SizeY", 6000) / TwipsProPixel, Bildschirmflaechen());
    fenster.resize(platz.size());
    fenster.move(platz.topLeft());
    const int zustand = FensterzustandAusSpeicher(Lese("State", Maximiert));
    // A stored minimised state leaves the window as it was created.
    if (zustand == Maximiert)
        fenster.setWindowState((fenster.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    else if (zustand == Normal)
        fenster.setWindowState(fenster.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void FensterImBildHalten(QMainWindow& fenster) {
    if (fenster.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    // The frame (title bar, borders) is known once the window is shown: the whole window, frame
    // included, must fit the screen.
    const QRect rahmen = fenster.frameGeometry();
    const QRect platz =
        FensterplatzEinpassen(rahmen.x(), rahmen.y(), rahmen.width(), rahmen.height(), Bildschirmflaechen());
    if (platz == rahmen)
        return;
    fenster.resize(platz.size() - (rahmen.size() - fenster.size()));
    fenster.move(platz.topLeft());
}

namespace {
// The window manager frames a window after it was shown: once its frame is known, the whole
// window, frame included, is fitted onto the screen again, once.
class RahmenWaechter : public QObject {
public:
    explicit RahmenWaechter(QMainWindow& fenster) : QObject(&fenster), fenster(fenster) {
        fenster.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        const QEvent::Type art = ereignis->type();
        if (ziel == &fenster &&
            (art == QEvent::Move || art == QEvent::Resize || art == QEvent::WindowActivate) &&
            fenster.frameGeometry() != fenster.geometry()) {
            fenster.removeEventFilter(this);
            FensterImBildHalten(fenster);
            deleteLater();
        }
        return QObject::eventFilter(ziel, ereignis);
    }

private:
    QMainWindow& fenster;
};
} // namespace

void FensterImBildHaltenNachRahmen(QMainWindow& fenster) {
    FensterImBildHalten(fenster);
    if (fenster.frameGeometry() == fenster.geometry())
        new RahmenWaechter(fenster);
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
