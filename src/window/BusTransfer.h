#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

struct InstrumentFields;
class QWidget;

// What a transfer shows of its progress. The program shows frm_WaitProgress; tests install a
// recorder through SetzeTransferAnzeigeFabrik.
class TransferAnzeige {
public:
    virtual ~TransferAnzeige() = default;
    // Shows the window without waiting: caption, bar at 0, the cancel button when asked.
    virtual void Oeffnen(const QString& caption, bool abbrechbar) = 0;
    // Step k of n (n > 0), or a plain percentage when n is 0.
    virtual void Stand(int k, int n) = 0;
    // A new caption while the window is open (a run over several curves names the current one).
    virtual void Beschriften(const QString& caption) { Q_UNUSED(caption); }
    virtual void Schliessen() = 0;
    virtual bool AbbruchGedrueckt() const = 0;
    // The window whose cancel button passes the input filter; nullptr when there is none.
    virtual QWidget* Fenster() const = 0;
};
using TransferAnzeigeFabrik = std::function<std::unique_ptr<TransferAnzeige>()>;
// nullptr restores the program's progress window.
void SetzeTransferAnzeigeFabrik(TransferAnzeigeFabrik fabrik);

// One bulk transfer or long wait on one instrument (or the search over the bus): every request of a curve, a
// configuration, the identifier texts, a history, and the 9- and 18-second waits go through an object of this
// class. For its lifetime:
// - the polling timer skips the instrument, the pointer is busy, and the progress window shows
//   the caption and step k of n where the caller asked for one;
// - the next request goes out at once: paint and timer events run between two requests once a
//   frame (16 ms), during each request's wait on the bus thread and during waits on the clock;
//   the polling of other instruments goes only in those waits on the clock or after the run,
//   never between two of its requests; user input is dropped (never replayed afterwards), except in an open
//   modal message box and on the progress window's cancel button where the caller enabled it; closing a
//   window or the program is refused until the run ends;
// - the first request that finds the instrument gone (-23/-22) ends the run: one message (the
//   caller's, else text 703 with the caption as title), Basisadresse = 0, and every later request
//   answers that status without reaching the bus. A window without an instrument (Basisadresse
//   0 or less: none was found, or it was lost before) counts as lost from the start, silently:
//   nothing reaches the bus, and the address of channel k is never formed from a base of 0.
class BusTransfer {
public:
    struct Optionen {
        Optionen(QString titel_ = {}, QString fortschritt_ = {}, int schritte_ = 0)
            : titel(std::move(titel_)), fortschritt(std::move(fortschritt_)), schritte(schritte_) {}
        QString titel;           // title of the error step messages
        QString fortschritt;     // caption of the progress window; empty: no progress window
        int schritte = 0;        // n of "step k of n"
        bool abbrechbar = false; // show the progress window's cancel button (text 201)
        // Message for the lost instrument instead of text 703; gets the status.
        std::function<void(qint16)> verlorenMeldung;
        // Keep Basisadresse when the instrument is lost (the window load decides itself).
        bool adresseBehalten = false;
        // The status-bar line after the run: what it did, %1 the caption. Empty: no line. A
        // failed step or a lost instrument adds where and how the run stopped.
        QString erledigt;
    };

    BusTransfer(InstrumentFields& felder, Optionen optionen);
    // A run of the bus as a whole, before any instrument window: the search over the bus. Its
    // caller makes the library's calls itself, with Ereignisse() between them; Sende and
    // SendeString answer "no instrument" without reaching the bus.
    explicit BusTransfer(Optionen optionen);
    ~BusTransfer();
    BusTransfer(const BusTransfer&) = delete;
    BusTransfer& operator=(const BusTransfer&) = delete;

    // One KLTransmit at the base address + kanal - 1; wert and zahl go in and come back.
    qint16 Sende(qint32 code, double& wert, qint32& zahl, int kanal = 1);
    // The same for a request whose status the caller judges by its own rules: no answer does not
    // end the run here. The caller goes on as its procedure says, or ends the run with Verlust.
    qint16 SendeUngeprueft(qint32 code, double& wert, qint32& zahl, int kanal = 1);
    // Ends the run as a lost instrument: the run's message, no further request, Basisadresse 0
    // unless the caller keeps it.
    void Verlust(qint16 status);
    // Parameter access (request 248) at the base address; see bus/Parameterzugriff.h.
    qint16 ParameterLesen(int n, qint32& wert);
    qint16 ParameterSchreiben(int n, qint32& wert);
    qint16 SchreibfreigabeSenden();
    // KLTransmitString at the base address; zahl is the length asked. The buffer grows to at least
    // 256 bytes and to the length asked, so the library never writes past it.
    qint16 SendeString(qint32 code, QByteArray& puffer, qint32& zahl);

    // The error step of the Conventions: status 0 passes (true); otherwise, unless the instrument
    // was lost, shows "Fehler <status> bei ErrPoint <errPoint>" with the critical icon and the
    // title, and the run counts as failed (false).
    bool Schritt(int errPoint, qint16 status);
    // Shows a failed step with the caller's own text (e.g. "Fehler -41 bei 3 , 2").
    void Fehler(const QString& text);
    // A step the caller judges itself failed with this status (its own message aside): the
    // status-bar line names the first one.
    void Misslungen(int schritt, qint16 status);
    // The run changed nothing worth a status-bar line (an input refused before any request).
    void KeineZeile() { o.erledigt.clear(); }
    // A step failed (Schritt, Fehler, Misslungen) or the instrument was lost.
    bool Beanstandet() const { return fehlerSchritt != 0 || !fehlerText.isEmpty(); }
    // The status-bar line of the run as it stands (tests; the destructor hands it on).
    QString Zeile() const;

    // Moves the bar to step k of the run's n.
    void Stand(int k);
    // The run's n, when it is known only after the first requests (e.g. a count read first).
    void SetzeSchritte(int n);
    // Changes the caption of the progress window.
    void Beschriften(const QString& caption);
    // Waits ms on the program clock while paint and timer events run (and the cancel button's
    // click, abbrechbar) and the other instruments are polled. False when the user pressed cancel
    // or the instrument was lost before.
    bool Warte(qint64 ms);

    bool Verloren() const { return verloren; }
    bool Fehlgeschlagen() const { return fehlgeschlagen; }
    bool Abgebrochen() const;
    qint16 VerlorenStatus() const { return verlorenStatus; }
    // The instrument's fields (a run on an instrument only).
    InstrumentFields& Felder() { return *f; }

    // Lets paint and timer events run now (between two requests; the run's own requests let
    // them run once a frame).
    void Ereignisse();
    // Drops input also to this window, though it is modal (the dialog that started the run).
    void Sperre(QWidget* fenster);
    // Closes the progress window early (before a message of the caller's).
    void FortschrittSchliessen();
    // Opens the progress window now, for a run whose first requests come before it (a question
    // of the caller's that should not stand over it); nothing when one is open.
    void FortschrittOeffnen(const QString& caption, int schritte);

private:
    void Beginnen();
    void EreignisseImBildtakt();
    bool Pruefe(qint16 status);
    void AnzeigeOeffnen();
    bool OhneGeraet();
    InstrumentFields* f = nullptr;
    Optionen o;
    std::unique_ptr<TransferAnzeige> anzeige;
    struct Impl;
    std::unique_ptr<Impl> d;
    bool verloren = false;
    bool fehlgeschlagen = false;
    int stand = 0;           // the last step reached
    int fehlerSchritt = 0;   // the first failed step, 0 when none
    qint16 fehlerStatus = 0; // its status
    QString fehlerText;      // or the caller's text of it
    qint16 verlorenStatus = 0;
};

// True while any transfer runs (the main window refuses to close meanwhile).
bool TransferLaeuft();
