// Load sequence and identification of the instrument.
#include "window/frm_KDX.h"

#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/Busfenster.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "shell/Hauptfenster.h"
#include "widgets/Bilder.h"
#include "widgets/Twips.h"
#include "window/BusTransfer.h"
#include "window/InstrumentPage.h"
#include "window/MeasurementsPanel.h"
#include "window/MenuSwitch.h"
#include "window/TypeLine.h"
#include "window/model/Geraeteerkennung.h"

#include <QLabel>
#include <QMdiArea>
#include <QTabWidget>
#include <exception>

void frm_KDX::Laden(int index, const QString& filename, const QString& caption) {
    felder.MyIndex = index;
    felder.Filename = filename;
    felder.Caption = caption;
    // Messages of the load name the instrument already.
    setWindowTitle(caption);
    if (Hauptfenster* mdi = Hauptfenster::Instanz(); mdi && !mdiArea())
        mdi->Arbeitsbereich()->addSubWindow(this);
    Menueumschaltung::Anmelden(this, menueleiste);
    // The window loads beside the workspace, out of sight, and appears once it has its size and
    // place. (Showing its content shows it; hidden, its tab bar and layouts would not measure.)
    if (QMdiArea* bereich = mdiArea(); bereich && !isVisible())
        move(bereich->viewport()->width() + Tw(1500), 0);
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
    fenstersymbol = Produktname() == QStringLiteral("KDXKonfig") ? Symbol20() : Symbol40();
    ungeschriebenMarkiert = false;
    setWindowIcon(fenstersymbol);

    {
        const QSignalBlocker ruhe(Register);
        Register->setCurrentIndex(0);
    }
    SetzeTexte();
    felder.Kanalzahl = 0;
    felder.Basisadresse =
        felder.MyIndex > 0 && felder.MyIndex < KDXZustand.size() ? KDXZustand[felder.MyIndex].Adresse : 0;
    // The bus monitor names the window of each call by its addresses.
    BusfensterMelden(this, felder.Basisadresse, felder.Kanalzahl, felder.Caption);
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
    try {
        if (felder.Basisadresse != 0) {
            // An instrument that does not answer leaves the window as it is (load step 4.3).
            if (LadeInstrument())
                FenstergroesseSetzen(200);
            else
                letzteDateienZeigen = false;
        } else {
            FenstergroesseSetzen(100);
        }
    } catch (const std::exception& fehler) {
        // A run-time error of the load (e.g. memory): reported like the Part's run-time errors,
        // the window stays open.
        Meldung(Fehlerpraefix + QStringLiteral("0: ") + QString::fromLocal8Bit(fehler.what()),
                windowTitle() + QStringLiteral(", KDX_laden"), MeldungSymbol::Fehler);
    }

    // Also after a failed load the window holds just the pages it shows.
    SeitenAbgleichen();
    if (letzteDateienZeigen)
        ZeigeLetzteDateien(LetzteDateien());
    FensterLaedt = false;
    Aktivierung();
}

bool frm_KDX::LadeInstrument() {
    const QString ladetitel = windowTitle() + QStringLiteral(", KDX_laden");
    BusTransfer::Optionen optionen;
    optionen.titel = ladetitel;
    optionen.fortschritt = TextFor(20) + QStringLiteral(": ") + TextFor(2) + QLatin1Char(' ') +
                           QString::number(felder.Basisadresse);
    // An instrument that does not answer: the load's message, and the window keeps its address so
    // that the timer finds the instrument gone and closes the window.
    optionen.verlorenMeldung = [ladetitel](qint16 status) {
        Meldung(FehlerText(status), ladetitel, MeldungSymbol::Fehler);
    };
    optionen.adresseBehalten = true;
    BusTransfer lauf(felder, optionen);

    double wert = 0.0;
    qint32 kanaele = 0;
    const qint16 status = lauf.Sende(Anfrage::Kanalzahl, wert, kanaele);
    lauf.Stand(33);
    if (lauf.Verloren())
        return false;
    if (status != Status::Ok) {
        // A refused channel count: the instrument is read as one channel, and the user is told.
        Meldung(FehlerText(status), windowTitle(), MeldungSymbol::Information);
        kanaele = 1;
    }
    felder.Kanalzahl = GueltigeKanalzahl(kanaele);
    felder.KanaeleAnlegen();
    BusfensterMelden(this, felder.Basisadresse, felder.Kanalzahl, felder.Caption);
    lauf.Stand(66);
    if (LeseGeraetedaten(lauf)) {
        // The pages the instrument shows are built now (the others not at all); the curve pages
        // size their frames and headings (load steps 4.5 and 6).
        SeitenAbgleichen();
        for (int k = 0; k < seitenObjekte.size(); ++k) {
            if (seitenObjekte[k] && Register->isTabVisible(k))
                seitenObjekte[k]->NachLaden();
        }
        // The measurements report a lost instrument themselves (text 703, no address from then on).
        LeseMesswerte();
        lauf.Stand(100);
        LeseLoggerzustand();
        PasseMesswertbreite();
        CheckMenues();
    }
    return !lauf.Verloren();
}

bool frm_KDX::LeseGeraetedaten(BusTransfer& lauf) {
    Geraeteangaben angaben;
    angaben.kanaele.resize(felder.Kanalzahl);
    for (int k = 1; k <= felder.Kanalzahl; ++k) {
        Kanalangaben& kanal = angaben.kanaele[k - 1];
        kanal.Nachkommastellen = felder.Nachkommastellen[k];
        kanal.BereichMin = felder.BereichMin[k];
        kanal.BereichMax = felder.BereichMax[k];
        kanal.Einheitcode = felder.Einheitcode[k];
        kanal.Messartcode = felder.Messartcode[k];
    }
    const Erkennung erkennung =
        LeseGeraeteangaben([&lauf](qint32 code, double& wert, qint32& zahl,
                                   int kanal) { return lauf.SendeUngeprueft(code, wert, zahl, kanal); },
                           angaben);
    felder.Version = angaben.Version;
    felder.VersionCode = angaben.VersionCode;
    for (int k = 1; k <= felder.Kanalzahl; ++k) {
        const Kanalangaben& kanal = angaben.kanaele[k - 1];
        felder.Nachkommastellen[k] = kanal.Nachkommastellen;
        felder.BereichMin[k] = kanal.BereichMin;
        felder.BereichMax[k] = kanal.BereichMax;
        felder.Einheitcode[k] = kanal.Einheitcode;
        felder.Messartcode[k] = kanal.Messartcode;
        if (k <= erkennung.kanaeleGelesen) {
            felder.EinheitTexte[k] = EinheitText(kanal.Einheitcode);
            felder.MessartTexte[k] = MessartText(kanal.Messartcode);
        }
    }
    if (!erkennung.erfolgreich()) {
        // An instrument that stopped answering here is a status not accepted like any other: the
        // load goes on without it, and the timer finds it gone.
        if (lauf.Verloren())
            return false;
        Meldung(FehlerText(erkennung.status), windowTitle(), MeldungSymbol::Information);
        // An instrument that does not say what it is gets no pages of a guessed family: the window
        // stays open without an instrument, its pages inert.
        if (erkennung.kennungFehlt)
            felder.Basisadresse = 0;
        return false;
    }

    felder.GeraeteID = angaben.GeraeteID;
    felder.Typ = TypText(felder.GeraeteID);
    lbl_Typ->setText(
        Typzeile(felder.Typ, felder.GeraeteID, felder.Version, Produktname() == QStringLiteral("NPXKonfig")));

    SetzeSeitenSichtbarkeit(lauf);
    BaueMesswerttabelle();
    return true;
}
