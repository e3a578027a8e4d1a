/*
 * Fills and edits the moisture meter's material choice. Lesen reads the four group counts, the
 * user-curve count, the favourite count and each favourite's index over one BusTransfer, then sets
 * the option buttons and combo boxes from them. Each user change goes through a handler that drops
 * it while a filling runs and asks LoggerVerweigert first. The handler then lets Schreiben write
 * one parameter, and Nachlesen refills the page inside that same transfer. Every favourite combo
 * shows the shared Materialliste unless its index lies outside it. Setzen guards hold
 * f.KDX46_ReadMat_Active or KDX46_ReadMaterialwahl true while work runs, so index changes made by
 * the filling write nothing back.
 */
#include "curves/moisture/MaterialPage.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "widgets/ControlArray.h"
#include "widgets/Twips.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QVBoxLayout>
#include <type_traits>

namespace {

// Text numbers handed to TextFor by SetzeTexte and LoggerVerweigert.
constexpr int TextLoggerHatDaten = 748;
constexpr int TextFreieWahl = 752;
constexpr int TextVorauswahl = 753;
constexpr int TextVorauswahlVon = 754;
constexpr int TextMaterialien = 755;

// Sets a flag for the lifetime of the guard.
struct Setzen {
    // The destructor sets false rather than the earlier value, so every caller checks that the
    // flag is clear before making a guard.
    explicit Setzen(bool& f) : flag(f) { flag = true; }
    ~Setzen() { flag = false; }
    // Not copyable, so only one guard ever clears its flag.
    Setzen(const Setzen&) = delete;
    Setzen& operator=(const Setzen&) = delete;
    bool& flag;
};

// A favourite's list of materials, hidden until the instrument's count of favourites shows it.
// Its width rule and its popup's uniform rows are set on its first showing: setting either
// builds the popup (a list view with its scroll bars and scrollers), which a list that stays
// hidden never needs.
class Favoritenliste : public QComboBox {
public:
    explicit Favoritenliste(QWidget* eltern) : QComboBox(eltern) {
        setMinimumContentsLength(10);
        hide();
    }

    // show() and hide() both come through here, so this catches the first showing however it
    // happens.
    void setVisible(bool sichtbar) override {
        if (sichtbar && !eingerichtet) {
            eingerichtet = true;
            // The width follows a material name, not the longest of a list that may be very long.
            setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            // If the view is not a QListView, qobject_cast yields nullptr and only the width rule
            // is set.
            if (auto* ansicht = qobject_cast<QListView*>(view()))
                ansicht->setUniformItemSizes(true);
        }
        QComboBox::setVisible(sichtbar);
    }

private:
    bool eingerichtet = false;
};

} // namespace

MaterialPage::MaterialPage(InstrumentFields& felder, QWidget* parent) : InstrumentPage(felder, parent) {
    liste = new Materialliste(this);

    frm_46Materialwahl = new QGroupBox(this);
    frm_46Materialwahl->setObjectName(QStringLiteral("frm_46Materialwahl"));
    auto* rahmen = new QVBoxLayout(frm_46Materialwahl);
    // Button 0 is the free choice and button 1 the preselection; only toggled(true) is forwarded,
    // so the button that turns off causes no second write.
    for (int o = 0; o < 2; ++o) {
        auto* knopf = new QRadioButton(frm_46Materialwahl);
        knopf->setObjectName(Feldelement("opt_46Materialwahl", o));
        opt_46Materialwahl[o] = knopf;
        rahmen->addWidget(knopf);
        connect(knopf, &QRadioButton::toggled, this, [this, o](bool an) {
            if (an)
                opt_46Materialwahl_Click(o);
        });
    }

    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(Tw(300), 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        lbl_46Materialzahl[i] = new QLabel(frm_46Materialwahl);
        lbl_46Materialzahl[i]->setObjectName(Feldelement("lbl_46Materialzahl", i));
    }
    cmb_46Favoritenzahl = new QComboBox(frm_46Materialwahl);
    cmb_46Favoritenzahl->setObjectName(QStringLiteral("cmb_46Favoritenzahl"));
    zeile->addWidget(lbl_46Materialzahl[0]);
    zeile->addWidget(cmb_46Favoritenzahl);
    zeile->addWidget(lbl_46Materialzahl[1]);
    zeile->addStretch(1);
    rahmen->addLayout(zeile);
    // currentIndexChanged also fires when Lesen clears and refills this combo; the handler drops
    // those while KDX46_ReadMat_Active is set.
    connect(cmb_46Favoritenzahl, &QComboBox::currentIndexChanged, this,
            [this] { cmb_46Favoritenzahl_Click(); });

    auto* favoriten = new QVBoxLayout;
    favoriten->setContentsMargins(Tw(300), 0, 0, 0);
    for (int k = 0; k < MaterialParameter::Favoriten; ++k) {
        QComboBox* l = new Favoritenliste(frm_46Materialwahl);
        l->setObjectName(Feldelement("cmb_46Favorit", k));
        // Every favourite starts on the shared list; FavoritZeigen may swap in a combo's own list
        // later.
        l->setModel(liste);
        cmb_46Favorit[k] = l;
        favoriten->addWidget(l, 0, Qt::AlignLeft);
        connect(l, &QComboBox::currentIndexChanged, this, [this, k] { cmb_46Favorit_Click(k); });
    }
    rahmen->addLayout(favoriten);
    rahmen->addStretch(1);

    auto* seite = new QVBoxLayout(this);
    seite->addWidget(frm_46Materialwahl, 0, Qt::AlignLeft | Qt::AlignTop);
    seite->addStretch(1);
    // The whole choice stays hidden until Lesen reads the favourite count successfully.
    frm_46Materialwahl->hide();

    SetzeTexte();
}

void MaterialPage::SetzeTexte() {
    opt_46Materialwahl[0]->setText(TextFor(TextFreieWahl));
    opt_46Materialwahl[1]->setText(TextFor(TextVorauswahl));
    lbl_46Materialzahl[0]->setText(TextFor(TextVorauswahlVon));
    lbl_46Materialzahl[1]->setText(TextFor(TextMaterialien));
}

void MaterialPage::Zuruecksetzen() {
    // The counts drop to 0 so the next Lesen starts from nothing read.
    AnzahlH = AnzahlB = AnzahlP = AnzahlS = 0;
    f.Lin465Anzahl = 0;
    frm_46Materialwahl->hide();
}

Materialliste* MaterialPage::ListeVon(int k) const {
    // Every model given to a favourite combo is liste or an eigeneListe entry, so the cast always
    // meets a Materialliste.
    return static_cast<Materialliste*>(cmb_46Favorit[k]->model());
}

void MaterialPage::KDX46_MaterialwahlLesen() {
    if (f.KDX46_ReadMat_Active)
        return;
    // Set before the transfer lets events run, so a filling asked for meanwhile is dropped.
    Setzen aktiv(f.KDX46_ReadMat_Active);
    // The transfer uses text 461 as its done message; it also gives Lesen the transfer to read
    // through.
    BusTransfer::Optionen optionen;
    optionen.erledigt = TextFor(461);
    BusTransfer t(f, optionen);
    Lesen(t);
}

void MaterialPage::Nachlesen(BusTransfer& t) {
    // A transfer that lost the instrument has already told the user, so no filling is asked of it.
    if (f.KDX46_ReadMat_Active || t.Verloren())
        return;
    Setzen aktiv(f.KDX46_ReadMat_Active);
    Lesen(t);
}

void MaterialPage::Lesen(BusTransfer& t) {
    // A count that cannot be read, or reads as negative, keeps the old one.
    const auto anzahl = [&t](int parameter, auto& ziel) {
        // Takes any integer target type; a failed read or a value below 0 after MitVorzeichen
        // leaves the target as it was.
        qint32 wort = 0;
        if (t.ParameterLesen(parameter, wort) != Status::Ok)
            return;
        const qint32 wert = MitVorzeichen(wort);
        if (wert >= 0)
            ziel = static_cast<std::remove_reference_t<decltype(ziel)>>(wert);
    };
    anzahl(MaterialParameter::AnzahlH, AnzahlH);
    anzahl(MaterialParameter::AnzahlB, AnzahlB);
    anzahl(MaterialParameter::AnzahlP, AnzahlP);
    anzahl(MaterialParameter::AnzahlS, AnzahlS);
    // Starts at -1 so an unread user-curve count leaves f.Lin465Anzahl unchanged.
    qint32 benutzer = -1;
    anzahl(MaterialParameter::Benutzerkurven, benutzer);
    if (benutzer >= 0)
        f.Lin465Anzahl = static_cast<qint16>(qMin(benutzer, MaterialParameter::MaxBenutzerkurven));

    // Refilled with 1 to Favoriten each time, which also drops an extra out-of-range entry left by
    // an earlier filling.
    cmb_46Favoritenzahl->clear();
    for (int n = 1; n <= MaterialParameter::Favoriten; ++n)
        cmb_46Favoritenzahl->addItem(QString::number(n), n);
    liste->Setze(Materialzahlen{AnzahlH, AnzahlB, AnzahlP, AnzahlS, f.Lin465Anzahl});
    // Puts back the shared list on combos that FavoritZeigen had given their own list.
    for (QComboBox* l : cmb_46Favorit) {
        if (l->model() != liste)
            l->setModel(liste);
    }

    qint32 wort = 0;
    // The favourite count decides which option button is shown as chosen; if it cannot be read,
    // the whole choice is hidden.
    if (const qint16 status = t.ParameterLesen(MaterialParameter::Favoritenzahl, wort);
        status != Status::Ok) {
        // The sixth request of the filling; the status bar says where it stopped.
        t.Misslungen(6, status);
        frm_46Materialwahl->hide();
        return;
    }
    const qint32 favoriten = MitVorzeichen(wort);
    frm_46Materialwahl->show();
    // A count of 0 or below means free choice: the count combo is disabled and all favourites are
    // hidden.
    if (favoriten < 1) {
        opt_46Materialwahl[0]->setChecked(true);
        cmb_46Favoritenzahl->setEnabled(false);
        for (QComboBox* l : cmb_46Favorit)
            l->hide();
        return;
    }
    opt_46Materialwahl[1]->setChecked(true);
    cmb_46Favoritenzahl->setEnabled(true);
    // A count the list does not have is shown as it is.
    if (favoriten > MaterialParameter::Favoriten)
        cmb_46Favoritenzahl->addItem(QString::number(favoriten), favoriten);
    cmb_46Favoritenzahl->setCurrentIndex(cmb_46Favoritenzahl->findData(favoriten));
    for (int k = 0; k < MaterialParameter::Favoriten; ++k) {
        cmb_46Favorit[k]->show();
        // Favourites beyond the count stay visible but disabled; with a count of 3, only k = 0, 1
        // and 2 are enabled.
        cmb_46Favorit[k]->setEnabled(k < favoriten);
        // A favourite whose index cannot be read is shown as index 0.
        qint32 index = 0;
        if (t.ParameterLesen(MaterialParameter::Favorit + k, wort) == Status::Ok)
            index = MitVorzeichen(wort);
        FavoritZeigen(k, index);
    }
}

void MaterialPage::FavoritZeigen(int k, qint32 index) {
    QComboBox* l = cmb_46Favorit[k];
    if (!liste->Zahlen().Enthaelt(index)) {
        // No material has this index: the list gets an entry of its own for it, so the page
        // shows what the instrument holds rather than another material.
        if (!eigeneListe[k])
            eigeneListe[k] = new Materialliste(this);
        eigeneListe[k]->Setze(liste->Zahlen(), index);
        l->setModel(eigeneListe[k]);
    }
    // Zeile maps the material index to a row of whichever list the combo now has.
    l->setCurrentIndex(ListeVon(k)->Zeile(index));
}

bool MaterialPage::LoggerVerweigert(bool optionZurueck) {
    // Refuses only when the logger holds data; otherwise the caller writes.
    if (!f.LoggerHatDaten)
        return false;
    bool verloren = false;
    if (optionZurueck) {
        // The option buttons go back to the choice the instrument still has; the count and
        // favourite lists keep what the user chose, and nothing else is asked.
        BusTransfer t(f, {});
        qint32 wort = 0;
        if (t.ParameterLesen(MaterialParameter::Favoritenzahl, wort) == Status::Ok)
            opt_46Materialwahl[MitVorzeichen(wort) != 0 ? 1 : 0]->setChecked(true);
        verloren = t.Verloren();
    }
    // A lost instrument was already reported by the transfer, so the logger message is skipped.
    if (!verloren)
        Meldung(TextFor(TextLoggerHatDaten), f.Caption, MeldungSymbol::Ausruf);
    return true;
}

void MaterialPage::Schreiben(const QString& titel, int parameter, qint32 wert) {
    BusTransfer::Optionen optionen;
    optionen.titel = titel;
    optionen.erledigt = TextFor(460);
    BusTransfer t(f, optionen);
    const qint16 status = t.ParameterSchreiben(parameter, wert);
    // A lost transfer gets neither an error text nor a refill.
    if (t.Verloren())
        return;
    if (status != Status::Ok)
        t.Fehler(FehlerText(status));
    // The refill runs after a refused write too, so the page falls back to what the instrument
    // holds.
    Nachlesen(t);
}

void MaterialPage::opt_46Materialwahl_Click(int o) {
    // KDX46_ReadMaterialwahl stops the re-entry that LoggerVerweigert's own setChecked would
    // cause.
    if (f.KDX46_ReadMat_Active || KDX46_ReadMaterialwahl || o < 0 || o > 1)
        return;
    Setzen aenderung(KDX46_ReadMaterialwahl);
    if (LoggerVerweigert(true))
        return;
    if (opt_46Materialwahl[o]->isChecked())
        Schreiben(QStringLiteral("opt_46Materialwahl_Click"), MaterialParameter::Favoritenzahl,
                  o == 1 ? 1 : 0);
}

void MaterialPage::cmb_46Favoritenzahl_Click() {
    const int zeile = cmb_46Favoritenzahl->currentIndex();
    // The index is -1 while Lesen has the combo cleared.
    if (zeile < 0 || f.KDX46_ReadMat_Active)
        return;
    if (LoggerVerweigert(false))
        return;
    Schreiben(QStringLiteral("cmb_46Favoritenzahl_Click"), MaterialParameter::Favoritenzahl,
              cmb_46Favoritenzahl->itemData(zeile).toInt());
}

void MaterialPage::cmb_46Favorit_Click(int k) {
    if (k < 0 || k >= MaterialParameter::Favoriten || f.KDX46_ReadMat_Active)
        return;
    const int zeile = cmb_46Favorit[k]->currentIndex();
    if (zeile < 0)
        return;
    if (LoggerVerweigert(false))
        return;
    Schreiben(QStringLiteral("cmb_46Favorit_Click"), MaterialParameter::Favorit + k,
              ListeVon(k)->Materialindex(zeile));
}
