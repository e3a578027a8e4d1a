#pragma once

// Text files of the program (curve .lin, pressure configuration .kdm, logger identifiers .lid,
// calibration history .txt): the shared rules of writing and reading them.
//
// Writing a file:
//     TextdateiSchreiber s;
//     s.Kopfzeilen();                                    // program name, long date, short time
//     s.Zeile({KindkopfWiderstand});                     // a text item alone
//     s.Zeile({GanzzahlItem(3)});                        // " 3 "
//     s.Zeile({QStringLiteral("1"), DezimalItem(18.52, 5), DezimalItem(-200, 3)});
//     QByteArray datei = s.Bytes();                      // Windows-1252, CR LF
// Items of one line are separated by print zones of 14 characters (the items start at columns 1,
// 15, 29, ...). A cell text becomes a number with ZellenZahl (the user's locale); a cell that is
// not a number is run-time error 13 (Laufzeitfehler::Typunvertraeglich) and the file is not
// written at all: the caller saves the bytes through QSaveFile only when they are complete.
//
// Reading a file (every byte is untrusted; parse the whole file into texts before anything
// changes on a page):
//     if (DateiZuGross(bytes)) -> Lesefehler::Format()
//     TextdateiLeser l(bytes);                           // keeps a view: bytes must outlive l
//     if (!l.KopfSuchen()) -> Lesefehler::Format()       // text 724
//     std::optional<QString> n = l.ZahlLesen();          // nullopt: past the end (error 62)
//     std::optional<QString> zeile = l.TextLesen();      // up to a comma or the line end
//     QStringList felder = FelderTeilen(*zeile);         // first, second, rest of the line
//     std::optional<double> w = Dezimalzahl(felder[1], true);  // plain decimal with its point
// A failed read is a Lesefehler; LesefehlerMelden shows it as the file commands require.

#include "base/Ansi.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

// --- characters ---------------------------------------------------------------------------------

// ZuAnsi and AusAnsi (base/Ansi.h): the files' code page.

// --- items of a line ----------------------------------------------------------------------------

constexpr int Druckzone = 14;

// " 50 " for 50, "-3 " for -3.
QString GanzzahlItem(qint64 wert);
// Exactly d decimals after a point, rounded half away from zero; "-" for every negative value,
// also when it rounds to 0 (-0.004 with d = 2 is "-0.00").
QString DezimalItem(double wert, int d);
// The number of a table cell as the page shows it (the user's locale; a point is also taken);
// nullopt when the cell is not a number ("---", empty).
std::optional<double> ZellenZahl(const QString& zelle);

// --- kind headers (line 4 of a file) ------------------------------------------------------------

inline const QString KindkopfFeuchte = QStringLiteral("KDX4650 Linearisierungstabelle");
inline const QString KindkopfWiderstand = QStringLiteral("KDX4150 Linearisierungstabelle");
inline const QString KindkopfNTX9400 = QStringLiteral("NTX9400 Linearisierungstabelle");
inline const QString KindkopfDruck = QStringLiteral("KDX 82xx Konfiguratonsdatei");
inline const QString KindkopfNTX9500 = QStringLiteral("NTX9500 Konfigurationsdatei");
inline const QString Kindkopf57 = QStringLiteral("57Konfi");
// One of the six kind headers that end the header scan of a reader.
bool IstKindkopf(const QString& text);

// --- writing ------------------------------------------------------------------------------------

class TextdateiSchreiber {
public:
    // The three common header lines: the program's file name without extension, the date in the
    // locale's long format and the time in its short format, from the program clock.
    void Kopfzeilen();
    // One line: the items with print zones between them, CR LF after the last.
    void Zeile(std::initializer_list<QString> items);
    void Zeile(const QStringList& items);
    // A table line: every cell followed by its print zone separator and a TAB (the TAB counts as
    // one column), CR LF after the last.
    void TabZeile(const QStringList& zellen);
    const QString& Text() const { return text; }
    QByteArray Bytes() const { return ZuAnsi(text); }

private:
    QString text;
};

// --- reading ------------------------------------------------------------------------------------

// Files above this size are refused unread.
constexpr qsizetype MaxDateigroesse = 1024 * 1024;
inline bool DateiZuGross(QByteArrayView bytes) {
    return bytes.size() > MaxDateigroesse;
}

// The read steps over a byte buffer. Lines end in CR LF, LF or CR. A step past the end of the
// buffer answers nullopt (run-time error 62, input past end of file).
class TextdateiLeser {
public:
    explicit TextdateiLeser(QByteArrayView bytes) : daten(bytes) {}

    bool Ende() const { return pos >= daten.size(); }
    // Text read: skips leading blanks, takes the text up to the next comma or the end of the
    // line (without trailing blanks) and consumes that comma or line end.
    std::optional<QString> TextLesen();
    // The rest of the current line, whatever it holds; consumes the line end.
    std::optional<QString> ZeileLesen();
    // Number read: skips blanks and line ends, takes the text up to a blank, comma or line end,
    // then skips blanks and consumes a comma or line end that follows them. Whether the text is
    // a number is the caller's check (GanzeZahl, Dezimalzahl).
    std::optional<QString> ZahlLesen();
    // Field read: skips leading blanks; a field that begins with a double quote runs to the
    // closing quote (the rest of its line up to a comma is passed over), any other up to the next
    // comma or the line end (without trailing blanks). Consumes the comma or line end;
    // *zeilenende tells which of the two ended the field.
    std::optional<QString> FeldLesen(bool* zeilenende = nullptr);
    // Header scan: text reads until one is a kind header (true, the header in *kopf) or the
    // buffer ends (false).
    bool KopfSuchen(QString* kopf = nullptr);
    // Text reads until one equals the text (true) or the buffer ends (false).
    bool TextSuchen(const QString& text);

private:
    void BlankUeberspringen();
    // Consumes a line end at pos, if there is one.
    bool ZeilenendeUeberspringen();

    QByteArrayView daten;
    qsizetype pos = 0;
};

// Field split of a line: the part up to the first blank, then the same once more on the rest
// without leading and trailing blanks; the third element is what is left (trimmed, possibly
// holding further blanks). Empty parts are left out, so runs of blanks separate fields.
QStringList FelderTeilen(const QString& zeile);

// A whole number of at most nine digits with an optional sign; nullopt otherwise.
std::optional<int> GanzeZahl(const QString& text);
// A plain decimal: optional sign, digits, and (required when mitPunkt) a point followed by
// digits. Read with all its digits; nullopt for anything else ("18.52008abc", "1e5", "").
std::optional<double> Dezimalzahl(const QString& text, bool mitPunkt);

// --- failures of a read -------------------------------------------------------------------------

struct Lesefehler {
    // 0: the data format is unknown (text 724 alone, warning icon, the caption as title); else a
    // run-time error number (text 724, a line break and the error report; title text 639, error
    // icon).
    int nummer = 0;
    // The error report goes without text 724 (errors in the body of some layouts).
    bool nurBericht = false;

    static Lesefehler Format() { return {}; }
    static Lesefehler Laufzeit(int n, bool ohne724 = false) { return {n, ohne724}; }
};
// Shows the message of a refused file.
void LesefehlerMelden(const Lesefehler& fehler, const QString& caption);
