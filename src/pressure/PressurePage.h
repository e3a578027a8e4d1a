#pragma once

#include "pressure/model/DruckParameter.h"
#include "window/InstrumentPage.h"

#include <array>

class BusTransfer;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Page 7: the configuration of a pressure meter (eighteen parameters), its read from and write
// to the instrument, and the tare. The buttons read and write; entering the page reads nothing.
class PressurePage : public InstrumentPage {
    Q_OBJECT
public:
    PressurePage(InstrumentFields& felder, QWidget* parent = nullptr);

    void SetzeTexte() override;
    void Zuruecksetzen() override;

    // Reads the configuration from the instrument into the table and the boxes.
    void KDX82_KonfigLaden();
    // The write button: logger guard, input check, then the write.
    void KonfigSchreibenKlick();
    // Sets (k = 0) or resets (k = 1) the tare.
    void TareKlick(int k);
    // 0, or n + 2 for the first invalid box n (after its message).
    qint16 KDX82_KonfigWert_CheckEingaben();
    // Shows the value table in the boxes; 1 when a value lies outside its list (after a warning).
    int KDX82_KonfigAnzeigen();

    KDX82Tabelle& Tabelle() { return tabelle; }

private:
    void Aufbauen();
    QWidget* Zeile(int n, QWidget* eltern);
    // Writes the table to the instrument; 0 or the last failing status.
    qint16 KDX82_KonfigSchreiben(BusTransfer& transfer);
    // Shows value n of the table in its box; false when a choice box has no entry for it.
    bool WertZeigen(int n);
    void UserRahmen();
    void CalcRahmen();
    void BacklightKlick(int k);
    void MittelungKlick();
    // The write and the file save are offered only for a table that is whole.
    void SetzeVollstaendig(bool ja);

    KDX82Tabelle tabelle;
    bool vollstaendig = false; // the boxes hold one complete read or file load
    bool fuellen = false;      // the page fills its boxes: their change events mean nothing

    std::array<QLabel*, KDX82_Anzahl> LabelName{};
    std::array<QLabel*, KDX82_Anzahl> LabelComment{};
    std::array<QComboBox*, KDX82_Anzahl> cmb_82Konfig{};
    std::array<QRadioButton*, 3> opt_backlight{};
    QCheckBox* chk_82tAVG = nullptr;
    QFrame* frm_KDX82Konf = nullptr;
    QGroupBox* frm_USER = nullptr;
    std::array<QGroupBox*, 4> frm_CALC{}; // elements 1..3
    QFrame* frm_CALC_SpedFlo = nullptr;
    QLabel* lbl_82Comment = nullptr;
    QLineEdit* txb82_Kommentar = nullptr;
    QString kommentarVorgabe;
    QPushButton* btn_82Konf_laden = nullptr;
    QPushButton* btn_82Konf_speichern = nullptr;
    QPushButton* btn_82Konf_load = nullptr;
    QPushButton* btn_82Konf_save = nullptr;
    std::array<QPushButton*, 2> btn_82Konfig_TareSet{};
};
