#pragma once

#include "window/InstrumentPage.h"

#include <QVector>
#include <array>
#include <optional>

class KurvenPlot;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Page 6: the calibration history of a pH or conductivity meter in the grid grd_KalData (its
// header is the heading row), the calibration interval, copying rows and the history text file;
// beside the grid a chart of the history over the calibration dates.
class CalibrationHistoryPage : public InstrumentPage {
    Q_OBJECT
public:
    explicit CalibrationHistoryPage(InstrumentFields& felder, QWidget* parent = nullptr);

    void SetzeTexte() override;
    void Zuruecksetzen() override;
    void NachLaden() override;
    // The interval typed but not written.
    bool HatUngeschriebenes() const override;

    // Conductivity meters (families 344, 345, 373, 945) have four columns, the others six.
    bool Leitfaehigkeit() const;

    void btn_KalData_laden_Click();
    void txb_CalInterval_Change();
    void btn_CalInterval_speichern_Click();
    // Ctrl+C in the grid.
    void KalDataKopieren();
    // 0 written, 2 cancelled, else the error number.
    int pHHistorieSpeichernUnter();
    // 0 or the run-time error number.
    int pHHistorieSpeichern(const QString& path);

    qint32 KalIntervall = 0;
    qint32 KalAnzahl = 0;

    QGroupBox* frm_KalData = nullptr;
    QTableWidget* grd_KalData = nullptr;
    QPushButton* btn_KalData_laden = nullptr;
    QPushButton* btn_KalData_saveFile = nullptr;
    QGroupBox* frm_CalInt = nullptr;
    QLabel* lbl_CalInterval = nullptr;
    QLineEdit* txb_CalInterval = nullptr;
    QLabel* lbl_CalIntervalDays = nullptr;
    QPushButton* btn_CalInterval_speichern = nullptr;
    // The chart: 0 asymmetry (pH) or cell constant (conductivity), 1 the slopes or the
    // calibration value.
    std::array<KurvenPlot*, 2> pic_KalVerlauf{};

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Koepfe();
    QList<QStringList> Tabelle(int von, int bis) const;
    // The chart from the rows the grid shows.
    void VerlaufZeigen();
    // The calibration date of each grid row as read (none where the grid shows "---").
    QVector<std::optional<double>> kalDaten;
    bool kopieren = false; // a copy runs
    // The interval as the instrument holds it, into the box.
    void IntervallZeigen(const QString& text);
    QString intervallGezeigt;
};
