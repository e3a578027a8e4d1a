// Load sequence and identification of the instrument.
#include "window/frm_KDX.h"

#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "shell/Bilder.h"
#include "shell/BusyCursor.h"
#include "shell/Einstellungen.h"
#include "shell/Hauptfenster.h"
#include "shell/Messages.h"
#include "shell/Product.h"
#include "shell/ProgramState.h"
#include "shell/Texts.h"
#include "shell/frm_WaitProgress.h"
#include "window/InstrumentPage.h"
#include "window/MeasurementsPanel.h"
#include "window/MenuSwitch.h"
#include "window/TypeLine.h"

#include <QLabel>
#include <QMdiArea>
#include <QTabWidget>
#include <exception>
#include <memory>
#include <optional>

namespace {
// Channels an instrument may report; a larger answer is not believed.
constexpr qint32 HoechsteKanalzahl = 255;

} // namespace

void frm_KDX::Laden(int index, const QString& filename, const QString& caption) {
    felder.MyIndex = index;
    felder.Filename = filename;
    felder.Caption = caption;
    // Messages of the load name the instrument already.
    setWindowTitle(caption);
    if (Hauptfenster* mdi = Hauptfenster::Instanz(); mdi && !mdiArea())
        mdi->Arbeitsbereich()->addSubWindow(this);
    Menueumschaltung::Anmelden(this, menueleiste);
    // A window that served before was closed with its content.
    inhalt->show();

    LadeSequenz();

    Staffeln();
    show();
    Aktivieren();
}

void frm_KDX::LadeSequenz() {
    FensterLaedt = true;
    if (felder.MyIndex > 0 && felder.MyIndex < KDXZustand.size())
        KDXZustand[felder.MyIndex].Geaendert = false;
    setWindowIcon(Produktname() == QStringLiteral("KDXKonfig") ? Symbol20() : Symbol40());

    {
        const QSignalBlocker ruhe(Register);
        Register->setCurrentIndex(0);
    }
    SetzeTexte();
    felder.Kanalzahl = 0;
    felder.Basisadresse =
        felder.MyIndex > 0 && felder.MyIndex < KDXZustand.size() ? KDXZustand[felder.MyIndex].Adresse : 0;
    // Nothing of a previous instrument stays.
    felder.GeraeteID = 0;
    felder.Version = 0.0;
    felder.VersionCode = 0;
    felder.Typ.clear();
    lbl_Typ->clear();
    logger.Zuruecksetzen();
    pic_Messungen->Leeren();
    SeitenZuruecksetzen();

    bool letzteDateienZeigen = true;
    std::unique_ptr<frm_WaitProgress> fortschritt;
    std::optional<BusyCursor> sanduhr;
    try {
        if (felder.Basisadresse != 0) {
            sanduhr.emplace();
            fortschritt = std::make_unique<frm_WaitProgress>(
                (Hauptfenster::Instanz() ? Hauptfenster::Instanz()->Fenster() : nullptr));
            fortschritt->Zeigen(TextFor(20) + QStringLiteral(": ") + TextFor(2) + QLatin1Char(' ') +
                                QString::number(felder.Basisadresse));
            double wert = 0.0;
            qint32 kanaele = 0;
            const qint16 status = Uebertrage(felder.Basisadresse, Anfrage::Kanalzahl, wert, kanaele);
            fortschritt->SetzeWert(33);
            if (status == Status::KeineAntwort) {
                fortschritt.reset();
                sanduhr.reset();
                Meldung(FehlerText(Status::KeineAntwort), windowTitle() + QStringLiteral(", KDX_laden"),
                        MeldungSymbol::Fehler);
                letzteDateienZeigen = false;
            } else {
                felder.Kanalzahl = qBound<qint32>(1, kanaele, HoechsteKanalzahl);
                felder.KanaeleAnlegen();
                fortschritt->SetzeWert(66);
                if (LeseGeraetedaten()) {
                    // The curve pages size their frames and headings (load steps 4.5 and 6).
                    for (int k = 0; k < seitenObjekte.size(); ++k) {
                        if (seitenObjekte[k] && Register->isTabVisible(k))
                            seitenObjekte[k]->NachLaden();
                    }
                    LeseMesswerte();
                    fortschritt->SetzeWert(100);
                    LeseLoggerzustand();
                    PasseMesswertbreite();
                    CheckMenues();
                }
                fortschritt.reset();
                sanduhr.reset();
                FenstergroesseSetzen(200);
            }
        } else {
            FenstergroesseSetzen(100);
        }
    } catch (const std::exception& fehler) {
        fortschritt.reset();
        sanduhr.reset();
        Meldung(Fehlerpraefix + QStringLiteral("0: ") + QString::fromLocal8Bit(fehler.what()),
                windowTitle() + QStringLiteral(", KDX_laden"), MeldungSymbol::Fehler);
    }

    if (letzteDateienZeigen)
        ZeigeLetzteDateien(LetzteDateien());
    FensterLaedt = false;
    Aktivierung();
}

bool frm_KDX::LeseGeraetedaten() {
    const int basis = felder.Basisadresse;
    qint32 zahl = 0;
    double wert = 0.0;
    qint16 status = Uebertrage(basis, Anfrage::Firmware, wert, zahl);
    if (status < 0) {
        Meldung(FehlerText(status), windowTitle(), MeldungSymbol::Information);
        return false;
    }
    felder.Version = wert;
    felder.VersionCode = zahl;

    const auto angenommen = [](qint16 s, std::initializer_list<qint16> erlaubt) {
        for (qint16 e : erlaubt) {
            if (s == e)
                return true;
        }
        return false;
    };
    for (int k = 1; k <= felder.Kanalzahl; ++k) {
        const int adresse = felder.Kanaladresse(k);
        zahl = felder.Nachkommastellen[k];
        status = Uebertrage(adresse, Anfrage::Nachkommastellen, wert, zahl);
        if (status != Status::Ok)
            break;
        felder.Nachkommastellen[k] = zahl;

        wert = felder.BereichMin[k];
        status = Uebertrage(adresse, Anfrage::BereichAnfang, wert, zahl);
        if (!angenommen(status, {Status::Ok, Status::NichtAngeboten, Status::WertMitWarnung}))
            break;
        felder.BereichMin[k] = wert;

        wert = felder.BereichMax[k];
        status = Uebertrage(adresse, Anfrage::BereichEnde, wert, zahl);
        if (!angenommen(status, {Status::Ok, Status::NichtAngeboten, Status::WertMitWarnung}))
            break;
        felder.BereichMax[k] = wert;

        zahl = felder.Einheitcode[k];
        status = Uebertrage(adresse, Anfrage::Einheit, wert, zahl);
        if (!angenommen(status, {Status::Ok, Status::NichtAngeboten}))
            break;
        felder.Einheitcode[k] = zahl;

        zahl = felder.Messartcode[k];
        status = Uebertrage(adresse, Anfrage::Messart, wert, zahl);
        if (!angenommen(status, {Status::Ok, Status::NichtAngeboten}))
            break;
        felder.Messartcode[k] = zahl;

        felder.EinheitTexte[k] = EinheitText(felder.Einheitcode[k]);
        felder.MessartTexte[k] = MessartText(felder.Messartcode[k]);
        status = Status::Ok;
    }
    if (status != Status::Ok) {
        Meldung(FehlerText(status), windowTitle(), MeldungSymbol::Information);
        return false;
    }

    zahl = 0;
    Uebertrage(basis, Anfrage::Kennung, wert, zahl);
    felder.GeraeteID = zahl;
    felder.Typ = TypText(felder.GeraeteID);
    lbl_Typ->setText(
        Typzeile(felder.Typ, felder.GeraeteID, felder.Version, Produktname() == QStringLiteral("NPXKonfig")));

    SetzeSeitenSichtbarkeit();
    BaueMesswerttabelle();
    return true;
}
