#pragma once

// The pressure configuration file (.kdm): the eighteen parameters of a pressure meter's page.
// One pure function pair, bytes <-> value table, and the check of a read file against the
// parameter list.
//
//     line 1-3   common header
//     line 4     "KDX 82xx Konfiguratonsdatei"
//     line 5     "82Configuration V" and the program's version, e.g. "82Configuration V2.1.0"
//     line 6-23  one entry per index 0..17, every item at a zone start:
//                kind 1: index, kind, parameter number, value, "// " label
//                kind 0: index, kind, read code, write code, value, Real, "// " label
// The Real is written with a point in the shortest plain decimal form that reads back to the
// same Double. A comma in a label is written as a blank.

#include "files/model/Textdatei.h"
#include "pressure/model/DruckParameter.h"

#include <QByteArray>
#include <array>
#include <optional>
#include <variant>

// The whole file of the value table (after the input check took the boxes into it).
QByteArray DruckdateiSchreiben(const KDX82Tabelle& tabelle);

struct DruckdateiEintrag {
    qint16 art = 0;
    qint16 code = 0;
    std::optional<qint16> schreibCode; // long entries only
    qint32 wert = 0;
    std::optional<double> real; // long entries only
};

// The entries a file holds, by their own index; missing ones are empty.
struct DruckdateiInhalt {
    std::array<std::optional<DruckdateiEintrag>, KDX82_Anzahl> eintraege;
};

// Reads a whole file. Any kind header ends the header scan, then the text items up to one that
// contains "82Configuration"; the entries follow in any order, each line's comment (from "//" to
// the line end) is dropped. Reading stops at a negative index, after index 17 or at the end.
std::variant<DruckdateiInhalt, Lesefehler> DruckdateiLesen(QByteArrayView bytes);

// Why a read file is not taken.
struct DruckdateiAblehnung {
    // The file would change how a parameter travels (kind or request codes differ from the
    // parameter list): text 724.
    bool zugriff = false;
    // Otherwise the parameter whose value lies outside its list or its limits.
    int index = -1;
    qint32 wert = 0;
};
// Checks the file's entries against the parameter list; nothing when the file can be taken.
std::optional<DruckdateiAblehnung> DruckdateiPruefen(const DruckdateiInhalt& inhalt);

// Takes the file's values (and the Real of long entries) into the table; kinds and codes stay
// those of the parameter list.
void DruckdateiUebernehmen(const DruckdateiInhalt& inhalt, KDX82Tabelle& tabelle);
