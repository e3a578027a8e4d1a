#pragma once

#include <QMainWindow>

class QMdiArea;
class QTimer;

// The main window: MDI frame with menus, tool bar, status bar and the 800 ms polling timer.
class MDI : public QMainWindow {
    Q_OBJECT
public:
    explicit MDI(QWidget* parent = nullptr);
    ~MDI() override;

    // The one main window, or nullptr before it exists.
    static MDI* Instanz();

    // Index of an open instrument window with a bus address; 0 when there is none.
    int KDX_Aktiv = 0;

    QMdiArea* Arbeitsbereich() const;

    // Tool-bar positions 1..9 (2 save, 3 print, 5 search, 7 interface, 9 info).
    void SetzeKnopfAktiv(int position, bool aktiv);
    bool KnopfAktiv(int position) const;

    void SetzeTexte();
    void CheckSchnittstelle();
    void KDXButtonsAus();
    void CheckMDIMenues();
    void DruckerSetup();
    void ZeigeLetzteDateien();
    void ZeigePortImStatus();

    // Modal dialogs reached from the main window's and the instrument windows' menus.
    void ZeigeSuchdialog();
    void ZeigeSchnittstellendialog();
    void ZeigeSprachdialog();
    void ZeigeInfo();

    // One timer tick (the 800 ms timer calls it; tests call it directly).
    void TimerTick();
    QTimer* Timer() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Impl;
    Impl* d;
};
