#pragma once

#include "bus/RequestCodes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The logger identifier texts as the instrument keeps them: one block of count x length bytes,
// text after text, 0 for an empty position; and as the page lists them: "001: " and the text,
// always `length` characters.
namespace LoggerIds {

// Receive buffer of the identifier request: the block must fit it.
constexpr int PufferGroesse = StringAnfrage::LoggerIdPuffer;
// The numbers of the list have three digits.
constexpr int HoechsteAnzahl = 999;
// "001: " before every text of the list.
constexpr int Praefix = 5;

// A count and a length the page can read: both at least 1, the count numbered with three digits
// and the block within the buffer.
bool BlockPasst(qint32 anzahl, qint32 laenge);

// The text cut to `laenge` characters and filled up with blanks.
QString Zuschneiden(const QString& text, int laenge);
// Entry k (from 1): k with three digits, ": " and the text cut or filled to `laenge`.
QString Eintrag(int k, const QString& text, int laenge);
// The text of an entry: its characters 6 to 5 + laenge.
QString Text(const QString& eintrag, int laenge);

// The list entries of a block read from the instrument (Windows-1252; a 0 byte shows as a blank).
QStringList EintraegeAusBlock(const QByteArray& block, int anzahl, int laenge);

// The block a write sends: every text cut or filled to `laenge` (Windows-1252, "?" for a character
// it lacks); a text that is blank from end to end goes as zero bytes.
QByteArray Block(const QStringList& texte, int laenge);
// The words of a block: word f (from 1) holds byte 2f - 1 in its low and byte 2f in its high byte;
// a missing last byte is 0.
QVector<quint16> Worte(const QByteArray& block);

// Where word f (from 1) of the block starts: the text (from 1) and the word within that text
// (from 1) of its first byte.
struct WortOrt {
    int text = 0;
    int wort = 0;
};
WortOrt OrtVonWort(int f, int laenge);

} // namespace LoggerIds
