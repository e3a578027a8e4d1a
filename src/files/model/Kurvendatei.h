#pragma once

// The frame both curve files (.lin) share: the common header, the kind header, the numbers that
// follow it, one line per point and, only when there are pairs, "Abgleichpunkte", their count and
// one line per pair.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

inline const QString AbgleichpunkteKopf = QStringLiteral("Abgleichpunkte");

// The items of line i of a section; nullopt when one of its cells is not a number.
using KurvendateiZeile = std::function<std::optional<QStringList>(qsizetype i)>;

struct KurvendateiRahmen {
    QString kindkopf;
    QList<qint64> zahlen; // one integer item per line after the kind header
    qsizetype punkte = 0;
    KurvendateiZeile punktZeile;
    qsizetype paare = 0;
    KurvendateiZeile paarZeile;
};

// The file's bytes, or run-time error 13 when a line has a cell that is not a number (nothing is
// written then).
std::variant<QByteArray, int> KurvendateiSchreiben(const KurvendateiRahmen& rahmen);
