#pragma once

// The file commands of an instrument window. The window reaches them through DateiBefehle()
// (window/WindowFileHooks.h); its pages through InstrumentFields::DateiOeffnenProc and
// InstrumentFields::DateiSpeichernUnter (the load and save buttons of the curve and
// configuration pages). The layouts belong to the pages (InstrumentPage::DateiLaden,
// DateiInhalt); these commands do the dialogs, the progress window, the file itself and the
// window's state around them.

#include "window/WindowFileHooks.h"

#include <QString>

int DateiOeffnenProc(const DateiFenster& w, int dateiTyp);
int DateiOeffnen(const DateiFenster& w, const QString& pfad);
bool DateiLesen(const DateiFenster& w, const QString& pfad);
// vorschlag: a text (e.g. the window caption) that becomes the suggested plain file name.
int DateiSpeichernUnter(const DateiFenster& w, int dateiTyp, const QString& vorschlag = {});
int DateiSpeichern(const DateiFenster& w, const QString& pfad);

// The page that reads a file in this window (by the tabs shown), and the tab of the page that
// writes one (by the current tab): -1 for none.
int LeseseiteIndex(const DateiFenster& w);
int SchreibseiteIndex(const DateiFenster& w);
// The file type of the dialogs for the page at this tab.
int DateiTypFuer(int seite);

// A window caption as a plain file name (no folder, no characters a file name cannot hold).
QString DateinameAusCaption(const QString& caption);
// The path with the filter's first extension when the name has none.
QString MitErweiterung(const QString& pfad, const QString& filter);
