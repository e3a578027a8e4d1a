#pragma once

#include "base/Messages.h"
#include "curves/resistance/model/Lin41Kurve.h"
#include "curves/resistance/model/Regression.h"
#include "window/InstrumentPage.h"

#include <functional>

class BusTransfer;
class KurvenPlot;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
struct PlotReihe;

// Page 1: the user curve of a resistance thermometer. The instrument's copy of the curve lives in
// `kopie`; the edited copy is the cell texts of grd_41DatenEdit. The reference frame at the left
// (frm_41Regression) collects reference measurements for the adjustments and regressions.
//
// Files: ResistanceCurvePage.cpp (controls, texts, layout, enabling), ResistanceCurveEdit.cpp
// (editing, comparison, standard curve, plot, the page's texts), ResistanceCurveTransfer.cpp
// (switch, read and write through the bus), ResistanceReferences.cpp (reference capture,
// adjustment and regression buttons).
class ResistanceCurvePage : public InstrumentPage {
    Q_OBJECT
public:
    explicit ResistanceCurvePage(InstrumentFields& felder, QWidget* parent = nullptr);
    ~ResistanceCurvePage() override;

    // --- InstrumentPage -------------------------------------------------------------------
    void SetzeTexte() override;
    void Zuruecksetzen() override;
    void NachLaden() override;
    void SeiteBetreten() override { Lin41ZustandLesen(); }
    void Neuanordnen() override;
    void Aktivierung() override;
    bool HatPunkte() const override { return BenutzertabelleHatPunkte(); }
    // Red cells: the table differs from the instrument's copy.
    bool HatUngeschriebenes() const override { return ungeschrieben; }
    // The curve file and the printed report (ResistanceCurveFiles.cpp). Loading asks text 769
    // before it replaces reference rows that the table already holds.
    bool Drucken() override;
    bool BietetDatei() const override { return true; }
    bool DateiLaden(const QByteArray& inhalt) override;
    std::optional<QByteArray> DateiInhalt() override;
    void btn_41load_Click();
    void btn_41save_Click();

    // --- state ----------------------------------------------------------------------------
    Lin41Kopie kopie;                 // the instrument's copy (Lin41Punkte, Lin41Widerstand, ...)
    qint16 Lin41EditZeile = 0;        // row shown in the edit boxes; 0 = none
    bool Lin41UserAktiv = false;      // last known state of the instrument's user-curve switch
    bool Lin41Geladen = false;        // the curve was read since the window was opened
    bool Lin41LeseAktiv = false;      // a curve read is under way
    bool KDX41_LinDarstellen = false; // the page shows the switch state: option clicks are skipped

    // The user-curve table holds at least one point.
    bool BenutzertabelleHatPunkte() const;

    // --- table and editing (ResistanceCurveEdit.cpp) ---------------------------------------
    bool Lin41UserTabElemente_Enabled() const;
    void SetzeLin41UserTabElemente_Enabled(bool e);
    void Lin41EditWiderstand();
    void Lin41EditTemp();
    void Lin41Vergleichen();
    void Lin41Layout();
    // Loads the standard table into the edit table (btn_41Pt100EN).
    void btn_41Pt100EN_Click();
    void chk_WerkskalibrierscheinRW_Click();
    // Row chosen in the edit table (left mouse button).
    void Lin41ZeileWaehlen(int zeile);
    // After the table was filled anew: the row editor shows the new values of its row.
    void EditorNachFuellen();

    // The tables as texts (curve files). Setting them takes Lin41Punkte, the point rows and the
    // reference rows as given, sets the reference buttons and compares.
    Lin41Texte Lin41TexteLesen() const;
    void Lin41TexteSetzen(const Lin41Texte& texte);
    // The rows of one table as texts.
    QVector<Zeilentexte> Punktzeilen() const;
    QVector<Zeilentexte> Referenzzeilen() const;

    // --- transfer (ResistanceCurveTransfer.cpp) --------------------------------------------
    void Lin41ZustandLesen();
    void opt_41User_Click(int index);
    void Lin41UserTabLesen();
    void btn_41CopyEditToKDX_Click();

    // --- controls -------------------------------------------------------------------------
    QFrame* frm_41 = nullptr;
    QRadioButton* opt_41User[2] = {nullptr, nullptr};
    QPushButton* btn_41UserTabOpen = nullptr;
    QLabel* lbl_41cDatensaetzeL = nullptr;
    QLabel* lbl_41DatensaetzeL = nullptr;
    QLabel* lbl_41cLastChange = nullptr;
    QLabel* lbl_41LastChange = nullptr;
    QLineEdit* txb_41nr = nullptr;
    QLineEdit* txb_41Widerstand = nullptr;
    QLineEdit* txb_41Temperatur = nullptr;
    QTableWidget* grd_41DatenEdit = nullptr;
    QPushButton* btn_41CopyEditToKDX = nullptr;
    QPushButton* btn_41load = nullptr;
    QPushButton* btn_41save = nullptr;
    QPushButton* btn_41Pt100EN = nullptr;
    QCheckBox* chk_WerkskalibrierscheinRW = nullptr;
    QPushButton* btn_41_1pt = nullptr;
    QPushButton* btn_41_2pt = nullptr;
    QPushButton* btn_41_r2 = nullptr;
    QPushButton* btn_41_r3 = nullptr;
    QPushButton* btn_41_r4 = nullptr;
    QCheckBox* chk_RegressionLimit = nullptr;
    KurvenPlot* pic_41Kurve = nullptr;

    // The reference frame.
    QGroupBox* frm_41Regression = nullptr;
    QPushButton* btn_41ReadR = nullptr;
    QLabel* lbl_Istwert0 = nullptr; // lbl_Istwert(0)
    QLineEdit* txb_41akt_Tist = nullptr;
    QLabel* lbl_41_C0 = nullptr; // lbl_41_C(0)
    QLabel* lbl_41Res = nullptr;
    QLabel* lbl_41_Ohm = nullptr;
    QLabel* lbl_Sollwert0 = nullptr; // lbl_Sollwert(0)
    QLineEdit* txb_41akt_Tsoll = nullptr;
    QLabel* lbl_41_C1 = nullptr; // lbl_41_C(1)
    QPushButton* btn_41GetRef = nullptr;
    QTableWidget* grd_41Regression = nullptr;
    QPushButton* btn_41DelSel = nullptr;
    // Shows the curves as their deviation from Pt100 over temperature.
    QCheckBox* chk_41Abweichung = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private slots:
    // Reference capture, adjustments and regressions (ResistanceReferences.cpp).
    void btn_41ReadR_Click();
    void btn_41GetRef_Click();
    void btn_41DelSel_Click();
    void grd_41Regression_EnterCell(int zeile, int spalte);
    void txb_41akt_Tist_Geaendert();
    void btn_41_1pt_Click();
    void btn_41_2pt_Click();
    void btn_41_r2_Click();
    void btn_41_r3_Click();
    void btn_41_r4_Click();

private:
    void BaueSeite();
    QWidget* BaueReferenzrahmen();
    void Verbinden();
    // The buttons that follow the number of reference rows (adjustments, regressions).
    void Lin41Referenzknoepfe();
    // The reference inputs go back to "---".
    void ReferenzeingabenLeeren();
    // Back to the state of a window that has read nothing.
    void Leeren();
    void PlotAktualisieren();
    void ZurueckInBox(QLineEdit* box);
    void ZeileSetzen(int zeile, const QString& nr, const QString& widerstand, const QString& temperatur);
    QString Zelle(int zeile, int spalte) const;
    void Farbe(int zeile, int spalte, bool rot);
    // Messages about this instrument.
    void Hinweis(const QString& text, MeldungSymbol symbol) const;
    // Read and write steps of the curve.
    bool Lin41DatumLesen(BusTransfer& transfer);
    void Lin41SchreibenAusfuehren(const Lin41Schreibpruefung& werte);

    // Reference capture (ResistanceReferences.cpp).
    QWidget* BaueAbweichungswahl();
    // CheckKorr in a transfer of its own.
    bool KorrekturAktiv();
    // The references in their table sorted by the key columns (those of the last current cell).
    void ReferenzenSortieren();
    QTableWidgetItem* Referenzzelle(const QString& text) const;
    QVector<Lin41Referenz> Referenzen() const;
    // Runs an adjustment or regression and takes its curve into the table when it succeeded.
    void Berechnen(const std::function<Lin41Rechnung(const QVector<Lin41Referenz>&)>& verfahren);
    // The references as markers, and the deviation view when it is chosen.
    void PlotErgaenzen(QVector<PlotReihe>& reihen, QString& titelX, QString& titelY) const;
    QVector<int> referenzSortierung{0};

    bool ungeschrieben = false; // the last comparison found red cells
    bool boxAktiv = false;      // an edit box's procedure runs: its own focus moves do not run it again
};
