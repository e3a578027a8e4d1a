#pragma once

#include "window/InstrumentPage.h"
#include <QVector>

struct InstrumentFields;
class BusTransfer;
class QCheckBox;
class QLabel;
class QLineEdit;

// Page 4: alarm switch, limits, horn and delay of every channel that offers alarm data.
// Row r shows the channel AlarmKanalNr[r]; every edit goes to the instrument at once.
class AlarmPage : public InstrumentPage {
    Q_OBJECT
public:
    AlarmPage(InstrumentFields& felder, QWidget* parent = nullptr);
    ~AlarmPage() override;

    void SetzeTexte() override;
    void SeiteBetreten() override { AlarmSeiteLesen(); }
    bool HatUngeschriebenes() const override;
    // Builds one row per channel that offers alarm data.
    void AlarmSeiteLesen();
    // Reads and shows one row: 0 when nothing was read, the row when it was built, or the
    // failing status (a message was shown).
    qint16 AlarmLesen(int row);
    // Writes the limit pair of a row; false when a failure was reported.
    bool AlarmGrenzenSchreiben(int row);
    void AlarmDelaySchreiben(int row);
    // Click handlers of the two check boxes.
    void chk_AlarmAn_Click(int row);
    void chk_AlarmHupe_Click(int row);

    // Indexed from 1, like the rows.
    QVector<qint16> AlarmKanalNr;
    qint16 AlarmZeilen = 0;
    bool HupeAktiv = false;
    // What this window last wrote per row; kept for the window's lifetime.
    QVector<double> AlarmMinAlt;
    QVector<double> AlarmMaxAlt;
    QVector<qint32> AlarmDelayAlt;

private:
    // The thirteen controls of one row.
    struct Zeile {
        QLabel* lbl_AlarmKanal = nullptr;
        QCheckBox* chk_AlarmAn = nullptr;
        QLabel* lbl_AlarmMax = nullptr;
        QLineEdit* txb_MaxAlarm = nullptr;
        QLabel* lbl_Unit1 = nullptr;
        QLabel* lbl_AlarmMin = nullptr;
        QLineEdit* txb_MinAlarm = nullptr;
        QLabel* lbl_Unit2 = nullptr;
        QLabel* lbl_AlarmHupe = nullptr;
        QCheckBox* chk_AlarmHupe = nullptr;
        QLabel* lbl_AlarmDelay = nullptr;
        QLineEdit* txb_AlarmDelay = nullptr;
        QLabel* lbl_minute = nullptr;
        QList<QWidget*> alle() const;
    };

    void ZeileAnlegen(int row);
    void ZeilenEntladen();
    void ZeileVerstecken(const Zeile& z);
    void InhaltGroesse();
    bool ZeileDa(int row) const { return row >= 1 && row < zeilen.size(); }
    // Decimals of the row's channel.
    int Stellen(int row) const;
    // Reads a row inside a run that is already going (the switch click, the page build).
    qint16 AlarmLesen(int row, BusTransfer& lauf);
    int Kanal(int row) const;
    void Warnung(const QString& text) const;
    void Hinweis(const QString& text) const;

    QWidget* inhalt = nullptr;     // holds the rows, scrolls when they outgrow the page
    QVector<Zeile> zeilen;         // element 0 unused
    bool aufbau = false;           // the page is being rebuilt: leaving a box means nothing
    bool grenzenSchreiben = false; // a limit write runs: focus moves of its own do not write again
};
