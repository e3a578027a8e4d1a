#include "window/BusTransfer.h"

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/BusFaden.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "shell/Hauptfenster.h"
#include "widgets/BusyCursor.h"
#include "widgets/InputBlocker.h"
#include "widgets/frm_WaitProgress.h"
#include "window/InstrumentFields.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstring>

namespace {

// The program's progress window. It keeps the run's state and shows it at most once a frame:
// a run of short requests changes it far more often than a screen can show, and every change
// of the window costs a repaint. A state held back is shown when its frame is due.
class Fortschrittsfenster : public TransferAnzeige {
public:
    Fortschrittsfenster() {
        nachzug.setSingleShot(true);
        QObject::connect(&nachzug, &QTimer::timeout, [this] { Zeigen(); });
    }
    void Oeffnen(const QString& caption, bool abbrechbar) override {
        fenster = std::make_unique<frm_WaitProgress>(
            (Hauptfenster::Instanz() ? Hauptfenster::Instanz()->Fenster() : nullptr));
        fenster->btn_cancel->setVisible(abbrechbar);
        fenster->Zeigen(caption);
        gezeigt = {};
        gezeigt.titel = caption;
        soll = gezeigt;
        bild.invalidate();
    }
    void Stand(int k, int n) override {
        soll.wert = qBound(0, n > 0 ? static_cast<int>(qint64(k) * 100 / n) : k, 100);
        if (n > 0)
            soll.format = QStringLiteral("%1 / %2").arg(k).arg(n);
        Nachziehen();
    }
    void Beschriften(const QString& caption) override {
        soll.titel = caption;
        Nachziehen();
    }
    void Schliessen() override {
        nachzug.stop();
        fenster.reset();
    }
    bool AbbruchGedrueckt() const override { return fenster && fenster->CancelPressed; }
    QWidget* Fenster() const override { return fenster.get(); }

private:
    struct Bild {
        int wert = 0;
        QString format; // empty: the bar's own text (a plain percentage)
        QString titel;
        bool operator==(const Bild&) const = default;
    };

    void Nachziehen() {
        if (!fenster || soll == gezeigt)
            return;
        if (!bild.isValid() || bild.elapsed() >= BildMs)
            Zeigen();
        else if (!nachzug.isActive())
            nachzug.start(static_cast<int>(BildMs - bild.elapsed()));
    }
    void Zeigen() {
        if (!fenster || soll == gezeigt)
            return;
        if (soll.titel != gezeigt.titel)
            fenster->setWindowTitle(soll.titel);
        if (soll.format != gezeigt.format)
            fenster->ProgressBar->setFormat(soll.format);
        if (soll.wert != gezeigt.wert)
            fenster->SetzeWert(soll.wert);
        gezeigt = soll;
        bild.start();
    }

    std::unique_ptr<frm_WaitProgress> fenster;
    Bild soll;
    Bild gezeigt;
    QElapsedTimer bild;
    QTimer nachzug;
};

TransferAnzeigeFabrik& Fabrik() {
    static TransferAnzeigeFabrik fabrik;
    return fabrik;
}

int laufendeTransfers = 0;

} // namespace

void SetzeTransferAnzeigeFabrik(TransferAnzeigeFabrik fabrik) {
    Fabrik() = std::move(fabrik);
}

bool TransferLaeuft() {
    return laufendeTransfers > 0;
}

struct BusTransfer::Impl {
    BusyCursor sanduhr;
    EingabeSperre sperre;
};

BusTransfer::BusTransfer(InstrumentFields& felder, Optionen optionen) : f(&felder), o(std::move(optionen)) {
    Beginnen();
}

BusTransfer::BusTransfer(Optionen optionen) : o(std::move(optionen)) {
    Beginnen();
}

void BusTransfer::Beginnen() {
    // The timer skips the instrument before the first events run.
    if (f)
        ++f->TransferAktiv;
    ++laufendeTransfers;
    d = std::make_unique<Impl>();
    if (!o.fortschritt.isEmpty())
        AnzeigeOeffnen();
    Ereignisse();
}

void BusTransfer::AnzeigeOeffnen() {
    anzeige = Fabrik() ? Fabrik()() : std::make_unique<Fortschrittsfenster>();
    anzeige->Oeffnen(o.fortschritt, o.abbrechbar);
    if (o.abbrechbar)
        d->sperre.Erlaube(anzeige->Fenster());
    if (o.schritte > 0)
        anzeige->Stand(0, o.schritte);
}

void BusTransfer::FortschrittOeffnen(const QString& caption, int schritte) {
    if (anzeige || caption.isEmpty() || verloren)
        return;
    o.fortschritt = caption;
    o.schritte = schritte;
    AnzeigeOeffnen();
    Ereignisse();
}

BusTransfer::~BusTransfer() {
    // Input that came in after the last request is dropped too, not delivered once the run ends.
    Ereignisse();
    FortschrittSchliessen();
    if (f && f->Statuszeile && !o.erledigt.isEmpty())
        f->Statuszeile(Zeile());
    d.reset();
    --laufendeTransfers;
    if (f)
        --f->TransferAktiv;
}

void BusTransfer::Sperre(QWidget* fenster) {
    d->sperre.Sperre(fenster);
}

void BusTransfer::FortschrittSchliessen() {
    if (anzeige) {
        anzeige->Schliessen();
        anzeige.reset();
    }
}

void BusTransfer::Ereignisse() {
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EreignisseBedient();
}

void BusTransfer::EreignisseImBildtakt() {
    // The next request goes out at once; the interface is served once a frame, or by the wait
    // for the bus thread while the request is on the wire.
    if (BildFaellig())
        Ereignisse();
}

bool BusTransfer::Pruefe(qint16 status) {
    if (!Status::IstVerbindungVerloren(status))
        return true;
    Verlust(status);
    return false;
}

void BusTransfer::Verlust(qint16 status) {
    if (verloren)
        return;
    verloren = true;
    verlorenStatus = status;
    Misslungen(stand + 1, status);
    FortschrittSchliessen();
    if (!o.adresseBehalten)
        f->Basisadresse = 0;
    if (o.verlorenMeldung)
        o.verlorenMeldung(status);
    else
        Meldung(TextFor(703), f->Caption, MeldungSymbol::Ausruf);
}

bool BusTransfer::OhneGeraet() {
    if (f && f->Basisadresse > 0)
        return false;
    // The window has no instrument (any more): the run ends without a request and without a
    // message of its own (the loss was reported when it was found).
    verloren = true;
    verlorenStatus = Status::KeineAntwort;
    Misslungen(stand + 1, verlorenStatus);
    FortschrittSchliessen();
    return true;
}

qint16 BusTransfer::Sende(qint32 code, double& wert, qint32& zahl, int kanal) {
    const qint16 status = SendeUngeprueft(code, wert, zahl, kanal);
    Pruefe(status);
    return status;
}

qint16 BusTransfer::SendeUngeprueft(qint32 code, double& wert, qint32& zahl, int kanal) {
    if (verloren || OhneGeraet())
        return verlorenStatus;
    if (kanal < 1)
        return Status::KeineAntwort;
    EreignisseImBildtakt();
    return UebertrageKanal(f->Basisadresse, kanal, code, wert, zahl);
}

qint16 BusTransfer::ParameterLesen(int n, qint32& wert) {
    double nummer = n;
    qint32 zahl = 0;
    const qint16 status = Sende(Anfrage::Parameter, nummer, zahl);
    if (status == Status::Ok)
        wert = zahl & 0xFFFF;
    return status;
}

qint16 BusTransfer::ParameterSchreiben(int n, qint32& wert) {
    double nummer = n + Parameterzugriff::Schreiben;
    return Sende(Anfrage::Parameter, nummer, wert);
}

qint16 BusTransfer::SchreibfreigabeSenden() {
    qint32 wort = Parameterzugriff::SchreibfreigabeWort;
    return ParameterSchreiben(Parameterzugriff::SchreibfreigabeNummer, wort);
}

qint16 BusTransfer::SendeString(qint32 code, QByteArray& puffer, qint32& zahl) {
    if (verloren || OhneGeraet())
        return verlorenStatus;
    // The library fills up to the length asked: the buffer always covers it.
    const qsizetype groesse = qMax<qsizetype>(BusLibrary::BufferSize, qMax(zahl, 0));
    if (puffer.size() < groesse)
        puffer.resize(groesse, '\0');
    EreignisseImBildtakt();
    qint16 wort = 0;
    const qint16 status =
        Bus().KLTransmitString(f->Basisadresse, code, &wort, reinterpret_cast<quint8*>(puffer.data()), &zahl);
    Pruefe(status);
    return status;
}

bool BusTransfer::Schritt(int errPoint, qint16 status) {
    if (status == Status::Ok)
        return true;
    fehlgeschlagen = true;
    Misslungen(errPoint, status);
    if (!verloren)
        Fehler(QStringLiteral("Fehler %1 bei ErrPoint %2").arg(status).arg(errPoint));
    return false;
}

void BusTransfer::Fehler(const QString& text) {
    fehlgeschlagen = true;
    if (fehlerSchritt == 0 && fehlerText.isEmpty())
        fehlerText = text;
    Meldung(text, o.titel, MeldungSymbol::Fehler);
}

void BusTransfer::Misslungen(int schritt, qint16 status) {
    if (fehlerSchritt != 0 || !fehlerText.isEmpty())
        return;
    fehlerSchritt = qMax(schritt, 1);
    fehlerStatus = status;
}

QString BusTransfer::Zeile() const {
    QString zeile = o.erledigt;
    if (f)
        zeile = zeile.arg(f->Caption);
    if (fehlerSchritt != 0)
        zeile += QStringLiteral(" \u2013 ") + TextFor(565).arg(fehlerSchritt).arg(FehlerText(fehlerStatus));
    else if (!fehlerText.isEmpty())
        zeile += QStringLiteral(" \u2013 ") + TextFor(566).arg(fehlerText);
    return zeile;
}

void BusTransfer::Stand(int k) {
    stand = k;
    if (anzeige)
        anzeige->Stand(k, o.schritte);
    EreignisseImBildtakt();
}

void BusTransfer::SetzeSchritte(int n) {
    o.schritte = n;
    if (anzeige)
        anzeige->Stand(0, n);
}

void BusTransfer::Beschriften(const QString& caption) {
    if (anzeige)
        anzeige->Beschriften(caption);
    EreignisseImBildtakt();
}

bool BusTransfer::Abgebrochen() const {
    return anzeige && anzeige->AbbruchGedrueckt();
}

bool BusTransfer::Warte(qint64 ms) {
    if (verloren || Abgebrochen())
        return false;
    // With a cancel button the wait goes in short pieces so a cancel ends it soon; without one
    // it is one piece (the clock serves paint and timer events throughout).
    const qint64 stueck = o.abbrechbar ? 100 : ms;
    const qint64 ende = Uhr().tickMs() + ms;
    while (Uhr().tickMs() < ende) {
        // Nothing of the run is in flight: the other instruments are polled meanwhile.
        const PauseAufDerUhr pause;
        Uhr().wait(qMin<qint64>(ende - Uhr().tickMs(), stueck));
        // The cancel button's click may wait in the queue (a clock that does not serve events).
        Ereignisse();
        if (Abgebrochen())
            return false;
    }
    return true;
}
