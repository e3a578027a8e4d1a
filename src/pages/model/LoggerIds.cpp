/*
 * Converts between the instrument's identifier block and the page's numbered list entries. It also
 * cuts a block into 16-bit words, low byte first, and finds the text in which a given word starts.
 * Every text in both directions passes through Zuschneiden, so each list entry's text is exactly
 * laenge characters after the Praefix.
 */
#include "pages/model/LoggerIds.h"

#include "files/model/Textdatei.h"

namespace LoggerIds {

bool BlockPasst(qint32 anzahl, qint32 laenge) {
    // The product is taken in 64 bits, so a large count times a large length cannot overflow
    // before it is compared with the buffer.
    return anzahl >= 1 && anzahl <= HoechsteAnzahl && laenge >= 1 && qint64(anzahl) * laenge <= PufferGroesse;
}

QString Zuschneiden(const QString& text, int laenge) {
    // A longer text is cut and a shorter one padded with blanks: "AB" at length 4 becomes "AB  ".
    return text.left(laenge).leftJustified(laenge, u' ');
}

QString Eintrag(int k, const QString& text, int laenge) {
    // k = 7 gives "007: ". BlockPasst keeps the count at three digits, so the text always starts
    // at Praefix.
    return QStringLiteral("%1: ").arg(k, 3, 10, QLatin1Char('0')) + Zuschneiden(text, laenge);
}

QString Text(const QString& eintrag, int laenge) {
    return eintrag.mid(Praefix, laenge);
}

QStringList EintraegeAusBlock(const QByteArray& block, int anzahl, int laenge) {
    QStringList eintraege;
    for (int k = 1; k <= anzahl; ++k) {
        // A block shorter than anzahl × laenge has its missing bytes filled with 0, and those show
        // as blanks like any other 0 byte.
        QByteArray text = block.mid(qsizetype(k - 1) * laenge, laenge).leftJustified(laenge, '\0');
        text.replace('\0', ' ');
        eintraege << Eintrag(k, AusAnsi(text), laenge);
    }
    return eintraege;
}

QByteArray Block(const QStringList& texte, int laenge) {
    QByteArray block(qsizetype(texte.size()) * laenge, '\0');
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QString text = Zuschneiden(texte[i], laenge);
        // A blank text keeps the zero bytes the block was created with.
        if (text.trimmed().isEmpty())
            continue;
        // One byte per character, also where the code page lacks it ("?").
        block.replace(i * laenge, laenge, ZuAnsi(text).leftJustified(laenge, ' ', true));
    }
    return block;
}

QVector<quint16> Worte(const QByteArray& block) {
    QVector<quint16> worte;
    for (qsizetype i = 0; i < block.size(); i += 2) {
        const quint16 tief = quint8(block[i]);
        // With an odd byte count the last word's high byte is 0: bytes 41 42 43 give the words
        // 0x4241 and 0x0043.
        const quint16 hoch = i + 1 < block.size() ? quint8(block[i + 1]) : 0;
        worte << quint16(hoch << 8 | tief);
    }
    return worte;
}

WortOrt OrtVonWort(int f, int laenge) {
    if (f < 1 || laenge < 1)
        return {};
    const int erstesByte = 2 * (f - 1);
    // For f = 3 at length 4, byte 4 is the first byte of text 2, which makes word 1. With an odd
    // length, a word can start in one text and end in the next.
    return {erstesByte / laenge + 1, (erstesByte % laenge) / 2 + 1};
}

} // namespace LoggerIds
