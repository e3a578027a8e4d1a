/*
 * Shared rules for writing and reading the program's text files. TextdateiSchreiber collects lines
 * in one QString, separates the items of a line by print zones, ends each line with CR LF, and
 * Bytes converts the whole text at once. TextdateiLeser moves a single cursor through a byte view,
 * and every read step consumes the comma or line end that stopped it, so the steps have to be
 * called in the file's order. GanzeZahl and Dezimalzahl check the shape of the texts those steps
 * return, and GanzzahlItem and DezimalItem format the numbers that are written.
 */
#include "files/model/Textdatei.h"

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"

#include <QLocale>
#include <cmath>

namespace {

bool IstZeilenende(char c) {
    return c == '\r' || c == '\n';
}

// The separator after an item: at least one blank, then up to the next zone start.
void Zone(QString& zeile) {
    // Pads to the next multiple of Druckzone strictly above the current length: a 3-character line
    // gets 11 blanks to reach 14, and a 14-character line gets 14 more.
    const qsizetype naechste = (zeile.size() / Druckzone + 1) * Druckzone;
    zeile += QString(naechste - zeile.size(), u' ');
}

} // namespace

// The magnitude is negated as quint64, so the most negative qint64 also prints its digits; -3
// gives "-3 ".
QString GanzzahlItem(qint64 wert) {
    return (wert < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
           QString::number(wert < 0 ? -static_cast<quint64>(wert) : static_cast<quint64>(wert)) +
           QLatin1Char(' ');
}

QString DezimalItem(double wert, int d) {
    d = qBound(0, d, 15);
    const bool negativ = wert < 0;
    const double betrag = std::fabs(wert);
    // Infinity and NaN have no digits to round and go out as QString::number gives them.
    if (!std::isfinite(betrag))
        return QString::number(wert);
    // The value with 15 significant digits, then rounded in decimal so that a cell text such as
    // 2.675 rounds to 2.68 and not by its binary neighbour.
    const QString e = QString::number(betrag, 'e', 14); // d.dddddddddddddde+XX
    // The 15 significant digits without the point; the exponent then places the point. For 2.675,
    // ziffern is "267500000000000", the exponent 0 and punkt 1, so ganz is "2" and bruch
    // "67500000000000".
    QString ziffern = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
    const int punkt = exponent + 1; // digits before the point
    QString ganz;
    QString bruch;
    // A value below 1 gets leading zeros in bruch: 0.004 has exponent -3 and punkt -2, so bruch
    // starts "004" and with d = 2 rounds down to "0.00".
    if (punkt <= 0) {
        ganz = QStringLiteral("0");
        bruch = QString(-punkt, u'0') + ziffern;
    } else if (punkt >= ziffern.size()) {
        ganz = ziffern + QString(punkt - ziffern.size(), u'0');
    } else {
        ganz = ziffern.left(punkt);
        bruch = ziffern.mid(punkt);
    }
    if (bruch.size() < d + 1)
        bruch += QString(d + 1 - bruch.size(), u'0');
    const bool aufrunden = bruch[d] >= u'5';
    QString zahl = ganz + bruch.left(d);
    if (aufrunden) {
        // The carry runs left over 9s: 9.996 with d = 2 gives zahl "999", which becomes "1000" and
        // so "10.00".
        int k = static_cast<int>(zahl.size()) - 1;
        while (k >= 0 && zahl[k] == u'9') {
            zahl[k] = u'0';
            --k;
        }
        if (k < 0)
            zahl.prepend(u'1');
        else
            zahl[k] = QChar(zahl[k].unicode() + 1);
    }
    QString kopf = zahl.left(zahl.size() - d);
    while (kopf.size() > 1 && kopf[0] == u'0')
        kopf.remove(0, 1);
    QString text = negativ ? QStringLiteral("-") : QString();
    text += kopf;
    if (d > 0)
        text += QLatin1Char('.') + zahl.right(d);
    return text;
}

std::optional<double> ZellenZahl(const QString& zelle) {
    bool ok = false;
    const double wert = ZahlAusEingabe(zelle, &ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

bool IstKindkopf(const QString& text) {
    // KindkopfLoggerIds is not among these, so KopfSuchen passes over it; the logger identifier
    // reader uses TextSuchen instead.
    return text == KindkopfFeuchte || text == KindkopfWiderstand || text == KindkopfNTX9400 ||
           text == KindkopfDruck || text == KindkopfNTX9500 || text == Kindkopf57;
}

void TextdateiSchreiber::Kopfzeilen() {
    const QDateTime jetzt = Uhr().now();
    const QLocale locale;
    Zeile({Programmdateiname()});
    Zeile({locale.toString(jetzt.date(), QLocale::LongFormat)});
    Zeile({locale.toString(jetzt.time(), QLocale::ShortFormat)});
}

void TextdateiSchreiber::Zeile(std::initializer_list<QString> items) {
    Zeile(QStringList(items));
}

void TextdateiSchreiber::Zeile(const QStringList& items) {
    QString zeile;
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (k > 0)
            Zone(zeile);
        zeile += items[k];
    }
    text += zeile + QStringLiteral("\r\n");
}

void TextdateiSchreiber::TabZeile(const QStringList& zellen) {
    QString zeile;
    for (const QString& zelle : zellen) {
        zeile += zelle;
        // The TAB comes after the zone padding and counts in the length: with cell "12" the next
        // cell starts at index 15, and its zone pads to 28.
        Zone(zeile);
        zeile += u'\t';
    }
    text += zeile + QStringLiteral("\r\n");
}

void TextdateiLeser::BlankUeberspringen() {
    while (pos < daten.size() && daten[pos] == ' ')
        ++pos;
}

// CR LF is consumed as one line end, and a lone CR or LF as one too; the result is false at the
// buffer end or when pos holds no line end.
bool TextdateiLeser::ZeilenendeUeberspringen() {
    if (pos >= daten.size())
        return false;
    if (daten[pos] == '\r') {
        ++pos;
        if (pos < daten.size() && daten[pos] == '\n')
            ++pos;
        return true;
    }
    if (daten[pos] == '\n') {
        ++pos;
        return true;
    }
    return false;
}

std::optional<QString> TextdateiLeser::TextLesen() {
    // The end check comes first, so only a read past the last byte gives nullopt; two commas in a
    // row give an empty text.
    if (Ende())
        return std::nullopt;
    BlankUeberspringen();
    const qsizetype anfang = pos;
    while (pos < daten.size() && daten[pos] != ',' && !IstZeilenende(daten[pos]))
        ++pos;
    qsizetype ende = pos;
    while (ende > anfang && daten[ende - 1] == ' ')
        --ende;
    const QString text = AusAnsi(daten.sliced(anfang, ende - anfang));
    if (pos < daten.size() && daten[pos] == ',')
        ++pos;
    else
        ZeilenendeUeberspringen();
    return text;
}

std::optional<QString> TextdateiLeser::ZeileLesen() {
    if (Ende())
        return std::nullopt;
    const qsizetype anfang = pos;
    while (pos < daten.size() && !IstZeilenende(daten[pos]))
        ++pos;
    const QString text = AusAnsi(daten.sliced(anfang, pos - anfang));
    ZeilenendeUeberspringen();
    return text;
}

std::optional<QString> TextdateiLeser::ZahlLesen() {
    // Unlike TextLesen, this skips blanks and line ends before the end check, so a number may sit
    // lines further down, and trailing blanks alone still give nullopt.
    while (pos < daten.size() && (daten[pos] == ' ' || IstZeilenende(daten[pos])))
        ++pos;
    if (Ende())
        return std::nullopt;
    const qsizetype anfang = pos;
    // A blank also ends the number and is then skipped without consuming a line end, so "12 34"
    // yields "12" and leaves "34" for the next read.
    while (pos < daten.size() && daten[pos] != ' ' && daten[pos] != ',' && !IstZeilenende(daten[pos]))
        ++pos;
    const QString text = AusAnsi(daten.sliced(anfang, pos - anfang));
    BlankUeberspringen();
    if (pos < daten.size() && daten[pos] == ',')
        ++pos;
    else
        ZeilenendeUeberspringen();
    return text;
}

std::optional<QString> TextdateiLeser::FeldLesen(bool* zeilenende) {
    if (Ende())
        return std::nullopt;
    BlankUeberspringen();
    QString feld;
    // The quoted branch has no escape for a quote inside the text and is not trimmed; it stops at
    // the line end when the closing quote is missing.
    if (pos < daten.size() && daten[pos] == '"') {
        const qsizetype anfang = ++pos;
        while (pos < daten.size() && daten[pos] != '"' && !IstZeilenende(daten[pos]))
            ++pos;
        feld = AusAnsi(daten.sliced(anfang, pos - anfang));
        while (pos < daten.size() && daten[pos] != ',' && !IstZeilenende(daten[pos]))
            ++pos;
    } else {
        const qsizetype anfang = pos;
        while (pos < daten.size() && daten[pos] != ',' && !IstZeilenende(daten[pos]))
            ++pos;
        qsizetype ende = pos;
        while (ende > anfang && daten[ende - 1] == ' ')
            --ende;
        feld = AusAnsi(daten.sliced(anfang, ende - anfang));
    }
    const bool komma = pos < daten.size() && daten[pos] == ',';
    if (komma)
        ++pos;
    else
        ZeilenendeUeberspringen();
    if (zeilenende)
        *zeilenende = !komma;
    return feld;
}

bool TextdateiLeser::KopfSuchen(QString* kopf) {
    // The three common header lines are read as texts and passed over like any other text that is
    // not a kind header.
    while (std::optional<QString> text = TextLesen()) {
        if (IstKindkopf(*text)) {
            if (kopf)
                *kopf = *text;
            return true;
        }
    }
    return false;
}

bool TextdateiLeser::TextSuchen(const QString& gesucht) {
    while (std::optional<QString> text = TextLesen()) {
        if (*text == gesucht)
            return true;
    }
    return false;
}

// Example: "1   18.52000   -200.000" gives "1", "18.52000" and "-200.000"; an empty or all-blank
// line gives an empty list.
QStringList FelderTeilen(const QString& zeile) {
    QStringList felder;
    QString rest = zeile.trimmed();
    for (int k = 0; k < 2 && !rest.isEmpty(); ++k) {
        const qsizetype blank = rest.indexOf(u' ');
        if (blank < 0) {
            felder.append(rest);
            rest.clear();
            break;
        }
        felder.append(rest.left(blank));
        rest = rest.mid(blank + 1).trimmed();
    }
    if (!rest.isEmpty())
        felder.append(rest);
    return felder;
}

namespace {
bool NurZiffern(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QStringView OhneVorzeichen(QStringView text) {
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        return text.mid(1);
    return text;
}
} // namespace

std::optional<int> GanzeZahl(const QString& text) {
    const QStringView ziffern = OhneVorzeichen(text);
    // Nine digits at most keep the value within int range (999999999); "+5" reads as 5.
    if (!NurZiffern(ziffern) || ziffern.size() > 9)
        return std::nullopt;
    const int wert = ziffern.toInt();
    return text.startsWith(u'-') ? -wert : wert;
}

std::optional<double> Dezimalzahl(const QString& text, bool mitPunkt) {
    const QStringView zahl = OhneVorzeichen(text);
    const qsizetype punkt = zahl.indexOf(u'.');
    if (punkt < 0) {
        if (mitPunkt || !NurZiffern(zahl))
            return std::nullopt;
    } else if (!NurZiffern(zahl.left(punkt)) || !NurZiffern(zahl.mid(punkt + 1))) {
        return std::nullopt;
    }
    bool ok = false;
    const double wert = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

void LesefehlerMelden(const Lesefehler& fehler, const QString& caption) {
    // Number 0 is the unknown format: text 724 with the caller's caption as title. A run-time
    // error shows its report, with text 724 above it unless nurBericht is set.
    if (fehler.nummer == 0) {
        Meldung(TextFor(724), caption, MeldungSymbol::Ausruf);
        return;
    }
    const QString bericht = Laufzeitfehler::Meldungstext(fehler.nummer);
    Meldung(fehler.nurBericht ? bericht : TextFor(724) + QLatin1Char('\n') + bericht, TextFor(639),
            MeldungSymbol::Fehler);
}
