#include "pages/model/LoggerIds.h"

namespace {

// Characters of 0x80..0x9F in Windows-1252; the five codes it leaves free keep their own value.
constexpr char16_t Obere[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar ZeichenAusByte(quint8 b) {
    if (b >= 0x80 && b <= 0x9F)
        return QChar(Obere[b - 0x80]);
    return QChar(b);
}

char ByteAusZeichen(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i) {
        if (Obere[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

namespace LoggerIds {

bool BlockPasst(qint32 anzahl, qint32 laenge) {
    return anzahl >= 1 && laenge >= 1 && qint64(anzahl) * laenge <= PufferGroesse;
}

QString Zuschneiden(const QString& text, int laenge) {
    return text.left(laenge).leftJustified(laenge, u' ');
}

QString Eintrag(int k, const QString& text, int laenge) {
    return QStringLiteral("%1: ").arg(k, 3, 10, QLatin1Char('0')) + Zuschneiden(text, laenge);
}

QString Text(const QString& eintrag, int laenge) {
    return eintrag.mid(Praefix, laenge);
}

QStringList EintraegeAusBlock(const QByteArray& block, int anzahl, int laenge) {
    QStringList eintraege;
    for (int k = 1; k <= anzahl; ++k) {
        QString text(laenge, u' ');
        for (int j = 0; j < laenge; ++j) {
            const qsizetype i = qsizetype(k - 1) * laenge + j;
            const quint8 b = i < block.size() ? quint8(block[i]) : 0;
            if (b != 0)
                text[j] = ZeichenAusByte(b);
        }
        eintraege << Eintrag(k, text, laenge);
    }
    return eintraege;
}

QByteArray Block(const QStringList& texte, int laenge) {
    QByteArray block(qsizetype(texte.size()) * laenge, '\0');
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QString text = Zuschneiden(texte[i], laenge);
        if (text.trimmed().isEmpty())
            continue;
        for (int j = 0; j < laenge; ++j)
            block[i * laenge + j] = ByteAusZeichen(text[j]);
    }
    return block;
}

QVector<quint16> Worte(const QByteArray& block) {
    QVector<quint16> worte;
    for (qsizetype i = 0; i < block.size(); i += 2) {
        const quint16 tief = quint8(block[i]);
        const quint16 hoch = i + 1 < block.size() ? quint8(block[i + 1]) : 0;
        worte << quint16(hoch << 8 | tief);
    }
    return worte;
}

WortOrt OrtVonWort(int f, int laenge) {
    if (f < 1 || laenge < 1)
        return {};
    const int erstesByte = 2 * (f - 1);
    return {erstesByte / laenge + 1, (erstesByte % laenge) / 2 + 1};
}

} // namespace LoggerIds
