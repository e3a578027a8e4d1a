#pragma once

#include <QString>
#include <QVector>
#include <functional>

class InstrumentPage;
class InstrumentWindow;
class QWidget;
struct InstrumentFields;

// What the file commands see of an instrument window: its fields, its pages by tab index and
// which of them it shows. The commands choose the page that reads (the moisture curves, else the
// user curve, else the pressure configuration, by the tabs shown) or writes (the current tab).
struct DateiFenster {
    explicit DateiFenster(InstrumentFields& f) : felder(f) {}
    InstrumentFields& felder;
    QVector<InstrumentPage*> seiten; // by tab index; nullptr where the tab has no page object
    // Where set, gives the page of a tab, built when the window had not needed it yet.
    std::function<InstrumentPage*(int k)> seiteHolen;
    QVector<bool> gezeigt; // the window shows tab k
    int aktuelleSeite = 0;
    QWidget* dialogEltern = nullptr;     // parent of the file dialogs
    InstrumentWindow* fenster = nullptr; // menus and activation; may be nullptr

    InstrumentPage* Seite(int k) const {
        if (seiteHolen)
            return seiteHolen(k);
        return k >= 0 && k < seiten.size() ? seiten[k] : nullptr;
    }
    bool Zeigt(int k) const { return k >= 0 && k < gezeigt.size() && gezeigt[k]; }
};

// File types of the dialogs: the filter of curve files (.lin) or of pressure configurations (.kdm).
namespace DateiTyp {
constexpr int Kurve = 1;
constexpr int Druckkonfiguration = 2;
} // namespace DateiTyp

// The file commands of an instrument window (files/FileCommands.cpp fills them; tests may
// replace one).
struct FensterDateiBefehle {
    // Open dialog, then DateiOeffnen: its result, or 32755 when the user cancelled.
    std::function<int(const DateiFenster&, int dateiTyp)> DateiOeffnenProc;
    // 0 after the file was read, -1 when it does not exist (text 719).
    std::function<int(const DateiFenster&, const QString& pfad)> DateiOeffnen;
    // Reads the file into the page that takes it; false when the page refused it.
    std::function<bool(const DateiFenster&, const QString& pfad)> DateiLesen;
    // Save dialog (with a suggested file name), then DateiSpeichern: its result, or 2 when the
    // user cancelled.
    std::function<int(const DateiFenster&, int dateiTyp, const QString& vorschlag)> DateiSpeichernUnter;
    // 0, or the run-time error number (reported with title text 6); the old file stays as it was.
    std::function<int(const DateiFenster&, const QString& pfad)> DateiSpeichern;
};

FensterDateiBefehle& DateiBefehle();
