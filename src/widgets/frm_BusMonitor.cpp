/*
 * Shows the bus library's recorded calls in one tool window, refreshed every 200 ms while it is
 * visible. Nachladen asks the recording for the calls after the last number taken, adds unseen
 * windows, addresses and requests to the two filter combos, and appends the calls to
 * Mitschnittmodell, capped at the recording's size. It then fetches missing status texts while the
 * bus is idle. Mitschnittfilter sits between the model and the table and selects rows by the
 * combos' key strings and the failures box; the row count, cells, copying and CSV export all read
 * through it, so they see what the table shows.
 */
#include "widgets/frm_BusMonitor.h"

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/BusFaden.h"
#include "bus/Busmitschnitt.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Mitschnittformat.h"
#include "bus/RequestCodes.h"
#include "widgets/CommonDialogs.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Tracks the one monitor; the QPointer turns null when the monitor is deleted, so Zeigen then
// builds a new one.
QPointer<frm_BusMonitor> einziger;

// The calls the window holds (at most as many as the ring) and the library's status texts,
// which are asked for outside the table's painting.
class Mitschnittmodell : public QAbstractTableModel {
public:
    // Oldest call first: rows are appended at the end and dropped at the front.
    QVector<BusAufrufEintrag> zeilen;
    // Status text by result code, filled by Nachladen outside painting; a code not yet fetched
    // yields an empty text.
    QHash<qint32, QString> statustexte;
    QStringList titel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(zeilen.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : Mitschnittspalte::Anzahl;
    }
    QString Statustext(const BusAufruf& a) const { return statustexte.value(a.ergebnis); }
    QString Text(int zeile, int spalte) const {
        const BusAufrufEintrag& e = zeilen[zeile];
        return MitschnittFeld(e, spalte, Statustext(e.aufruf), QLocale());
    }
    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!index.isValid() || index.row() >= zeilen.size())
            return {};
        const BusAufruf& a = zeilen[index.row()].aufruf;
        switch (rolle) {
        case Qt::DisplayRole:
            return Text(index.row(), index.column());
        case Qt::ForegroundRole:
            // Colour is the second sign of a failure: the status column also has an icon and its text.
            return IstFehlschlag(a) ? QVariant(QColor(Qt::red)) : QVariant();
        case Qt::DecorationRole:
            if (index.column() == Mitschnittspalte::Ergebnis && IstFehlschlag(a))
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        case Qt::TextAlignmentRole:
            // Columns up to Dauer, and the address, code and result columns, are right-aligned;
            // the others keep the view's default.
            if (index.column() <= Mitschnittspalte::Dauer || index.column() == Mitschnittspalte::Adresse ||
                index.column() == Mitschnittspalte::Code || index.column() == Mitschnittspalte::Ergebnis)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int abschnitt, Qt::Orientation o, int rolle) const override {
        if (o == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt < titel.size())
            return titel[abschnitt];
        return QAbstractTableModel::headerData(abschnitt, o, rolle);
    }

    // Keeps at most hoechstens rows by dropping the oldest first, then appends. Example:
    // hoechstens 1000, 990 rows held and 30 new give ueber 20, so rows 0 to 19 are removed and
    // rows 970 to 999 inserted. With 1500 new calls only the last 1000 stay, and every old row
    // goes.
    void Anhaengen(QVector<BusAufrufEintrag> neu, int hoechstens) {
        if (neu.isEmpty())
            return;
        // Of more new calls than fit only the last are kept.
        if (neu.size() > hoechstens)
            neu.remove(0, neu.size() - hoechstens);
        const int ueber = static_cast<int>(zeilen.size() + neu.size()) - hoechstens;
        if (ueber > 0) {
            beginRemoveRows({}, 0, ueber - 1);
            zeilen.remove(0, ueber);
            endRemoveRows();
        }
        const int erste = static_cast<int>(zeilen.size());
        beginInsertRows({}, erste, erste + static_cast<int>(neu.size()) - 1);
        zeilen += neu;
        endInsertRows();
    }
    void Leeren() {
        beginResetModel();
        zeilen.clear();
        endResetModel();
    }
    // Only the status text column changes, so only that column is reported for repainting.
    void StatustexteGeaendert() {
        if (!zeilen.isEmpty())
            emit dataChanged(index(0, Mitschnittspalte::Statustext),
                             index(static_cast<int>(zeilen.size()) - 1, Mitschnittspalte::Statustext));
    }
};

// Keys of the filter entries: window caption, address, calls without one; function, request code.
QString FensterSchluessel(const BusAufrufEintrag& e) {
    // Formatted with the C locale, so the key is the same whatever the user's locale; the combo
    // shows it without its two-character prefix.
    return QStringLiteral("w:") + MitschnittFeld(e, Mitschnittspalte::Fenster, {}, QLocale::c());
}
QString AdressSchluessel(const BusAufruf& a) {
    // Calls without an address (negative) share the key "-"; address 7, for example, gives "a:7".
    return a.adresse >= 0 ? QStringLiteral("a:%1").arg(a.adresse) : QStringLiteral("-");
}
QString AnfrageSchluessel(const BusAufruf& a) {
    // Transmit calls are keyed by their request code, with "t:" and "s:" keeping the two functions
    // apart; all other calls are keyed by their function's number.
    if (a.funktion == BusFunktion::KLTransmit)
        return QStringLiteral("t:%1").arg(a.code);
    if (a.funktion == BusFunktion::KLTransmitString)
        return QStringLiteral("s:%1").arg(a.code);
    return QStringLiteral("f:%1").arg(static_cast<int>(a.funktion));
}

class Mitschnittfilter : public QSortFilterProxyModel {
public:
    QString fenster; // empty: all
    QString anfrage; // empty: all
    bool nurFehler = false;

    void Anwenden() { invalidateFilter(); }

protected:
    // A row must pass every active test: failures only, the request key, then the window or
    // address key. A key starting with 'w' matches only calls that carry a window; any other key
    // is compared as an address key, "-" included.
    bool filterAcceptsRow(int zeile, const QModelIndex&) const override {
        const auto* m = static_cast<const Mitschnittmodell*>(sourceModel());
        const BusAufrufEintrag& e = m->zeilen[zeile];
        if (nurFehler && !IstFehlschlag(e.aufruf))
            return false;
        if (!anfrage.isEmpty() && AnfrageSchluessel(e.aufruf) != anfrage)
            return false;
        if (!fenster.isEmpty()) {
            if (fenster.startsWith(u'w'))
                return e.aufruf.fenster != 0 && FensterSchluessel(e) == fenster;
            return AdressSchluessel(e.aufruf) == fenster;
        }
        return true;
    }
};

} // namespace

// Window state kept out of the header. The two key sets remember which entries the combos already
// hold, so each key is added only once.
struct frm_BusMonitor::Impl {
    Mitschnittmodell modell;
    Mitschnittfilter filter;
    QTimer takt;
    quint64 letzte = 0; // the number of the last call taken
    // Keeps Nachladen from running again while it waits for a status text.
    bool laedt = false;
    QSet<QString> fensterSchluessel, anfrageSchluessel;
};

frm_BusMonitor::frm_BusMonitor(QWidget* parent) : QWidget(parent, Qt::Tool), d(new Impl) {
    setObjectName(QStringLiteral("frm_BusMonitor"));
    // Closing only hides the window, so it keeps its rows and filter entries; the timer stops in
    // hideEvent.
    setAttribute(Qt::WA_DeleteOnClose, false);
    d->filter.setSourceModel(&d->modell);

    cmb_MonitorFenster = new QComboBox(this);
    cmb_MonitorFenster->setObjectName(QStringLiteral("cmb_MonitorFenster"));
    cmb_MonitorFenster->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmb_MonitorAnfrage = new QComboBox(this);
    cmb_MonitorAnfrage->setObjectName(QStringLiteral("cmb_MonitorAnfrage"));
    cmb_MonitorAnfrage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chk_MonitorFehler = new QCheckBox(this);
    chk_MonitorFehler->setObjectName(QStringLiteral("chk_MonitorFehler"));
    btn_MonitorPause = new QPushButton(this);
    btn_MonitorPause->setObjectName(QStringLiteral("btn_MonitorPause"));
    btn_MonitorPause->setCheckable(true);
    btn_MonitorLeeren = new QPushButton(this);
    btn_MonitorLeeren->setObjectName(QStringLiteral("btn_MonitorLeeren"));
    btn_MonitorKopieren = new QPushButton(this);
    btn_MonitorKopieren->setObjectName(QStringLiteral("btn_MonitorKopieren"));
    btn_MonitorSpeichern = new QPushButton(this);
    btn_MonitorSpeichern->setObjectName(QStringLiteral("btn_MonitorSpeichern"));
    lbl_MonitorAnzahl = new QLabel(this);
    lbl_MonitorAnzahl->setObjectName(QStringLiteral("lbl_MonitorAnzahl"));
    grd_Monitor = new QTableView(this);
    grd_Monitor->setObjectName(QStringLiteral("grd_Monitor"));
    grd_Monitor->setModel(&d->filter);
    grd_Monitor->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Monitor->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd_Monitor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Monitor->setWordWrap(false);
    grd_Monitor->verticalHeader()->hide();
    grd_Monitor->verticalHeader()->setDefaultSectionSize(grd_Monitor->fontMetrics().height() + 4);
    grd_Monitor->horizontalHeader()->setStretchLastSection(true);
    // resizeColumnsToContents then measures at most 100 rows.
    grd_Monitor->horizontalHeader()->setResizeContentsPrecision(100);

    auto* filterzeile = new QHBoxLayout;
    filterzeile->addWidget(cmb_MonitorFenster);
    filterzeile->addWidget(cmb_MonitorAnfrage);
    filterzeile->addWidget(chk_MonitorFehler);
    filterzeile->addStretch(1);
    filterzeile->addWidget(lbl_MonitorAnzahl);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {btn_MonitorPause, btn_MonitorLeeren, btn_MonitorKopieren, btn_MonitorSpeichern})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(filterzeile);
    spalte->addWidget(grd_Monitor, 1);
    spalte->addLayout(knoepfe);

    // The combos' item data are the filter keys, with the empty string meaning all. After
    // refiltering, the table jumps to the newest row and the label counts the visible rows.
    const auto filterAnwenden = [this] {
        d->filter.fenster = cmb_MonitorFenster->currentData().toString();
        d->filter.anfrage = cmb_MonitorAnfrage->currentData().toString();
        d->filter.nurFehler = chk_MonitorFehler->isChecked();
        d->filter.Anwenden();
        grd_Monitor->scrollToBottom();
        lbl_MonitorAnzahl->setText(TextFor(829).arg(d->filter.rowCount()));
    };
    connect(cmb_MonitorFenster, &QComboBox::currentIndexChanged, this, filterAnwenden);
    connect(cmb_MonitorAnfrage, &QComboBox::currentIndexChanged, this, filterAnwenden);
    connect(chk_MonitorFehler, &QCheckBox::toggled, this, filterAnwenden);
    // Unpausing catches up at once with what was recorded during the pause, as far as Seit still
    // returns it.
    connect(btn_MonitorPause, &QPushButton::toggled, this, [this](bool an) {
        if (!an)
            Nachladen();
    });
    // Also empties the library's recording, and moves letzte to its last number so that calls
    // already counted are not taken again.
    connect(btn_MonitorLeeren, &QPushButton::clicked, this, [this] {
        Mitschnitt().Leeren();
        d->letzte = Mitschnitt().LetzteNummer();
        d->modell.Leeren();
        lbl_MonitorAnzahl->setText(TextFor(829).arg(0));
    });
    connect(btn_MonitorKopieren, &QPushButton::clicked, this, &frm_BusMonitor::Kopieren);
    connect(btn_MonitorSpeichern, &QPushButton::clicked, this, &frm_BusMonitor::Speichern);

    SetzeTexte();
    resize(1000, 420);
    // The timer runs only while the window is shown; the constructor's own Nachladen fills the
    // table once before that.
    d->takt.setInterval(200);
    connect(&d->takt, &QTimer::timeout, this, &frm_BusMonitor::Nachladen);
    Nachladen();
}

void frm_BusMonitor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    d->takt.start();
    Nachladen();
}

void frm_BusMonitor::hideEvent(QHideEvent* event) {
    d->takt.stop();
    QWidget::hideEvent(event);
}

frm_BusMonitor::~frm_BusMonitor() {
    delete d;
}

// A monitor that already exists keeps its first parent; parent is used only when a new one is
// made.
frm_BusMonitor* frm_BusMonitor::Zeigen(QWidget* parent) {
    if (!einziger)
        einziger = new frm_BusMonitor(parent);
    einziger->show();
    einziger->raise();
    einziger->activateWindow();
    einziger->Nachladen();
    return einziger;
}

frm_BusMonitor* frm_BusMonitor::Offen() {
    return einziger;
}

void frm_BusMonitor::SetzeTexte() {
    setWindowTitle(TextFor(801));
    d->modell.titel.clear();
    for (int s = 0; s < Mitschnittspalte::Anzahl; ++s)
        d->modell.titel << TextFor(804 + s);
    chk_MonitorFehler->setText(TextFor(820));
    btn_MonitorPause->setText(TextFor(821));
    btn_MonitorLeeren->setText(TextFor(822));
    btn_MonitorKopieren->setText(TextFor(823));
    btn_MonitorSpeichern->setText(TextFor(824));
    const QSignalBlocker ruhe1(cmb_MonitorFenster);
    const QSignalBlocker ruhe2(cmb_MonitorAnfrage);
    if (cmb_MonitorFenster->count() == 0)
        cmb_MonitorFenster->addItem(TextFor(817) + QLatin1Char(' ') + TextFor(819), QString());
    if (cmb_MonitorAnfrage->count() == 0)
        cmb_MonitorAnfrage->addItem(TextFor(818) + QLatin1Char(' ') + TextFor(819), QString());
    lbl_MonitorAnzahl->setText(TextFor(829).arg(d->filter.rowCount()));
}

void frm_BusMonitor::Nachladen() {
    // A status text asked of the library below may wait for the bus thread, whose event loop
    // runs this timer again.
    if (d->laedt || btn_MonitorPause->isChecked())
        return;
    // Returns at once while paused or already loading; the scope guard clears laedt on every
    // return path.
    d->laedt = true;
    const auto ende = qScopeGuard([this] { d->laedt = false; });

    QScrollBar* leiste = grd_Monitor->verticalScrollBar();
    // Measured before rows are added: an empty or fully scrolled table counts as at the end and
    // then follows the new rows.
    const bool amEnde = leiste->value() >= leiste->maximum();
    QVector<BusAufrufEintrag> neu = Mitschnitt().Seit(d->letzte);
    const bool neueZeilen = !neu.isEmpty();
    if (neueZeilen) {
        // The last entry's number is where the next look starts.
        d->letzte = neu.constLast().aufruf.nummer;
        // New entries of the filters, in the order they first came.
        const QSignalBlocker ruhe1(cmb_MonitorFenster);
        const QSignalBlocker ruhe2(cmb_MonitorAnfrage);
        for (const BusAufrufEintrag& e : std::as_const(neu)) {
            const BusAufruf& a = e.aufruf;
            if (a.fenster != 0) {
                const QString k = FensterSchluessel(e);
                if (!d->fensterSchluessel.contains(k)) {
                    d->fensterSchluessel.insert(k);
                    cmb_MonitorFenster->addItem(k.mid(2), k);
                }
            }
            const QString ak = AdressSchluessel(a);
            // Address keys share the window combo's set; their prefixes keep them apart from
            // window keys.
            if (!d->fensterSchluessel.contains(ak)) {
                d->fensterSchluessel.insert(ak);
                cmb_MonitorFenster->addItem(a.adresse >= 0 ? TextFor(825).arg(a.adresse) : TextFor(826), ak);
            }
            const QString rk = AnfrageSchluessel(a);
            if (!d->anfrageSchluessel.contains(rk)) {
                d->anfrageSchluessel.insert(rk);
                QString text = QString::fromLatin1(BusFunktionName(a.funktion));
                // Transmit requests show their code and the Name column, falling back to the
                // function's name when the name is empty.
                if (rk.startsWith(u't') || rk.startsWith(u's')) {
                    const QString name = MitschnittFeld(e, Mitschnittspalte::Name, {}, QLocale::c());
                    text = QStringLiteral("%1 %2").arg(a.code).arg(name.isEmpty() ? text : name);
                }
                cmb_MonitorAnfrage->addItem(text, rk);
            }
        }
        const bool erste = d->modell.zeilen.isEmpty();
        // Capped at the recording's size, so the model never holds more calls than the library
        // keeps.
        d->modell.Anhaengen(std::move(neu), Mitschnitt().Groesse());
        // The columns fit the first calls shown (measured over a hundred rows at most).
        if (erste)
            grd_Monitor->resizeColumnsToContents();
    }

    // The library's texts of the failures' statuses, asked once each, never while a call waits
    // or a run holds the input (between a procedure's requests).
    if (!BusWartet() && !EingabeGesperrt()) {
        // Each missing result code is asked for once, even when many rows share it; cached texts
        // are never asked for again.
        QList<qint32> fehlen;
        for (const BusAufrufEintrag& e : std::as_const(d->modell.zeilen)) {
            if (BrauchtStatustext(e.aufruf) && !d->modell.statustexte.contains(e.aufruf.ergebnis) &&
                !fehlen.contains(e.aufruf.ergebnis))
                fehlen << e.aufruf.ergebnis;
        }
        for (qint32 status : std::as_const(fehlen))
            d->modell.statustexte.insert(status, StatusText(status));
        if (!fehlen.isEmpty())
            d->modell.StatustexteGeaendert();
    }
    // Counts the rows the filter lets through, not all rows held.
    lbl_MonitorAnzahl->setText(TextFor(829).arg(d->filter.rowCount()));
    // Follows new calls while scrolled to the end; stays put while the user reads older ones.
    if (amEnde && neueZeilen) {
        grd_Monitor->doItemsLayout(); // the scroll bar's range takes the new rows now
        grd_Monitor->scrollToBottom();
    }
}

int frm_BusMonitor::ZeilenSichtbar() const {
    return d->filter.rowCount();
}

QString frm_BusMonitor::Zelle(int zeile, int spalte) const {
    // Row and column are in the filtered table's terms, not the model's.
    return d->filter.index(zeile, spalte).data().toString();
}

void frm_BusMonitor::Kopieren() {
    QModelIndexList auswahl = grd_Monitor->selectionModel()->selectedRows();
    if (auswahl.isEmpty())
        return;
    // Selected rows come in the order they were picked; sorting restores the table's order.
    std::sort(auswahl.begin(), auswahl.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList zeilen{d->modell.titel.join(u'\t')};
    for (const QModelIndex& i : std::as_const(auswahl)) {
        QStringList felder;
        for (int s = 0; s < Mitschnittspalte::Anzahl; ++s)
            felder << Zelle(i.row(), s).replace(u'\t', u' ');
        zeilen << felder.join(u'\t');
    }
    QApplication::clipboard()->setText(zeilen.join(u'\n') + u'\n');
}

QByteArray frm_BusMonitor::CsvInhalt() const {
    // UTF-8 with its byte order mark, so that a spreadsheet reads the umlauts as they are.
    QString text = QStringLiteral("\uFEFF") + MitschnittCsvKopf() + QStringLiteral("\r\n");
    for (int z = 0; z < d->filter.rowCount(); ++z) {
        // Maps each shown row to its model row, so the file holds exactly the filtered rows, in
        // table order.
        const BusAufrufEintrag& e = d->modell.zeilen[d->filter.mapToSource(d->filter.index(z, 0)).row()];
        // A status text not yet fetched is written empty.
        text += MitschnittCsvZeile(e, d->modell.Statustext(e.aufruf)) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool frm_BusMonitor::Speichern() {
    const QString pfad = DateiSpeichernDialog(this, TextFor(801), TextFor(827));
    if (pfad.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(CsvInhalt()) < 0 || !datei.commit()) {
        Meldung(TextFor(828).arg(pfad, datei.errorString()), TextFor(801), MeldungSymbol::Fehler);
        return false;
    }
    return true;
}
