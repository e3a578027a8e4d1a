/*
 * Writes the pressure configuration file from the value table, reads one back into entries by
 * index, checks them and copies them into the table. DruckdateiLesen finds the kind header, skips
 * text items up to one containing the version marker, strips each line's "//" comment and then
 * reads the numbers through Zahlen, which turns each item into a range-checked whole number or
 * Double, or a run-time error reported without text 724. DruckdateiPruefen compares the entries
 * with a default-built KDX82Tabelle, while DruckdateiUebernehmen checks nothing, so a read result
 * must pass DruckdateiPruefen before it is taken.
 */
#include "files/model/Druckkonfigurationsdatei.h"

#include "base/Product.h"
#include "base/RuntimeErrors.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// The writer appends " V" and the version to it; the reader takes any text item that contains it.
const QString Versionszeile = QStringLiteral("82Configuration");
const QString Kommentar = QStringLiteral("//");

// " 1.5 ", "-0.25 ": the Double with a point in the shortest plain form that reads back the same.
QString RealItem(double wert) {
    // NaN and infinities are written as 0 so the item reads back as a number; -0.0 is not below 0
    // and is written as " 0 ".
    if (!std::isfinite(wert))
        wert = 0.0;
    const QString ziffern = QString::number(std::fabs(wert), 'f', QLocale::FloatingPointShortest);
    return (wert < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + ziffern + QLatin1Char(' ');
}

// False for empty text, so a lone sign or an empty side of a point is not a number.
bool NurZiffern(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Only one sign is removed: "+-5" keeps "-5", which NurZiffern rejects.
QStringView OhneVorzeichen(QStringView text) {
    return !text.isEmpty() && (text[0] == u'-' || text[0] == u'+') ? text.mid(1) : text;
}

// The numbers of the entries, one after another across the lines, comments left out.
class Zahlen {
public:
    // The reader runs over a buffer of comment-free lines; Naechste gives the next number item, or
    // nullopt at the end of that buffer.
    explicit Zahlen(const QByteArray& bytes) : leser(bytes) {}
    std::optional<QString> Naechste() { return leser.ZahlLesen(); }

    // A whole number that must fit [min, max]: type mismatch for anything but digits, overflow
    // for digits that do not fit, input past the end when the file ends.
    std::variant<qint64, Lesefehler> Ganzzahl(qint64 min, qint64 max) {
        const std::optional<QString> text = Naechste();
        if (!text)
            return Fehler(Laufzeitfehler::EingabeHinterDateiende);
        return Pruefen(*text, min, max);
    }
    static std::variant<qint64, Lesefehler> Pruefen(const QString& text, qint64 min, qint64 max) {
        const QStringView ziffern = OhneVorzeichen(text);
        if (!NurZiffern(ziffern))
            return Fehler(Laufzeitfehler::Typunvertraeglich);
        bool ok = false;
        // More than 18 digits are never parsed and count as overflow even when the value is small:
        // "0000000000000000001" (19 digits) fails although its value is 1.
        const qint64 wert = ziffern.size() <= 18 ? text.toLongLong(&ok) : 0;
        if (!ok || wert < min || wert > max)
            return Fehler(Laufzeitfehler::Ueberlauf);
        return wert;
    }
    std::variant<double, Lesefehler> Real() {
        const std::optional<QString> text = Naechste();
        if (!text)
            return Fehler(Laufzeitfehler::EingabeHinterDateiende);
        if (const std::optional<double> wert = Dezimalzahl(*text, false))
            return *wert;
        // Digits that do not make a finite Double overflow; anything else is no number.
        const QStringView zahl = OhneVorzeichen(*text);
        // When Dezimalzahl gives nothing, digits with at most one point count as overflow; "5." or
        // "12.5x" is a type mismatch, since the empty side after the point or the 'x' is not all
        // digits.
        const qsizetype punkt = zahl.indexOf(u'.');
        const bool ziffern =
            punkt < 0 ? NurZiffern(zahl) : NurZiffern(zahl.left(punkt)) && NurZiffern(zahl.mid(punkt + 1));
        return Fehler(ziffern ? Laufzeitfehler::Ueberlauf : Laufzeitfehler::Typunvertraeglich);
    }
    // Errors after the version line are reported without text 724.
    static Lesefehler Fehler(int nummer) { return Lesefehler::Laufzeit(nummer, true); }

private:
    TextdateiLeser leser;
};

// The limits are kept as qint64 so each value is checked before it is narrowed to qint16 or
// qint32.
constexpr qint64 Min16 = std::numeric_limits<qint16>::min();
constexpr qint64 Max16 = std::numeric_limits<qint16>::max();
constexpr qint64 Min32 = std::numeric_limits<qint32>::min();
constexpr qint64 Max32 = std::numeric_limits<qint32>::max();

} // namespace

QByteArray DruckdateiSchreiben(const KDX82Tabelle& t) {
    TextdateiSchreiber s;
    s.Kopfzeilen();
    s.Zeile({KindkopfDruck});
    s.Zeile({QStringLiteral("%1 V%2.%3.%4")
                 .arg(Versionszeile)
                 .arg(VersionMajor())
                 .arg(VersionMinor())
                 .arg(VersionRevision())});
    for (int i = 0; i < KDX82_Anzahl; ++i) {
        QStringList items{GanzzahlItem(i), GanzzahlItem(t.KDX82_KonfigArt[i]),
                          GanzzahlItem(t.KDX82_KonfigCode[i])};
        // Kind 1 takes the short form of four numbers; any other kind is written long, with write
        // code and Real.
        if (t.KDX82_KonfigArt[i] == 1) {
            items << GanzzahlItem(t.KDX82_KonfigWert[i]);
        } else {
            items << GanzzahlItem(t.KDX82_KonfigSchreibCode[i]) << GanzzahlItem(t.KDX82_KonfigWert[i])
                  << RealItem(t.KDX82_KonfigReal[i]);
        }
        // A comma would end the comment for a reader that stops at commas.
        QString name = t.KDX82_KonfigName[i];
        name.replace(u',', u' ');
        // The label comes after "// ", so the reader drops it with the rest of the line.
        items << Kommentar + QLatin1Char(' ') + name;
        s.Zeile(items);
    }
    return s.Bytes();
}

// Entries are filled by the index each line names, so the file's order does not matter.
std::variant<DruckdateiInhalt, Lesefehler> DruckdateiLesen(QByteArrayView bytes) {
    if (DateiZuGross(bytes))
        return Lesefehler::Format();
    TextdateiLeser l(bytes);
    // A missing kind header is a format error (text 724), like a missing version marker below.
    if (!l.KopfSuchen())
        return Lesefehler::Format();
    bool version = false;
    // Every text item before the marker is skipped; reaching the end without it refuses the file.
    while (const std::optional<QString> text = l.TextLesen()) {
        if (text->contains(Versionszeile)) {
            version = true;
            break;
        }
    }
    if (!version)
        return Lesefehler::Format();

    // The rest of the file without its comments: each comment runs to its line end.
    QByteArray zahlen;
    // Comments are cut line by line before the numbers are split, so a number after "//" on the
    // same line is never read.
    while (std::optional<QString> zeile = l.ZeileLesen()) {
        const qsizetype kommentar = zeile->indexOf(Kommentar);
        if (kommentar >= 0)
            zeile->truncate(kommentar);
        zahlen += ZuAnsi(*zeile) + '\n';
    }
    Zahlen z(zahlen);

    DruckdateiInhalt inhalt;
    // Running out of items between entries ends the file normally; running out inside an entry is
    // EingabeHinterDateiende.
    while (const std::optional<QString> indexText = z.Naechste()) {
        const auto index = Zahlen::Pruefen(*indexText, Min32, Max32);
        if (const auto* fehler = std::get_if<Lesefehler>(&index))
            return *fehler;
        const qint64 i = std::get<qint64>(index);
        // A negative index ends the entries, and those read so far are kept.
        if (i < 0)
            break;
        // An index of 18 or more refuses the whole file, not only that entry.
        if (i >= KDX82_Anzahl)
            return Zahlen::Fehler(Laufzeitfehler::IndexAusserhalb);

        DruckdateiEintrag e;
        const auto art = z.Ganzzahl(Min16, Max16);
        if (const auto* fehler = std::get_if<Lesefehler>(&art))
            return *fehler;
        e.art = static_cast<qint16>(std::get<qint64>(art));
        const auto code = z.Ganzzahl(Min16, Max16);
        if (const auto* fehler = std::get_if<Lesefehler>(&code))
            return *fehler;
        e.code = static_cast<qint16>(std::get<qint64>(code));
        // Only kind 0 carries a write code and a Real; every other kind is read in the short form.
        if (e.art == 0) {
            const auto schreib = z.Ganzzahl(Min16, Max16);
            if (const auto* fehler = std::get_if<Lesefehler>(&schreib))
                return *fehler;
            e.schreibCode = static_cast<qint16>(std::get<qint64>(schreib));
        }
        const auto wert = z.Ganzzahl(Min32, Max32);
        if (const auto* fehler = std::get_if<Lesefehler>(&wert))
            return *fehler;
        e.wert = static_cast<qint32>(std::get<qint64>(wert));
        if (e.art == 0) {
            const auto real = z.Real();
            if (const auto* fehler = std::get_if<Lesefehler>(&real))
                return *fehler;
            e.real = std::get<double>(real);
        }
        // A repeated index replaces the earlier entry.
        inhalt.eintraege[i] = e;
        // After index 17 reading stops, and anything that follows is ignored.
        if (i == KDX82_Anzahl - 1)
            break;
    }
    return inhalt;
}

std::optional<DruckdateiAblehnung> DruckdateiPruefen(const DruckdateiInhalt& inhalt) {
    // A default-built table is the reference for kinds, codes and limits.
    const KDX82Tabelle liste;
    // Kinds and codes first: a file that would send values elsewhere is refused as a whole.
    for (int i = 0; i < KDX82_Anzahl; ++i) {
        const std::optional<DruckdateiEintrag>& e = inhalt.eintraege[i];
        if (!e)
            continue;
        // Short entries carry no write code, so only kind and code are compared for them.
        const bool kurz = e->art != 0;
        const bool gleich = e->art == liste.KDX82_KonfigArt[i] && e->code == liste.KDX82_KonfigCode[i] &&
                            (kurz || e->schreibCode == liste.KDX82_KonfigSchreibCode[i]);
        // The first mismatch in index order refuses the file, before any value is looked at.
        if (!gleich)
            return DruckdateiAblehnung{true, i, e->wert};
    }
    for (int i = 0; i < KDX82_Anzahl; ++i) {
        const std::optional<DruckdateiEintrag>& e = inhalt.eintraege[i];
        if (!e)
            continue;
        // A parameter with a selection list takes only values found in that list.
        const bool liegtInListe =
            !KDX82_Parameter()[i].Auswahl() || KDX82_ListenIndex(i, e->wert).has_value();
        // For index 3 the value must come back unchanged after KDX82_EinheitZuIndex and then
        // KDX82_IndexZuEinheit.
        const bool unitBekannt = i != 3 || KDX82_IndexZuEinheit(KDX82_EinheitZuIndex(e->wert)) == e->wert;
        // The first index that fails the list, unit or min/max test is returned with the value the
        // file gave it.
        if (!liegtInListe || !unitBekannt || e->wert < liste.KDX82_KonfigMin[i] ||
            e->wert > liste.KDX82_KonfigMax[i])
            return DruckdateiAblehnung{false, i, e->wert};
    }
    return std::nullopt;
}

void DruckdateiUebernehmen(const DruckdateiInhalt& inhalt, KDX82Tabelle& tabelle) {
    // Runs before the copy, so entries the file lacks keep what KonstantenSetzen left, and kinds
    // and codes are never taken from the file.
    tabelle.KonstantenSetzen();
    for (int i = 0; i < KDX82_Anzahl; ++i) {
        const std::optional<DruckdateiEintrag>& e = inhalt.eintraege[i];
        if (!e)
            continue;
        tabelle.KDX82_KonfigWert[i] = e->wert;
        // Only entries read in the long form hold a Real; short ones leave the table's Real as it
        // is.
        if (e->real)
            tabelle.KDX82_KonfigReal[i] = *e->real;
    }
}
