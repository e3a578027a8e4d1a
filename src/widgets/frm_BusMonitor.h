#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

// The bus monitor: the last calls of the bus library (the always-on recording of the bus layer)
// in a table that follows new calls while it is scrolled to the end. A tool window beside the
// instrument windows, not modal; one for the program.
class frm_BusMonitor : public QWidget {
    Q_OBJECT
public:
    explicit frm_BusMonitor(QWidget* parent = nullptr);
    ~frm_BusMonitor() override;

    // Shows the one monitor (made on first use, a child window of parent) and brings it to the front.
    static frm_BusMonitor* Zeigen(QWidget* parent);
    static frm_BusMonitor* Offen(); // the monitor when it exists

    QComboBox* cmb_MonitorFenster = nullptr; // window or address
    QComboBox* cmb_MonitorAnfrage = nullptr; // function or request code
    QCheckBox* chk_MonitorFehler = nullptr;  // failures only
    QPushButton* btn_MonitorPause = nullptr; // checkable
    QPushButton* btn_MonitorLeeren = nullptr;
    QPushButton* btn_MonitorKopieren = nullptr;
    QPushButton* btn_MonitorSpeichern = nullptr;
    QLabel* lbl_MonitorAnzahl = nullptr;
    QTableView* grd_Monitor = nullptr;

    void SetzeTexte();
    // Takes the calls recorded since the last look (the timer does this every 200 ms).
    void Nachladen();
    // The rows shown, as the table shows them (tests).
    int ZeilenSichtbar() const;
    QString Zelle(int zeile, int spalte) const;
    // Copies the selected rows (tab separated, with the column titles) to the clipboard.
    void Kopieren();
    // Asks for a file and saves the rows shown as CSV; false when cancelled or failed.
    bool Speichern();
    // The rows shown as a CSV file's bytes (UTF-8, header row).
    QByteArray CsvInhalt() const;

protected:
    // Takes new calls only while shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Impl;
    Impl* d;
};
