#pragma once

// The logger identifier file (.lid): the list of a logger-identifier page. One pure function
// pair, bytes <-> list entries.
//
//     line 1-3   common header
//     line 4     "Logger LID Strings File"
//     line 5     the number of texts (integer item)
//     line 6     the length of every text (integer item)
//     line 7 ... the entries as listed: number "000", ": ", the text of that length; an entry that
//                holds a comma (and no double quote) is written in double quotes, so it reads
//                back whole

#include "files/model/Textdatei.h"

#include <QByteArray>
#include <QStringList>
#include <variant>

inline const QString KindkopfLoggerIds = QStringLiteral("Logger LID Strings File");

// The first entry that holds a line break (CR or LF, only the instrument can send one): the file
// would read it back cut or not at all, so such a list is not saved. -1 when there is none.
int LoggerIdZeilenumbruch(const QStringList& eintraege);

QByteArray LoggerIdDateiSchreiben(int anzahl, int laenge, const QStringList& eintraege);

// The entries of a file for a list of `anzahl` texts of `laenge` characters, each cut or filled
// to laenge + 5 characters; or the refusal (text 724): no header, another count or length, an
// entry that is not numbered 001, 002, ... in order or does not fill its line, fewer entries than
// the count, an empty or oversized file.
std::variant<QStringList, Lesefehler> LoggerIdDateiLesen(QByteArrayView bytes, int anzahl, int laenge);
