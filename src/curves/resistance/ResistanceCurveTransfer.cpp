// The curve between the page and the instrument: the user-curve switch, the read and the write.
// Every request runs through one BusTransfer per operation.
#include "curves/resistance/ResistanceCurvePage.h"

#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "window/BusTransfer.h"
#include "window/CheckKorr.h"
#include "window/InstrumentFields.h"
#include "window/LoggerState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace {
constexpr int TextLadeKurve = 33;
constexpr int TextVomMessgeraet = 34;
constexpr int TextSchreibeKurve = 35;
constexpr int TextZumMessgeraet = 36;
constexpr int TextUnvollstaendig = 410;
constexpr int TextNichtsGeschrieben = 411;
constexpr int TextUngueltigeZahl = 714;
constexpr int TextAufsteigend = 738;
constexpr int TextLoggerdatenSchalter = 748;
constexpr int TextUeberschreiben = 771;
constexpr int TextLoggerdaten = 772;
constexpr int TextFuenfzigPunkte = 420;

// Version x 10 from which the instrument keeps the date of the last change.
constexpr double VersionMitDatum = 13.0;

BusTransfer::Optionen Ohne(const QString& titel) {
    BusTransfer::Optionen o;
    o.titel = titel;
    return o;
}
} // namespace

void ResistanceCurvePage::Lin41ZustandLesen() {
    if (f.Basisadresse <= 0)
        return;
    const QScopedValueRollback<bool> darstellen(KDX41_LinDarstellen, true);
    bool e = false;
    qint32 wort = 0;
    qint16 status = Status::KeineAntwort;
    {
        BusTransfer::Optionen optionen = Ohne(f.Caption);
        optionen.erledigt = TextFor(423);
        BusTransfer transfer(f, optionen);
        status = transfer.ParameterLesen(Lin41Parameter::Schalter, wort);
        if (status != Status::Ok)
            transfer.Misslungen(1, status);
    }
    // A failed read leaves the options as they are.
    if (status == Status::Ok) {
        e = (wort & Lin41Parameter::SchalterBit) != 0;
        const int option = e ? 0 : 1;
        opt_41User[option]->setChecked(true);
        opt_41User_Click(option);
    }
    btn_41UserTabOpen->setEnabled(e);
    btn_41Pt100EN->setEnabled(e);
    Lin41UserAktiv = e;
    SetzeLin41UserTabElemente_Enabled(e);
    Lin41Vergleichen();
}

void ResistanceCurvePage::opt_41User_Click(int) {
    if (!f.KDX41_ReadR_Active && !KDX41_LinDarstellen) {
        const bool user = opt_41User[0]->isChecked();
        if (user == Lin41UserAktiv)
            return;
        const auto zurueck = [this] { opt_41User[Lin41UserAktiv ? 0 : 1]->setChecked(true); };
        if (f.Basisadresse <= 0) {
            zurueck();
            return;
        }
        if (f.LoggerHatDaten) {
            Hinweis(TextFor(TextLoggerdatenSchalter), MeldungSymbol::Ausruf);
            zurueck();
            return;
        }
        {
            BusTransfer::Optionen optionen = Ohne(f.Caption);
            optionen.erledigt = TextFor(424);
            BusTransfer transfer(f, optionen);
            qint32 wort = 0;
            int schritt = 1;
            qint16 status = transfer.ParameterLesen(Lin41Parameter::Schalter, wort);
            if (status == Status::Ok) {
                // Only the user-curve bit changes; the other bits of the word stay.
                qint32 neu =
                    user ? (wort | Lin41Parameter::SchalterBit) : (wort & ~Lin41Parameter::SchalterBit);
                schritt = 2;
                status = transfer.ParameterSchreiben(Lin41Parameter::Schalter, neu);
            }
            if (status != Status::Ok) {
                transfer.Misslungen(schritt, status);
                if (!transfer.Verloren())
                    Hinweis(FehlerText(status), MeldungSymbol::Fehler);
                zurueck();
                return;
            }
        }
        Lin41UserAktiv = user;
        SetzeLin41UserTabElemente_Enabled(Lin41UserAktiv);
        // Switching to the standard curve reads nothing.
    }
    if (opt_41User[0]->isChecked() && !Lin41Geladen)
        Lin41UserTabLesen();
}

bool ResistanceCurvePage::Lin41DatumLesen(BusTransfer& transfer) {
    // The date's labels are shown or hidden once, when the answer is in: hiding them across the
    // two requests would lay the page out and paint it twice over while they are on the wire.
    const auto zeigen = [this](bool sichtbar) {
        lbl_41cLastChange->setVisible(sichtbar);
        lbl_41LastChange->setVisible(sichtbar);
        return sichtbar;
    };
    if (f.Version < VersionMitDatum)
        return zeigen(false);
    qint32 minuten = 0;
    qint32 tage = 0;
    if (transfer.ParameterLesen(Lin41Parameter::AenderungMinuten, minuten) != Status::Ok ||
        transfer.ParameterLesen(Lin41Parameter::AenderungTage, tage) != Status::Ok)
        return zeigen(false);
    double datum = 0.0;
    if (IntsZuDatum(tage, minuten, datum) != 0)
        return zeigen(false);
    lbl_41LastChange->setText(AenderungsdatumText(datum));
    return zeigen(true);
}

void ResistanceCurvePage::Lin41UserTabLesen() {
    if (f.Basisadresse <= 0)
        return;
    lbl_41DatensaetzeL->setText(KeinWert());
    Lin41Layout();
    const QScopedValueRollback<bool> lesen(Lin41LeseAktiv, true);
    {
        BusTransfer::Optionen o = Ohne(f.Caption);
        o.fortschritt = TextFor(TextLadeKurve) + TextFor(TextVomMessgeraet);
        o.erledigt = TextFor(427);
        BusTransfer transfer(f, o);
        SetzeLin41UserTabElemente_Enabled(true);

        qint32 wort = 0;
        const qint16 status = transfer.ParameterLesen(Lin41Parameter::Anzahl, wort);
        if (status != Status::Ok) {
            transfer.Misslungen(1, status);
            lbl_41DatensaetzeL->setText(FehlerText(status));
            if (!transfer.Verloren()) {
                transfer.FortschrittSchliessen();
                Hinweis(FehlerText(status), MeldungSymbol::Fehler);
            }
        } else {
            // A count above 50 (65535 among them) is read as 50: a read never reaches the
            // parameters above the curve, whose write inputs begin at 256.
            const int n = Lin41Parameter::PunktzahlAusWort(wort);
            transfer.SetzeSchritte(n);
            kopie.Lin41Punkte = static_cast<qint16>(n);
            kopie.Lin41Widerstand = QVector<float>(n, Lin41Fehlwert);
            kopie.Lin41Temperatur = QVector<float>(n, Lin41Fehlwert);
            lbl_41DatensaetzeL->setText(QString::number(n));
            grd_41DatenEdit->setRowCount(n);
            bool temperaturGemeldet = false;
            for (int i = 1; i <= n; ++i) {
                float r = Lin41Fehlwert;
                float t = Lin41Fehlwert;
                qint32 erste = 0;
                qint32 zweite = 0;
                if (!transfer.Verloren() &&
                    transfer.ParameterLesen(Lin41Parameter::Widerstand(i), erste) == Status::Ok) {
                    if (QTableWidgetItem* item = grd_41DatenEdit->item(i - 1, 0))
                        grd_41DatenEdit->scrollToItem(item);
                    if (transfer.ParameterLesen(Lin41Parameter::Widerstand(i) + 1, zweite) == Status::Ok) {
                        float wert = 0.0f;
                        if (IntsZuFloat(erste, zweite, wert) == 0)
                            r = wert;
                        // A point whose resistance was not read is not asked for its temperature.
                        const qint16 s = transfer.ParameterLesen(Lin41Parameter::Temperatur(i), erste);
                        if (s != Status::Ok) {
                            // One message per read, not one per point.
                            if (!temperaturGemeldet && !transfer.Verloren())
                                Hinweis(FehlerText(s), MeldungSymbol::Keins);
                            temperaturGemeldet = true;
                        } else if (transfer.ParameterLesen(Lin41Parameter::Temperatur(i) + 1, zweite) ==
                                       Status::Ok &&
                                   IntsZuFloat(erste, zweite, wert) == 0) {
                            t = wert;
                        }
                    }
                }
                kopie.Lin41Widerstand[i - 1] = r;
                kopie.Lin41Temperatur[i - 1] = t;
                ZeileSetzen(i, QString::number(i), r == Lin41Fehlwert ? KeinWert() : KopieWiderstandText(r),
                            t == Lin41Fehlwert ? KeinWert() : KopieTemperaturText(t));
                transfer.Stand(i);
            }
            Lin41DatumLesen(transfer);

            Lin41Geladen = true;
            Lin41EditZeile = n > 0 ? 1 : 0;
            if (n > 0) {
                grd_41DatenEdit->setCurrentCell(0, 1);
                grd_41DatenEdit->scrollToTop();
            }
            Lin41ZeileWaehlen(1);
            for (QLineEdit* b : {txb_41nr, txb_41Widerstand, txb_41Temperatur})
                b->show();
            SetzeLin41UserTabElemente_Enabled(true);
            Lin41Layout();
            Lin41Vergleichen();
        }
        Lin41Vergleichen();
    }
    if (f.FensterAuffrischen)
        f.FensterAuffrischen();
}

void ResistanceCurvePage::btn_41CopyEditToKDX_Click() {
    if (f.Basisadresse <= 0)
        return;
    if (Meldung(TextFor(TextUeberschreiben), f.Caption, MeldungSymbol::Keins, MeldungKnoepfe::JaNein) !=
        MeldungAntwort::Ja)
        return;
    const Lin41Schreibpruefung p = Lin41SchreibPruefen(Punktzeilen());
    if (p.ungueltigZeile) {
        grd_41DatenEdit->setCurrentCell(p.ungueltigZeile - 1, p.ungueltigSpalte);
        grd_41DatenEdit->setFocus();
    } else if (p.ordnungZeile) {
        grd_41DatenEdit->setCurrentCell(p.ordnungZeile - 1, 1);
        grd_41DatenEdit->setFocus();
    }
    // The logger and correction checks run as one transfer: events are served between their
    // requests, and a lost instrument ends the write with one message.
    bool loggerdaten = false;
    bool korrektur = false;
    bool verloren = false;
    {
        BusTransfer pruefung(f, Ohne(f.Caption));
        loggerdaten = CheckLoggerDaten(pruefung);
        if (!loggerdaten && !pruefung.Verloren())
            korrektur = CheckKorr(f, &pruefung);
        verloren = pruefung.Verloren();
    }
    if (verloren) {
        // Nothing more: the instrument is gone.
    } else if (loggerdaten) {
        Hinweis(TextFor(TextLoggerdaten), MeldungSymbol::Ausruf);
    } else if (korrektur) {
        // The user kept a correction: nothing is written.
    } else if (p.ungueltigZeile) {
        Hinweis(TextFor(TextUngueltigeZahl), MeldungSymbol::Ausruf);
    } else if (p.ordnungZeile) {
        Hinweis(TextFor(TextAufsteigend), MeldungSymbol::Ausruf);
    } else if (p.punktzahlFalsch) {
        // The instrument takes exactly 50 points.
        Hinweis(TextFor(TextFuenfzigPunkte), MeldungSymbol::Ausruf);
    } else {
        Lin41SchreibenAusfuehren(p);
    }
    ReferenzeingabenLeeren();
}

void ResistanceCurvePage::Lin41SchreibenAusfuehren(const Lin41Schreibpruefung& werte) {
    BusTransfer::Optionen o = Ohne(QStringLiteral("Lin41_schreiben"));
    o.fortschritt = TextFor(TextSchreibeKurve) + TextFor(TextZumMessgeraet);
    o.schritte = Lin41Punktzahl;
    o.erledigt = TextFor(428);
    BusTransfer transfer(f, o);

    bool ok = transfer.Schritt(Lin41Parameter::ErrPointFreigabe, transfer.SchreibfreigabeSenden());
    // Whether the instrument took anything of the curve: a write that stops before says so.
    bool angenommen = false;
    const auto schreibe = [&transfer, &angenommen](int parameter, qint32 wort) {
        const bool ok = transfer.Schritt(Lin41Parameter::ErrPoint(parameter),
                                         transfer.ParameterSchreiben(parameter, wort));
        angenommen = angenommen || ok;
        return ok;
    };
    if (ok) {
        ok = schreibe(Lin41Parameter::Anzahl, Lin41Punktzahl);
        if (ok) {
            // The instrument now counts 50 points; those not written yet hold no known value.
            kopie.Lin41Punkte = Lin41Punktzahl;
            kopie.Lin41Widerstand.resize(Lin41Punktzahl, Lin41Fehlwert);
            kopie.Lin41Temperatur.resize(Lin41Punktzahl, Lin41Fehlwert);
        }
    }
    ok = ok && schreibe(Lin41Parameter::Reserve, 0);
    // A value goes to the instrument's copy, and its cell turns black, only when both halves
    // were accepted.
    const auto wert = [&](int parameter, float v) {
        qint32 erste = 0;
        qint32 zweite = 0;
        const qint32 status = FloatZuInts(v, erste, zweite);
        if (status != 0)
            return transfer.Schritt(Lin41Parameter::ErrPoint(parameter), static_cast<qint16>(status));
        return schreibe(parameter, erste) && schreibe(parameter + 1, zweite);
    };
    for (int i = 1; ok && i <= Lin41Punktzahl; ++i) {
        ok = wert(Lin41Parameter::Widerstand(i), werte.widerstand[i - 1]);
        if (ok) {
            kopie.Lin41Widerstand[i - 1] = werte.widerstand[i - 1];
            Farbe(i, 1, false);
            ok = wert(Lin41Parameter::Temperatur(i), werte.temperatur[i - 1]);
        }
        if (ok) {
            kopie.Lin41Temperatur[i - 1] = werte.temperatur[i - 1];
            Farbe(i, 2, false);
        }
        transfer.Stand(i);
    }
    // The instrument dates every change of its curve, also one that stopped midway.
    if (ok || (angenommen && !transfer.Verloren()))
        Lin41DatumLesen(transfer);
    if (!ok && !transfer.Verloren()) {
        transfer.FortschrittSchliessen();
        Hinweis(TextFor(angenommen ? TextUnvollstaendig : TextNichtsGeschrieben), MeldungSymbol::Ausruf);
    }
    grd_41DatenEdit->setCurrentCell(0, 1);
    PlotAktualisieren();
    // The cells written turned black: red ones are left only where the write stopped.
    bool rot = false;
    for (int z = 0; z < grd_41DatenEdit->rowCount() && !rot; ++z)
        for (int s = 1; s <= 2 && !rot; ++s)
            if (const QTableWidgetItem* item = grd_41DatenEdit->item(z, s))
                rot = item->foreground().color() == QColor(Qt::red);
    ungeschrieben = rot;
    emit UngeschriebenesGeaendert();
}
