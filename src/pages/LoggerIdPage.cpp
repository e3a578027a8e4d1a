/*
 * Shows the instrument's logger identifier texts in a list and moves them between the instrument,
 * the list and a file. Loading asks for the count, then the text length, then the whole block, and
 * stores count and length in LID_Anzahl and LID_Laenge; later edits, writes and file reads and
 * writes use these values. The other buttons are enabled only after a load succeeds. An edit or a
 * file read marks the list unwritten through SetzeUngeschrieben. A write opens a parameter
 * session, sends the block word by word and closes it, clearing that mark only if nothing went
 * wrong.
 */
#include "pages/LoggerIdPage.h"

#include "base/Messages.h"
#include "base/ProgramState.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "files/model/DateiSicherung.h"
#include "files/model/LoggerIdDatei.h"
#include "pages/Seitendateien.h"
#include "pages/model/LoggerIds.h"
#include "widgets/BusyCursor.h"
#include "widgets/CommonDialogs.h"
#include "widgets/frm_EditValue.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"
#include "window/LoggerState.h"

#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Statuses below 0 fail a step; the others pass.
qint16 Negativ(qint16 status) {
    // Example: 3 becomes 0 and passes, while -5 stays -5 and fails the step.
    return status < 0 ? status : qint16(0);
}

QPushButton* Knopf(QWidget* eltern, const char* name) {
    auto* k = new QPushButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

} // namespace

LoggerIdPage::LoggerIdPage(InstrumentFields& felder, QWidget* parent) : InstrumentPage(felder, parent) {
    auto* seite = new QVBoxLayout(this);
    frm_LID = new QGroupBox(this);
    frm_LID->setObjectName(QStringLiteral("frm_LID"));
    seite->addWidget(frm_LID);
    auto* zeile = new QHBoxLayout(frm_LID);

    lst_LID_Strings = new QListWidget(frm_LID);
    lst_LID_Strings->setObjectName(QStringLiteral("lst_LID_Strings"));
    // The texts have one length: a fixed font keeps them in columns.
    lst_LID_Strings->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The list takes all spare width, and the buttons stack on its right.
    zeile->addWidget(lst_LID_Strings, 1);

    auto* knoepfe = new QVBoxLayout;
    btn_LID_Laden = Knopf(frm_LID, "btn_LID_Laden");
    btn_LID_edit = Knopf(frm_LID, "btn_LID_edit");
    btn_LID_speichern = Knopf(frm_LID, "btn_LID_speichern");
    btn_LIDloadFile = Knopf(frm_LID, "btn_LIDloadFile");
    btn_LIDsaveFile = Knopf(frm_LID, "btn_LIDsaveFile");
    for (QPushButton* k : {btn_LID_Laden, btn_LID_edit, btn_LID_speichern, btn_LIDloadFile, btn_LIDsaveFile})
        knoepfe->addWidget(k);
    knoepfe->addStretch(1);
    zeile->addLayout(knoepfe);

    connect(btn_LID_Laden, &QPushButton::clicked, this, [this] { btn_LID_Laden_Click(); });
    connect(btn_LID_edit, &QPushButton::clicked, this, [this] { btn_LID_edit_Click(); });
    // A double click on a text edits it, just like the edit button.
    connect(lst_LID_Strings, &QListWidget::itemDoubleClicked, this, [this] { btn_LID_edit_Click(); });
    connect(btn_LID_speichern, &QPushButton::clicked, this, [this] { btn_LID_speichern_Click(); });
    connect(btn_LIDloadFile, &QPushButton::clicked, this, [this] { btn_LIDloadFile_Click(); });
    connect(btn_LIDsaveFile, &QPushButton::clicked, this, [this] { LID_SpeichernUnter(); });

    SetzeTexte();
    // Until a load succeeds, only the load button is usable.
    KnoepfeFreigeben(false);
}

void LoggerIdPage::SetzeTexte() {
    btn_LID_Laden->setText(TextFor(775));
    btn_LID_edit->setText(TextFor(776));
    btn_LID_speichern->setText(TextFor(778));
    btn_LIDloadFile->setText(TextFor(779));
    btn_LIDsaveFile->setText(TextFor(780));
}

void LoggerIdPage::Zuruecksetzen() {
    lst_LID_Strings->clear();
    SetzeUngeschrieben(false);
    LID_Anzahl = 0;
    LID_Laenge = 0;
    KnoepfeFreigeben(false);
}

void LoggerIdPage::SetzeUngeschrieben(bool ja) {
    // Emits only on a real change, so repeated marks send a single signal.
    if (ungeschrieben == ja)
        return;
    ungeschrieben = ja;
    emit UngeschriebenesGeaendert();
}

void LoggerIdPage::KnoepfeFreigeben(bool frei) {
    for (QPushButton* k : {btn_LID_edit, btn_LID_speichern, btn_LIDloadFile, btn_LIDsaveFile})
        k->setEnabled(frei);
}

void LoggerIdPage::NachVerlust() {
    // The instrument is gone (the window asks it nothing more): no edit for it, no write and no
    // file of its count and length; the list stays and can still be saved.
    for (QPushButton* k : {btn_LID_edit, btn_LID_speichern, btn_LIDloadFile})
        k->setEnabled(false);
}

void LoggerIdPage::ListeFuellen(const QStringList& eintraege) {
    lst_LID_Strings->clear();
    lst_LID_Strings->addItems(eintraege);
    // Selecting the first row gives the edit button a current row right after filling.
    if (lst_LID_Strings->count() > 0)
        lst_LID_Strings->setCurrentRow(0);
}

QStringList LoggerIdPage::Eintraege() const {
    QStringList eintraege;
    for (int i = 0; i < lst_LID_Strings->count(); ++i)
        eintraege << lst_LID_Strings->item(i)->text();
    return eintraege;
}

QStringList LoggerIdPage::Texte() const {
    QStringList texte;
    // Each entry is cut back to its text of LID_Laenge; these texts build the block for the
    // instrument, while the file gets the entries from Eintraege.
    for (const QString& eintrag : Eintraege())
        texte << LoggerIds::Text(eintrag, LID_Laenge);
    return texte;
}

void LoggerIdPage::btn_LID_Laden_Click() {
    // The list is cleared and the buttons disabled first, so any failure below leaves an empty
    // list that cannot be written.
    lst_LID_Strings->clear();
    SetzeUngeschrieben(false);
    KnoepfeFreigeben(false);
    // Count, length and the block.
    BusTransfer::Optionen optionen;
    optionen.fortschritt = TextFor(775);
    optionen.schritte = 3;
    optionen.erledigt = TextFor(493);
    BusTransfer t(f, optionen);

    double wert = 0.0;
    qint32 anzahl = 0;
    // Each step moves the progress to 1, 2 and 3 in turn; a lost instrument returns at once, with
    // no message.
    qint16 status = t.Sende(Anfrage::LoggerIdAnzahl, wert, anzahl);
    t.Stand(1);
    if (t.Verloren())
        return;
    // An answer of zero entries counts as a failure, just like a bad status.
    if (status != Status::Ok || anzahl < 1) {
        t.Misslungen(1, status);
        t.FortschrittSchliessen();
        Meldung(TextFor(792), f.Caption, MeldungSymbol::Ausruf);
        return;
    }
    // The count is clamped to the qint16 range (40000 is kept as 32767), while anzahl itself still
    // sizes the block request.
    LID_Anzahl = static_cast<qint16>(qMin(anzahl, qint32(32767)));

    qint32 laenge = 0;
    wert = 0.0;
    status = t.Sende(Anfrage::LoggerIdLaenge, wert, laenge);
    t.Stand(2);
    if (t.Verloren())
        return;
    // A block that does not fit the receive buffer is never asked for: the library would write
    // past its end.
    if (status != Status::Ok || !LoggerIds::BlockPasst(anzahl, laenge)) {
        t.Misslungen(2, status);
        t.FortschrittSchliessen();
        Meldung(TextFor(490), f.Caption, MeldungSymbol::Keins);
        return;
    }
    LID_Laenge = static_cast<qint16>(laenge);

    QByteArray puffer(LoggerIds::PufferGroesse, '\0');
    // The request is count times length, e.g. 10 texts of 16 characters make 160 bytes, read into
    // the fixed PufferGroesse buffer.
    qint32 bytes = anzahl * laenge;
    status = t.SendeString(StringAnfrage::LoggerIds, puffer, bytes);
    t.Stand(3);
    if (t.Verloren())
        return;
    // A refused block is not shown: its zeros would be listed as blank texts and the next write
    // would blank every identifier in the instrument.
    if (status != Status::Ok) {
        t.Misslungen(3, status);
        t.FortschrittSchliessen();
        Meldung(FehlerText(status), f.Caption, MeldungSymbol::Ausruf);
        return;
    }
    // Only the requested bytes are split into entries; the rest of the buffer is ignored.
    ListeFuellen(LoggerIds::EintraegeAusBlock(puffer.left(anzahl * laenge), anzahl, laenge));
    KnoepfeFreigeben(true);
}

void LoggerIdPage::btn_LID_edit_Click() {
    const int zeile = lst_LID_Strings->currentRow();
    QListWidgetItem* eintrag = lst_LID_Strings->currentItem();
    // Nothing happens without a current, selected row.
    if (zeile < 0 || !eintrag || !eintrag->isSelected())
        return;
    EditText = LoggerIds::Text(eintrag->text(), LID_Laenge);
    frm_EditValue::Bearbeiten(this, TextFor(37), LID_Laenge);
    // The entry is rebuilt from its 1-based position and EditText after the dialog; only a changed
    // entry marks the list unwritten.
    const QString neu = LoggerIds::Eintrag(zeile + 1, EditText, LID_Laenge);
    if (neu != eintrag->text()) {
        eintrag->setText(neu);
        SetzeUngeschrieben(true);
    }
}

void LoggerIdPage::btn_LID_speichern_Click() {
    // A window without its instrument asks nothing and writes nothing.
    if (f.Basisadresse <= 0) {
        NachVerlust();
        return;
    }
    // The user must confirm before anything is sent.
    if (Meldung(TextFor(771), f.Caption, MeldungSymbol::Keins, MeldungKnoepfe::JaNein) != MeldungAntwort::Ja)
        return;
    BusTransfer::Optionen optionen;
    optionen.titel = QStringLiteral("LID_speichern");
    optionen.erledigt = TextFor(494);
    BusTransfer t(f, optionen);
    // A window that loses its instrument here keeps the texts for a file, and nothing more.
    const auto verloren = qScopeGuard([this, &t] {
        if (t.Verloren())
            NachVerlust();
    });
    // The logger guard is the run's first request: a lost instrument ends the write there.
    if (LoggerSperrtSchreiben(t)) {
        t.KeineZeile();
        return;
    }
    // The words run over the whole block, so an odd length neither loses nor shifts a character.
    const QVector<quint16> worte = LoggerIds::Worte(LoggerIds::Block(Texte(), LID_Laenge));
    // Progress runs over the count of texts and advances by the text each word belongs to.
    t.FortschrittOeffnen(TextFor(778), LID_Anzahl);
    // The error step: the message, then the write is closed (that answer does not matter).
    const auto fehlerschritt = [&t](int punkt, qint16 status) {
        t.Schritt(punkt, status);
        qint32 zu = 0;
        t.ParameterSchreiben(0, zu);
    };

    // The session: parameter 0 is set to 1, then the write release is sent, then the words go to
    // parameters 1 to n, then parameter 0 is set back to 0.
    qint32 auf = 1;
    // A failure to open or to release stops before any word is sent, and fehlerschritt still
    // closes parameter 0.
    if (const qint16 s = Negativ(t.ParameterSchreiben(0, auf)); s != 0)
        return fehlerschritt(1, s);
    if (const qint16 s = Negativ(t.SchreibfreigabeSenden()); s != 0)
        return fehlerschritt(2, s);
    // Words go out in block order. A failing word is reported with its text and word position, and
    // the loop carries on with the next word.
    for (int wort = 1; wort <= worte.size(); ++wort) {
        qint32 wert = worte[wort - 1];
        const qint16 status = t.ParameterSchreiben(wort, wert);
        // A lost instrument ends the write at once, without the close; the guard then disables the
        // instrument buttons.
        if (t.Verloren())
            return;
        const LoggerIds::WortOrt ort = LoggerIds::OrtVonWort(wort, LID_Laenge);
        if (status < 0) {
            t.Misslungen(3, status);
            Meldung(QStringLiteral("Fehler %1 bei %2 , %3").arg(status).arg(ort.text).arg(ort.wort),
                    f.Caption, MeldungSymbol::Keins);
        }
        t.Stand(ort.text);
    }
    qint32 zu = 0;
    if (const qint16 s = Negativ(t.ParameterSchreiben(0, zu)); s != 0)
        fehlerschritt(4, s);
    // The mark clears only if the instrument stayed and Beanstandet reports nothing, so a failed
    // word leaves the list marked unwritten.
    if (!t.Verloren() && !t.Beanstandet())
        SetzeUngeschrieben(false);
}

void LoggerIdPage::btn_LIDloadFile_Click() {
    const QString pfad = DateiOeffnenDialog(this, TextFor(9), TextFor(406));
    if (!pfad.isEmpty())
        LID_Lesen(pfad);
}

int LoggerIdPage::LID_SpeichernUnter() {
    // A file name is suggested from the caption only when Basisadresse is 0; a cancelled dialog
    // returns 2 without writing.
    const QString vorschlag = f.Basisadresse != 0 ? QString() : f.Caption;
    const QString pfad = DateiSpeichernDialog(this, TextFor(6), TextFor(406), vorschlag);
    if (pfad.isEmpty())
        return 2;
    return LID_Speichern(pfad);
}

int LoggerIdPage::LID_Speichern(const QString& path) {
    const QStringList eintraege = Eintraege();
    // Entries are checked for line breaks before anything is written. The message shows the
    // 1-based entry, so index 4 is reported as 5.
    if (const int umbruch = LoggerIdZeilenumbruch(eintraege); umbruch >= 0) {
        Meldung(TextFor(491).arg(umbruch + 1), TextFor(6), MeldungSymbol::Fehler);
        return Laufzeitfehler::Typunvertraeglich;
    }
    int fehler = 0;
    {
        // The busy cursor covers only the write and ends before any message box.
        BusyCursor sanduhr;
        fehler = DateiSichern(path, LoggerIdDateiSchreiben(LID_Anzahl, LID_Laenge, eintraege));
    }
    if (fehler != 0) {
        Meldung(Laufzeitfehler::Meldungstext(fehler), TextFor(6), MeldungSymbol::Fehler);
        return fehler;
    }
    // NachDemSpeichern runs only after a successful write.
    NachDemSpeichern(f, this, path);
    return 0;
}

bool LoggerIdPage::LID_Lesen(const QString& path) {
    QByteArray bytes;
    int fehler = 0;
    {
        BusyCursor sanduhr;
        QFile datei(path);
        // A missing file and one that cannot be opened get different run-time errors.
        if (!datei.exists())
            fehler = Laufzeitfehler::DateiNichtGefunden;
        else if (!datei.open(QIODevice::ReadOnly))
            fehler = Laufzeitfehler::PfadZugriffsfehler;
        else
            bytes = datei.read(MaxDateigroesse + 1); // more is refused unread
    }
    if (fehler != 0) {
        Meldung(Laufzeitfehler::Meldungstext(fehler), TextFor(21), MeldungSymbol::Fehler);
        return false;
    }
    // The whole file is checked before the list changes: a refused file leaves list and buttons
    // as they were.
    const auto inhalt = LoggerIdDateiLesen(bytes, LID_Anzahl, LID_Laenge);
    // A file that is accepted replaces the list, enables writing to the instrument and marks the
    // list unwritten; the edit and file buttons keep their state.
    if (const auto* eintraege = std::get_if<QStringList>(&inhalt)) {
        ListeFuellen(*eintraege);
        btn_LID_speichern->setEnabled(true);
        SetzeUngeschrieben(true);
    } else {
        LesefehlerMelden(std::get<Lesefehler>(inhalt), f.Caption);
    }
    // The window refresh runs after any read that got the bytes, whether the content was accepted
    // or refused.
    if (f.FensterAuffrischen)
        f.FensterAuffrischen();
    // true means the file was read, even when its content was refused; false comes only from a
    // missing or unopenable file.
    return true;
}
