// The moisture curve file of the curve tab shown and the plot beside every curve's table.
#include "curves/moisture/MoisturePage.h"

#include "base/Globales.h"
#include "base/Messages.h"
#include "base/Texts.h"
#include "files/model/Feuchtekurvendatei.h"
#include "window/InstrumentFields.h"
#include "window/plot/KurvenPlot.h"

#include <QTabWidget>
#include <QTableWidget>

namespace {

bool Rot(const QTableWidgetItem* zelle) {
    return zelle && zelle->foreground().style() != Qt::NoBrush &&
           zelle->foreground().color() == QColor(Qt::red);
}

// Both texts as numbers; "---" and other texts are no point of a plot.
std::optional<QPointF> Punkt(const QString& ref, const QString& feuchte) {
    bool okRef = false;
    bool okFeuchte = false;
    const double x = ZahlAusEingabe(ref, &okRef);
    const double y = ZahlAusEingabe(feuchte, &okFeuchte);
    if (!okRef || !okFeuchte)
        return std::nullopt;
    return QPointF(x, y);
}

} // namespace

bool MoisturePage::DateiLaden(const QByteArray& inhalt) {
    // The whole file is read and checked before the page changes.
    const auto gelesen = FeuchtedateiLesen(inhalt);
    if (const Lesefehler* fehler = std::get_if<Lesefehler>(&gelesen)) {
        LesefehlerMelden(*fehler, f.Caption);
        return false;
    }
    const FeuchtedateiInhalt& datei = std::get<FeuchtedateiInhalt>(gelesen);
    // The reference pairs replace the table only when the user agrees (or it holds none).
    const bool paareErsetzen = datei.paare && (grd_465Regression->rowCount() == 0 ||
                                               Meldung(TextFor(769), f.Caption, MeldungSymbol::Ausruf,
                                                       MeldungKnoepfe::JaNein) == MeldungAntwort::Ja);

    // The points go to the curve shown, whichever curve the file was saved from.
    const int k = reg_465UserTab->currentIndex();
    if (k >= 0 && k < Lin465::Kurven) {
        for (int j = 1; j <= Lin465::Punkte && j <= datei.punkte.size(); ++j) {
            ZelleSetzen(k, j, 1, datei.punkte[j - 1].ref);
            ZelleSetzen(k, j, 2, datei.punkte[j - 1].feuchte);
        }
    }
    if (paareErsetzen) {
        QVector<Lin465Paar> paare;
        for (const FeuchtekurveTexte::Paar& p : *datei.paare)
            paare.append({p.ref, p.feuchte});
        // In the order the accept button keeps.
        Lin465PaareSortieren(paare);
        PaareSetzen(paare);
    }
    InterpolationFreigeben();
    TabellenAnpassen();
    Lin465Vergleichen();
    return true;
}

std::optional<QByteArray> MoisturePage::DateiInhalt() {
    const int k = reg_465UserTab->currentIndex();
    if (k < 0 || k >= Lin465::Kurven)
        return std::nullopt;
    FeuchtekurveTexte texte;
    texte.kurve = k + 1;
    for (int j = 1; j <= kurven[k].grd_465DatenEdit->rowCount(); ++j)
        texte.punkte.append({Zelle(k, j, 0), Zelle(k, j, 1), Zelle(k, j, 2)});
    for (const Lin465Paar& p : Paare())
        texte.paare.append({p.ref, p.feuchte});
    const auto geschrieben = FeuchtedateiSchreiben(texte);
    if (const QByteArray* bytes = std::get_if<QByteArray>(&geschrieben))
        return *bytes;
    return std::nullopt;
}

void MoisturePage::PlotsAktualisieren() {
    // The reference pairs are the same in every plot.
    PlotReihe referenzen;
    referenzen.name = TextFor(436);
    referenzen.farbe = QColor(200, 110, 0);
    referenzen.linie = false;
    referenzen.marker = true;
    for (const Lin465Paar& p : Paare()) {
        if (const std::optional<QPointF> q = Punkt(p.ref, p.feuchte))
            referenzen.punkte.append(*q);
    }
    for (int i = 0; i < Lin465::Kurven; ++i)
        PlotAktualisieren(i, referenzen);
}

void MoisturePage::PlotAktualisieren(int i, const PlotReihe& referenzen) {
    const Kurve& k = kurven[i];
    if (!k.pic_465Kurve)
        return;

    // The instrument's copy once the curves were read.
    PlotReihe messgeraet;
    messgeraet.name = TextFor(422);
    messgeraet.farbe = QColor(150, 150, 150);
    messgeraet.gestrichelt = true;
    if (Lin465Geladen && i < AnzahlKurven()) {
        const Lin465Kennlinie& kl = Kennlinien[i];
        for (int j = 0; j < Lin465::Punkte; ++j) {
            if (kl.RefWert[j] != Lin465::Fehlwert && kl.Feuchte[j] != Lin465::Fehlwert)
                messgeraet.punkte.append(QPointF(kl.RefWert[j], kl.Feuchte[j]));
        }
    }

    // The table, its points red where they differ from the instrument.
    PlotReihe tabelle;
    tabelle.name = TextFor(421);
    tabelle.farbe = QColor(0, 70, 160);
    tabelle.marker = true;
    const QTableWidget* t = k.grd_465DatenEdit;
    for (int z = 0; z < t->rowCount(); ++z) {
        const std::optional<QPointF> q = Punkt(Zelle(i, z + 1, 1), Zelle(i, z + 1, 2));
        if (!q)
            continue;
        tabelle.punkte.append(*q);
        tabelle.rot.append(Rot(t->item(z, 1)) || Rot(t->item(z, 2)));
    }

    k.pic_465Kurve->SetzeAchsentitel(TextFor(758), feuchteKopf);
    k.pic_465Kurve->SetzeReihen({referenzen, messgeraet, tabelle});
}
