// The controls of the user-curve page, their texts, the layout and the enabling rules.
#include "curves/resistance/ResistanceCurvePage.h"

#include "base/Product.h"
#include "base/Texts.h"
#include "curves/resistance/model/Konstanten.h"
#include "widgets/ControlArray.h"
#include "widgets/Twips.h"
#include "window/BoxVerlassen.h"
#include "window/InstrumentFields.h"
#include "window/plot/KurvenPlot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Text numbers passed to TextFor. Text* names are captions and Tip* names are tooltips.
constexpr int TextUserkurve = 978;
constexpr int TextStandard = 979;
constexpr int TextLaden = 955;
constexpr int TextDatensaetze = 907;
constexpr int TextLetzteAenderung = 980;
constexpr int TextSchreiben = 956;
constexpr int TextDateiLaden = 957;
constexpr int TextDateiSpeichern = 958;
constexpr int TipDateiLaden = 379;
constexpr int TipDateiSpeichern = 380;
constexpr int TipPt100 = 381;
constexpr int TextAbgleich1 = 373;
constexpr int TextAbgleich2 = 374;
constexpr int TipRegression2 = 375;
constexpr int TipRegression3 = 376;
constexpr int TipRegression4 = 377;
constexpr int TextBegrenzen = 378;
constexpr int TipBegrenzen = 392;
constexpr int TextAbgleich = 936;
constexpr int TextIstwertHolen = 939;
constexpr int TipIstwertHolen = 382;
constexpr int TextIstwert = 962;
constexpr int TextSollwert = 963;
constexpr int TextReferenzUebernehmen = 937;
constexpr int TipReferenzUebernehmen = 384;
constexpr int TextReferenzLoeschen = 938;
constexpr int TipReferenztabelle = 383;
constexpr int TextNr = 908;
constexpr int TextTIst = 970;
constexpr int TextWiderstand = 971;
constexpr int TextTSoll = 972;
constexpr int TextTemperatur = 982;

constexpr int SpalteReferenz = 1375; // width of each reference column, twips
// Minimum caption width, in twips, in each caption/value label pair. It makes the values start at
// one x position.
constexpr int AbstandWertlabel = 1300;

// The widget is created with a parent, so Qt's parent ownership deletes it with the page. The
// object name is the control's name.
template <typename T> T* Neu(QWidget* eltern, const QString& name) {
    auto* w = new T(eltern);
    w->setObjectName(name);
    return w;
}
// Overload for literal names, converted from Latin-1.
template <typename T> T* Neu(QWidget* eltern, const char* name) {
    return Neu<T>(eltern, QString::fromLatin1(name));
}

// Three columns with no row header. Cells are read-only here: point values change through the edit
// boxes above the table, and a click picks at most one row.
QTableWidget* NeueTabelle(QWidget* eltern, const char* name) {
    auto* t = Neu<QTableWidget>(eltern, name);
    t->setColumnCount(3);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setWordWrap(false);
    t->horizontalHeader()->setHighlightSections(false);
    return t;
}
} // namespace

// The order matters. BaueSeite creates every control, including chk_41Abweichung and the plot.
// Verbinden, SetzeTexte (which also lays out and measures header texts) and Leeren all dereference
// those pointers.
ResistanceCurvePage::ResistanceCurvePage(InstrumentFields& felder, QWidget* parent)
    : InstrumentPage(felder, parent) {
    BaueSeite();
    Verbinden();
    SetzeTexte();
    Leeren();
    ReferenzeingabenLeeren();
}

ResistanceCurvePage::~ResistanceCurvePage() {
    // A box that loses the focus on its way out must not run its procedure.
    boxAktiv = true;
}

// Builds one row inside frm_41: reference frame, button column, table column, plot. Only the plot
// column has stretch factor 1, so only it grows with the page.
void ResistanceCurvePage::BaueSeite() {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    frm_41 = Neu<QFrame>(this, "frm_41");
    aussen->addWidget(frm_41);
    auto* zeile = new QHBoxLayout(frm_41);

    // Left: the reference frame.
    zeile->addWidget(BaueReferenzrahmen(), 0);

    // The adjustment and regression buttons, then the standard curve and the file buttons.
    auto* knoepfe = new QVBoxLayout;
    btn_41_1pt = Neu<QPushButton>(frm_41, "btn_41_1pt");
    btn_41_2pt = Neu<QPushButton>(frm_41, "btn_41_2pt");
    btn_41_r2 = Neu<QPushButton>(frm_41, "btn_41_r2");
    btn_41_r3 = Neu<QPushButton>(frm_41, "btn_41_r3");
    btn_41_r4 = Neu<QPushButton>(frm_41, "btn_41_r4");
    chk_RegressionLimit = Neu<QCheckBox>(frm_41, "chk_RegressionLimit");
    // Limiting starts switched on for every new page.
    chk_RegressionLimit->setChecked(true);
    for (QPushButton* b : {btn_41_1pt, btn_41_2pt, btn_41_r2, btn_41_r3, btn_41_r4})
        knoepfe->addWidget(b);
    knoepfe->addSpacing(Tw(60));
    knoepfe->addWidget(chk_RegressionLimit);
    knoepfe->addStretch(1);
    btn_41Pt100EN = Neu<QPushButton>(frm_41, "btn_41Pt100EN");
    btn_41load = Neu<QPushButton>(frm_41, "btn_41load");
    btn_41save = Neu<QPushButton>(frm_41, "btn_41save");
    chk_WerkskalibrierscheinRW = Neu<QCheckBox>(frm_41, "chk_WerkskalibrierscheinRW");
    // Hidden until Aktivierung finds the matching program file name.
    chk_WerkskalibrierscheinRW->setVisible(false);
    knoepfe->addWidget(btn_41Pt100EN, 0, Qt::AlignRight);
    knoepfe->addWidget(chk_WerkskalibrierscheinRW, 0, Qt::AlignRight);
    knoepfe->addSpacing(Tw(120));
    knoepfe->addWidget(btn_41load);
    knoepfe->addWidget(btn_41save);
    zeile->addLayout(knoepfe, 0);

    // The switch, the read button, the labels, the edit boxes over the table, the write button.
    auto* tabelle = new QVBoxLayout;
    // Both options sit in one QButtonGroup, so they exclude each other. Their ids 0 and 1 match
    // the opt_41User indices.
    opt_41User[0] = Neu<QRadioButton>(frm_41, Feldelement("opt_41User", 0));
    opt_41User[1] = Neu<QRadioButton>(frm_41, Feldelement("opt_41User", 1));
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(opt_41User[0], 0);
    gruppe->addButton(opt_41User[1], 1);
    tabelle->addWidget(opt_41User[0]);
    tabelle->addWidget(opt_41User[1]);
    btn_41UserTabOpen = Neu<QPushButton>(frm_41, "btn_41UserTabOpen");
    tabelle->addWidget(btn_41UserTabOpen);
    // Creates a caption label and its value label through the member references passed in. The
    // pair goes into the table column as one row.
    const auto paar = [this, tabelle](QLabel*& titel, const char* titelName, QLabel*& wert,
                                      const char* wertName) {
        auto* h = new QHBoxLayout;
        titel = Neu<QLabel>(frm_41, titelName);
        wert = Neu<QLabel>(frm_41, wertName);
        // The value starts at the same place in every language unless a caption needs more.
        titel->setMinimumWidth(Tw(AbstandWertlabel));
        h->addWidget(titel);
        h->addWidget(wert, 1);
        tabelle->addLayout(h);
    };
    paar(lbl_41cDatensaetzeL, "lbl_41cDatensaetzeL", lbl_41DatensaetzeL, "lbl_41DatensaetzeL");
    paar(lbl_41cLastChange, "lbl_41cLastChange", lbl_41LastChange, "lbl_41LastChange");
    auto* boxen = new QHBoxLayout;
    boxen->setSpacing(0);
    txb_41nr = Neu<QLineEdit>(frm_41, "txb_41nr");
    // The point number is shown but never typed.
    txb_41nr->setEnabled(false);
    txb_41Widerstand = Neu<QLineEdit>(frm_41, "txb_41Widerstand");
    txb_41Temperatur = Neu<QLineEdit>(frm_41, "txb_41Temperatur");
    for (QLineEdit* b : {txb_41nr, txb_41Widerstand, txb_41Temperatur})
        boxen->addWidget(b);
    boxen->addStretch(1);
    tabelle->addLayout(boxen);
    grd_41DatenEdit = NeueTabelle(frm_41, "grd_41DatenEdit");
    // Fixed horizontally because Lin41Layout sets the exact width. It still takes the spare
    // height.
    grd_41DatenEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Mouse presses on the cells go first through eventFilter, which chooses the edited row.
    grd_41DatenEdit->viewport()->installEventFilter(this);
    tabelle->addWidget(grd_41DatenEdit, 1);
    btn_41CopyEditToKDX = Neu<QPushButton>(frm_41, "btn_41CopyEditToKDX");
    tabelle->addWidget(btn_41CopyEditToKDX);
    zeile->addLayout(tabelle, 0);

    // Right: the curve.
    auto* plot = new QVBoxLayout;
    pic_41Kurve = Neu<KurvenPlot>(frm_41, "pic_41Kurve");
    plot->addWidget(pic_41Kurve, 1);
    plot->addWidget(BaueAbweichungswahl());
    zeile->addLayout(plot, 1);
}

// Builds the group box that collects references, then returns it so BaueSeite can place it
// leftmost. Grid row 0 is the actual temperature, row 1 the measured resistance and row 2 the
// target temperature.
QWidget* ResistanceCurvePage::BaueReferenzrahmen() {
    frm_41Regression = Neu<QGroupBox>(frm_41, "frm_41Regression");
    auto* v = new QVBoxLayout(frm_41Regression);
    btn_41ReadR = Neu<QPushButton>(frm_41Regression, "btn_41ReadR");
    v->addWidget(btn_41ReadR);

    auto* eingaben = new QGridLayout;
    lbl_Istwert0 = Neu<QLabel>(frm_41Regression, Feldelement("lbl_Istwert", 0));
    txb_41akt_Tist = Neu<QLineEdit>(frm_41Regression, "txb_41akt_Tist");
    lbl_41_C0 = Neu<QLabel>(frm_41Regression, Feldelement("lbl_41_C", 0));
    lbl_41Res = Neu<QLabel>(frm_41Regression, "lbl_41Res");
    lbl_41_Ohm = Neu<QLabel>(frm_41Regression, "lbl_41_Ohm");
    lbl_Sollwert0 = Neu<QLabel>(frm_41Regression, Feldelement("lbl_Sollwert", 0));
    txb_41akt_Tsoll = Neu<QLineEdit>(frm_41Regression, "txb_41akt_Tsoll");
    lbl_41_C1 = Neu<QLabel>(frm_41Regression, Feldelement("lbl_41_C", 1));
    eingaben->addWidget(lbl_Istwert0, 0, 0);
    eingaben->addWidget(txb_41akt_Tist, 0, 1);
    eingaben->addWidget(lbl_41_C0, 0, 2);
    // lbl_41_Ohm stands 40 twips right of the end of lbl_41Res.
    auto* widerstand = new QHBoxLayout;
    widerstand->setSpacing(Tw(40));
    widerstand->addWidget(lbl_41Res);
    widerstand->addWidget(lbl_41_Ohm);
    widerstand->addStretch(1);
    // The resistance row spans the entry and unit columns, so "Ohm" follows the value rather than
    // sitting in the °C column.
    eingaben->addLayout(widerstand, 1, 1, 1, 2);
    eingaben->addWidget(lbl_Sollwert0, 2, 0);
    eingaben->addWidget(txb_41akt_Tsoll, 2, 1);
    eingaben->addWidget(lbl_41_C1, 2, 2);
    v->addLayout(eingaben);

    btn_41GetRef = Neu<QPushButton>(frm_41Regression, "btn_41GetRef");
    v->addWidget(btn_41GetRef);
    grd_41Regression = NeueTabelle(frm_41Regression, "grd_41Regression");
    // Starting widths only; Neuanordnen may widen them once the headers are set.
    for (int s = 0; s < 3; ++s)
        grd_41Regression->setColumnWidth(s, Tw(SpalteReferenz));
    v->addWidget(grd_41Regression, 1);
    btn_41DelSel = Neu<QPushButton>(frm_41Regression, "btn_41DelSel");
    v->addWidget(btn_41DelSel);
    return frm_41Regression;
}

void ResistanceCurvePage::Verbinden() {
    for (int k = 0; k < 2; ++k)
        connect(opt_41User[k], &QRadioButton::clicked, this, [this, k] { opt_41User_Click(k); });
    connect(btn_41UserTabOpen, &QPushButton::clicked, this, [this] { Lin41UserTabLesen(); });
    connect(btn_41CopyEditToKDX, &QPushButton::clicked, this, [this] { btn_41CopyEditToKDX_Click(); });
    connect(btn_41Pt100EN, &QPushButton::clicked, this, [this] { btn_41Pt100EN_Click(); });
    connect(btn_41load, &QPushButton::clicked, this, [this] { btn_41load_Click(); });
    connect(btn_41save, &QPushButton::clicked, this, [this] { btn_41save_Click(); });
    connect(chk_WerkskalibrierscheinRW, &QCheckBox::clicked, this,
            [this] { chk_WerkskalibrierscheinRW_Click(); });
    // Enter in a box, or leaving it, takes the value into the table.
    const auto box = [this](QLineEdit* b, void (ResistanceCurvePage::*prozedur)()) {
        new BoxVerlassen(
            b,
            [this, b, prozedur] {
                // Also when the page is left for another one, not when the window goes.
                if (!boxAktiv && !f.TabelleAktualisieren && b->isEnabled() && b->window()->isVisible())
                    (this->*prozedur)();
            },
            true);
    };
    box(txb_41Widerstand, &ResistanceCurvePage::Lin41EditWiderstand);
    box(txb_41Temperatur, &ResistanceCurvePage::Lin41EditTemp);

    connect(btn_41ReadR, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41ReadR_Click);
    connect(btn_41GetRef, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41GetRef_Click);
    connect(btn_41DelSel, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41DelSel_Click);
    // Only the new current cell reaches the handler; the previous cell is dropped.
    connect(grd_41Regression, &QTableWidget::currentCellChanged, this,
            [this](int zeile, int spalte) { grd_41Regression_EnterCell(zeile, spalte); });
    // textEdited fires on typing only, not on setText such as ReferenzeingabenLeeren.
    connect(txb_41akt_Tist, &QLineEdit::textEdited, this, &ResistanceCurvePage::txb_41akt_Tist_Geaendert);
    connect(btn_41_1pt, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41_1pt_Click);
    connect(btn_41_2pt, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41_2pt_Click);
    connect(btn_41_r2, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41_r2_Click);
    connect(btn_41_r3, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41_r3_Click);
    connect(btn_41_r4, &QPushButton::clicked, this, &ResistanceCurvePage::btn_41_r4_Click);
}

// Sets every caption and tooltip in the current language. The last three calls measure these
// texts, so column widths, button widths and plot titles follow the language.
void ResistanceCurvePage::SetzeTexte() {
    opt_41User[0]->setText(TextFor(TextUserkurve));
    opt_41User[1]->setText(TextFor(TextStandard));
    btn_41UserTabOpen->setText(TextFor(TextLaden));
    lbl_41cDatensaetzeL->setText(TextFor(TextDatensaetze));
    lbl_41cLastChange->setText(TextFor(TextLetzteAenderung));
    btn_41CopyEditToKDX->setText(TextFor(TextSchreiben));
    btn_41load->setText(TextFor(TextDateiLaden));
    btn_41load->setToolTip(TextFor(TipDateiLaden));
    btn_41save->setText(TextFor(TextDateiSpeichern));
    btn_41save->setToolTip(TextFor(TipDateiSpeichern));
    btn_41Pt100EN->setText(QStringLiteral("Pt100 EN60751 =>"));
    btn_41Pt100EN->setToolTip(TextFor(TipPt100));
    chk_WerkskalibrierscheinRW->setText(QStringLiteral("Werkskalibrierschein RW Stützpunkte"));
    btn_41_1pt->setText(TextFor(TextAbgleich1) + QStringLiteral(" =>"));
    btn_41_1pt->setToolTip(TextFor(TextAbgleich1));
    btn_41_2pt->setText(TextFor(TextAbgleich2) + QStringLiteral(" =>"));
    btn_41_2pt->setToolTip(TextFor(TextAbgleich2));
    btn_41_r2->setText(QStringLiteral("Regression 2 =>"));
    btn_41_r2->setToolTip(TextFor(TipRegression2));
    btn_41_r3->setText(QStringLiteral("(Regression 3 =>)"));
    btn_41_r3->setToolTip(TextFor(TipRegression3));
    btn_41_r4->setText(QStringLiteral("(Regression 4 =>)"));
    btn_41_r4->setToolTip(TextFor(TipRegression4));
    chk_RegressionLimit->setText(TextFor(TextBegrenzen));
    chk_RegressionLimit->setToolTip(TextFor(TipBegrenzen));

    frm_41Regression->setTitle(TextFor(TextAbgleich));
    btn_41ReadR->setText(TextFor(TextIstwertHolen));
    btn_41ReadR->setToolTip(TextFor(TipIstwertHolen));
    lbl_Istwert0->setText(TextFor(TextIstwert));
    lbl_Sollwert0->setText(TextFor(TextSollwert));
    lbl_41_C0->setText(QStringLiteral("°C"));
    lbl_41_C1->setText(QStringLiteral("°C"));
    lbl_41_Ohm->setText(QStringLiteral("Ohm"));
    btn_41GetRef->setText(TextFor(TextReferenzUebernehmen));
    btn_41GetRef->setToolTip(TextFor(TipReferenzUebernehmen));
    btn_41DelSel->setText(TextFor(TextReferenzLoeschen));
    grd_41Regression->setToolTip(TextFor(TipReferenztabelle));
    chk_41Abweichung->setText(TextFor(435));
    // The reference headers must be set before Neuanordnen, because it measures them.
    grd_41Regression->setHorizontalHeaderLabels(
        {TextFor(TextTIst), TextFor(TextWiderstand), TextFor(TextTSoll)});

    Neuanordnen();
    Lin41Layout();
    PlotAktualisieren();
}

// Forgets the instrument's copy and all read state, empties and hides the point editor, and
// disables the user-table elements. With false passed in, that includes btn_41UserTabOpen. The
// reference table is not touched; Zuruecksetzen clears it separately.
void ResistanceCurvePage::Leeren() {
    kopie = Lin41Kopie{};
    Lin41Geladen = false;
    Lin41LeseAktiv = false;
    Lin41UserAktiv = false;
    KDX41_LinDarstellen = false;
    // The read-in-progress flag lives in the shared InstrumentFields, so other code reading f sees
    // it cleared too.
    f.KDX41_ReadR_Active = false;
    grd_41DatenEdit->setRowCount(0);
    Lin41EditZeile = 0;
    for (QLineEdit* b : {txb_41nr, txb_41Widerstand, txb_41Temperatur}) {
        b->clear();
        b->hide();
    }
    lbl_41DatensaetzeL->clear();
    lbl_41cLastChange->hide();
    lbl_41LastChange->hide();
    lbl_41LastChange->clear();
    SetzeLin41UserTabElemente_Enabled(false);
    Lin41Layout();
    Lin41Vergleichen();
}

// ungeschrieben is cleared before Leeren runs its comparison. The reference rows are then emptied,
// and with zero rows Lin41Referenzknoepfe disables every adjustment and regression button and the
// limit box.
void ResistanceCurvePage::Zuruecksetzen() {
    // Another instrument: nothing of the previous one stays, the references neither.
    ungeschrieben = false;
    Leeren();
    grd_41Regression->setRowCount(0);
    ReferenzeingabenLeeren();
    Lin41Referenzknoepfe();
}

void ResistanceCurvePage::NachLaden() {
    // Load steps 4.5 and 6: the table emptied, its elements disabled, headings and widths.
    Leeren();
    Neuanordnen();
}

// Each column gets at least SpalteReferenz twips, or the header text width plus 250 twips when
// that is more. Example: three narrow headers give 3 × 1375 = 4125 twips, so the table's minimum
// width is 4125 + 345 = 4470 twips.
void ResistanceCurvePage::Neuanordnen() {
    // The reference columns keep their width unless a heading of this language is wider.
    const QFontMetrics kopf(grd_41Regression->horizontalHeader()->font());
    int summe = 0;
    for (int s = 0; s < 3; ++s) {
        const QTableWidgetItem* k = grd_41Regression->horizontalHeaderItem(s);
        // A column without a header item counts as an empty text, so it gets the base width.
        const int b = qMax(Tw(SpalteReferenz), kopf.horizontalAdvance(k ? k->text() : QString()) + Tw(250));
        grd_41Regression->setColumnWidth(s, b);
        summe += b;
    }
    grd_41Regression->setMinimumWidth(summe + Tw(345));
}

// The checkbox shows only when the program file name is exactly "KDXKonfig_RW".
void ResistanceCurvePage::Aktivierung() {
    chk_WerkskalibrierscheinRW->setVisible(Programmdateiname() == QLatin1String("KDXKonfig_RW"));
}

// Resets the actual and target entries and the resistance label together, so no stale reading
// remains from an earlier capture.
void ResistanceCurvePage::ReferenzeingabenLeeren() {
    txb_41akt_Tist->setText(KeinWert());
    txb_41akt_Tsoll->setText(KeinWert());
    lbl_41Res->setText(KeinWert());
}

void ResistanceCurvePage::Lin41Layout() {
    grd_41DatenEdit->setHorizontalHeaderLabels(
        {TextFor(TextNr), TextFor(TextWiderstand), TextFor(TextTemperatur)});
    // The columns and their edit boxes name what a point may hold.
    const QString widerstand = TextFor(429).arg(0).arg(400).arg(QStringLiteral("Ohm"));
    const QString temperatur = TextFor(429).arg(-200).arg(1000).arg(QStringLiteral("°C"));
    // Header items can be missing, and then no tooltip is set for that column.
    for (const auto& [spalte, tipp] : {std::pair{1, widerstand}, std::pair{2, temperatur}})
        if (QTableWidgetItem* k = grd_41DatenEdit->horizontalHeaderItem(spalte))
            k->setToolTip(tipp);
    txb_41Widerstand->setToolTip(widerstand);
    txb_41Temperatur->setToolTip(temperatur);
    // Each column as wide as its header or its widest cell, plus a margin.
    const QFontMetrics kopf(grd_41DatenEdit->horizontalHeader()->font());
    const QFontMetrics zellen(grd_41DatenEdit->font());
    int summe = 0;
    int breiten[3] = {0, 0, 0};
    for (int s = 0; s < 3; ++s) {
        const QTableWidgetItem* k = grd_41DatenEdit->horizontalHeaderItem(s);
        // Starts from the header width plus 250 twips of margin (100 + 150), then widens to the
        // widest cell. Zelle takes 1-based rows, hence z + 1. Example: a header 600 twips wide and
        // a widest cell 900 twips wide give 1150 twips.
        int b = kopf.horizontalAdvance(k ? k->text() : QString()) + Tw(100) + Tw(150);
        for (int z = 0; z < grd_41DatenEdit->rowCount(); ++z)
            b = qMax(b, zellen.horizontalAdvance(Zelle(z + 1, s)) + Tw(100) + Tw(150));
        breiten[s] = b;
        grd_41DatenEdit->setColumnWidth(s, b);
        summe += b;
    }
    const int rahmen = grd_41DatenEdit->frameWidth();
    // The table width is the column sum, both frame edges, the vertical scroll bar's hinted width
    // and 30 twips more.
    grd_41DatenEdit->setFixedWidth(summe + 2 * rahmen +
                                   grd_41DatenEdit->verticalScrollBar()->sizeHint().width() + Tw(30));
    // The edit boxes stand over their columns, as wide as they.
    txb_41nr->setFixedWidth(breiten[0] + rahmen);
    txb_41Widerstand->setFixedWidth(breiten[1]);
    txb_41Temperatur->setFixedWidth(breiten[2]);
    // The button column is as wide as its widest button.
    int knopf = 0;
    // Two passes: the first finds the widest hinted button and the second gives all seven that
    // width.
    for (QPushButton* b : {btn_41_1pt, btn_41_2pt, btn_41_r2, btn_41_r3, btn_41_r4, btn_41load, btn_41save})
        knopf = qMax(knopf, b->sizeHint().width());
    for (QPushButton* b : {btn_41_1pt, btn_41_2pt, btn_41_r2, btn_41_r3, btn_41_r4, btn_41load, btn_41save})
        b->setFixedWidth(knopf);
    // The standard-curve button is 300 twips narrower than the others, but never narrower than its
    // own text needs.
    btn_41Pt100EN->setFixedWidth(qMax(btn_41Pt100EN->sizeHint().width(), knopf - Tw(300)));
}

// The open button alone stands for the whole group, since SetzeLin41UserTabElemente_Enabled always
// sets it to the value passed in.
bool ResistanceCurvePage::Lin41UserTabElemente_Enabled() const {
    return btn_41UserTabOpen->isEnabled();
}

// Everything except btn_41UserTabOpen also needs at least one point in the instrument's copy.
// Example: e true with kopie.Lin41Punkte 0 enables only the open button. The adjustment buttons
// then follow the reference count n: 1 gives one-point, 2 gives two-point, and 3, 4, 5 or more add
// regression 2, 3 and 4. The limit box goes with regression 2.
void ResistanceCurvePage::SetzeLin41UserTabElemente_Enabled(bool e) {
    const bool e2 = e && kopie.Lin41Punkte > 0;
    btn_41UserTabOpen->setEnabled(e);
    for (QWidget* w : std::initializer_list<QWidget*>{
             btn_41load, btn_41save, txb_41Widerstand, txb_41Temperatur, frm_41Regression, btn_41ReadR,
             txb_41akt_Tist, txb_41akt_Tsoll, btn_41GetRef, btn_41DelSel, grd_41Regression, grd_41DatenEdit,
             lbl_41LastChange, lbl_41cLastChange, lbl_41DatensaetzeL, lbl_41cDatensaetzeL, btn_41Pt100EN,
             btn_41CopyEditToKDX})
        w->setEnabled(e2);
    const int n = grd_41Regression->rowCount();
    btn_41_1pt->setEnabled(e2 && n == 1);
    btn_41_2pt->setEnabled(e2 && n == 2);
    btn_41_r2->setEnabled(e2 && n >= 3);
    chk_RegressionLimit->setEnabled(e2 && n >= 3);
    btn_41_r3->setEnabled(e2 && n >= 4);
    btn_41_r4->setEnabled(e2 && n >= 5);
}

// Uses the same count rule as SetzeLin41UserTabElemente_Enabled, but the count alone decides: the
// instrument copy's points are not checked here.
void ResistanceCurvePage::Lin41Referenzknoepfe() {
    // After a change of the reference table: the buttons follow the number of references.
    const int n = grd_41Regression->rowCount();
    btn_41_1pt->setEnabled(n == 1);
    btn_41_2pt->setEnabled(n == 2);
    btn_41_r2->setEnabled(n >= 3);
    btn_41_r3->setEnabled(n >= 4);
    btn_41_r4->setEnabled(n >= 5);
    chk_RegressionLimit->setEnabled(btn_41_r2->isEnabled());
}

// Returning true swallows the press, so the table neither selects nor moves its current cell.
// Everything else falls through to the base filter.
bool ResistanceCurvePage::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == grd_41DatenEdit->viewport() &&
        (ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::MouseButtonDblClick)) {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        // Only the left button chooses a row; the others leave the table as it is.
        if (maus->button() != Qt::LeftButton)
            return true;
        // An edit box that refused its entry kept the focus: the click does not leave it.
        QWidget* fokus = QApplication::focusWidget();
        if (fokus == txb_41Widerstand || fokus == txb_41Temperatur)
            return true;
        // While the table is being refilled, a left click is passed on to the table but chooses no
        // row.
        if (!f.TabelleAktualisieren) {
            const QModelIndex index = grd_41DatenEdit->indexAt(maus->position().toPoint());
            // A click below the last row has no valid index and chooses nothing. Rows are handed
            // on 1-based, as Lin41EditZeile counts them.
            if (index.isValid())
                Lin41ZeileWaehlen(index.row() + 1);
        }
    }
    return InstrumentPage::eventFilter(objekt, ereignis);
}
