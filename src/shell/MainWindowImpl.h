#pragma once

#include "shell/LeererArbeitsbereich.h"

// The main window's controls, shared by its source files.
#include "shell/MainWindow.h"

#include "base/WindowTable.h"

#include <QVector>
#include <optional>

class QLabel;
class QMenu;
class QToolBar;

struct MDI::Impl {
    QMdiArea* area = nullptr;
    QTimer* timer = nullptr;
    QTimer* uhr = nullptr;

    QMenu* mnu_Datei = nullptr;
    QMenu* mnu_Messgeraet = nullptr;
    QMenu* mnu_Konfiguration = nullptr;
    QAction* mnu_DOeffnen = nullptr;
    QAction* mnu_DSep_1 = nullptr;
    QAction* mnu_DDruckereinrichtung = nullptr;
    QAction* mnu_DLetzteDatei[5] = {};
    QAction* mnu_DSep_2 = nullptr;
    QAction* mnu_DEnde = nullptr;
    QAction* mnu_MOeffnen = nullptr;
    QAction* mnu_KSchnittstelle = nullptr;
    QAction* mnu_KSprache = nullptr;
    QAction* mnu_KBusmonitor = nullptr;
    QAction* mnu_Info = nullptr;

    QToolBar* toolbar = nullptr;
    QVector<QAction*> knoepfe; // positions 1..9 at 0..8

    QLabel* pnl_Zeit = nullptr;
    QLabel* pnl_Datum = nullptr;
    QLabel* pnl_Schnittstelle = nullptr;
    QLabel* pnl_Bus = nullptr;
    QLabel* pnl_Meldung = nullptr; // the line after a read or write, ten seconds long
    QTimer* meldungsende = nullptr;
    QString busPfad;
    LeererArbeitsbereich* leer = nullptr; // the help line of the empty workspace

    bool tickLaeuft = false; // a tick runs (waits for answers or in a message box): the next ones skip
    int tickIndex = 1;       // the next slot of the running tick
    quint64 tickNummer = 0;  // answers of an earlier tick are dropped
    InstrumentWindow* tickFenster = nullptr;
    bool tickImAufruf = false; // the window is inside Abfragen: its answer comes back at once
    std::optional<TaktErgebnis> tickAntwort;
    QString letzterTickfehler; // the failure of the last tick, written once to the log
    // The closing closed the port and a window stayed open: no polling until the last instrument
    // window is gone (CheckSchnittstelle finds the port free) and a search opens the port again.
    bool portBeimSchliessenZu = false;
    bool sofortBeenden = false; // Exit with no window open: close without the closing sequence
};
