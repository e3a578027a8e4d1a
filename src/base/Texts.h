#pragma once

#include <QString>

// Language of the user interface: 1000 German, 2000 English, 3000 Czech.
extern int LanguageOffset;
// Offset of the bus library's texts: 0 (German) or 4096 (English); fixed at start-up.
extern int BusTextOffset;

// Text n (0..994) in the current language. A missing entry gives "#n" so a gap is visible.
QString TextFor(int n);
// An absolute entry of the table: 0..2 language names, 1000 + n, 2000 + n, 3000 + n.
QString TextEntry(int absolute);
// Whether the table holds the relative number n in all three languages.
bool TextVorhanden(int n);
// Bus text offset that belongs to a language offset.
int BusTextOffsetFuer(int languageOffset);
