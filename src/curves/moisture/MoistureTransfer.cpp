// The moisture curves to and from the instrument, and the reading of the internal value .REF.
#include "curves/moisture/MoisturePage.h"

#include "base/Globales.h"
#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "window/BusTransfer.h"
#include "window/CheckKorr.h"
#include "window/InstrumentFields.h"
#include "window/LoggerState.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Requests of one curve: three name words, wet, dry, coefficient and 20 points of two values.
constexpr int AnfragenJeKurve = 6 + 2 * Lin465::Punkte;
constexpr int PollsRef = 9;
constexpr qint64 PauseRefMs = 2000;

QString Lesetitel(int i) {
    return TextFor(33) + QString::number(i + 1) + QLatin1Char(' ') + TextFor(34);
}

QString Schreibtitel(int i) {
    return TextFor(35) + QString::number(i + 1) + QLatin1Char(' ') + TextFor(36);
}

// One write of the curve transfer: true when the instrument took the value (-44: the value it
// applied comes back in wert). The first other failure stops the run with its step.
bool Genommen(BusTransfer& t, qint16 status, int& schritt) {
    t.Stand(++schritt);
    if (status == Status::Ok || status == Status::AndererWert)
        return true;
    if (!t.Verloren())
        t.Schritt(schritt, status);
    return false;
}

// Step 1 is the write-enable word, step 2 the first value: a write that stopped at either left
// the instrument's curves as they were.
constexpr int ErsterWertSchritt = 2;

} // namespace

void MoisturePage::LetzteAenderungLesen(BusTransfer& t) {
    qint32 minuten = 0;
    qint32 tage = 0;
    bool gelesen = t.ParameterLesen(Lin465::AenderungMinuten, minuten) == Status::Ok;
    t.Stand(1);
    if (gelesen) {
        gelesen = t.ParameterLesen(Lin465::AenderungTage, tage) == Status::Ok;
        t.Stand(2);
    }
    double datum = 0.0;
    if (!gelesen || IntsZuDatum(tage, minuten, datum) != 0)
        return;
    const QDateTime zeit = TageZuDatum(datum);
    if (!zeit.isValid())
        return;
    lbl_465LastChange->setText(Lin465::AllgemeinesDatum(zeit));
    lbl_465cLastChange->show();
    lbl_465LastChange->show();
}

void MoisturePage::Lin465Lesen() {
    const int n = AnzahlKurven();
    bool ok = true;
    {
        BusTransfer::Optionen o;
        o.titel = QStringLiteral("Lin465_lesen");
        o.erledigt = TextFor(457);
        BusTransfer t(f, o);
        // The kind check is the run's first request: a lost instrument ends the read there, as
        // it would at any later request.
        if (!Lin465CheckMessart(&t) && !t.Verloren()) {
            t.KeineZeile();
            return;
        }
        // The first curve's tab and those of the curves read show at the end of the read, all
        // at once: each change of the tabs lays them out and repaints the whole curve page.
        std::array<bool, Lin465::Kurven> sichtbar{};
        sichtbar[0] = true;
        // Hiding the others would bring the first curve to the front now.
        reg_465UserTab->setCurrentIndex(0);
        const auto tabsZeigen = qScopeGuard([this, &sichtbar] {
            for (int i = 0; i < Lin465::Kurven; ++i)
                reg_465UserTab->setTabVisible(i, sichtbar[i]);
        });
        if (t.Verloren()) {
            ok = false;
        } else {
            if (f.Version < Lin465::MinVersion || f.Version > Lin465::MaxVersion) {
                t.KeineZeile();
                Meldung(TextFor(747), f.Caption, MeldungSymbol::Information);
                return;
            }
            t.FortschrittOeffnen(Lesetitel(0), 2 + AnfragenJeKurve * n);
            LetzteAenderungLesen(t);
            for (int i = 0; i < n && !t.Verloren(); ++i) {
                t.Beschriften(Lesetitel(i));
                int schritt = 2 + AnfragenJeKurve * i;
                ok = KurveLesen(t, i, schritt, sichtbar[i]) && ok;
                t.Stand(2 + AnfragenJeKurve * (i + 1));
            }
            ok = ok && !t.Verloren();
        }
    }
    Lin465Geladen = ok;
    Lin465UserTabElemente_Enabled(ok);
    Lin465Vergleichen();
    TabellenAnpassen();
}

bool MoisturePage::KurveLesen(BusTransfer& t, int i, int& schritt, bool& zeigen) {
    // The six header words are all asked for; the first failure among them is reported once.
    qint16 status = Status::Ok;
    qint16 kopfStatus = Status::Ok;
    const auto lies = [&](int parameter, qint32& wort) {
        status = t.ParameterLesen(parameter, wort);
        t.Stand(++schritt);
        return status == Status::Ok;
    };
    const auto kopfLesen = [&](int parameter, qint32& wort) {
        const bool gelesen = lies(parameter, wort);
        if (!gelesen && kopfStatus == Status::Ok) {
            kopfStatus = status;
            t.Misslungen(schritt, status);
        }
        return gelesen;
    };
    std::array<qint32, 3> worte{};
    qint32 wet = 0;
    qint32 dry = 0;
    qint32 tk = 0;
    bool nameGelesen = true;
    for (int w = 0; w < 3; ++w)
        nameGelesen = kopfLesen(Lin465::NameParameter(i, w), worte[w]) && nameGelesen;
    const bool wetGelesen = kopfLesen(Lin465::WetParameter(i), wet);
    const bool dryGelesen = kopfLesen(Lin465::DryParameter(i), dry);
    const bool tkGelesen = kopfLesen(Lin465::TKParameter(i), tk);

    // The boxes take what was read; a word that did not come leaves its box as it was.
    Lin465Kennlinie& kl = Kennlinien[i];
    const Kurve& k = kurven[i];
    if (nameGelesen) {
        kl.Name = Lin465::NameAusWorten(worte);
        k.txb_465Name->setText(kl.Name);
    }
    // Wet and dry are held without a sign.
    if (wetGelesen) {
        kl.Wet = static_cast<float>((wet & 0xFFFF) / 100.0);
        k.txb_465Wet->setText(FormatNachkomma(kl.Wet, 2));
    }
    if (dryGelesen) {
        kl.Dry = static_cast<float>((dry & 0xFFFF) / 100.0);
        k.txb_465Dry->setText(FormatNachkomma(kl.Dry, 2));
    }
    if (tkGelesen) {
        kl.TK = MitVorzeichen(tk);
        const bool holz = kl.TK == Lin465::Holz;
        k.txb_465TK->setText(holz ? QString() : QString::number(MitVorzeichen(tk)));
        HolzSetzen(i, holz);
    }
    // A lost instrument answers every request after it with its status, so it counts here too.
    if (kopfStatus != Status::Ok) {
        // The curve's table and tab stay as they were; the page stays disabled.
        if (!t.Verloren())
            Meldung(FehlerText(kopfStatus), f.Caption, MeldungSymbol::Fehler);
        return false;
    }

    // A point that could not be read shows "---" and fails the next write; no message.
    TabelleLeeren(i);
    for (int j = 1; j <= Lin465::Punkte; ++j) {
        kl.RefWert[j - 1] = Lin465::Fehlwert;
        kl.Feuchte[j - 1] = Lin465::Fehlwert;
        qint32 wort = 0;
        if (lies(Lin465::RefWertParameter(i, j), wort)) {
            kl.RefWert[j - 1] = Lin465::WortZuWert(wort);
            ZelleSetzen(i, j, 1, FormatNachkomma(kl.RefWert[j - 1], 2));
        } else {
            ZelleSetzen(i, j, 1, QStringLiteral("---"));
        }
        if (lies(Lin465::FeuchteParameter(i, j), wort)) {
            kl.Feuchte[j - 1] = Lin465::WortZuWert(wort);
            ZelleSetzen(i, j, 2, FormatNachkomma(kl.Feuchte[j - 1], 2));
        } else {
            ZelleSetzen(i, j, 2, QStringLiteral("---"));
        }
    }
    zeigen = true;
    return !t.Verloren();
}

Lin465Eingabe MoisturePage::Eingabe(int i) const {
    const Kurve& k = kurven[i];
    Lin465Eingabe e;
    e.name = k.txb_465Name->text();
    e.wet = k.txb_465Wet->text();
    e.dry = k.txb_465Dry->text();
    e.tk = k.txb_465TK->text();
    e.holz = k.chk_465Holz->isChecked();
    for (int j = 1; j <= Lin465::Punkte; ++j) {
        e.ref[j - 1] = Zelle(i, j, 1);
        e.feuchte[j - 1] = Zelle(i, j, 2);
    }
    return e;
}

void MoisturePage::Fokus(const Lin465Verstoss& v) {
    const Kurve& k = kurven[v.kurve];
    reg_465UserTab->setCurrentIndex(v.kurve);
    switch (v.feld) {
    case Lin465Verstoss::NameBox:
        k.txb_465Name->setFocus();
        break;
    case Lin465Verstoss::WetBox:
        k.txb_465Wet->setFocus();
        break;
    case Lin465Verstoss::DryBox:
        k.txb_465Dry->setFocus();
        break;
    case Lin465Verstoss::TKBox:
        k.txb_465TK->setFocus();
        break;
    case Lin465Verstoss::Tabelle:
        k.grd_465DatenEdit->setCurrentCell(v.punkt - 1, v.spalte);
        k.grd_465DatenEdit->setFocus();
        break;
    }
}

void MoisturePage::Lin465Schreiben() {
    // A window without its instrument asks nothing and writes nothing.
    if (f.Basisadresse <= 0)
        return;
    if (Meldung(TextFor(771), f.Caption, MeldungSymbol::Keins, MeldungKnoepfe::JaNein) != MeldungAntwort::Ja)
        return;
    const int n = AnzahlKurven();
    QVector<Lin465Eingabe> eingaben;
    for (int i = 0; i < n; ++i)
        eingaben.append(Eingabe(i));
    const QVector<Lin465Verstoss> verstoesse = Lin465Pruefen(eingaben);
    {
        // Moving the focus over the offending controls compares nothing.
        const bool vorher = f.TabelleAktualisieren;
        f.TabelleAktualisieren = true;
        for (const Lin465Verstoss& v : verstoesse)
            Fokus(v);
        f.TabelleAktualisieren = vorher;
    }

    {
        BusTransfer::Optionen o;
        o.titel = QStringLiteral("Lin465_schreiben");
        o.erledigt = TextFor(458);
        BusTransfer t(f, o);
        // The logger and correction guards are the run's first requests: a lost instrument ends
        // the write there with the run's one message. A refusal has its own message.
        if (LoggerSperrtSchreiben(t) || (CheckKorr(f, &t) && !t.Verloren())) {
            t.KeineZeile();
            return;
        }
        if (t.Verloren())
            return;
        if (const int text = Lin465Meldung(verstoesse)) {
            t.KeineZeile();
            Meldung(TextFor(text), f.Caption, MeldungSymbol::Ausruf);
            return;
        }

        const int schritte = 1 + AnfragenJeKurve * n + 2;
        t.FortschrittOeffnen(Schreibtitel(0), schritte);
        int schritt = 0;
        bool weiter = Genommen(t, t.SchreibfreigabeSenden(), schritt);
        for (int i = 0; i < n && weiter; ++i)
            weiter = KurveSchreiben(t, i, schritt);
        if (weiter) {
            LetzteAenderungLesen(t);
            t.Stand(schritte);
        } else if (!t.Verloren()) {
            // The instrument dates every change of its curves, also one that stopped midway.
            const bool angenommen = schritt > ErsterWertSchritt;
            if (angenommen)
                LetzteAenderungLesen(t);
            if (!t.Verloren())
                Meldung(TextFor(angenommen ? 410 : 411), f.Caption, MeldungSymbol::Ausruf);
        }
    }
    Lin465Vergleichen();
}

bool MoisturePage::Lin465NameSchreiben(BusTransfer& t, int i, int& schritt) {
    const std::array<qint32, 3> worte = Lin465::NameZuWorten(kurven[i].txb_465Name->text());
    std::array<qint32, 3> zurueck{};
    for (int w = 0; w < 3; ++w) {
        zurueck[w] = worte[w];
        if (!Genommen(t, t.ParameterSchreiben(Lin465::NameParameter(i, w), zurueck[w]), schritt))
            return false;
    }
    // What the instrument now holds. A name it holds as typed is the box's text, trailing blanks
    // included (the words do not tell them apart); a longer name in the box stays red.
    // A character the instrument cannot hold went as "?": the box shows what it now holds.
    QLineEdit* name = kurven[i].txb_465Name;
    const QString box = Lin465::NameImGeraet(name->text());
    const QString gehalten = Lin465::NameAusWorten(zurueck);
    const bool wieGetippt = zurueck == worte && box.size() <= 6 && box.startsWith(gehalten) &&
                            box.mid(gehalten.size()).trimmed().isEmpty();
    if (wieGetippt && box != name->text()) {
        const QScopedValueRollback<bool> still(f.TabelleAktualisieren, true);
        name->setText(box);
    }
    Kennlinien[i].Name = wieGetippt ? box : gehalten;
    return true;
}

bool MoisturePage::KurveSchreiben(BusTransfer& t, int i, int& schritt) {
    t.Beschriften(Schreibtitel(i));
    if (!Lin465NameSchreiben(t, i, schritt))
        return false;
    const Kurve& k = kurven[i];
    Lin465Kennlinie& kl = Kennlinien[i];
    const auto schreibe = [&](int parameter, qint64 wert, qint32& zurueck) {
        zurueck = static_cast<qint32>(wert);
        return Genommen(t, t.ParameterSchreiben(parameter, zurueck), schritt);
    };
    const auto zahl = [](const QString& text) {
        double w = 0.0;
        Lin465::Zahl(text, w);
        return w;
    };
    qint32 wort = 0;
    if (!schreibe(Lin465::WetParameter(i), Lin465::Hundertstel(zahl(k.txb_465Wet->text())), wort))
        return false;
    kl.Wet = static_cast<float>((wort & 0xFFFF) / 100.0);
    if (!schreibe(Lin465::DryParameter(i), Lin465::Hundertstel(zahl(k.txb_465Dry->text())), wort))
        return false;
    kl.Dry = static_cast<float>((wort & 0xFFFF) / 100.0);
    const qint64 tk = k.chk_465Holz->isChecked() ? Lin465::Holz : Lin465::Ganzzahl(zahl(k.txb_465TK->text()));
    if (!schreibe(Lin465::TKParameter(i), tk, wort))
        return false;
    kl.TK = MitVorzeichen(wort);
    for (int j = 1; j <= Lin465::Punkte; ++j) {
        if (!schreibe(Lin465::RefWertParameter(i, j), Lin465::Hundertstel(zahl(Zelle(i, j, 1))), wort))
            return false;
        kl.RefWert[j - 1] = Lin465::WortZuWert(wort);
        if (!schreibe(Lin465::FeuchteParameter(i, j), Lin465::Hundertstel(zahl(Zelle(i, j, 2))), wort))
            return false;
        kl.Feuchte[j - 1] = Lin465::WortZuWert(wort);
    }
    return true;
}

void MoisturePage::InternenWertLesen() {
    BusTransfer::Optionen o;
    o.titel = TextFor(759);
    o.abbrechbar = true;
    BusTransfer t(f, o);
    // Correction guard and kind check open the run: a lost instrument ends it at once.
    CheckKorr(f, &t);
    if (t.Verloren() || !Lin465CheckMessart(&t))
        return;
    t.FortschrittOeffnen(TextFor(759), PollsRef);
    qint32 wert = Lin465::Misst;
    qint16 status = t.ParameterSchreiben(Lin465::RefParameter, wert);
    if (status != Status::Ok) {
        t.FortschrittSchliessen();
        if (!t.Verloren())
            Meldung(FehlerText(status), f.Caption, MeldungSymbol::Keins);
        return;
    }
    // The instrument measures for a while; 32762 means it has not settled yet. No other request
    // reaches it meanwhile: the polling timer skips it for the whole wait.
    wert = Lin465::Misst;
    for (int k = 1; k <= PollsRef && wert == Lin465::Misst; ++k) {
        // Cancel ends the wait like an unsettled value, without a message and nothing entered.
        if (!t.Warte(PauseRefMs))
            return;
        status = t.ParameterLesen(Lin465::RefParameter, wert);
        t.Stand(k);
        if (status != Status::Ok) {
            t.FortschrittSchliessen();
            if (!t.Verloren())
                Meldung(FehlerText(status), f.Caption, MeldungSymbol::Keins);
            // Not a number: accepting it as a reference is refused.
            txb_465_Ist->setText(QStringLiteral("---"));
            return;
        }
    }
    t.FortschrittSchliessen();
    if (wert == Lin465::Misst) {
        Meldung(TextFor(749), f.Caption, MeldungSymbol::Ausruf);
        return;
    }
    txb_465_Ist->setText(FormatNachkomma(Lin465::WortZuWert(wert), 2));
}
