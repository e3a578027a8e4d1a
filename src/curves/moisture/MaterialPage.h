#pragma once

#include "curves/moisture/model/MaterialNames.h"
#include "window/InstrumentPage.h"

#include <array>

class BusTransfer;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// Page 3: how the user picks the material on a moisture meter, either freely with the keys or
// out of up to eight favourites. Every change goes to the instrument at once and the page is
// filled again from the instrument afterwards, so it always shows what the instrument holds.
class MaterialPage : public InstrumentPage {
    Q_OBJECT
public:
    MaterialPage(InstrumentFields& felder, QWidget* parent = nullptr);

    void SetzeTexte() override;
    void Zuruecksetzen() override;
    void SeiteBetreten() override { KDX46_MaterialwahlLesen(); }

    // Fills the page from the instrument; dropped while a filling runs.
    void KDX46_MaterialwahlLesen();
    void opt_46Materialwahl_Click(int o);
    void cmb_46Favoritenzahl_Click();
    void cmb_46Favorit_Click(int k);

    // Counts of the material groups as last read (0 until read).
    qint16 AnzahlH = 0;
    qint16 AnzahlB = 0;
    qint16 AnzahlP = 0;
    qint16 AnzahlS = 0;
    // A change of the option buttons is being handled.
    bool KDX46_ReadMaterialwahl = false;

private:
    // The filling inside a running transfer; dropped while a filling runs.
    void Nachlesen(BusTransfer& t);
    void Lesen(BusTransfer& t);
    void FavoritZeigen(int k, qint32 index);
    // A change the logger refuses: nothing is written, text 748; an option change first puts the
    // option buttons back to the instrument's choice.
    bool LoggerVerweigert(bool optionZurueck);
    // Writes a parameter of the choice; a refusal shows the bus text under the handler's name.
    // Either way the page shows the instrument's choice afterwards.
    void Schreiben(const QString& titel, int parameter, qint32 wert);
    Materialliste* ListeVon(int k) const;

    QGroupBox* frm_46Materialwahl = nullptr;
    std::array<QRadioButton*, 2> opt_46Materialwahl{};
    std::array<QLabel*, 2> lbl_46Materialzahl{};
    QComboBox* cmb_46Favoritenzahl = nullptr;
    std::array<QComboBox*, MaterialParameter::Favoriten> cmb_46Favorit{};
    // The one list every favourite list shows.
    Materialliste* liste = nullptr;
    // A list whose favourite lies outside the material list gets its own model with that entry.
    std::array<Materialliste*, MaterialParameter::Favoriten> eigeneListe{};
};
