#pragma once

// The resistance curve file (.lin): the user curve of a resistance thermometer with the
// reference rows from which it was adjusted. One pure function pair, bytes <-> cell texts.
//
//     line 1-3   common header
//     line 4     "KDX4150 Linearisierungstabelle"
//     line 5     point count p (integer item)
//     p lines    point number, resistance (5 decimals), temperature (3 decimals)
//     then, only with reference rows:
//                "Abgleichpunkte", n (integer item), n lines of actual temperature (5),
//                resistance (5), set temperature (3); a row without actual temperature is
//                written as set temperature (3), resistance (5)

#include "files/model/Textdatei.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>
#include <variant>

struct WiderstandskurveTexte {
    struct Punkt {
        QString nr;         // column 0 of the edit table
        QString widerstand; // column 1, Ohm
        QString temperatur; // column 2, degrees Celsius
    };
    struct Referenz {
        QString tIst;       // column 0, empty for a row loaded from a two-field line
        QString widerstand; // column 1
        QString tSoll;      // column 2
    };
    QVector<Punkt> punkte;
    QVector<Referenz> referenzen;
};

// The whole file of the edit table and the reference table (cell texts in the user's locale).
// Every row is written; a cell that is not a number gives run-time error 13 and no bytes.
std::variant<QByteArray, int> WiderstandsdateiSchreiben(const WiderstandskurveTexte& texte);

struct WiderstandsdateiInhalt {
    // The file's point count (Lin41Punkte after a load) equals punkte.size().
    QVector<WiderstandskurveTexte::Punkt> punkte;
    // The file's reference rows when its section holds at least one; nullopt leaves the page's
    // reference table as it is.
    std::optional<QVector<WiderstandskurveTexte::Referenz>> referenzen;
};

// Reads a whole file into cell texts formatted as the page shows them (resistances "0.00000",
// temperatures "0.000", point numbers 1..p), or the failure to report. Any kind header is taken.
std::variant<WiderstandsdateiInhalt, Lesefehler> WiderstandsdateiLesen(QByteArrayView bytes);
