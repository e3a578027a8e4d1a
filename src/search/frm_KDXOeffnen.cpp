#include "search/frm_KDXOeffnen.h"
#include "bus/Uebertragung.h"

#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "bus/Schnittstelle.h"
#include "bus/SearchEntries.h"
#include "shell/Hauptfenster.h"
#include "widgets/Twips.h"
#include "window/BusTransfer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

QVector<QString> GeraeteListe{QString()};
QVector<qint16> GeraeteAdressen{0};

namespace {
QPointer<frm_KDXOeffnen> geladen;

void CheckSchnittstelle() {
    if (Hauptfenster* mdi = Hauptfenster::Instanz())
        mdi->CheckSchnittstelle();
}

// An instrument window with a bus address is open.
bool InstrumentfensterOffen() {
    for (int i = 1; i < KDXZustand.size(); ++i) {
        if (KDXZustand[i].Adresse != 0 && !KDXZustand[i].Geschlossen)
            return true;
    }
    return false;
}
} // namespace

frm_KDXOeffnen::frm_KDXOeffnen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_KDXOeffnen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The "searching" panel lies over the list and keeps its room when it hides, so the dialog
    // keeps the size it had while it searched, whatever the search found.
    auto* stapel = new QGridLayout;
    stapel->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(stapel);

    pic_Wait = new QFrame(this);
    pic_Wait->setObjectName(QStringLiteral("pic_Wait"));
    auto* warten = new QVBoxLayout(pic_Wait);
    lbl_Wait = new QLabel(pic_Wait);
    lbl_Wait->setObjectName(QStringLiteral("lbl_Wait"));
    QFont fett = lbl_Wait->font();
    fett.setBold(true);
    lbl_Wait->setFont(fett);
    warten->addWidget(lbl_Wait, 0, Qt::AlignLeft | Qt::AlignTop);
    pic_Wait->setAutoFillBackground(true);
    QSizePolicy platz = pic_Wait->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    pic_Wait->setSizePolicy(platz);
    pic_Wait->hide();

    pic_KDXs = new QFrame(this);
    pic_KDXs->setObjectName(QStringLiteral("pic_KDXs"));
    auto* liste = new QVBoxLayout(pic_KDXs);
    liste->setSpacing(Tw(100));
    auto* erstes = new QCheckBox(pic_KDXs);
    erstes->setObjectName(QStringLiteral("chk_KDX(1)"));
    erstes->setChecked(true);
    erstes->hide();
    liste->addWidget(erstes);
    kaestchen = {nullptr, erstes};
    btn_Suchen = new QPushButton(pic_KDXs);
    btn_Suchen->setObjectName(QStringLiteral("btn_Suchen"));
    liste->addWidget(btn_Suchen);
    stapel->addWidget(pic_KDXs, 0, 0);
    stapel->addWidget(pic_Wait, 0, 0);
    pic_Wait->raise();

    btn_Ok = new QPushButton(this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    // OK opens the listed instruments: there are none yet.
    btn_Ok->setEnabled(false);
    layout->addSpacing(Tw(100));
    layout->addWidget(btn_Ok);
    layout->addSpacing(Tw(100));
    btn_Cancel = new QPushButton(this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    layout->addWidget(btn_Cancel);

    connect(btn_Suchen, &QPushButton::clicked, this, [this] { SucheGeraete(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_Ok_Click(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { btn_Cancel_Click(); });

    // Load.
    SucheAktiv = true;
    SetzeTexte();
    AnzahlKontrollkaestchen = 0;
    ErsteAnzeige = true;
}

frm_KDXOeffnen::~frm_KDXOeffnen() {
    if (geladen == this)
        SucheAktiv = false;
}

void frm_KDXOeffnen::SetzeTexte() {
    setWindowTitle(TextFor(3));
    btn_Ok->setText(TextFor(200));
    btn_Cancel->setText(TextFor(201));
    btn_Suchen->setText(TextFor(219));
    // Wide enough for the caption in the title bar (with the window's icon and frame) and for
    // the "searching" line, also when nothing is listed.
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics titel(fett);
    const int breite = qMax(titel.horizontalAdvance(windowTitle()) + Tw(1440),
                            titel.horizontalAdvance(TextFor(22) + QStringLiteral("99")) + Tw(240));
    pic_KDXs->setMinimumWidth(breite);
}

frm_KDXOeffnen* frm_KDXOeffnen::Geladen() {
    return geladen;
}

frm_KDXOeffnen* frm_KDXOeffnen::Laden(QWidget* parent) {
    // A kept dialog is not loaded again: while it shows its list, the timer polls the open
    // windows (only its scans keep the timer off).
    if (!geladen)
        geladen = new frm_KDXOeffnen(parent);
    return geladen;
}

void frm_KDXOeffnen::Zeigen(QWidget* parent) {
    frm_KDXOeffnen* dialog = Laden(parent);
    if (dialog->SuchtBeimZeigen()) {
        // The first search runs once the dialog is on the screen with its "searching" panel, so
        // the user sees which port is searched rather than an hourglass alone.
        dialog->WarteAnzeigen();
        QPointer<frm_KDXOeffnen> geoeffnet = dialog;
        QTimer::singleShot(0, dialog, [geoeffnet] {
            if (geoeffnet)
                geoeffnet->Aktivierung();
        });
    } else if (!dialog->Aktivierung()) {
        return;
    }
    dialog->exec();
}

bool frm_KDXOeffnen::SuchtBeimZeigen() const {
    return GefundeneGeraete == 0 && ErsteAnzeige;
}

void frm_KDXOeffnen::WarteAnzeigen() {
    QString warten = TextFor(22) + QString::number(PortNummer);
    const QString portname = LesePortname(PortNummer);
    if (portname != TextFor(8))
        warten += QStringLiteral(": \n") + portname;
    lbl_Wait->setText(warten);
    pic_Wait->show();
    lbl_Wait->show();
    btn_Ok->setEnabled(false);
}

void frm_KDXOeffnen::Entladen() {
    if (geladen)
        geladen->Entlade();
}

void frm_KDXOeffnen::Entlade() {
    if (entladen)
        return;
    entladen = true;
    SucheAktiv = false;
    if (geladen == this)
        geladen = nullptr;
    if (isVisible())
        done(QDialog::Rejected);
    if (!sucheLaeuft)
        deleteLater();
}

bool frm_KDXOeffnen::Aktivierung() {
    if (GefundeneGeraete == 0 && ErsteAnzeige) {
        SucheGeraete();
        if (entladen)
            return false;
    }
    if (GefundeneGeraete == 0) {
        Entlade();
        return false;
    }
    ZeigeGeraeteliste();
    ErsteAnzeige = false;
    // After a failed search (the port did not open, the scan failed) nothing is listed.
    OkFreigeben();
    return true;
}

void frm_KDXOeffnen::OkFreigeben() {
    btn_Ok->setEnabled(GefundeneGeraete > 0 && AnzahlKontrollkaestchen > 0);
}

QCheckBox* frm_KDXOeffnen::chk_KDX(int k) const {
    return k >= 1 && k < kaestchen.size() ? kaestchen[k] : nullptr;
}

void frm_KDXOeffnen::SucheGeraete() {
    GefundeneGeraete = 0;
    sucheLaeuft = true;
    // No tick comes between the scan's calls, also in a kept dialog's new search.
    const bool sucheVorher = SucheAktiv;
    SucheAktiv = true;
    const auto ende = qScopeGuard([this, sucheVorher] {
        sucheLaeuft = false;
        if (entladen)
            deleteLater();
        else
            SucheAktiv = sucheVorher;
    });
    // The scan is a run of the bus: busy pointer, the dialog repaints between the library's calls,
    // and what the user clicks or types meanwhile is dropped (a click on New Search must not start
    // a second scan afterwards). Its messages come after the run, with the normal pointer.
    std::optional<BusTransfer> lauf(std::in_place, BusTransfer::Optionen{});
    lauf->Sperre(this);
    const auto malen = [&lauf] {
        if (lauf)
            lauf->Ereignisse();
    };

    WarteAnzeigen();
    malen();

    CheckSchnittstelle();
    bool fertig = false;
    if (!SchnittstelleBelegt) {
        const qint16 status = OeffneSchnittstelle(PortNummer);
        GefundeneGeraete = status;
        if (Status::IstFehler(status)) {
            lauf.reset();
            Meldung(TextFor(718) + QStringLiteral(": ") + FehlerText(status), windowTitle(),
                    MeldungSymbol::Fehler);
            fertig = true;
        }
    }

    if (!fertig) {
        malen();
        const qint16 anzahl = Bus().KLSysinit(0);
        GefundeneGeraete = anzahl;
        if (anzahl >= 1) {
            int k = 0;
            GeraeteListe = {QString()};
            GeraeteAdressen = {0};
            for (int i = 0; i < anzahl; ++i) {
                malen();
                const quint32 id = static_cast<quint32>(Bus().KLReadID(i));
                if (!IdentitaetGelistet(id))
                    continue;
                ++k;
                const qint16 adresse = static_cast<qint16>(Bus().KLReadAddress(i));
                GeraeteAdressen.append(adresse);
                GeraeteListe.append(Listentext(adresse, TypText(static_cast<qint32>(id))));
            }
            GefundeneGeraete = k;
            if (k >= 1) {
                // The scan is over: OK takes clicks from here on.
                lauf.reset();
                btn_Ok->setEnabled(true);
                SchnittstelleBelegt = true;
                ZeigeGeraeteliste();
                btn_Ok->setFocus();
                fertig = true;
            }
        } else if (anzahl < 0) {
            lauf.reset();
            Meldung(FehlerText(anzahl), windowTitle(), MeldungSymbol::Information);
            btn_Cancel->setFocus();
            fertig = true;
        }
    }

    if (!fertig) {
        lauf.reset();
        Meldung(TextFor(710), windowTitle(), MeldungSymbol::Information);
        // Open instrument windows keep using the port.
        if (!InstrumentfensterOffen())
            Bus().KLCloseCom();
        Entlade();
    }
    pic_Wait->hide();
    lbl_Wait->hide();
}

void frm_KDXOeffnen::ZeigeGeraeteliste() {
    if (GefundeneGeraete <= 0)
        return;
    const int anzahl = qMin<int>(GefundeneGeraete, int(GeraeteListe.size()) - 1);
    kaestchen[1]->setChecked(true);
    for (int k = int(kaestchen.size()) - 1; k >= 2; --k)
        delete kaestchen[k];
    kaestchen.resize(2);

    auto* liste = static_cast<QVBoxLayout*>(pic_KDXs->layout());
    for (int k = 1; k <= anzahl; ++k) {
        QCheckBox* box = kaestchen[1];
        if (k > 1) {
            box = new QCheckBox(pic_KDXs);
            box->setObjectName(QStringLiteral("chk_KDX(%1)").arg(k));
            box->setChecked(kaestchen[1]->isChecked());
            liste->insertWidget(k - 1, box);
            kaestchen.append(box);
        }
        box->setText(GeraeteListe[k]);
        box->show();
    }
    AnzahlKontrollkaestchen = anzahl;
    adjustSize();
}

bool frm_KDXOeffnen::EintragOeffnen(int k) {
    const qint16 adresse = GeraeteAdressen[k];
    const QString& text = GeraeteListe[k];
    for (int i = 1; i < KDXZustand.size(); ++i) {
        if (KDXZustand[i].Adresse == adresse && !KDXZustand[i].Geschlossen) {
            if (chk_KDX(k)->isEnabled() && i < KDXFenster.size() && KDXFenster[i])
                KDXFenster[i]->Aktivieren();
            return true;
        }
    }

    CheckSchnittstelle();
    if (!SchnittstelleBelegt) {
        const qint16 status = OeffneSchnittstelle(PortNummer);
        if (Status::IstFehler(status)) {
            Meldung(TextFor(718) + QStringLiteral(": ") + FehlerText(status), Produktname(),
                    MeldungSymbol::Fehler);
            return false;
        }
        SchnittstelleBelegt = true;
    }

    double wert = 0.0;
    qint32 kennung = 0;
    const qint16 status = Uebertrage(adresse, Anfrage::Kennung, wert, kennung);
    if (status == Status::KeineAntwort) {
        Meldung(TextFor(729) + QStringLiteral(": ") + text, Produktname(), MeldungSymbol::Information);
        SchnittstelleBelegt = false;
    } else if (status != Status::Ok) {
        Meldung(text + QStringLiteral(": ") + FehlerText(status), Produktname(), MeldungSymbol::Information);
    } else if (adresse != 0) {
        OeffneFenster(text, adresse);
    } else {
        Meldung(TextFor(560), text, MeldungSymbol::Ausruf);
    }
    return true;
}

void frm_KDXOeffnen::btn_Ok_Click() {
    hide();
    // Opening the chosen instruments is one run of the bus: the place of the dialog repaints, and
    // what the user does meanwhile is dropped, not delivered once the windows are open.
    BusTransfer lauf{BusTransfer::Optionen{}};

    const int anzahl = std::min({GefundeneGeraete, AnzahlKontrollkaestchen, int(GeraeteListe.size()) - 1,
                                 int(GeraeteAdressen.size()) - 1});
    for (int k = 1; k <= anzahl; ++k) {
        if (!chk_KDX(k) || !chk_KDX(k)->isChecked())
            continue;
        if (!EintragOeffnen(k))
            break;
    }
    SucheAktiv = false;

    // An instrument that did not answer must not take the port from the windows that opened.
    if (!SchnittstelleBelegt && InstrumentfensterOffen())
        SchnittstelleBelegt = true;
    if (SchnittstelleBelegt)
        return;
    Bus().KLCloseCom();
    Entlade();
}

void frm_KDXOeffnen::btn_Cancel_Click() {
    CheckSchnittstelle();
    Entlade();
}

void frm_KDXOeffnen::reject() {
    // Escape cancels like the Cancel button.
    if (!entladen)
        btn_Cancel_Click();
}

void frm_KDXOeffnen::closeEvent(QCloseEvent* event) {
    if (!entladen) {
        event->ignore();
        btn_Cancel_Click();
        return;
    }
    QDialog::closeEvent(event);
}
