#pragma once

#include <QByteArray>
#include <QWidget>
#include <optional>

struct InstrumentFields;

// One page of the instrument window's tab control. The window hosts its pages through this
// interface only: it never reaches into a page by objectName. A page knows its instrument
// through InstrumentFields.
class InstrumentPage : public QWidget {
    Q_OBJECT
public:
    InstrumentPage(InstrumentFields& felder, QWidget* parent) : QWidget(parent), f(felder) {}

    // Fills the page's texts in the current language.
    virtual void SetzeTexte() = 0;
    // The window starts a load: nothing of the previous instrument stays.
    virtual void Zuruecksetzen() {}
    // End of a successful load (the instrument is identified; the page is shown): frames,
    // headings, emptied tables.
    virtual void NachLaden() {}
    // The page was brought to the front: its read-in, if it has one.
    virtual void SeiteBetreten() {}
    // The window was laid out again (resize rules).
    virtual void Neuanordnen() {}
    // The window became active.
    virtual void Aktivierung() {}

    // The user-curve table holds at least one point (Save, Print, tool-bar button 3).
    virtual bool HatPunkte() const { return false; }
    // The page prints its report (the window's print command); false when it has none.
    virtual bool Drucken() { return false; }

    // Files of the page (curves, configurations). The page parses and checks the whole file
    // before it changes anything, shows its own messages, and returns false on a refusal.
    virtual bool BietetDatei() const { return false; }
    virtual bool DateiLaden(const QByteArray& inhalt) {
        Q_UNUSED(inhalt);
        return false;
    }
    // The whole file of a save (common header included, see files/model/Textdatei.h), or nothing
    // when a cell is not a number: the file command then reports run-time error 13 and keeps the
    // old file.
    virtual std::optional<QByteArray> DateiInhalt() { return std::nullopt; }

    // The page holds edits that its instrument does not hold yet: values the user typed, filled,
    // interpolated or loaded from a file since the page's last read or write that differ from
    // the instrument's copy. A failed read is no edit.
    virtual bool HatUngeschriebenes() const { return false; }

signals:
    // The answer of HatUngeschriebenes may have changed (the window renews its marks).
    void UngeschriebenesGeaendert();
    // A read or write of the page ended: what was done and how, as one line (the window adds its
    // caption's place in the status bar and the time).
    void Erledigt(const QString& zeile);

protected:
    InstrumentFields& f;
};
