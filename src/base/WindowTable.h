#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QMdiSubWindow;

// What one window's part of a timer tick found.
enum class TaktErgebnis {
    Verbunden, // polled (or nothing to poll)
    Verloren,  // the instrument no longer answers: the window closes
    Fehler     // something failed: the tick ends
};

// What the main window needs of an instrument window.
class InstrumentWindow {
public:
    virtual ~InstrumentWindow() = default;

    // Runs the load sequence for the slot (index, file name and address already in the table),
    // then the caption is set and the window shown.
    virtual void Laden(int index, const QString& filename, const QString& caption) = 0;
    virtual bool CheckLoggerDaten() = 0;
    // false when the instrument no longer answers (the caller closes the window).
    virtual bool LeseEchtzeit() = 0;
    // The window's part of a timer tick: CheckLoggerDaten, then LeseEchtzeit. fertig gets the
    // outcome, at once or, while the bus thread answers, later from the event loop; it is called
    // once, also when the window closes meanwhile (then with Verbunden).
    virtual void Abfragen(std::function<void(TaktErgebnis)> fertig) {
        CheckLoggerDaten();
        fertig(LeseEchtzeit() ? TaktErgebnis::Verbunden : TaktErgebnis::Verloren);
    }
    // A reading or transfer runs on this instrument: the timer leaves it alone.
    virtual bool LesenAktiv() const = 0;
    virtual void CheckMenues() = 0;
    virtual void mnu_DSpeichern_Click() = 0;
    virtual void mnu_DDrucken_Click() = 0;
    virtual void ZeigeLetzteDateien(const QStringList& dateien) = 0;
    // Runs the window's closing; false when it was cancelled.
    virtual bool Entladen() = 0;
    // The program's closing asks this of every window first: true when the window holds no
    // unwritten edits or the user lets them go; false keeps the program open.
    virtual bool UngeschriebenesVerwerfen() { return true; }
    virtual void Aktivieren() = 0; // bring to the front and give it the focus
    virtual bool IsLogger() const = 0;
    virtual qint32 Info_Datensaetze() const = 0;
    virtual bool IsAktiv() const = 0;
    virtual QMdiSubWindow* Unterfenster() = 0;
    // The window's own Interface menu entry follows tool-bar button 7.
    virtual void SchnittstellenEintragAktiv(bool aktiv) = 0;
};

struct FensterZustand {
    qint16 Adresse = 0;
    bool Geschlossen = false;
    bool Geaendert = false;
};

// The window table: slot 0 is reserved; the tables grow by one slot and never shrink.
extern QVector<InstrumentWindow*> KDXFenster;
extern QVector<FensterZustand> KDXZustand;

using InstrumentWindowFactory = std::function<InstrumentWindow*()>;
void SetzeFensterFabrik(InstrumentWindowFactory fabrik);

int FreierIndex();
int OeffneFenster(const QString& caption, int address);
bool FensterOffen();
// Back to the single reserved slot 0 (start-up). Deletes no window.
void FenstertabelleZuruecksetzen();
