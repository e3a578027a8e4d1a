// The user curve's file (load and save buttons, the window's file commands) and its printed
// report (the window's print command).
#include "curves/resistance/ResistanceCurvePage.h"

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/Texts.h"
#include "curves/resistance/ResistanceCurveReport.h"
#include "files/model/Widerstandskurvendatei.h"
#include "window/InstrumentFields.h"
#include "window/TypeLine.h"
#include "window/WindowFileHooks.h"
#include "window/plot/KurvenPlot.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {

QVector<Zeilentexte> AlsZeilen(const QVector<WiderstandskurveTexte::Punkt>& punkte) {
    QVector<Zeilentexte> zeilen;
    for (const auto& p : punkte)
        zeilen.append({p.nr, p.widerstand, p.temperatur});
    return zeilen;
}

QVector<Zeilentexte> AlsZeilen(const QVector<WiderstandskurveTexte::Referenz>& referenzen) {
    QVector<Zeilentexte> zeilen;
    for (const auto& r : referenzen)
        zeilen.append({r.tIst, r.widerstand, r.tSoll});
    return zeilen;
}

} // namespace

// Only this button's own handler; when the window has no open-file hook the click does nothing.
// DateiTyp::Kurve tells the hook which kind of file to open.
void ResistanceCurvePage::btn_41load_Click() {
    if (f.DateiOeffnenProc)
        f.DateiOeffnenProc(DateiTyp::Kurve);
}

// As with loading, an unset save hook makes the click a no-op.
void ResistanceCurvePage::btn_41save_Click() {
    if (f.DateiSpeichernUnter)
        f.DateiSpeichernUnter(DateiTyp::Kurve);
}

// Returns false after reporting the read error, with the page untouched. On success it starts from
// the page's current texts, so anything the file does not carry keeps its value.
bool ResistanceCurvePage::DateiLaden(const QByteArray& inhalt) {
    // The whole file is read and checked before the page changes.
    const auto gelesen = WiderstandsdateiLesen(inhalt);
    if (const Lesefehler* fehler = std::get_if<Lesefehler>(&gelesen)) {
        LesefehlerMelden(*fehler, f.Caption);
        return false;
    }
    const WiderstandsdateiInhalt& datei = std::get<WiderstandsdateiInhalt>(gelesen);
    Lin41Texte texte = Lin41TexteLesen();
    // The point count follows the file. A file with three points gives Lin41Punkte 3, whatever the
    // table held before.
    texte.Lin41Punkte = static_cast<qint16>(datei.punkte.size());
    texte.punkte = AlsZeilen(datei.punkte);
    // A file without references leaves the reference table as it is.
    if (datei.referenzen) {
        // The reference rows are replaced only when the user agrees (or there are none).
        const bool ersetzen =
            texte.referenzen.isEmpty() || Meldung(TextFor(769), f.Caption, MeldungSymbol::Ausruf,
                                                  MeldungKnoepfe::JaNein) == MeldungAntwort::Ja;
        // Declining replaces the point rows but keeps the old reference rows.
        if (ersetzen)
            texte.referenzen = AlsZeilen(*datei.referenzen);
    }
    Lin41TexteSetzen(texte);
    return true;
}

// Each row is read by its first three texts, in table column order. A failed write yields nullopt,
// and no message is shown here.
std::optional<QByteArray> ResistanceCurvePage::DateiInhalt() {
    WiderstandskurveTexte texte;
    for (const Zeilentexte& z : Punktzeilen())
        texte.punkte.append({z[0], z[1], z[2]});
    for (const Zeilentexte& z : Referenzzeilen())
        texte.referenzen.append({z[0], z[1], z[2]});
    const auto geschrieben = WiderstandsdateiSchreiben(texte);
    if (const QByteArray* bytes = std::get_if<QByteArray>(&geschrieben))
        return *bytes;
    return std::nullopt;
}

bool ResistanceCurvePage::Drucken() {
    Kurvenbericht b;
    b.titel = TextFor(964);
    // The last argument is true only when the product name is exactly "NPXKonfig".
    b.typzeile = Typzeile(f.Typ, f.GeraeteID, f.Version, Produktname() == QStringLiteral("NPXKonfig"));
    b.caption = f.Caption;
    b.gedruckt = QLocale().toString(Uhr().now(), QLocale::ShortFormat);
    // Leeren hides this label until a curve is read. A hidden label leaves the report field empty.
    if (!lbl_41LastChange->isHidden())
        b.letzteAenderung = lbl_41LastChange->text();
    // With neither option checked, the state line stays empty.
    if (opt_41User[0]->isChecked())
        b.zustand = TextFor(978);
    else if (opt_41User[1]->isChecked())
        b.zustand = TextFor(979);
    b.punkte = Punktzeilen();
    // One flag triple per point row, compared against the instrument's copy. The number column is
    // never red; only resistance and temperature can be.
    for (const Zeilenvergleich& v : Lin41Vergleich(b.punkte, kopie))
        b.rot.append({false, v.widerstandAnders, v.temperaturAnders});
    b.referenzen = Referenzzeilen();
    if (pic_41Kurve)
        b.plot = [this](QPainter& maler, const QRectF& flaeche) { pic_41Kurve->Zeichne(maler, flaeche); };
    return BerichtDrucken(b, this, f.Caption);
}
