// The moisture curve page's controls: building, texts and the fit of its tables.
#include "curves/moisture/MoisturePage.h"

#include "base/Globales.h"
#include "base/Texts.h"
#include "bus/CurrentBus.h"
#include "bus/KoralinDeklarationen.h"
#include "widgets/ControlArray.h"
#include "widgets/Twips.h"
#include "window/BoxVerlassen.h"
#include "window/InstrumentFields.h"
#include "window/WindowFileHooks.h"
#include "window/plot/KurvenPlot.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Creates a widget as a child of eltern, so Qt deletes it along with its parent. A negative k
// keeps the plain object name; k of 0 or more gets the name Feldelement builds from name and k.
template <typename T> T* Neu(QWidget* eltern, const char* name, int k = -1) {
    auto* w = new T(eltern);
    w->setObjectName(k < 0 ? QString::fromLatin1(name) : Feldelement(name, k));
    return w;
}

// A table whose cells the user cannot edit (NoEditTriggers), so cells change only through the
// page's code. It has no row header and no word wrap, and at most one cell or row can be selected.
QTableWidget* NeueTabelle(QWidget* eltern, const char* name, int k, int zeilen, int spalten) {
    auto* t = Neu<QTableWidget>(eltern, name, k);
    t->setRowCount(zeilen);
    t->setColumnCount(spalten);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setWordWrap(false);
    return t;
}

// The text broken at the blank that leaves the shorter longer line; a text without one stays.
QString ZweiZeilen(const QString& text) {
    // Picks the inner blank whose longer side is shortest. For example, "Internal value" has one
    // blank at index 8, which gives lines of 8 and 5 characters; the longest is 8, under the 14 of
    // the whole text, so the break goes there. The loop skips the first and last characters, so an
    // edge blank is never chosen, and the strict < keeps the first blank on ties.
    qsizetype beste = -1;
    qsizetype laengste = text.size();
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != u' ')
            continue;
        const qsizetype zeile = qMax(i, text.size() - i - 1);
        if (zeile < laengste) {
            laengste = zeile;
            beste = i;
        }
    }
    // No blank inside the text: it stays on one line.
    if (beste < 0)
        return text;
    QString zwei = text;
    zwei[beste] = u'\n';
    return zwei;
}

} // namespace

// Builds the curve tabs first, since KurveAnlegen fills kurven[i] for each i. The reference frame
// is built at 249, so the connections to btn_465ReadR, btn_465GetRef and btn_465DelSel must come
// after the layout; before it those pointers are still null.
MoisturePage::MoisturePage(InstrumentFields& felder, QWidget* parent) : InstrumentPage(felder, parent) {
    btn_465UserTabOpen = Neu<QPushButton>(this, "btn_465UserTabOpen");
    lbl_465cLastChange = Neu<QLabel>(this, "lbl_465cLastChange");
    lbl_465LastChange = Neu<QLabel>(this, "lbl_465LastChange");
    reg_465UserTab = Neu<QTabWidget>(this, "reg_465UserTab");
    for (int i = 0; i < Lin465::Kurven; ++i)
        reg_465UserTab->addTab(KurveAnlegen(i), QString());
    btn_465CopyEditToKDX = Neu<QPushButton>(this, "btn_465CopyEditToKDX");
    btn_465Interpol = Neu<QPushButton>(this, "btn_465Interpol");

    // Read and write side by side below the curves, so a low window shows both with the table.
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_465UserTabOpen);
    knoepfe->addWidget(btn_465CopyEditToKDX);
    knoepfe->addSpacing(Tw(300));
    knoepfe->addWidget(lbl_465cLastChange);
    knoepfe->addWidget(lbl_465LastChange);
    knoepfe->addStretch(1);
    auto* links = new QVBoxLayout;
    links->addWidget(reg_465UserTab, 1);
    links->addLayout(knoepfe);
    // The curves take the free width (their plots stretch); the reference frame keeps its own.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(links, 1);
    layout->addWidget(btn_465Interpol, 0, Qt::AlignVCenter);
    layout->addWidget(ReferenzrahmenAnlegen(), 0);

    connect(btn_465UserTabOpen, &QPushButton::clicked, this, [this] { Lin465Lesen(); });
    connect(btn_465CopyEditToKDX, &QPushButton::clicked, this, [this] { Lin465Schreiben(); });
    connect(btn_465Interpol, &QPushButton::clicked, this, [this] { Interpolation(); });
    connect(btn_465ReadR, &QPushButton::clicked, this, [this] { InternenWertLesen(); });
    connect(btn_465GetRef, &QPushButton::clicked, this, [this] { ReferenzUebernehmen(); });
    connect(btn_465DelSel, &QPushButton::clicked, this, [this] { ReferenzLoeschen(); });

    // SetzeTexte needs every control built above, the reference frame's too. It also sets the
    // table headings, fits the tables and redraws the plots.
    SetzeTexte();
    Zuruecksetzen();
}

MoisturePage::~MoisturePage() {
    // Boxes that lose the focus on their way out compare nothing.
    f.TabelleAktualisieren = true;
    // Deletes each curve frame with its boxes while the flag is set, so the leave handlers at 336
    // skip Lin465EditVergleichen during destruction.
    for (Kurve& k : kurven)
        delete k.frm_465Kennlinie;
    f.TabelleAktualisieren = false;
}

// Builds the tab page of curve i and stores its controls in kurven[i]. The page itself has no
// parent until addTab takes it. The table has one row per point and three columns: point number,
// internal value and moisture.
QWidget* MoisturePage::KurveAnlegen(int i) {
    Kurve& k = kurven[i];
    auto* seite = new QWidget;
    k.frm_465Kennlinie = Neu<QGroupBox>(seite, "frm_465Kennlinie", i);
    QGroupBox* frm = k.frm_465Kennlinie;
    k.lbl_465Name = Neu<QLabel>(frm, "lbl_465Name", i);
    k.txb_465Name = Neu<QLineEdit>(frm, "txb_465Name", i);
    k.lbl_465Bewertung = Neu<QLabel>(frm, "lbl_465Bewertung", i);
    k.lbl_465Wet = Neu<QLabel>(frm, "lbl_465Wet", i);
    k.txb_465Wet = Neu<QLineEdit>(frm, "txb_465Wet", i);
    k.lbl_465UnitWet = Neu<QLabel>(frm, "lbl_465UnitWet", i);
    k.lbl_465Dry = Neu<QLabel>(frm, "lbl_465Dry", i);
    k.txb_465Dry = Neu<QLineEdit>(frm, "txb_465Dry", i);
    k.lbl_465UnitDry = Neu<QLabel>(frm, "lbl_465UnitDry", i);
    k.lbl_465TK = Neu<QLabel>(frm, "lbl_465TK", i);
    k.chk_465Holz = Neu<QCheckBox>(frm, "chk_465Holz", i);
    k.lbl_465TKlin = Neu<QLabel>(frm, "lbl_465TKlin", i);
    k.txb_465TK = Neu<QLineEdit>(frm, "txb_465TK", i);
    k.grd_465DatenEdit = NeueTabelle(frm, "grd_465DatenEdit", i, Lin465::Punkte, 3);
    k.btn_465Werkseinstellung = Neu<QPushButton>(frm, "btn_465Werkseinstellung", i);
    k.btn_465load = Neu<QPushButton>(frm, "btn_465load", i);
    k.btn_465save = Neu<QPushButton>(frm, "btn_465save", i);
    k.pic_465Kurve = Neu<KurvenPlot>(frm, "pic_465Kurve", i);
    // Only the numeric boxes are right-aligned; the name box keeps the default alignment.
    for (QLineEdit* box : {k.txb_465Wet, k.txb_465Dry, k.txb_465TK})
        box->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : {k.txb_465Name, k.txb_465Wet, k.txb_465Dry, k.txb_465TK})
        box->setFixedWidth(Tw(900));

    auto* boxen = new QGridLayout;
    boxen->addWidget(k.lbl_465Name, 0, 0);
    boxen->addWidget(k.txb_465Name, 0, 1);
    boxen->addWidget(k.lbl_465Bewertung, 1, 0);
    boxen->addWidget(k.lbl_465Wet, 1, 1);
    boxen->addWidget(k.txb_465Wet, 1, 2);
    boxen->addWidget(k.lbl_465UnitWet, 1, 3);
    boxen->addWidget(k.lbl_465Dry, 2, 1);
    boxen->addWidget(k.txb_465Dry, 2, 2);
    boxen->addWidget(k.lbl_465UnitDry, 2, 3);
    boxen->addWidget(k.lbl_465TK, 3, 0);
    boxen->addWidget(k.chk_465Holz, 3, 1);
    boxen->addWidget(k.lbl_465TKlin, 4, 1);
    boxen->addWidget(k.txb_465TK, 4, 2);
    // The empty column 4 takes any spare width, so columns 0 to 3 keep the width of their
    // contents.
    boxen->setColumnStretch(4, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(k.btn_465Werkseinstellung);
    knoepfe->addStretch(1);
    knoepfe->addWidget(k.btn_465load);
    knoepfe->addWidget(k.btn_465save);
    // The boxes and the curve's buttons beside its table and plot: on a low window the frame is
    // as high as the table's least height.
    auto* links = new QVBoxLayout;
    links->addLayout(boxen);
    links->addStretch(1);
    links->addLayout(knoepfe);
    // Only the plot stretches (factor 1). The boxes keep their size, and the table keeps the fixed
    // width that TabellenAnpassen gives it.
    auto* rahmen = new QHBoxLayout(frm);
    rahmen->addLayout(links, 0);
    rahmen->addWidget(k.grd_465DatenEdit, 0);
    rahmen->addWidget(k.pic_465Kurve, 1);
    auto* layout = new QVBoxLayout(seite);
    layout->setContentsMargins(Tw(60), Tw(60), Tw(60), Tw(60));
    layout->addWidget(frm);

    // Leaving a box compares the boxes with the instrument's copy, except while
    // TabelleAktualisieren is set: during destruction, during the focus moves in Lin465Schreiben,
    // and when code sets a name.
    for (QLineEdit* box : {k.txb_465Name, k.txb_465Wet, k.txb_465Dry, k.txb_465TK}) {
        new BoxVerlassen(
            box,
            [this] {
                if (!f.TabelleAktualisieren)
                    Lin465EditVergleichen();
            },
            true);
        // Typed and not yet left is an edit too; leaving the box compares it.
        connect(box, &QLineEdit::textEdited, this, [this] {
            // Emits only on the change from false to true, so further keystrokes send nothing more
            // until a comparison clears the flag.
            if (!boxenUngeschrieben) {
                boxenUngeschrieben = true;
                emit UngeschriebenesGeaendert();
            }
        });
    }
    // Each lambda captures i by value, so each tab's check box and factory button act on that
    // tab's own curve.
    connect(k.chk_465Holz, &QCheckBox::clicked, this, [this, i] { HolzClick(i); });
    connect(k.btn_465Werkseinstellung, &QPushButton::clicked, this, [this, i] { Werkseinstellung(i); });
    // The window's file hooks may be unset, so each one is checked before it is called. Both
    // buttons use DateiTyp::Kurve, which the page serves through DateiLaden and DateiInhalt.
    connect(k.btn_465load, &QPushButton::clicked, this, [this] {
        if (f.DateiOeffnenProc)
            f.DateiOeffnenProc(DateiTyp::Kurve);
    });
    connect(k.btn_465save, &QPushButton::clicked, this, [this] {
        if (f.DateiSpeichernUnter)
            f.DateiSpeichernUnter(DateiTyp::Kurve);
    });
    return seite;
}

// The frame is a child of the page and is returned for the page's layout. Its table starts with no
// rows and two columns. Whole rows are selected, so the delete button acts on one reference pair.
QWidget* MoisturePage::ReferenzrahmenAnlegen() {
    frm_465Regression = Neu<QGroupBox>(this, "frm_465Regression");
    QGroupBox* frm = frm_465Regression;
    btn_465ReadR = Neu<QPushButton>(frm, "btn_465ReadR");
    lbl_Istwert = Neu<QLabel>(frm, "lbl_Istwert", 1);
    lbl_Sollwert = Neu<QLabel>(frm, "lbl_Sollwert", 1);
    txb_465_Ist = Neu<QLineEdit>(frm, "txb_465_Ist");
    txb_465_Soll = Neu<QLineEdit>(frm, "txb_465_Soll");
    lbl_465UnitReg = Neu<QLabel>(frm, "lbl_465UnitReg");
    btn_465GetRef = Neu<QPushButton>(frm, "btn_465GetRef");
    grd_465Regression = NeueTabelle(frm, "grd_465Regression", -1, 0, 2);
    grd_465Regression->setSelectionBehavior(QAbstractItemView::SelectRows);
    btn_465DelSel = Neu<QPushButton>(frm, "btn_465DelSel");
    // Both boxes start with "---", the same text a failed read of the internal value leaves
    // behind.
    for (QLineEdit* box : {txb_465_Ist, txb_465_Soll}) {
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(Tw(1000));
        box->setText(QStringLiteral("---"));
    }

    auto* boxen = new QGridLayout;
    boxen->addWidget(lbl_Istwert, 0, 0);
    boxen->addWidget(txb_465_Ist, 0, 1);
    boxen->addWidget(lbl_Sollwert, 1, 0);
    boxen->addWidget(txb_465_Soll, 1, 1);
    boxen->addWidget(lbl_465UnitReg, 1, 2);
    boxen->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(frm);
    layout->addWidget(btn_465ReadR);
    layout->addLayout(boxen);
    layout->addWidget(btn_465GetRef);
    layout->addWidget(grd_465Regression, 1);
    layout->addWidget(btn_465DelSel);
    return frm;
}

void MoisturePage::SetzeTexte() {
    btn_465UserTabOpen->setText(TextFor(756));
    lbl_465cLastChange->setText(TextFor(980));
    // Each tab is named with text 976 and the curve number counted from 1, so tab 0 reads "... 1".
    for (int i = 0; i < Lin465::Kurven; ++i) {
        const Kurve& k = kurven[i];
        reg_465UserTab->setTabText(i, TextFor(976) + QLatin1Char(' ') + QString::number(i + 1));
        k.lbl_465Name->setText(TextFor(760));
        k.lbl_465Bewertung->setText(TextFor(761));
        k.lbl_465Wet->setText(TextFor(762));
        k.lbl_465Dry->setText(TextFor(763));
        k.lbl_465UnitWet->setText(QStringLiteral("[%u]"));
        k.lbl_465UnitDry->setText(QStringLiteral("[%u]"));
        k.lbl_465TK->setText(TextFor(764));
        k.chk_465Holz->setText(TextFor(766));
        k.chk_465Holz->setToolTip(TextFor(391));
        k.lbl_465TKlin->setText(TextFor(765));
        // What the write accepts: the evaluation values in per cent, the linear coefficient.
        k.txb_465Wet->setToolTip(TextFor(451).arg(0).arg(100).arg(QStringLiteral("%")));
        k.txb_465Dry->setToolTip(k.txb_465Wet->toolTip());
        k.txb_465TK->setToolTip(TextFor(390) + QLatin1Char('\n') +
                                TextFor(451).arg(-500).arg(500).arg(QString()).trimmed());
        k.btn_465Werkseinstellung->setText(TextFor(767));
        k.btn_465load->setText(TextFor(957));
        k.btn_465load->setToolTip(TextFor(379));
        k.btn_465save->setText(TextFor(958));
        k.btn_465save->setToolTip(TextFor(380));
    }
    btn_465CopyEditToKDX->setText(TextFor(956));
    btn_465Interpol->setText(TextFor(768));
    frm_465Regression->setTitle(TextFor(936));
    btn_465ReadR->setText(TextFor(759));
    lbl_Istwert->setText(TextFor(962));
    lbl_Sollwert->setText(TextFor(963));
    lbl_465UnitReg->setText(QStringLiteral("[%u]"));
    btn_465GetRef->setText(TextFor(937));
    btn_465DelSel->setText(TextFor(938));
    // Done last and on every call of SetzeTexte, because the headings change the column widths and
    // therefore the whole page's width.
    TabellenKoepfe();
}

void MoisturePage::TabellenKoepfe() {
    // Measurement kind 16 is material moisture; its name comes from the bus library.
    feuchteKopf = (BusVorhanden() ? MessartText(16) : QString()) + QStringLiteral("[%]");
    // The headings in two lines: the columns then need the width of their numbers, not of a
    // long heading, and the curves, the plot and the reference pairs fit beside each other.
    const QString ref = ZweiZeilen(TextFor(758));
    const QString feuchte = ZweiZeilen(feuchteKopf);
    // The curve tables and the reference table use the same two headings, so the pairs that
    // interpolation copies line up with the curve columns.
    for (const Kurve& k : kurven)
        k.grd_465DatenEdit->setHorizontalHeaderLabels({TextFor(908), ref, feuchte});
    grd_465Regression->setHorizontalHeaderLabels({ref, feuchte});
    // What a point may hold: numbers, the internal values not falling from row to row.
    for (const Kurve& k : kurven) {
        // The header items exist only once setHorizontalHeaderLabels has created them above.
        // Before that, horizontalHeaderItem would return null.
        k.grd_465DatenEdit->horizontalHeaderItem(1)->setToolTip(TextFor(452));
        k.grd_465DatenEdit->horizontalHeaderItem(2)->setToolTip(TextFor(453));
    }
    // The fit follows the new headings. The plots are redrawn so that their moisture axis takes
    // the new feuchteKopf.
    TabellenAnpassen();
    PlotsAktualisieren();
}

void MoisturePage::TabellenAnpassen() {
    // The fixed table width is the sum of the column widths, plus the frame on both sides, plus
    // the vertical scrollbar's width. The scrollbar width is added whether or not the bar shows,
    // so the width does not jump when the rows start to scroll.
    const auto anpassen = [](QTableWidget* t, SpaltenAnpassung& spalten) {
        spalten.Anpassen(t, Tw(200));
        int breite = 0;
        for (int s = 0; s < t->columnCount(); ++s)
            breite += t->columnWidth(s);
        t->setFixedWidth(breite + 2 * t->frameWidth() + t->verticalScrollBar()->sizeHint().width());
    };
    for (int i = 0; i < Lin465::Kurven; ++i) {
        const Kurve& k = kurven[i];
        anpassen(k.grd_465DatenEdit, spaltenKurven[i]);
        // The heading and at least a third of the points: on a low screen the table scrolls its
        // rows and the write button below stays in view; a higher window shows more of them.
        QTableWidget* t = k.grd_465DatenEdit;
        // Integer division: with 20 points, 20 / 3 = 6 rows. For example, a 25 px header, 30 px
        // rows and a 1 px frame give 25 + 180 + 2 = 207 px.
        const int zeile = t->verticalHeader()->defaultSectionSize();
        t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + Lin465::Punkte / 3 * zeile +
                            2 * t->frameWidth());
        // Only the vertical policy changes. The width stays fixed by anpassen.
        t->setSizePolicy(t->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
    anpassen(grd_465Regression, spaltenRegression);
    // Keeps the widened tables from squeezing the write button below the width of its text.
    btn_465CopyEditToKDX->setMinimumWidth(btn_465CopyEditToKDX->sizeHint().width());
    // The fixed widths change the page's size hint, so the enclosing layout is told to recompute.
    updateGeometry();
}
