#pragma once

// The moisture curve file (.lin): one of the four user curves of a moisture meter with the
// reference pairs of the page. One pure function pair, bytes <-> cell texts.
//
//     line 1-3   common header
//     line 4     "KDX4650 Linearisierungstabelle"
//     line 5     " 20 ", the point count (integer item)
//     line 6     the curve number 1..4 (integer item)
//     20 lines   point number, internal value .REF (2 decimals), moisture in % (2 decimals)
//     then, only with reference pairs:
//                "Abgleichpunkte", n (integer item), n lines of internal value (2 decimals),
//                true moisture (2 decimals)
//
// The reader takes any kind header; point count and curve number are read and not used (the
// points go to the curve shown, in file order). Values are read with their own digits.

#include "files/model/Textdatei.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>
#include <variant>

struct FeuchtekurveTexte {
    struct Punkt {
        QString nr;      // column 0 of the curve table
        QString ref;     // column 1, internal value .REF
        QString feuchte; // column 2, moisture in %
    };
    struct Paar {
        QString ref;     // column 0 of the reference table
        QString feuchte; // column 1, true moisture
    };
    int kurve = 1; // curve number of the file: the curve tab's index plus 1
    QVector<Punkt> punkte;
    QVector<Paar> paare;
};

// The whole file of one curve table and the reference table (cell texts in the user's locale).
// A cell that is not a number gives run-time error 13 and no bytes.
std::variant<QByteArray, int> FeuchtedateiSchreiben(const FeuchtekurveTexte& texte);

struct FeuchtedateiInhalt {
    // Always the 20 points of a curve, point numbers 1..20.
    QVector<FeuchtekurveTexte::Punkt> punkte;
    // The file's pairs when its section holds at least one, in file order; nullopt leaves the
    // page's reference table as it is.
    std::optional<QVector<FeuchtekurveTexte::Paar>> paare;
};

// Reads a whole file into cell texts formatted "0.00" as the page shows them, or the failure to
// report: text 724 for a missing kind header or a line that is not a point or pair line, the
// error report alone for a run-time error after the kind header (a file that ends early, a count
// that is not a number).
std::variant<FeuchtedateiInhalt, Lesefehler> FeuchtedateiLesen(QByteArrayView bytes);
