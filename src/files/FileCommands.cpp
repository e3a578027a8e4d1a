/*
 * Implements the open, read, save-as and save commands of an instrument window, which call one
 * another through the static table that DateiBefehle() returns. Opening runs the dialog, then
 * DateiOeffnen (the path must be an existing file), then DateiLesen, which reads the bytes under a
 * progress window and hands them to the first file page the window shows. Saving runs the dialog,
 * adds the extension and calls DateiSpeichern, which takes the bytes of the page at the current
 * tab, or only the common header, and writes them through DateiSichern. A successful read or save
 * clears the window's changed flag in KDXZustand and updates its menus; a save also records the
 * path as the window's Filename.
 */
#include "files/FileCommands.h"

#include "base/Messages.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "files/model/DateiSicherung.h"
#include "files/model/Textdatei.h"
#include "widgets/CommonDialogs.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"
#include "window/InstrumentPage.h"
#include "window/model/FamilyTable.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The pages that keep files, in the order in which a read looks for them.
constexpr int Dateiseiten[] = {Seite::Feuchtekurven, Seite::Userkurve, Seite::Druck};

// Text 408 is the filter for pressure configuration files; every other type gets text 405.
QString Filter(int dateiTyp) {
    return TextFor(dateiTyp == DateiTyp::Druckkonfiguration ? 408 : 405);
}

// Index 0 and indices outside KDXZustand are left alone, so only a window with its own entry loses
// the flag.
void GeaendertLoeschen(const DateiFenster& w) {
    const int i = w.felder.MyIndex;
    if (i > 0 && i < KDXZustand.size())
        KDXZustand[i].Geaendert = false;
}

void Fehlerbericht(int nummer, const QString& titel, MeldungSymbol symbol) {
    Meldung(Laufzeitfehler::Meldungstext(nummer), titel, symbol);
}

// The bytes of the file, or the failure. Files above the limit are refused unread.
std::variant<QByteArray, Lesefehler> DateiBytes(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.exists())
        return Lesefehler::Laufzeit(Laufzeitfehler::DateiNichtGefunden);
    // The size is checked before opening, so an oversized file fails as a format error without a
    // byte read.
    if (datei.size() > MaxDateigroesse)
        return Lesefehler::Format();
    if (!datei.open(QIODevice::ReadOnly))
        return Lesefehler::Laufzeit(Laufzeitfehler::PfadZugriffsfehler);
    // The read stops one byte past the limit, so a file that grew after the size check is still
    // seen as too big rather than cut to exactly the limit.
    QByteArray bytes = datei.read(MaxDateigroesse + 1);
    if (datei.error() != QFileDevice::NoError)
        return Lesefehler::Laufzeit(Laufzeitfehler::PfadZugriffsfehler);
    if (DateiZuGross(bytes))
        return Lesefehler::Format();
    return bytes;
}

} // namespace

// The function-local static is built on the first call.
FensterDateiBefehle& DateiBefehle() {
    static FensterDateiBefehle befehle{&DateiOeffnenProc, &DateiOeffnen, &DateiLesen, &DateiSpeichernUnter,
                                       &DateiSpeichern};
    return befehle;
}

int DateiTypFuer(int seite) {
    return seite == Seite::Druck ? DateiTyp::Druckkonfiguration : DateiTyp::Kurve;
}

// Any tab counts, not only the current one: a window showing both Userkurve and Druck reads into
// Userkurve, the earlier page in Dateiseiten.
int LeseseiteIndex(const DateiFenster& w) {
    for (int seite : Dateiseiten) {
        if (w.Zeigt(seite))
            return seite;
    }
    return -1;
}

// Only the current tab counts: a window on any other tab gives -1 even when it has file pages.
int SchreibseiteIndex(const DateiFenster& w) {
    for (int seite : Dateiseiten) {
        if (w.aktuelleSeite == seite)
            return seite;
    }
    return -1;
}

// Traced: "KDX 82: A/B." has ':' and '/' replaced to give "KDX 82_ A_B.", and the trailing point
// is dropped to give "KDX 82_ A_B"; a caption of only points or blanks ends empty and gives "KDX".
QString DateinameAusCaption(const QString& caption) {
    QString name;
    for (QChar c : caption) {
        static const QString verboten = QStringLiteral("\\/:*?\"<>|");
        name += (c.unicode() < 32 || verboten.contains(c)) ? QChar(u'_') : c;
    }
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("KDX") : name;
}

// QFileInfo sees no suffix in "kurve" or "kurve.", so with extension E they become "kurve.E";
// "a.txt" keeps its own suffix, and an empty extension leaves every path as it is.
QString MitErweiterung(const QString& pfad, const QString& filter) {
    const QString erweiterung = FilterErweiterung(filter);
    if (erweiterung.isEmpty() || !QFileInfo(pfad).suffix().isEmpty())
        return pfad;
    return pfad.endsWith(u'.') ? pfad + erweiterung : pfad + u'.' + erweiterung;
}

// A dialog that returns no path counts as cancelled; otherwise the result is DateiOeffnen's.
int DateiOeffnenProc(const DateiFenster& w, int dateiTyp) {
    const QString pfad = DateiOeffnenDialog(w.dialogEltern, TextFor(9), Filter(dateiTyp));
    if (pfad.isEmpty())
        return Laufzeitfehler::DialogAbgebrochen;
    return DateiBefehle().DateiOeffnen(w, pfad);
}

// Returns -1 only for a path that is not an existing regular file; once DateiLesen is called the
// result is 0, whatever DateiLesen returns.
int DateiOeffnen(const DateiFenster& w, const QString& pfad) {
    if (!QFileInfo(pfad).isFile()) {
        Meldung(TextFor(719), TextFor(310), MeldungSymbol::Ausruf);
        return -1;
    }
    DateiBefehle().DateiLesen(w, pfad);
    return 0;
}

bool DateiLesen(const DateiFenster& w, const QString& pfad) {
    std::variant<QByteArray, Lesefehler> gelesen;
    {
        // The inner scope ends the BusTransfer progress object before any failure is reported or
        // the page loads the bytes.
        BusTransfer::Optionen o;
        o.titel = TextFor(639);
        o.fortschritt = TextFor(30) + QStringLiteral(": ") + pfad;
        BusTransfer fortschritt(w.felder, o);
        gelesen = DateiBytes(pfad);
    }
    if (const Lesefehler* fehler = std::get_if<Lesefehler>(&gelesen)) {
        LesefehlerMelden(*fehler, w.felder.Caption);
        return false;
    }
    const int index = LeseseiteIndex(w);
    InstrumentPage* seite = w.Seite(index);
    // A page without file support reads nothing, as a window without any of these pages.
    if (seite && seite->BietetDatei() && !seite->DateiLaden(std::get<QByteArray>(gelesen)))
        return false;
    // Reached when the page loaded the bytes or when no file page took them.
    GeaendertLoeschen(w);
    if (w.felder.FensterAuffrischen)
        w.felder.FensterAuffrischen();
    if (w.fenster) {
        w.fenster->CheckMenues();
        w.fenster->Aktivieren();
    }
    return true;
}

int DateiSpeichernUnter(const DateiFenster& w, int dateiTyp, const QString& vorschlag) {
    const QString filter = Filter(dateiTyp);
    // A caption may hold points of its own: the extension always follows it.
    const QString start =
        vorschlag.isEmpty() ? QString() : DateinameAusCaption(vorschlag) + u'.' + FilterErweiterung(filter);
    // The start name is empty when there is no suggestion, so the dialog proposes no name of its
    // own.
    const QString pfad = DateiSpeichernDialog(w.dialogEltern, TextFor(6), filter, start);
    // Cancelling writes nothing and returns 2.
    if (pfad.isEmpty())
        return 2;
    // The extension is added only when the chosen name has none.
    return DateiBefehle().DateiSpeichern(w, MitErweiterung(pfad, filter));
}

// Returns 0, or the run-time error number after it has been shown in a message box; on failure
// neither Filename nor the changed flag change.
int DateiSpeichern(const DateiFenster& w, const QString& pfad) {
    int fehler = 0;
    {
        BusTransfer::Optionen o;
        o.titel = TextFor(6);
        o.fortschritt = TextFor(24);
        BusTransfer fortschritt(w.felder, o);
        std::optional<QByteArray> bytes;
        InstrumentPage* seite = w.Seite(SchreibseiteIndex(w));
        if (seite && seite->BietetDatei()) {
            bytes = seite->DateiInhalt();
        } else {
            // Any other tab: the common header alone.
            TextdateiSchreiber s;
            s.Kopfzeilen();
            bytes = s.Bytes();
        }
        // A page that yields no bytes (a cell that is not a number) gives run-time error
        // Typunvertraeglich, and the file on disk is not touched.
        if (!bytes) {
            fehler = Laufzeitfehler::Typunvertraeglich;
        } else {
            fehler = DateiSichern(pfad, *bytes);
        }
    }
    if (fehler != 0) {
        Fehlerbericht(fehler, TextFor(6), MeldungSymbol::Fehler);
        return fehler;
    }
    GeaendertLoeschen(w);
    // The path becomes the window's file name only after a successful write.
    w.felder.Filename = pfad;
    if (w.fenster)
        w.fenster->CheckMenues();
    return 0;
}
