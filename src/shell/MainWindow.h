#pragma once

#include "shell/Hauptfenster.h"

#include <QMainWindow>

class QAction;
class QMdiArea;
class QTimer;
class InstrumentWindow;
class EinzelInstanz;
enum class TaktErgebnis;

// The main window: MDI frame with menus, tool bar, status bar and the 800 ms polling timer.
//
// Controls by objectName:
// - menus (QMenu) "mnu_Datei", "mnu_Messgeraet", "mnu_Konfiguration"; entries (QAction) "mnu_DOeffnen",
//   "mnu_DSep_1", "mnu_DDruckereinrichtung", "mnu_DLetzteDatei(0)" (separator) .. "mnu_DLetzteDatei(4)",
//   "mnu_DSep_2", "mnu_DEnde", "mnu_MOeffnen", "mnu_KSchnittstelle", "mnu_KSprache", "mnu_Info"
// - tool bar "Toolbar" with the actions "open" (hidden: it has no command), "save", "print", "search",
//   "interface", "info" at positions 1, 2, 3, 5, 7, 9 and separators at 4, 6, 8
// - status bar "StatusBar" with the labels "pnl_Zeit" (PC time), "pnl_Datum" (PC date),
//   "pnl_Schnittstelle" (COM port) and "pnl_Bus" (the bus in use: library path or demo bus)
// - the polling timer "Timer" (800 ms) and the clock of the status bar "Uhrzeitanzeige"
class MDI : public QMainWindow, public Hauptfenster {
    Q_OBJECT
public:
    explicit MDI(QWidget* parent = nullptr);
    ~MDI() override;

    // The one main window, or nullptr before it exists.
    static MDI* Instanz();

    // Index of an open instrument window with a bus address; 0 when there is none.
    int KDX_Aktiv = 0;

    QMdiArea* Arbeitsbereich() const override;
    QWidget* Fenster() override { return this; }
    void SetzeKDXAktiv(int index) override { KDX_Aktiv = index; }
    void Schliessen() override { close(); }
    void Statuszeile(const QString& zeile) override;

    // The start-up: settings (first-run dialogs), placement, library check, texts, show.
    void Laden();
    // The start-up with the single-instance hand-over: later starts bring the window to the front
    // only once it is built; one that came during the first-run dialogs does so after the load.
    void Laden(EinzelInstanz& instanz);
    // A second start of the program hands over to this one: bring the window to the front.
    void NachVorne();
    // What the status bar shows of the bus: the library's file, or the demo bus when empty.
    void SetzeBusanzeige(const QString& bibliothekPfad);

    // Tool-bar positions 1..9 (2 save, 3 print, 5 search, 7 interface, 9 info).
    void SetzeKnopfAktiv(int position, bool aktiv) override;
    bool KnopfAktiv(int position) const override;
    QAction* Knopf(int position) const;

    void SetzeTexte();
    void CheckSchnittstelle() override;
    void KDXButtonsAus() override;
    void CheckMDIMenues() override;
    void DruckerSetup() override;
    void ZeigeLetzteDateien() override;
    void ZeigePortImStatus();
    // The instrument window of the active child window, or nullptr.
    InstrumentWindow* AktivesInstrumentfenster() const;

    // Modal dialogs reached from the main window's and the instrument windows' menus.
    void ZeigeSuchdialog() override;
    void ZeigeSchnittstellendialog() override;
    void ZeigeSprachdialog() override;
    void ZeigeInfo() override;

    // Exit of the File menu: ends the program at once when no instrument window is open.
    void mnu_DEnde_Click();

    // One timer tick (the 800 ms timer calls it; tests call it directly).
    void TimerTick();
    // A tick runs: it waits for answers of the bus thread or in a message.
    bool TickLaeuft() const;
    QTimer* Timer() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void TickWeiter();
    void FensterAbgefragt(quint64 nummer, TaktErgebnis ergebnis);
    bool Auswerten(int i, InstrumentWindow* fenster, TaktErgebnis ergebnis);
    void TickFehler(const char* was);
    void BaueMenues();
    void BaueWerkzeugleiste();
    void BaueStatusleiste();
    void ZeigeUhrzeit();
    void Werkzeugklick(QAction* knopf);

    struct Impl;
    Impl* d;
};
