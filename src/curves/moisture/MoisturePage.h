#pragma once

#include "curves/moisture/model/MoistureCurves.h"
#include "window/InstrumentPage.h"
#include "window/SpaltenAnpassung.h"

#include <array>

class BusTransfer;
class KurvenPlot;
struct PlotReihe;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// Page 2: the four user curves of a moisture meter (name, evaluation values, temperature
// compensation, 20 points each), their transfer to and from the instrument, the factory curve,
// and the reference table of internal value .REF and true moisture that interpolation copies into
// a curve. Edited values that differ from the instrument's copy are red.
class MoisturePage : public InstrumentPage {
    Q_OBJECT
public:
    explicit MoisturePage(InstrumentFields& felder, QWidget* parent = nullptr);
    ~MoisturePage() override;

    void SetzeTexte() override;
    void Zuruecksetzen() override;
    void NachLaden() override;
    void SeiteBetreten() override { Lin465TabAktivieren(); }
    void Neuanordnen() override { TabellenAnpassen(); }

    // The curve file of the curve tab shown (load and save buttons, the window's file commands).
    bool BietetDatei() const override { return true; }
    bool DateiLaden(const QByteArray& inhalt) override;
    std::optional<QByteArray> DateiInhalt() override;
    // Red boxes and cells (a failed read's "---" aside).
    bool HatUngeschriebenes() const override { return boxenUngeschrieben || tabellenUngeschrieben; }

    // Entering the page: the curve count (once) and the enabled state.
    void Lin465TabAktivieren();
    // True when channel 1 measures material moisture (kind 16); else text 757. Given a transfer,
    // the request is one of its run: a lost instrument ends it there (false, no text 757).
    bool Lin465CheckMessart(BusTransfer* t = nullptr);
    void Lin465UserTabElemente_Enabled(bool v);
    // Marks every difference between the controls and the records; the write button follows.
    void Lin465Vergleichen();
    // The same for the boxes only (after an edit of a box).
    void Lin465EditVergleichen();

    // Checks the measuring kind, then reads the date of the last change and every curve (button
    // btn_465UserTabOpen), all in one transfer.
    void Lin465Lesen();
    // Checks the page and writes every curve (button btn_465CopyEditToKDX).
    void Lin465Schreiben();
    // The factory settings into the page; the table of curve k only.
    void Werkseinstellung(int k);
    // The reference pairs into the table of the curve shown.
    void Interpolation();
    // Reads the internal value .REF after the instrument settled (button btn_465ReadR).
    void InternenWertLesen();
    // The two boxes as a new reference pair (button btn_465GetRef).
    void ReferenzUebernehmen();
    // Removes the selected reference pair (button btn_465DelSel).
    void ReferenzLoeschen();

    bool Lin465Geladen = false;
    // The curves as the instrument holds them. Always four: the material page renews the curve
    // count, so a read may cover more curves than the activation saw.
    std::array<Lin465Kennlinie, Lin465::Kurven> Kennlinien;

private:
    struct Kurve {
        QGroupBox* frm_465Kennlinie = nullptr;
        QLabel* lbl_465Name = nullptr;
        QLineEdit* txb_465Name = nullptr;
        QLabel* lbl_465Bewertung = nullptr;
        QLabel* lbl_465Wet = nullptr;
        QLineEdit* txb_465Wet = nullptr;
        QLabel* lbl_465UnitWet = nullptr;
        QLabel* lbl_465Dry = nullptr;
        QLineEdit* txb_465Dry = nullptr;
        QLabel* lbl_465UnitDry = nullptr;
        QLabel* lbl_465TK = nullptr;
        QCheckBox* chk_465Holz = nullptr;
        QLabel* lbl_465TKlin = nullptr;
        QLineEdit* txb_465TK = nullptr;
        QTableWidget* grd_465DatenEdit = nullptr;
        QPushButton* btn_465Werkseinstellung = nullptr;
        QPushButton* btn_465load = nullptr;
        QPushButton* btn_465save = nullptr;
        KurvenPlot* pic_465Kurve = nullptr;
    };

    QWidget* KurveAnlegen(int i);
    QWidget* ReferenzrahmenAnlegen();
    void HolzClick(int i);
    void HolzSetzen(int i, bool holz);
    // Lin465Vergleichen without and with the tables.
    void Vergleichen(bool tabellen);
    // Rows 1..20 of a curve table with point numbers and empty cells.
    void TabelleLeeren(int i);
    void ZelleSetzen(int i, int punkt, int spalte, const QString& text);
    QString Zelle(int i, int punkt, int spalte) const;
    void TabellenKoepfe();
    // Fits the columns of both tables to their texts and widens the frames with them.
    void TabellenAnpassen();
    void InterpolationFreigeben();
    // The plot beside every curve: its table, the instrument's copy and the reference pairs.
    void PlotsAktualisieren();
    void PlotAktualisieren(int i, const PlotReihe& referenzen);
    QVector<Lin465Paar> Paare() const;
    void PaareSetzen(const QVector<Lin465Paar>& paare);
    int AnzahlKurven() const;
    // The date of the last change of the curves into the labels (two parameter reads).
    void LetzteAenderungLesen(BusTransfer& t);
    // zeigen: set when the curve's points were read (its tab shows once the read ends).
    bool KurveLesen(BusTransfer& t, int i, int& schritt, bool& zeigen);
    bool KurveSchreiben(BusTransfer& t, int i, int& schritt);
    // Lin465NameSchreiben: the name box as three words; false when the write stopped.
    bool Lin465NameSchreiben(BusTransfer& t, int i, int& schritt);
    Lin465Eingabe Eingabe(int i) const;
    void Fokus(const Lin465Verstoss& v);

    std::array<Kurve, Lin465::Kurven> kurven;
    // What the last comparisons found red.
    bool boxenUngeschrieben = false;
    bool tabellenUngeschrieben = false;
    QPushButton* btn_465UserTabOpen = nullptr;
    QLabel* lbl_465cLastChange = nullptr;
    QLabel* lbl_465LastChange = nullptr;
    QTabWidget* reg_465UserTab = nullptr;
    QPushButton* btn_465CopyEditToKDX = nullptr;
    QPushButton* btn_465Interpol = nullptr;
    QGroupBox* frm_465Regression = nullptr;
    QPushButton* btn_465ReadR = nullptr;
    QLabel* lbl_Istwert = nullptr;
    QLabel* lbl_Sollwert = nullptr;
    QLineEdit* txb_465_Ist = nullptr;
    QLineEdit* txb_465_Soll = nullptr;
    QLabel* lbl_465UnitReg = nullptr;
    QPushButton* btn_465GetRef = nullptr;
    QTableWidget* grd_465Regression = nullptr;
    QPushButton* btn_465DelSel = nullptr;
    // Heading of the moisture columns and the plots' moisture axis: kind 16's name and "[%]".
    QString feuchteKopf;
    // The last column fit of each table (a load fits them several times over).
    std::array<SpaltenAnpassung, Lin465::Kurven> spaltenKurven;
    SpaltenAnpassung spaltenRegression;
};
