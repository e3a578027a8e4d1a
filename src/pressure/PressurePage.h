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
// to the instrument, the tare, its configuration file and the comparison of a loaded file with
// the instrument. The buttons read and write; entering the page reads nothing.
// PressurePage.cpp builds and fills the page; PressureTransfer.cpp talks to the instrument.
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

    // The configuration file (.kdm): read, checked and only then shown; or the bytes of the page
    // after the input check.
    bool BietetDatei() const override { return true; }
    bool DateiLaden(const QByteArray& inhalt) override;
    std::optional<QByteArray> DateiInhalt() override;
    // The parameters whose file value differs from the instrument's, in a window of their own.
    void VergleichZeigen();
    // Boxes changed since the last read or whole write, or a file's values that the instrument
    // does not hold.
    bool HatUngeschriebenes() const override;

private:
    void Aufbauen();
    QWidget* Zeile(int n, QWidget* eltern);
    // Writes the table to the instrument; 0 or the last failing status.
    qint16 KDX82_KonfigSchreiben(BusTransfer& transfer);
    // Shows value n of the table in its box; false when a choice box has no entry for it.
    bool WertZeigen(int n);
    void UserRahmen();
    // The range of every editable box as its tooltip.
    void BereicheZeigen();
    void CalcRahmen();
    void BacklightKlick(int k);
    void MittelungKlick();
    // The write and the file save are offered only for a table that is whole.
    void SetzeVollstaendig(bool ja);
    // After a file load: the boxes whose value differs from the instrument's are red.
    void Markieren();
    QList<int> Unterschiede() const;
    // Every value of the table that differs from the instrument's copy.
    QList<int> Abweichungen() const;

    KDX82Tabelle tabelle;
    bool vollstaendig = false; // the boxes hold one complete read or file load
    bool fuellen = false;      // the page fills its boxes: their change events mean nothing
    // The instrument's values: the last complete read, with what later writes set.
    std::optional<std::array<qint32, KDX82_Anzahl>> geraetWerte;
    // The instrument's unit code outside the list, kept as the unit box's extra entry.
    std::optional<qint32> einheitFremd;
    void VergleichFreigeben();
    void FremdeEinheitZeigen(std::optional<qint32> code);
    bool FremdeEinheitGewaehlt() const;
    // A configuration with the extra unit entry chosen cannot go into a file: says so.
    bool FremdeEinheitVerweigertDatei();
    bool dateiGeladen = false; // the table holds a file's values
    bool bearbeitet = false;   // the user changed a box since the last read or whole write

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
    QLabel* lbl_82Hinweis = nullptr; // how to get a configuration, while none is shown
    QLineEdit* txb82_Kommentar = nullptr;
    QString kommentarVorgabe;
    QPushButton* btn_82Konf_laden = nullptr;
    QPushButton* btn_82Konf_speichern = nullptr;
    QPushButton* btn_82Konf_load = nullptr;
    QPushButton* btn_82Konf_save = nullptr;
    QPushButton* btn_82Konf_vergleichen = nullptr;
    std::array<QPushButton*, 2> btn_82Konfig_TareSet{};
};
