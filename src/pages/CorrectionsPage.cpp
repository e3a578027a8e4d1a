/*
 * Builds and runs the page for the instrument's auto power-off time and per-channel offset, scale
 * and surface corrections inside a scrolling content widget. WeiteresLesen rebuilds the page on
 * each entry: it reads the power-off time, then creates or reuses one block of controls per
 * channel in zeilen and fills each through KorrekturZeigen. Leaving an edited box runs
 * PoffSchreiben, OffsetSchreiben or ScaleSchreiben through a BoxVerlassen hook; the aufbau and
 * schreiben flags keep those hooks silent during a rebuild, a teardown or a running write. gezeigt
 * holds the text the page last put in each box, so unchanged corrections are not written back and
 * HatUngeschriebenes can report typed values.
 */
#include "pages/CorrectionsPage.h"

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

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Layout values passed through Tw. Each channel block sits ZeilenAbstand further down, so block
// k's offset row is at ObenOffset + (k-1)*1300, e.g. 1155 for block 1 and 2455 for block 2.
constexpr int ZeilenAbstand = 1300;
constexpr int LinksKopf = 120;
constexpr int LinksText = 240;
constexpr int LinksBox = 1920;
constexpr int BoxBreite = 810;
constexpr int EinheitAbstand = 2760 - 1920;
constexpr int Luecke = 100;
constexpr int Hoehe = 300;
constexpr int ObenPoff = 360;
constexpr int ObenKopf = 915;
constexpr int ObenOffset = 1155;
constexpr int ObenScale = 1455;
constexpr int ObenSurface = 1755;

constexpr int TextUngueltigeZahl = 714;
constexpr int TextNichtLesbar = 739;
constexpr int TextKanal = 915;
constexpr int TextOffset = 973;
constexpr int TextScale = 974;
constexpr int TextSurface = 975;
constexpr int TextPoff = 981;
constexpr int TextMinute = 986;

// Creates a hidden label at the given position with the fixed row height; the caller shows it once
// it has content.
QLabel* NeuesLabel(QWidget* eltern, const QString& name, int links, int oben) {
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->move(Tw(links), Tw(oben));
    l->resize(l->width(), Tw(Hoehe));
    l->hide();
    return l;
}

// Unlike NeuesLabel, links is taken as already converted (callers pass Tw(LinksBox) or boxLinks),
// while top, width and height go through Tw here. Boxes start disabled and hidden until a read
// shows them.
QLineEdit* NeueBox(QWidget* eltern, const QString& name, int links, int oben) {
    auto* box = new QLineEdit(eltern);
    box->setObjectName(name);
    box->setGeometry(links, Tw(oben), Tw(BoxBreite), Tw(Hoehe));
    box->setAlignment(Qt::AlignRight);
    box->setEnabled(false);
    box->hide();
    return box;
}

// adjustSize fits the width to the text, and the height is then set back to the fixed row height.
void Beschriften(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
    label->resize(label->width(), Tw(Hoehe));
}
} // namespace

// The block's eight controls in one order, used both to hide a block and to delete it.
QList<QWidget*> CorrectionsPage::Zeile::alle() const {
    return {lbl_KonfigKanal, lbl_Offset, txb_Offset,  lbl_Unit3,
            lbl_Scale,       txb_Scale,  lbl_Surface, txb_Surface};
}

// The controls live on inhalt inside a frameless scroll area so any number of channel blocks can
// scroll; InhaltGroesse sizes inhalt as blocks come and go.
CorrectionsPage::CorrectionsPage(InstrumentFields& felder, QWidget* parent) : InstrumentPage(felder, parent) {
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    inhalt = new QWidget;
    rollen->setWidget(inhalt);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rollen);

    lbl_Poff = NeuesLabel(inhalt, QStringLiteral("lbl_Poff"), LinksKopf, ObenPoff);
    lbl_Poff->show();
    txb_Poff = NeueBox(inhalt, QStringLiteral("txb_Poff"), Tw(LinksBox), ObenPoff);
    lbl_Poffminute = NeuesLabel(inhalt, QStringLiteral("lbl_Poffminute"), LinksBox, ObenPoff);
    lbl_Poffminute->show();
    // Leaving the power-off box writes it, except while the page rebuilds or a write is already
    // running.
    new BoxVerlassen(
        txb_Poff,
        [this] {
            if (!aufbau && !schreiben)
                PoffSchreiben();
        },
        true);
    EscapeNimmtZurueck::Einrichten(txb_Poff);
    connect(txb_Poff, &QLineEdit::textChanged, this, &InstrumentPage::UngeschriebenesGeaendert);

    // Element 0 stays unused so block i belongs to channel i. Block 1 is created once here and
    // kept by ZeilenEntladen; SetzeTexte then moves its boxes to the column the captions need.
    zeilen.resize(1);
    ZeileAnlegen(1);
    SetzeTexte();
}

CorrectionsPage::~CorrectionsPage() {
    // The boxes go while the page is still whole: a box that loses the focus on its way out
    // must not write.
    aufbau = true;
    delete inhalt;
}

void CorrectionsPage::SetzeTexte() {
    Beschriften(lbl_Poff, TextFor(TextPoff));
    Beschriften(lbl_Poffminute, TextFor(TextMinute));
    // The power-off box and its unit follow the caption, whose width depends on the language.
    PoffPlatzieren();
    // The boxes stand at their column unless a caption of this language is wider.
    int breitest = 0;
    for (int n : {TextOffset, TextScale, TextSurface})
        breitest = qMax(breitest, lbl_Poff->fontMetrics().horizontalAdvance(TextFor(n)));
    // Worked case: if Tw(LinksText) were 16, Tw(Luecke) 7 and the widest caption 120, the boxes
    // would need 143; they stay at Tw(LinksBox) whenever that is larger.
    boxLinks = qMax(Tw(LinksBox), Tw(LinksText) + breitest + Tw(Luecke));
    // Blocks that already exist are relabelled and their boxes and unit moved to the new column;
    // blocks created later take boxLinks directly in ZeileAnlegen.
    for (int i = 1; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        Beschriften(z.lbl_Offset, TextFor(TextOffset));
        Beschriften(z.lbl_Scale, TextFor(TextScale));
        Beschriften(z.lbl_Surface, TextFor(TextSurface));
        for (QLineEdit* box : {z.txb_Offset, z.txb_Scale, z.txb_Surface})
            box->move(boxLinks, box->y());
        z.txb_Surface->setToolTip(TextFor(501));
        z.lbl_Unit3->move(boxLinks + Tw(EinheitAbstand), z.lbl_Unit3->y());
    }
}

// The box stands right of its caption, the unit right of the box.
void CorrectionsPage::PoffPlatzieren() {
    // QRect::right() is the last pixel column of the widget, hence the + 1 before the gap.
    txb_Poff->move(lbl_Poff->geometry().right() + 1 + Tw(Luecke), txb_Poff->y());
    lbl_Poffminute->move(txb_Poff->geometry().right() + 1 + Tw(Luecke), lbl_Poffminute->y());
}

void CorrectionsPage::ZeileAnlegen(int i) {
    // Appends blocks until index i exists, so a call for an existing block only refreshes the
    // content size.
    while (zeilen.size() <= i) {
        const int k = static_cast<int>(zeilen.size());
        // Blocks stack downwards: block k is shifted by (k-1)*ZeilenAbstand, so block 1 stands at
        // the base positions.
        const int dy = (k - 1) * ZeilenAbstand;
        Zeile z;
        z.lbl_KonfigKanal = NeuesLabel(inhalt, Feldelement("lbl_KonfigKanal", k), LinksKopf, ObenKopf + dy);
        QFont fett = z.lbl_KonfigKanal->font();
        fett.setBold(true);
        z.lbl_KonfigKanal->setFont(fett);
        z.lbl_Offset = NeuesLabel(inhalt, Feldelement("lbl_Offset", k), LinksText, ObenOffset + dy);
        z.txb_Offset = NeueBox(inhalt, Feldelement("txb_Offset", k), boxLinks, ObenOffset + dy);
        // The unit label is created at 0 and then placed EinheitAbstand to the right of the box
        // column.
        z.lbl_Unit3 = NeuesLabel(inhalt, Feldelement("lbl_Unit3", k), 0, ObenOffset + dy);
        z.lbl_Unit3->move(boxLinks + Tw(EinheitAbstand), z.lbl_Unit3->y());
        z.lbl_Scale = NeuesLabel(inhalt, Feldelement("lbl_Scale", k), LinksText, ObenScale + dy);
        z.txb_Scale = NeueBox(inhalt, Feldelement("txb_Scale", k), boxLinks, ObenScale + dy);
        z.lbl_Surface = NeuesLabel(inhalt, Feldelement("lbl_Surface", k), LinksText, ObenSurface + dy);
        z.txb_Surface = NeueBox(inhalt, Feldelement("txb_Surface", k), boxLinks, ObenSurface + dy);
        // The surface correction is shown only: there is nothing that would write it. It looks
        // read-only, takes no focus, and its tool tip says why.
        z.txb_Surface->setReadOnly(true);
        z.txb_Surface->setFocusPolicy(Qt::NoFocus);
        QPalette nurAnzeige = z.txb_Surface->palette();
        // The box takes the window colour as its background so it reads as display only.
        nurAnzeige.setBrush(QPalette::Base, nurAnzeige.brush(QPalette::Window));
        z.txb_Surface->setPalette(nurAnzeige);
        z.txb_Surface->setToolTip(TextFor(501));
        // Escape puts back what the box showed.
        for (QLineEdit* box : {z.txb_Offset, z.txb_Scale}) {
            EscapeNimmtZurueck::Einrichten(box);
            connect(box, &QLineEdit::textChanged, this, &InstrumentPage::UngeschriebenesGeaendert);
        }
        // Captions and texts under the boxes: the boxes are raised above them.
        for (QLineEdit* box : {z.txb_Offset, z.txb_Scale, z.txb_Surface})
            box->raise();

        // k is captured by value so each hook writes its own channel; the flags keep rebuilds and
        // running writes from triggering it.
        new BoxVerlassen(
            z.txb_Offset,
            [this, k] {
                if (!aufbau && !schreiben)
                    OffsetSchreiben(k);
            },
            true);
        new BoxVerlassen(
            z.txb_Scale,
            [this, k] {
                if (!aufbau && !schreiben)
                    ScaleSchreiben(k);
            },
            true);
        zeilen.append(z);
    }
    InhaltGroesse();
}

void CorrectionsPage::ZeilenEntladen() {
    // Deletes every block after block 1; block 1 is kept and only hidden by WeiteresLesen.
    while (zeilen.size() > 2) {
        for (QWidget* w : zeilen.last().alle()) {
            // The box leaves gezeigt before its widget is deleted so the hash keeps no stale key;
            // labels cast to null and remove nothing.
            gezeigt.remove(qobject_cast<QLineEdit*>(w));
            delete w;
        }
        zeilen.removeLast();
    }
    InhaltGroesse();
}

void CorrectionsPage::InhaltGroesse() {
    // The height covers at least one block. With three channels zeilen has four elements, n is 3
    // and the height is Tw(915 + 3*1300) = Tw(4815); the width is always Tw(1920 + 840 + 2400) =
    // Tw(5160).
    const int n = qMax<int>(1, static_cast<int>(zeilen.size()) - 1);
    inhalt->resize(Tw(LinksBox + EinheitAbstand + 2400), Tw(ObenKopf + n * ZeilenAbstand));
}

void CorrectionsPage::WeiteresLesen() {
    // aufbau stays true until the scope guard clears it on every return, so boxes hidden or
    // disabled here, which may lose the focus, do not write.
    aufbau = true;
    const auto ende = qScopeGuard([this] { aufbau = false; });
    ZeilenEntladen();
    KorrZeilen = 0;
    // Block 1 survives between reads, so its controls are hidden and its boxes disabled until this
    // read fills them again.
    for (QWidget* w : zeilen[1].alle())
        w->hide();
    for (QLineEdit* box : {zeilen[1].txb_Offset, zeilen[1].txb_Scale, zeilen[1].txb_Surface})
        box->setEnabled(false);

    Beschriften(lbl_Poff, TextFor(TextPoff));
    lbl_Poff->repaint();
    PoffPlatzieren();
    txb_Poff->hide();
    txb_Poff->setEnabled(false);

    // A window whose instrument is gone has nothing to read.
    if (f.Basisadresse <= 0) {
        Beschriften(lbl_Poffminute, TextFor(TextNichtLesbar));
        return;
    }

    // One transfer run for the whole read; its loss is checked in the channel loop.
    BusTransfer lauf(f, Seitenlauf(TextFor(572)));
    const KanalSender sende = Sender(lauf);
    const Antwort poff = sende(1, Anfrage::PoffLesen, 0.0, 0);
    if (poff.status != Status::Ok) {
        Beschriften(lbl_Poffminute, TextFor(TextNichtLesbar));
    } else {
        Zeigen(txb_Poff, QString::number(poff.zahl));
        txb_Poff->show();
        Beschriften(lbl_Poffminute, TextFor(TextMinute));
        // The box is enabled only if writing back the value just read returns Ok, so writability
        // is probed with an unchanged value.
        txb_Poff->setEnabled(sende(1, Anfrage::PoffSchreiben, 0.0, poff.zahl).status == Status::Ok);
    }

    // A lost instrument ends the read-in: no further blocks are built for it.
    for (int i = 1; i <= f.Kanalzahl && !lauf.Verloren(); ++i) {
        // KorrZeilen counts the blocks filled in this read; ZeileDa and HatUngeschriebenes ignore
        // any block beyond it.
        ++KorrZeilen;
        ZeileAnlegen(i);
        Zeile& z = zeilen[i];
        // A channel without a measurement or unit text gets an empty one instead of an
        // out-of-range access.
        const QString messart = i < f.MessartTexte.size() ? f.MessartTexte[i] : QString();
        Beschriften(z.lbl_KonfigKanal, TextFor(TextKanal) + QLatin1Char(' ') +
                                           QString::number(f.Kanaladresse(i)) + QStringLiteral(": ") +
                                           messart);
        z.lbl_KonfigKanal->show();

        // The returned decimals are what later writes fall back to; an unreadable value yields 1.
        z.offsetStellen = KorrekturZeigen(sende, i, z.lbl_Offset, TextOffset, z.txb_Offset,
                                          Anfrage::OffsetLesen, Anfrage::OffsetSchreiben);
        // The unit is shown only beside a readable offset.
        if (!z.txb_Offset->isHidden()) {
            Beschriften(z.lbl_Unit3, i < f.EinheitTexte.size() ? f.EinheitTexte[i] : QString());
            z.lbl_Unit3->show();
        }
        z.scaleStellen = KorrekturZeigen(sende, i, z.lbl_Scale, TextScale, z.txb_Scale, Anfrage::ScaleLesen,
                                         Anfrage::ScaleSchreiben);
        KorrekturZeigen(sende, i, z.lbl_Surface, TextSurface, z.txb_Surface, Anfrage::OberflaecheLesen,
                        Anfrage::OberflaecheSchreiben);
        // An unreadable surface correction is hidden along with its caption, whereas unreadable
        // offset and scale keep a caption marked as not readable.
        if (z.txb_Surface->isHidden())
            z.lbl_Surface->hide();
    }
}

void CorrectionsPage::Zeigen(QLineEdit* box, const QString& text, bool abweichend) {
    // Storing the text in gezeigt and through Merken makes it the reference for Unveraendert, for
    // Escape and for HatUngeschriebenes.
    box->setText(text);
    gezeigt[box] = text;
    EscapeNimmtZurueck::Merken(box);
    // Red: the instrument applied another value than the one typed.
    QPalette farben = box->palette();
    // Without abweichend the text colour goes back to the application palette, clearing an earlier
    // red.
    farben.setColor(QPalette::Text,
                    abweichend ? QColor(Qt::red) : QApplication::palette(box).color(QPalette::Text));
    box->setPalette(farben);
}

bool CorrectionsPage::Unveraendert(const QLineEdit* box) const {
    // A box never filled by Zeigen is compared with an empty string.
    return box->text() == gezeigt.value(box);
}

qint32 CorrectionsPage::KorrekturZeigen(const KanalSender& sende, int i, QLabel* caption, int captionText,
                                        QLineEdit* box, qint32 leseCode, qint32 schreibCode) {
    const Korrektur k = KorrekturLesen(sende, i, leseCode, schreibCode);
    // Unreadable: the caption says so, and the box is hidden and disabled so HatUngeschriebenes
    // ignores it.
    if (!k.lesbar()) {
        Beschriften(caption, TextFor(captionText) + QLatin1Char(' ') + TextFor(TextNichtLesbar));
        caption->show();
        box->hide();
        box->setEnabled(false);
        return 1;
    }
    Beschriften(caption, TextFor(captionText));
    caption->show();
    Zeigen(box, FormatNachkomma(k.wert, k.stellen));
    box->setEnabled(k.schreibbar);
    box->show();
    return k.stellen;
}

void CorrectionsPage::PoffSchreiben() {
    // Whatever the write did, the marks follow the boxes.
    const auto melden = qScopeGuard([this] { emit UngeschriebenesGeaendert(); });
    // Nothing is written while AlarmLesenAktiv is set; the guard still emits the signal.
    if (f.AlarmLesenAktiv)
        return;
    // A window without an instrument changes nothing.
    if (f.Basisadresse <= 0)
        return;
    // ende is declared after melden, so schreiben is cleared before UngeschriebenesGeaendert is
    // emitted. Unlike the correction boxes, the power-off time is written on every leave, changed
    // or not.
    schreiben = true;
    const auto ende = qScopeGuard([this] { schreiben = false; });
    bool ok = false;
    const double wert = ZahlAusEingabe(txb_Poff->text(), &ok);
    qint32 minuten = 0;
    // The text must parse as a number and pass GanzeZahl into minuten; otherwise the user gets a
    // message and nothing is sent.
    if (!ok || !GanzeZahl(wert, minuten)) {
        Meldung(TextFor(TextUngueltigeZahl), f.Caption, MeldungSymbol::Information);
        return;
    }
    BusTransfer lauf(f, Seitenlauf(TextFor(577)));
    const Antwort antwort = Sender(lauf)(1, Anfrage::PoffSchreiben, 0.0, minuten);
    // Any negative status is reported to the run first. AndererWert then only informs the user and
    // refocuses the box, which still shows the returned value; other failures warn and leave the
    // typed text in place, which HatUngeschriebenes then reports.
    if (antwort.status < 0)
        lauf.Misslungen(1, antwort.status);
    if (antwort.status == Status::AndererWert) {
        txb_Poff->setFocus();
        Meldung(FehlerText(antwort.status), f.Caption, MeldungSymbol::Information);
    } else if (antwort.status < 0) {
        Meldung(FehlerText(antwort.status), f.Caption, MeldungSymbol::Ausruf);
        return;
    }
    Zeigen(txb_Poff, QString::number(antwort.zahl));
}

void CorrectionsPage::OffsetSchreiben(int i) {
    // ZeileDa rejects indexes outside the blocks filled by the last read.
    if (ZeileDa(i))
        KorrekturSchreiben(i, zeilen[i].txb_Offset, zeilen[i].offsetStellen, Anfrage::OffsetLesen,
                           Anfrage::OffsetSchreiben);
}

void CorrectionsPage::ScaleSchreiben(int i) {
    if (ZeileDa(i))
        KorrekturSchreiben(i, zeilen[i].txb_Scale, zeilen[i].scaleStellen, Anfrage::ScaleLesen,
                           Anfrage::ScaleSchreiben);
}

void CorrectionsPage::KorrekturSchreiben(int i, QLineEdit* box, qint32& stellen, qint32 leseCode,
                                         qint32 schreibCode) {
    // Whatever the write did, the marks follow the boxes.
    const auto melden = qScopeGuard([this] { emit UngeschriebenesGeaendert(); });
    // A window without an instrument changes nothing; and a box the user did not change is not
    // written back (its text may be the instrument's value rounded to the shown decimals).
    if (f.Basisadresse <= 0 || Unveraendert(box))
        return;
    // Set only after the early returns; the guard clears it on every later return.
    schreiben = true;
    const auto ende = qScopeGuard([this] { schreiben = false; });

    bool ok = false;
    const double wert = ZahlAusEingabe(box->text(), &ok);
    if (!ok) {
        Meldung(TextFor(TextUngueltigeZahl), f.Caption, MeldungSymbol::Information);
        return;
    }
    BusTransfer lauf(f, Seitenlauf(TextFor(578)));
    const KanalSender sende = Sender(lauf);
    const Antwort geschrieben = sende(i, schreibCode, wert, 0);
    if (geschrieben.status < 0)
        lauf.Misslungen(1, geschrieben.status);
    // AndererWert means the instrument took the write but applied its own value, so the page goes
    // on to show that value.
    const bool angepasst = geschrieben.status == Status::AndererWert;
    if (angepasst) {
        box->setFocus();
        Meldung(FehlerText(geschrieben.status), f.Caption, MeldungSymbol::Information);
    } else if (geschrieben.status < 0) {
        Meldung(FehlerText(geschrieben.status), f.Caption, MeldungSymbol::Ausruf);
        return;
    }
    // The box shows what the instrument holds now, with its own decimals.
    const Antwort zurueck = sende(i, leseCode, 0.0, 0);
    if (zurueck.status == Status::Ok) {
        // The re-read's zahl becomes the block's decimals for later writes. For example, zahl 2 is
        // stored and the value is formatted with two places.
        stellen = zurueck.zahl;
        Zeigen(box, FormatNachkomma(zurueck.wert, zurueck.zahl));
    } else if (angepasst) {
        // The re-read failed, but the value the instrument applied came back with the write.
        Zeigen(box, FormatNachkomma(geschrieben.wert, stellen), geschrieben.wert != wert);
    } else {
        // Taken as typed: the typed text is what the instrument holds.
        gezeigt[box] = box->text();
        EscapeNimmtZurueck::Merken(box);
    }
}

bool CorrectionsPage::HatUngeschriebenes() const {
    // A value typed but not yet sent (the box not left, or its write refused).
    if (txb_Poff->isEnabled() && EscapeNimmtZurueck::Abweichend(txb_Poff))
        return true;
    // Only blocks filled by the last read count, and only their enabled offset and scale boxes;
    // the surface box is never written.
    for (int i = 1; i < zeilen.size() && i <= KorrZeilen; ++i)
        for (const QLineEdit* box : {zeilen[i].txb_Offset, zeilen[i].txb_Scale})
            if (box->isEnabled() && EscapeNimmtZurueck::Abweichend(box))
                return true;
    return false;
}
