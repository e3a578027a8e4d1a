#include "base/Ansi.h"

#include <QList>

namespace {

// Characters of the bytes 0x80..0x9F of Windows-1252; 0 where the code page has none (the byte
// then stands for the control character of its own value).
constexpr char16_t Ansi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char AnsiZeichen(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // A byte the code page leaves free was read as the control character of its value: it goes
    // back as that byte.
    if (c < 0xA0 && Ansi80[c - 0x80] == 0)
        return static_cast<char>(c);
    for (int k = 0; k < 32; ++k) {
        if (Ansi80[k] != 0 && Ansi80[k] == c)
            return static_cast<char>(0x80 + k);
    }
    return '?';
}

} // namespace

QByteArray ZuAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t c : text.toUcs4())
        bytes.append(AnsiZeichen(c));
    return bytes;
}

QString AusAnsi(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0 && Ansi80[u - 0x80] != 0)
            text.append(QChar(Ansi80[u - 0x80]));
        else
            text.append(QChar(u));
    }
    return text;
}
