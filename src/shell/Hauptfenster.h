#pragma once

class QMdiArea;
class QString;
class QWidget;

// What the instrument windows and the search dialog need of the main window. They know the
// main window only through this interface, never as the concrete MDI.
class Hauptfenster {
public:
    virtual ~Hauptfenster() = default;

    // The one main window, or nullptr before it exists.
    static Hauptfenster* Instanz();

    virtual QWidget* Fenster() = 0;
    virtual QMdiArea* Arbeitsbereich() const = 0;
    // Index of the active instrument window with a bus address; 0 when there is none.
    virtual void SetzeKDXAktiv(int index) = 0;
    // Tool-bar positions 1..9 (2 save, 3 print, 5 search, 7 interface, 9 info).
    virtual void SetzeKnopfAktiv(int position, bool aktiv) = 0;
    virtual bool KnopfAktiv(int position) const = 0;
    virtual void CheckSchnittstelle() = 0;
    virtual void KDXButtonsAus() = 0;
    virtual void CheckMDIMenues() = 0;
    virtual void DruckerSetup() = 0;
    virtual void ZeigeLetzteDateien() = 0;
    virtual void ZeigeSuchdialog() = 0;
    virtual void ZeigeSchnittstellendialog() = 0;
    virtual void ZeigeSprachdialog() = 0;
    virtual void ZeigeInfo() = 0;
    // Shows a line about a finished read or write in the status bar's own panel for ten seconds
    // (the time is added).
    virtual void Statuszeile(const QString& zeile) = 0;
    // Closes the main window: the program's closing sequence.
    virtual void Schliessen() = 0;

protected:
    static void SetzeInstanz(Hauptfenster* fenster);
};
