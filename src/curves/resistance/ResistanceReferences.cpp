// Reference capture, adjustments and regressions of the user-curve page. The controls exist (see
// ResistanceCurvePage.cpp); their procedures come here.
#include "curves/resistance/ResistanceCurvePage.h"

#include "base/Globales.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "curves/resistance/model/Interpolation.h"
#include "curves/resistance/model/Konstanten.h"
#include "curves/resistance/model/Regression.h"
#include "window/BusTransfer.h"
#include "window/CheckKorr.h"
#include "window/InstrumentFields.h"
#include "window/plot/KurvenPlot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int TextIstwertHolen = 939;
constexpr int TextTemperatur = 982;
constexpr int MessSekunden = 9; // the instrument needs 8 s for a measurement

// The numbers of a reference row's key columns; a text that is no number sorts after every number.
QVector<std::optional<double>> Schluessel(const QTableWidget* tabelle, int zeile,
                                          const QVector<int>& spalten) {
    QVector<std::optional<double>> s;
    for (int spalte : spalten) {
        const QTableWidgetItem* item = tabelle->item(zeile, spalte);
        bool ok = false;
        const double wert = ZahlAusEingabe(item ? item->text() : QString(), &ok);
        s << (ok ? std::optional<double>(wert) : std::nullopt);
    }
    return s;
}

bool Kleiner(const QVector<std::optional<double>>& a, const QVector<std::optional<double>>& b) {
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (!a[i] || !b[i])
            return a[i].has_value();
        return *a[i] < *b[i];
    }
    return false;
}

// The program's grid of the regressions, as it is at the time of the click.
QVector<double> Regressionsgitter() {
    return QVector<double>(Stuetzpunkte.begin(), Stuetzpunkte.end());
}

} // namespace

bool ResistanceCurvePage::KorrekturAktiv() {
    // The guard's requests as a run of their own: the window stays served between them.
    BusTransfer transfer(f, BusTransfer::Optionen(f.Caption));
    return CheckKorr(f, &transfer);
}

void ResistanceCurvePage::btn_41ReadR_Click() {
    if (Lin41LeseAktiv)
        return;
    f.KDX41_ReadR_Active = true;
    const auto frei = qScopeGuard([this] { f.KDX41_ReadR_Active = false; });

    qint16 status = Status::Ok;
    qint32 haelften[2] = {0, 0};
    {
        BusTransfer transfer(f, BusTransfer::Optionen(f.Caption));
        // The user is offered to clear a correction; the reading goes on whatever the answer.
        CheckKorr(f, &transfer);
        transfer.FortschrittOeffnen(TextFor(TextIstwertHolen), MessSekunden);
        qint32 wort = Parameterzugriff::WiderstandMessenWort;
        status = transfer.ParameterSchreiben(Parameterzugriff::WiderstandMessenNummer, wort);
        // The bar counts the seconds of the measurement.
        for (int s = 1; status == Status::Ok && s <= MessSekunden; ++s) {
            if (!transfer.Warte(1000))
                return;
            transfer.Stand(s);
        }
        if (status == Status::Ok)
            status = transfer.ParameterLesen(Parameterzugriff::WiderstandErsteHaelfte, haelften[0]);
        if (status == Status::Ok)
            status = transfer.ParameterLesen(Parameterzugriff::WiderstandZweiteHaelfte, haelften[1]);
        // A lost instrument was reported once by the transfer.
        if (transfer.Verloren())
            return;
    }
    if (status != Status::Ok) {
        Hinweis(FehlerText(status), MeldungSymbol::Keins);
        return;
    }
    float ohm = 0.0f;
    const bool keinWert = (haelften[0] == 0xFFFF && haelften[1] == 0xFFFF) ||
                          IntsZuFloat(haelften[0], haelften[1], ohm) != 0 || !std::isfinite(ohm);
    if (keinWert) {
        txb_41akt_Tist->setText(QString::number(static_cast<int>(Lin41Fehlwert)));
        return;
    }
    lbl_41Res->setText(WiderstandTextRegel(ohm));
    // The temperature the instrument's curve gives the resistance as shown.
    const double gezeigt = std::round(ZahlAusEingabe(lbl_41Res->text(), nullptr) * 1e5) / 1e5;
    const Lin41Wert t =
        Lin41WiderstandZuTemp(gezeigt, Lin41Punktzahl, kopie.Lin41Widerstand, kopie.Lin41Temperatur);
    if (!t.meldung.isEmpty())
        Hinweis(t.meldung, MeldungSymbol::Keins);
    txb_41akt_Tist->setText(FormatNachkomma(t.wert, 5));
    txb_41akt_Tsoll->setFocus();
}

void ResistanceCurvePage::btn_41GetRef_Click() {
    // Offered to clear a correction; the addition goes on whatever the answer.
    KorrekturAktiv();
    bool istOk = false;
    bool sollOk = false;
    const double ist = ZahlAusEingabe(txb_41akt_Tist->text(), &istOk);
    const double soll = ZahlAusEingabe(txb_41akt_Tsoll->text(), &sollOk);
    // -999999: the last reading gave no value; the resistance shown belongs to an earlier one.
    if (!istOk || ist == Lin41Fehlwert) {
        Hinweis(TextFor(714), MeldungSymbol::Ausruf);
        txb_41akt_Tist->setFocus();
    } else if (!sollOk) {
        Hinweis(TextFor(714), MeldungSymbol::Ausruf);
        txb_41akt_Tsoll->setFocus();
    } else {
        QString widerstand = lbl_41Res->text();
        if (widerstand == KeinWert()) {
            // A temperature read from the display: the resistance the instrument's curve gives it.
            const Lin41Wert r =
                Lin41TempZuWiderstand(ist, Lin41Punktzahl, kopie.Lin41Widerstand, kopie.Lin41Temperatur);
            if (!r.meldung.isEmpty())
                Hinweis(r.meldung, MeldungSymbol::Keins);
            widerstand = FormatNachkomma(r.wert, 5);
        }
        const int zeile = grd_41Regression->rowCount();
        const QSignalBlocker ruhig(grd_41Regression);
        grd_41Regression->insertRow(zeile);
        const QString texte[3] = {FormatNachkomma(ist, 5), widerstand, FormatNachkomma(soll, 3)};
        for (int s = 0; s < 3; ++s)
            grd_41Regression->setItem(zeile, s, Referenzzelle(texte[s]));
    }
    ReferenzenSortieren();
    Lin41Referenzknoepfe();
    Lin41Layout();
    PlotAktualisieren();
}

QTableWidgetItem* ResistanceCurvePage::Referenzzelle(const QString& text) const {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void ResistanceCurvePage::ReferenzenSortieren() {
    // The key is the column of the current cell, or the selected columns from left to right; it
    // stays while no cell is current.
    if (grd_41Regression->currentColumn() >= 0) {
        QVector<int> spalten;
        for (const QTableWidgetSelectionRange& b : grd_41Regression->selectedRanges())
            for (int s = b.leftColumn(); s <= b.rightColumn(); ++s)
                if (!spalten.contains(s))
                    spalten << s;
        std::sort(spalten.begin(), spalten.end());
        if (spalten.isEmpty())
            spalten << grd_41Regression->currentColumn();
        referenzSortierung = spalten;
    }
    const int n = grd_41Regression->rowCount();
    QVector<int> folge(n);
    for (int z = 0; z < n; ++z)
        folge[z] = z;
    std::stable_sort(folge.begin(), folge.end(), [this](int a, int b) {
        return Kleiner(Schluessel(grd_41Regression, a, referenzSortierung),
                       Schluessel(grd_41Regression, b, referenzSortierung));
    });
    QVector<QStringList> texte(n);
    for (int z = 0; z < n; ++z)
        for (int s = 0; s < 3; ++s) {
            const QTableWidgetItem* item = grd_41Regression->item(folge[z], s);
            texte[z] << (item ? item->text() : QString());
        }
    // No data row is current afterwards.
    const QSignalBlocker ruhig(grd_41Regression);
    grd_41Regression->setCurrentItem(nullptr);
    grd_41Regression->clearSelection();
    for (int z = 0; z < n; ++z)
        for (int s = 0; s < 3; ++s)
            grd_41Regression->setItem(z, s, Referenzzelle(texte[z][s]));
}

void ResistanceCurvePage::btn_41DelSel_Click() {
    const int zeile = grd_41Regression->currentRow();
    if (zeile < 0 || zeile >= grd_41Regression->rowCount())
        return;
    const int spalte = grd_41Regression->currentColumn();
    {
        // The rows below move up; the row number stays current, the inputs keep their texts.
        const QSignalBlocker ruhig(grd_41Regression);
        grd_41Regression->removeRow(zeile);
        if (zeile < grd_41Regression->rowCount())
            grd_41Regression->setCurrentCell(zeile, qMax(0, spalte));
        else
            grd_41Regression->setCurrentItem(nullptr);
    }
    Lin41Referenzknoepfe();
    Lin41Layout();
    PlotAktualisieren();
}

void ResistanceCurvePage::grd_41Regression_EnterCell(int zeile, int) {
    if (zeile < 0 || zeile >= grd_41Regression->rowCount())
        return;
    const auto text = [this, zeile](int s) {
        const QTableWidgetItem* item = grd_41Regression->item(zeile, s);
        return item ? item->text() : QString();
    };
    txb_41akt_Tist->setText(text(0));
    lbl_41Res->setText(text(1));
    txb_41akt_Tsoll->setText(text(2));
}

void ResistanceCurvePage::txb_41akt_Tist_Geaendert() {
    // A typed temperature: the next reference takes its resistance from the curve.
    lbl_41Res->setText(KeinWert());
}

QVector<Lin41Referenz> ResistanceCurvePage::Referenzen() const {
    QVector<Lin41Referenz> r;
    for (const Zeilentexte& z : Referenzzeilen())
        r << Lin41Referenz{z[0], z[1], z[2]};
    return r;
}

void ResistanceCurvePage::Berechnen(
    const std::function<Lin41Rechnung(const QVector<Lin41Referenz>&)>& verfahren) {
    // No curve on top of an active offset or scale correction.
    if (KorrekturAktiv())
        return;
    const Lin41Rechnung e = verfahren(Referenzen());
    if (e.ok) {
        grd_41DatenEdit->setRowCount(Lin41Punktzahl);
        for (int i = 1; i <= Lin41Punktzahl; ++i)
            ZeileSetzen(i, QString::number(i), e.widerstand[i - 1], e.temperatur[i - 1]);
        EditorNachFuellen();
        if (e.fallendeZeile > 0) {
            // Said now, not only when the write refuses the curve.
            grd_41DatenEdit->setCurrentCell(e.fallendeZeile - 1, 1);
            Hinweis(TextFor(437).arg(e.fallendeZeile), MeldungSymbol::Ausruf);
        }
    } else {
        if (e.referenzzeile > 0)
            grd_41Regression->setCurrentCell(e.referenzzeile - 1, 1);
        Hinweis(e.meldung, e.symbol);
    }
    Lin41Vergleichen();
}

void ResistanceCurvePage::btn_41_1pt_Click() {
    Berechnen(Lin41Abgleich1Punkt);
}

void ResistanceCurvePage::btn_41_2pt_Click() {
    Berechnen(Lin41Abgleich2Punkt);
}

void ResistanceCurvePage::btn_41_r2_Click() {
    Berechnen([this](const QVector<Lin41Referenz>& r) {
        return Lin41Regression2(r, Regressionsgitter(), chk_RegressionLimit->isChecked());
    });
}

void ResistanceCurvePage::btn_41_r3_Click() {
    Berechnen([this](const QVector<Lin41Referenz>& r) {
        return Lin41Regression3(r, Regressionsgitter(), chk_RegressionLimit->isChecked());
    });
}

void ResistanceCurvePage::btn_41_r4_Click() {
    Berechnen([this](const QVector<Lin41Referenz>& r) {
        return Lin41Regression4(r, Regressionsgitter(), chk_RegressionLimit->isChecked());
    });
}

QWidget* ResistanceCurvePage::BaueAbweichungswahl() {
    chk_41Abweichung = new QCheckBox(frm_41);
    chk_41Abweichung->setObjectName(QStringLiteral("chk_41Abweichung"));
    connect(chk_41Abweichung, &QCheckBox::toggled, this, [this] { PlotAktualisieren(); });
    return chk_41Abweichung;
}

void ResistanceCurvePage::PlotErgaenzen(QVector<PlotReihe>& reihen, QString& titelX, QString& titelY) const {
    PlotReihe referenzen;
    referenzen.name = TextFor(436);
    referenzen.farbe = QColor(200, 110, 0);
    referenzen.linie = false;
    referenzen.marker = true;
    for (const Zeilentexte& z : Referenzzeilen()) {
        bool okR = false;
        bool okT = false;
        const double r = ZahlAusEingabe(z[1], &okR);
        const double t = ZahlAusEingabe(z[2], &okT);
        if (okR && okT && !Lin41IstMarke(r))
            referenzen.punkte << QPointF(r, t);
    }
    // First, so that the curves keep their places (the table's curve stays last).
    reihen.prepend(referenzen);
    if (!chk_41Abweichung || !chk_41Abweichung->isChecked())
        return;
    // Small adjustments vanish on the curve itself: R - Pt100(T) over T shows them. A deviation
    // below what the value resolves (five decimals, or the single-precision copy of the
    // instrument) is rounding, not an adjustment: it shows as 0.
    for (PlotReihe& reihe : reihen)
        for (QPointF& p : reihe.punkte)
            p = QPointF(p.y(), Pt100Abweichung(p.x(), p.y()));
    titelX = TextFor(TextTemperatur);
    titelY = TextFor(434);
}
