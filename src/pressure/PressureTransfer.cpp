// The pressure page's traffic with the instrument: the read of the configuration, the write
// with its guards and the tare. Read and write run in one BusTransfer each.
#include "pressure/PressurePage.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"
#include "window/LoggerState.h"

#include <QFrame>
#include <QLabel>
#include <QScopeGuard>

namespace {

constexpr int Mindesthoehe = 11000; // twips, after a read or a write

QString TitelTare() {
    return QStringLiteral("Tare Set/Reset");
}

// The two unit messages of the write are the same in every language.
QString EinheitAbgelehnt() {
    return QStringLiteral(
        "Einheit konnte nicht umsetzt werden, angeschlossener Sensor oder Logger lässt diese "
        "nicht zu");
}
QString EinheitLoggerdaten() {
    return QStringLiteral(
        "Einheit konnte nicht umsetzt werden, Logger enthält Daten und lässt dies nicht zu");
}

QString FehlerBeiErrPoint(qint16 status, int errPoint) {
    return QStringLiteral("Fehler %1 bei ErrPoint %2").arg(status).arg(errPoint);
}

} // namespace

void PressurePage::KDX82_KonfigLaden() {
    if (f.Basisadresse <= 0)
        return;
    BusTransfer::Optionen o;
    o.titel = QStringLiteral("KDX82_KonfigLaden");
    o.fortschritt = QStringLiteral("Daten vom Gerät laden");
    o.schritte = KDX82_Anzahl + 1;
    o.erledigt = TextFor(486);
    bool gelesen = false;
    {
        BusTransfer transfer(f, o);
        frm_KDX82Konf->hide();
        // Until this read is whole the boxes are never written to the instrument or a file.
        SetzeVollstaendig(false);

        // Error point 1: the opening request.
        double zahl = Parameterzugriff::Schreiben + KDX82Nummer::Oeffnen;
        qint32 wert = 0;
        qint16 status = transfer.Sende(Anfrage::Parameter, zahl, wert);
        if (status < 0) {
            transfer.Schritt(1, status);
            return;
        }
        transfer.Stand(1);
        tabelle.KonstantenSetzen();

        // Error point n + 2: parameter n. The read request of the unit passes the Double as the
        // request before left it, and the table keeps what comes back.
        for (int n = 0; n < KDX82_Anzahl; ++n) {
            tabelle.KDX82_KonfigName[n] = LabelName[n]->text();
            wert = 0;
            if (tabelle.KDX82_KonfigArt[n] == 1) {
                zahl = tabelle.KDX82_KonfigCode[n];
                status = transfer.Sende(Anfrage::Parameter, zahl, wert);
                wert &= 0xFFFF;
            } else {
                status = transfer.Sende(tabelle.KDX82_KonfigCode[n], zahl, wert);
            }
            if (status < 0) {
                transfer.Schritt(n + 2, status);
                return;
            }
            tabelle.KDX82_KonfigWert[n] = wert;
            if (tabelle.KDX82_KonfigArt[n] != 1)
                tabelle.KDX82_KonfigReal[n] = zahl;
            transfer.Stand(n + 2);
        }

        frm_KDX82Konf->show();
        fuellen = true;
        const auto ende = qScopeGuard([this] { fuellen = false; });
        for (const KDX82Parameter& p : KDX82_Parameter()) {
            if (p.vorzeichen16)
                tabelle.KDX82_KonfigWert[p.index] = MitVorzeichen(tabelle.KDX82_KonfigWert[p.index]);
            if (!WertZeigen(p.index)) {
                transfer.Fehler(FehlerBeiErrPoint(status, KDX82_Anzahl + 1));
                return;
            }
        }
        SetzeVollstaendig(true);
        geraetWerte = tabelle.KDX82_KonfigWert;
        gelesen = true;
        bearbeitet = false;
    }
    // The boxes show the instrument now (or, after a failure, partly): no file marks.
    dateiGeladen = false;
    Markieren();
    if (gelesen && f.FensterMindesthoehe)
        f.FensterMindesthoehe(Mindesthoehe);
}

void PressurePage::KonfigSchreibenKlick() {
    if (f.Basisadresse <= 0)
        return;
    BusTransfer::Optionen o;
    o.titel = f.Caption;
    o.fortschritt = TextFor(791);
    o.schritte = KDX82_Anzahl + 1;
    o.erledigt = TextFor(485);
    {
        BusTransfer transfer(f, o);
        // A refusal before the write has its message; the status bar stays quiet.
        if (LoggerSperrtSchreiben(transfer) || KDX82_KonfigWert_CheckEingaben() != 0)
            transfer.KeineZeile();
        else if (KDX82_KonfigSchreiben(transfer) == 0 && !transfer.Verloren())
            bearbeitet = false;
    }
    Markieren();
    if (f.FensterMindesthoehe)
        f.FensterMindesthoehe(Mindesthoehe);
}

qint16 PressurePage::KDX82_KonfigSchreiben(BusTransfer& transfer) {
    double zahl = Parameterzugriff::Schreiben + KDX82Nummer::Oeffnen;
    qint32 wert = 0;
    qint16 status = transfer.Sende(Anfrage::Parameter, zahl, wert);
    if (status < 0) {
        transfer.Misslungen(1, status);
        if (!transfer.Verloren())
            Meldung(FehlerText(status), f.Caption, MeldungSymbol::Ausruf);
        return status;
    }
    transfer.Stand(1);

    qint16 ergebnis = 0;
    for (const KDX82Parameter& p : KDX82_Parameter()) {
        const int n = p.index;
        wert = tabelle.KDX82_KonfigWert[n];
        if (tabelle.KDX82_KonfigArt[n] == 1) {
            zahl = tabelle.KDX82_KonfigCode[n] + Parameterzugriff::Schreiben;
            status = transfer.Sende(Anfrage::Parameter, zahl, wert);
        } else {
            zahl = tabelle.KDX82_KonfigReal[n];
            status = transfer.Sende(tabelle.KDX82_KonfigSchreibCode[n], zahl, wert);
        }
        if (transfer.Verloren())
            return status;
        if (status >= 0 && geraetWerte)
            (*geraetWerte)[n] = tabelle.KDX82_KonfigWert[n];
        if (status < 0) {
            ergebnis = status;
            transfer.Misslungen(n + 2, status);
            if (p.darstellung == Darstellung::Einheit && status == Status::AndererWert)
                Meldung(EinheitAbgelehnt(), f.Caption, MeldungSymbol::Ausruf);
            else if (p.darstellung == Darstellung::Einheit && status == Status::NichtAngeboten)
                Meldung(EinheitLoggerdaten(), f.Caption, MeldungSymbol::Ausruf);
            else
                Meldung(FehlerText(status), f.Caption, MeldungSymbol::Ausruf);
            // The instrument applied another value: table and box show what it holds now. A value
            // outside the box's list leaves both as they were; the instrument's copy takes it all
            // the same.
            if (status == Status::AndererWert) {
                const qint32 angewandt =
                    p.art == 1 ? (p.vorzeichen16 ? MitVorzeichen(wert) : wert & 0xFFFF) : wert;
                if (geraetWerte)
                    (*geraetWerte)[n] = angewandt;
                const qint32 vorher = tabelle.KDX82_KonfigWert[n];
                tabelle.KDX82_KonfigWert[n] = angewandt;
                fuellen = true;
                const auto ende = qScopeGuard([this] { fuellen = false; });
                if (!WertZeigen(n))
                    tabelle.KDX82_KonfigWert[n] = vorher;
            }
        }
        transfer.Stand(n + 2);
    }
    return ergebnis;
}

void PressurePage::TareKlick(int k) {
    if (f.Basisadresse <= 0)
        return;
    BusTransfer::Optionen o;
    o.titel = TitelTare();
    o.erledigt = k == 0 ? TextFor(487) : TextFor(488);
    o.verlorenMeldung = [](qint16 status) {
        Meldung(FehlerText(status), TitelTare(), MeldungSymbol::Ausruf);
    };
    BusTransfer transfer(f, o);
    qint32 wert = k == 0 ? KDX82Nummer::TaraSetzen : KDX82Nummer::TaraZuruecksetzen;
    const qint16 status = transfer.ParameterSchreiben(KDX82Nummer::Tara, wert);
    if (status < 0)
        transfer.Misslungen(1, status);
    if (status < 0 && !transfer.Verloren())
        Meldung(FehlerText(status), TitelTare(), MeldungSymbol::Ausruf);
}
