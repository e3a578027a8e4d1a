/*
 * Shows the alarm settings of each instrument channel (alarm on, maximum and minimum limit with
 * unit, horn, delay in minutes) and writes the user's changes back. AlarmSeiteLesen probes every
 * channel and gives each one that answers a row, with AlarmKanalNr mapping row to channel; index 0
 * is a placeholder and rows count from 1. AlarmLesen fills a row's controls, which ZeileAnlegen
 * creates on demand. Writes start from a checkbox click or from leaving a box, each in its own
 * BusTransfer, and the flags aufbau, grenzenSchreiben, HupeAktiv and f.AlarmLesenAktiv keep a
 * write from starting while the page is filled or another write runs.
 */
#include "pages/AlarmPage.h"

#include "base/Globales.h"
#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "pages/SeitenTransfer.h"
#include "pages/model/PageRequests.h"
#include "widgets/ControlArray.h"
#include "widgets/Twips.h"
#include "window/BoxVerlassen.h"
#include "window/EscapeNimmtZurueck.h"
#include "window/InstrumentFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Layout in the units Tw converts: each row block is ZeilenAbstand high, and the Oben values are
// the offsets of its lines within the block.
constexpr int ZeilenAbstand = 1800;
constexpr int LinksKopf = 120;
constexpr int LinksText = 240;
constexpr int LinksBox = 1560;
constexpr int LinksEinheit = 2400;
constexpr int TextBreite = 1260;
constexpr int BoxBreite = 825;
constexpr int EinheitBreite = 1200;
constexpr int Hoehe = 300;
constexpr int ObenKopf = 600;
constexpr int ObenSchalter = 825;
constexpr int ObenMax = 1080;
constexpr int ObenMin = 1380;
constexpr int ObenHupe = 1710;
constexpr int ObenDelay = 1980;

// Text numbers passed to TextFor.
constexpr int TextLeseAlarm = 32;
constexpr int TextKeinAlarm = 732;
constexpr int TextOderAus = 733;
constexpr int TextMaxGeaendert = 735;
constexpr int TextMinGeaendert = 736;
constexpr int TextKeineZahlAlarm = 737;
constexpr int TextUngueltigeZahl = 714;
constexpr int TextKanal = 915;
constexpr int TextAlarmAn = 965;
constexpr int TextMax = 966;
constexpr int TextMin = 967;
constexpr int TextDelay = 968;
constexpr int TextHupe = 969;
constexpr int TextMinute = 570;

// Firmware 3.1 and older of the instruments with version code 209 answer alarm requests
// with data that do not belong to the alarm.
constexpr qint32 VersionCodeOhneAlarm = 209;
// With VersionCode 209 and a Version up to this value, AlarmLesen returns 0 before any request, so
// the row stays hidden.
constexpr double LetzteVersionOhneAlarm = 31.0;

// Every control is made hidden and named by Feldelement with its row index; AlarmLesen shows only
// the items the instrument offers.
template <typename T> T* Neu(QWidget* eltern, const char* array, int k, int links, int oben, int breite) {
    auto* w = new T(eltern);
    w->setObjectName(Feldelement(array, k));
    w->setGeometry(Tw(links), Tw(oben), Tw(breite), Tw(Hoehe));
    w->hide();
    return w;
}

// Puts the instrument's value into a box: what Escape brings back.
void Zeigen(QLineEdit* box, const QString& text) {
    box->setText(text);
    EscapeNimmtZurueck::Merken(box);
}

QLineEdit* NeueBox(QWidget* eltern, const char* array, int k, int oben) {
    auto* box = Neu<QLineEdit>(eltern, array, k, LinksBox, oben, BoxBreite);
    box->setAlignment(Qt::AlignRight);
    // Disabled until AlarmLesen enables it for a writable item.
    box->setEnabled(false);
    return box;
}
} // namespace

QList<QWidget*> AlarmPage::Zeile::alle() const {
    // All 13 controls of a row, so they can be hidden and deleted together.
    return {lbl_AlarmKanal, chk_AlarmAn,    lbl_AlarmMax, txb_MaxAlarm,  lbl_Unit1,
            lbl_AlarmMin,   txb_MinAlarm,   lbl_Unit2,    lbl_AlarmHupe, chk_AlarmHupe,
            lbl_AlarmDelay, txb_AlarmDelay, lbl_minute};
}

AlarmPage::AlarmPage(InstrumentFields& felder, QWidget* parent) : InstrumentPage(felder, parent) {
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    inhalt = new QWidget;
    rollen->setWidget(inhalt);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rollen);

    // Row 0 is an unused placeholder, and row 1 always exists: ZeilenEntladen keeps it, and the
    // reads show their heading text in it.
    zeilen.resize(1);
    ZeileAnlegen(1);
    // AlarmKanalNr and the Alt arrays are indexed by row, so they start with the slot for row 0.
    AlarmKanalNr = {0};
    AlarmMinAlt.resize(1);
    AlarmMaxAlt.resize(1);
    AlarmDelayAlt.resize(1);
    SetzeTexte();
    InhaltGroesse();
}

AlarmPage::~AlarmPage() {
    // The boxes go while the page is still whole: a box that loses the focus on its way out
    // must not write.
    aufbau = true;
    // Deleting inhalt takes every row control with it while the members they call back into still
    // exist.
    delete inhalt;
}

void AlarmPage::SetzeTexte() {
    // Row 0 has no controls; the channel headings and units are set by the reads.
    for (int k = 1; k < zeilen.size(); ++k) {
        const Zeile& z = zeilen[k];
        z.chk_AlarmAn->setText(TextFor(TextAlarmAn));
        z.lbl_AlarmMax->setText(TextFor(TextMax));
        z.lbl_AlarmMin->setText(TextFor(TextMin));
        z.lbl_AlarmHupe->setText(TextFor(TextHupe));
        z.lbl_AlarmDelay->setText(TextFor(TextDelay));
        z.lbl_minute->setText(TextFor(TextMinute));
    }
}

// Creates the controls of a row (and of any row before it that is still missing), each block
// ZeilenAbstand below the one before.
void AlarmPage::ZeileAnlegen(int row) {
    // k is the index of the row being added, and its block lies (k - 1) * 1800 below the first, so
    // row 3 starts its heading at 600 + 3600 = 4200.
    while (zeilen.size() <= row) {
        const int k = static_cast<int>(zeilen.size());
        const int dy = (k - 1) * ZeilenAbstand;
        Zeile z;
        z.lbl_AlarmKanal = Neu<QLabel>(inhalt, "lbl_AlarmKanal", k, LinksKopf, ObenKopf + dy, 4000);
        QFont fett = z.lbl_AlarmKanal->font();
        fett.setBold(true);
        z.lbl_AlarmKanal->setFont(fett);
        z.chk_AlarmAn = Neu<QCheckBox>(inhalt, "chk_AlarmAn", k, LinksText, ObenSchalter + dy, 2400);
        z.lbl_AlarmMax = Neu<QLabel>(inhalt, "lbl_AlarmMax", k, LinksText, ObenMax + dy, TextBreite);
        z.txb_MaxAlarm = NeueBox(inhalt, "txb_MaxAlarm", k, ObenMax + dy);
        // lbl_Unit2 stands on the maximum line and lbl_Unit1 on the minimum line, and AlarmLesen
        // fills them that way.
        z.lbl_Unit2 = Neu<QLabel>(inhalt, "lbl_Unit2", k, LinksEinheit, ObenMax + dy, EinheitBreite);
        z.lbl_AlarmMin = Neu<QLabel>(inhalt, "lbl_AlarmMin", k, LinksText, ObenMin + dy, TextBreite);
        z.txb_MinAlarm = NeueBox(inhalt, "txb_MinAlarm", k, ObenMin + dy);
        z.lbl_Unit1 = Neu<QLabel>(inhalt, "lbl_Unit1", k, LinksEinheit, ObenMin + dy, EinheitBreite);
        z.lbl_AlarmHupe = Neu<QLabel>(inhalt, "lbl_AlarmHupe", k, LinksText, ObenHupe + dy, TextBreite);
        z.chk_AlarmHupe = Neu<QCheckBox>(inhalt, "chk_AlarmHupe", k, LinksBox, ObenHupe + dy, BoxBreite);
        z.lbl_AlarmDelay = Neu<QLabel>(inhalt, "lbl_AlarmDelay", k, LinksText, ObenDelay + dy, TextBreite);
        z.txb_AlarmDelay = NeueBox(inhalt, "txb_AlarmDelay", k, ObenDelay + dy);
        z.lbl_minute = Neu<QLabel>(inhalt, "lbl_minute", k, LinksEinheit, ObenDelay + dy, EinheitBreite);
        z.chk_AlarmAn->setEnabled(false);
        z.chk_AlarmHupe->setEnabled(false);

        // Only the user's click writes; the page sets the boxes without a click.
        connect(z.chk_AlarmAn, &QCheckBox::clicked, this, [this, k] { chk_AlarmAn_Click(k); });
        connect(z.chk_AlarmHupe, &QCheckBox::clicked, this, [this, k] { chk_AlarmHupe_Click(k); });
        const auto grenzen = [this, k] {
            // aufbau covers filling and destroying the page. grenzenSchreiben covers the focus
            // moves that a limits write makes itself, which would otherwise leave a box and start
            // a second write.
            if (!aufbau && !grenzenSchreiben)
                AlarmGrenzenSchreiben(k);
        };
        for (QLineEdit* box : {z.txb_MinAlarm, z.txb_MaxAlarm, z.txb_AlarmDelay}) {
            EscapeNimmtZurueck::Einrichten(box);
            // Every keystroke updates the marks of unwritten values.
            connect(box, &QLineEdit::textChanged, this, &InstrumentPage::UngeschriebenesGeaendert);
        }
        new BoxVerlassen(z.txb_MinAlarm, grenzen, true);
        new BoxVerlassen(z.txb_MaxAlarm, grenzen, true);
        new BoxVerlassen(
            z.txb_AlarmDelay,
            [this, k] {
                if (!aufbau && !grenzenSchreiben)
                    AlarmDelaySchreiben(k);
            },
            false);
        zeilen.append(z);
    }
    // The texts and the content size follow the new row count.
    SetzeTexte();
    InhaltGroesse();
}

void AlarmPage::ZeilenEntladen() {
    // Only rows above 1 are deleted; row 1 is kept for the next read.
    while (zeilen.size() > 2) {
        for (QWidget* w : zeilen.last().alle())
            delete w;
        zeilen.removeLast();
    }
    InhaltGroesse();
}

void AlarmPage::ZeileVerstecken(const Zeile& z) {
    for (QWidget* w : z.alle())
        w->hide();
    // A hidden item is not offered: leaving its row must not write it.
    z.txb_MinAlarm->setEnabled(false);
    z.txb_MaxAlarm->setEnabled(false);
    z.txb_AlarmDelay->setEnabled(false);
    z.chk_AlarmAn->setEnabled(false);
    z.chk_AlarmHupe->setEnabled(false);
}

void AlarmPage::InhaltGroesse() {
    if (!inhalt)
        return;
    // n counts the real rows and is at least 1; with three rows the content is 4320 by 600 + 5400
    // = 6000 in Tw's units.
    const int n = qMax<int>(1, static_cast<int>(zeilen.size()) - 1);
    inhalt->resize(Tw(LinksKopf + 4200), Tw(ObenKopf + n * ZeilenAbstand));
}

int AlarmPage::Kanal(int row) const {
    // Channel 0 for a row that has no channel, as for row 0.
    return row >= 1 && row < AlarmKanalNr.size() ? AlarmKanalNr[row] : 0;
}

int AlarmPage::Stellen(int row) const {
    const int kanal = Kanal(row);
    // One decimal when the channel has no entry in f.Nachkommastellen.
    return kanal >= 1 && kanal < f.Nachkommastellen.size() ? f.Nachkommastellen[kanal] : 1;
}

void AlarmPage::Warnung(const QString& text) const {
    Meldung(text, f.Caption, MeldungSymbol::Ausruf);
}

void AlarmPage::Hinweis(const QString& text) const {
    Meldung(text, f.Caption, MeldungSymbol::Information);
}

void AlarmPage::AlarmSeiteLesen() {
    // aufbau stays set for the whole read, and the guard clears it on every return, so boxes that
    // are hidden or filled now do not write.
    aufbau = true;
    const auto ende = qScopeGuard([this] { aufbau = false; });
    ZeilenEntladen();
    AlarmKanalNr = {0};
    AlarmZeilen = 0;
    ZeileVerstecken(zeilen[1]);
    QLabel* kopf = zeilen[1].lbl_AlarmKanal;
    // A base address of 0 or below means no instrument: the heading is cleared and no request is
    // sent.
    if (f.Basisadresse <= 0) {
        kopf->clear();
        return;
    }
    kopf->setText(TextFor(TextLeseAlarm));
    kopf->adjustSize();
    kopf->show();
    // The status bar names the read: the page now shows what the instrument holds.
    BusTransfer lauf(f, Seitenlauf(TextFor(571)));
    const KanalSender sende = Sender(lauf);

    bool beantwortet = false;
    for (int c = 1; c <= f.Kanalzahl && !lauf.Verloren(); ++c) {
        // A channel gets a row when either the minimum limit read or the alarm switch read answers
        // Ok; both requests go to every channel until the instrument is lost.
        const qint16 minimum = sende(c, Anfrage::AlarmMinLesen, 0.0, 0).status;
        const qint16 schalter = sende(c, Anfrage::KonfigLesen, KonfigItem::AlarmAn, 0).status;
        if (minimum == Status::Ok || schalter == Status::Ok) {
            ++AlarmZeilen;
            AlarmKanalNr.append(static_cast<qint16>(c));
            // Any nonzero return, the row number or a failure status, counts as an answer; the
            // excluded firmware returns 0.
            if (AlarmLesen(AlarmZeilen, lauf) != 0)
                beantwortet = true;
        }
    }
    if (!beantwortet) {
        kopf->setText(TextFor(TextKeinAlarm) + QLatin1Char('\n') + TextFor(TextOderAus));
        kopf->adjustSize();
    }
}

qint16 AlarmPage::AlarmLesen(int row) {
    if (row < 1 || row >= AlarmKanalNr.size() || f.Basisadresse <= 0)
        return 0;
    // A single-row read in a transfer of its own.
    BusTransfer lauf(f, Seitenlauf());
    return AlarmLesen(row, lauf);
}

qint16 AlarmPage::AlarmLesen(int row, BusTransfer& lauf) {
    if (row < 1 || row >= AlarmKanalNr.size())
        return 0;
    // The instrument was lost earlier in this run (and the user told): the row stays as it is.
    if (lauf.Verloren())
        return lauf.VerlorenStatus();
    const int kanal = Kanal(row);
    // While this flag is set, the click handlers and limit writes send nothing; the guard clears
    // it on every return, including the early ones below.
    f.AlarmLesenAktiv = true;
    const auto ende = qScopeGuard([this] { f.AlarmLesenAktiv = false; });

    if (f.VersionCode == VersionCodeOhneAlarm && f.Version <= LetzteVersionOhneAlarm)
        return 0;

    AlarmDaten daten;
    // On a failed read the user is warned and the row is left as it was.
    if (const qint16 status = AlarmDatenLesen(Sender(lauf), kanal, daten)) {
        Warnung(FehlerText(status));
        return status;
    }

    // The row is created if it is new, and then everything in it is hidden and disabled, so only
    // the items offered now become visible; the Alt arrays grow with the rows.
    ZeileAnlegen(row);
    const Zeile& z = zeilen[row];
    ZeileVerstecken(z);
    if (AlarmMinAlt.size() <= row) {
        AlarmMinAlt.resize(row + 1);
        AlarmMaxAlt.resize(row + 1);
        AlarmDelayAlt.resize(row + 1);
    }
    z.lbl_AlarmKanal->show();

    const int stellen = Stellen(row);
    const QString einheit = kanal < f.EinheitTexte.size() ? f.EinheitTexte[kanal] : QString();
    if (daten.schalter.angeboten) {
        z.chk_AlarmAn->setEnabled(daten.schalter.schreibbar);
        z.chk_AlarmAn->setChecked(daten.schalter.wert);
        z.chk_AlarmAn->show();
    }
    if (daten.min.angeboten) {
        z.lbl_Unit1->setText(einheit);
        z.lbl_Unit1->show();
        z.txb_MinAlarm->setEnabled(daten.min.schreibbar);
        // Zeigen also records the value as the Escape baseline, so after a read the box no longer
        // counts as unwritten.
        Zeigen(z.txb_MinAlarm, FormatNachkomma(daten.min.wert, stellen));
        z.txb_MinAlarm->show();
        z.lbl_AlarmMin->show();
    }
    if (daten.max.angeboten) {
        z.lbl_Unit2->setText(einheit);
        z.lbl_Unit2->show();
        z.txb_MaxAlarm->setEnabled(daten.max.schreibbar);
        Zeigen(z.txb_MaxAlarm, FormatNachkomma(daten.max.wert, stellen));
        z.txb_MaxAlarm->show();
        z.lbl_AlarmMax->show();
    }
    if (daten.delay.angeboten) {
        z.lbl_minute->show();
        z.txb_AlarmDelay->setEnabled(daten.delay.schreibbar);
        Zeigen(z.txb_AlarmDelay, QString::number(daten.delay.wert));
        z.txb_AlarmDelay->show();
        z.lbl_AlarmDelay->show();
    }
    if (daten.hupe.angeboten) {
        z.chk_AlarmHupe->setChecked(daten.hupe.wert);
        z.chk_AlarmHupe->setEnabled(daten.hupe.schreibbar);
        z.chk_AlarmHupe->show();
        z.lbl_AlarmHupe->show();
    }
    const QString messart = kanal < f.MessartTexte.size() ? f.MessartTexte[kanal] : QString();
    // The heading holds the channel text, the channel's address from f.Kanaladresse and its
    // measurement type.
    z.lbl_AlarmKanal->setText(TextFor(TextKanal) + QLatin1Char(' ') + QString::number(f.Kanaladresse(kanal)) +
                              QStringLiteral(": ") + messart);
    z.lbl_AlarmKanal->adjustSize();
    // The row number, never 0, tells AlarmSeiteLesen that the channel answered.
    return static_cast<qint16>(row);
}

void AlarmPage::chk_AlarmAn_Click(int row) {
    // A window without an instrument changes nothing.
    if (!ZeileDa(row) || row >= AlarmKanalNr.size() || f.Basisadresse <= 0)
        return;
    // While a read is running nothing is written; the row is read again either way.
    BusTransfer lauf(f, f.AlarmLesenAktiv ? Seitenlauf() : Seitenlauf(TextFor(579)));
    if (!f.AlarmLesenAktiv) {
        // The checkbox has already toggled when clicked fires, so isChecked is the new state.
        const qint32 an = zeilen[row].chk_AlarmAn->isChecked() ? 1 : 0;
        double item = KonfigItem::AlarmAn;
        qint32 zahl = an;
        const qint16 status = lauf.Sende(Anfrage::KonfigSchreiben, item, zahl, Kanal(row));
        if (status < 0) {
            lauf.Misslungen(1, status);
            Warnung(FehlerText(status));
        }
    }
    // The box shows what the instrument now holds.
    AlarmLesen(row, lauf);
}

void AlarmPage::chk_AlarmHupe_Click(int row) {
    // HupeAktiv refuses a second click while this one's requests run; as with the switch, nothing
    // is written during a read.
    if (HupeAktiv || !ZeileDa(row) || row >= AlarmKanalNr.size() || f.Basisadresse <= 0)
        return;
    if (f.AlarmLesenAktiv)
        return;
    HupeAktiv = true;
    const auto ende = qScopeGuard([this] { HupeAktiv = false; });
    BusTransfer lauf(f, Seitenlauf(TextFor(579)));
    const KanalSender sende = Sender(lauf);
    const qint32 an = zeilen[row].chk_AlarmHupe->isChecked() ? 1 : 0;
    const qint16 status = sende(Kanal(row), Anfrage::KonfigSchreiben, KonfigItem::Hupe, an).status;
    // On a failed write only this row is read again.
    if (status < 0) {
        lauf.Misslungen(1, status);
        Warnung(FehlerText(status));
        AlarmLesen(row, lauf);
        return;
    }
    // The instruments of one bus may share a horn: every row shows what its instrument holds.
    for (int k = 1; k <= AlarmZeilen && ZeileDa(k) && !lauf.Verloren(); ++k) {
        const Antwort hupe = sende(Kanal(k), Anfrage::KonfigLesen, KonfigItem::Hupe, 0);
        // Rows whose horn read fails keep their checkbox, and a checkbox is checked only for the
        // value 1.
        if (hupe.status >= 0)
            zeilen[k].chk_AlarmHupe->setChecked(hupe.zahl == 1);
    }
}

// False when a typed value is not a number or the write failed; every other path, including those
// that send nothing, answers true.
bool AlarmPage::AlarmGrenzenSchreiben(int row) {
    // Whatever the write did, the marks follow the boxes.
    const auto melden = qScopeGuard([this] { emit UngeschriebenesGeaendert(); });
    if (f.AlarmLesenAktiv || !ZeileDa(row) || row >= AlarmKanalNr.size() || row >= AlarmMinAlt.size())
        return true;
    // A window without an instrument changes nothing: the channel's address would be formed from
    // a base of 0 and reach another instrument.
    if (f.Basisadresse <= 0)
        return true;
    const Zeile& z = zeilen[row];
    // Both limits go in one write, so both boxes must be offered and writable.
    if (!z.txb_MinAlarm->isEnabled() || !z.txb_MaxAlarm->isEnabled())
        return true;
    // Set while this write moves the focus, so the leave handlers of the two boxes do not start
    // another write.
    grenzenSchreiben = true;
    const auto ende = qScopeGuard([this] { grenzenSchreiben = false; });

    bool minOk = false;
    bool maxOk = false;
    const double min = ZahlAusEingabe(z.txb_MinAlarm->text(), &minOk);
    const double max = ZahlAusEingabe(z.txb_MaxAlarm->text(), &maxOk);
    if (!minOk || !maxOk) {
        Hinweis(TextFor(TextKeineZahlAlarm));
        return false;
    }
    // Nothing is sent when both values equal the last ones stored for the row.
    if (min == AlarmMinAlt[row] && max == AlarmMaxAlt[row])
        return true;

    const int kanal = Kanal(row);
    const int stellen = Stellen(row);
    // The channel's measuring range, 0 when the channel has no entry, goes to
    // AlarmgrenzenSchreiben with the old limits. Its callback shows a limit the instrument
    // changed, focuses that box and says which limit it was.
    const double anfang = kanal < f.BereichMin.size() ? f.BereichMin[kanal] : 0.0;
    const double bereichEnde = kanal < f.BereichMax.size() ? f.BereichMax[kanal] : 0.0;
    BusTransfer lauf(f, Seitenlauf(TextFor(575)));
    const GrenzenErgebnis ergebnis = AlarmgrenzenSchreiben(
        min, max, anfang, bereichEnde, AlarmMinAlt[row], AlarmMaxAlt[row], Sender(lauf), kanal,
        [&](Grenze grenze, double angewandt) {
            QLineEdit* box = grenze == Grenze::Max ? z.txb_MaxAlarm : z.txb_MinAlarm;
            Zeigen(box, FormatNachkomma(angewandt, stellen));
            box->setFocus();
            Hinweis(TextFor(grenze == Grenze::Max ? TextMaxGeaendert : TextMinGeaendert));
        });
    if (!ergebnis.gesendet)
        lauf.KeineZeile();
    if (ergebnis.fehler == 0) {
        // Both boxes show what the instrument holds now.
        EscapeNimmtZurueck::Merken(z.txb_MinAlarm);
        EscapeNimmtZurueck::Merken(z.txb_MaxAlarm);
        return true;
    }
    lauf.Misslungen(1, ergebnis.fehler);
    // The box named in fokus, if any, takes the focus before the warning.
    if (ergebnis.fokus)
        (*ergebnis.fokus == Grenze::Max ? z.txb_MaxAlarm : z.txb_MinAlarm)->setFocus();
    Warnung(FehlerText(ergebnis.fehler));
    return false;
}

void AlarmPage::AlarmDelaySchreiben(int row) {
    // Whatever the write did, the marks follow the boxes.
    const auto melden = qScopeGuard([this] { emit UngeschriebenesGeaendert(); });
    if (f.AlarmLesenAktiv || !ZeileDa(row) || row >= AlarmKanalNr.size() || row >= AlarmDelayAlt.size())
        return;
    if (f.Basisadresse <= 0)
        return;
    const Zeile& z = zeilen[row];
    bool ok = false;
    const double wert = ZahlAusEingabe(z.txb_AlarmDelay->text(), &ok);
    qint32 minuten = 0;
    // A text that is not a number, or that GanzeZahl does not accept as whole minutes, gets text
    // 714, and nothing is sent.
    if (!ok || !GanzeZahl(wert, minuten)) {
        Hinweis(TextFor(TextUngueltigeZahl));
        return;
    }
    // An unchanged delay sends nothing.
    if (minuten == AlarmDelayAlt[row])
        return;
    BusTransfer lauf(f, Seitenlauf(TextFor(576)));
    double null = 0.0;
    qint32 zahl = minuten;
    const qint16 status = lauf.Sende(Anfrage::AlarmDelaySchreiben, null, zahl, Kanal(row));
    if (status < 0)
        lauf.Misslungen(1, status);
    // AndererWert is shown as information and, unlike the other failures, still goes on to store
    // and show zahl.
    if (status == Status::AndererWert) {
        z.txb_AlarmDelay->setFocus();
        Hinweis(FehlerText(status));
    } else if (status < 0) {
        z.txb_AlarmDelay->setFocus();
        Warnung(FehlerText(status));
        return;
    }
    // AlarmDelayAlt takes the value in zahl after the send, so the next leave of an unchanged box
    // sends nothing.
    AlarmDelayAlt[row] = zahl;
    Zeigen(z.txb_AlarmDelay, QString::number(zahl));
}

bool AlarmPage::HatUngeschriebenes() const {
    // A value typed but not yet sent (the box not left, or its write refused).
    for (int row = 1; row < zeilen.size() && row <= AlarmZeilen; ++row) {
        const Zeile& z = zeilen[row];
        for (const QLineEdit* box : {z.txb_MinAlarm, z.txb_MaxAlarm, z.txb_AlarmDelay})
            if (box->isEnabled() && EscapeNimmtZurueck::Abweichend(box))
                return true;
    }
    return false;
}
