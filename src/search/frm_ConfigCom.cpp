/*
 * Dialog that lists the serial ports the bus library reports, lets the user name the selected one,
 * and on OK test-opens it before storing the port and its name. FuelleListe appends to Ports and
 * the combo box in step, so a combo index is also an index into Ports; both the selection handler
 * and OK read through that shared index. Erststart decides the preselected port and is cleared
 * only after a successful test.
 */
#include "search/frm_ConfigCom.h"

#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/KoralinDeklarationen.h"
#include "widgets/Bildschirmmitte.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {
// Room for every port number the library can report.
constexpr int PortPlaetze = 256;
// Port suggested on the first run.
constexpr int Erstport = 2;
// The port test opens with the first speed and mode of the interface.
constexpr qint32 Testgeschwindigkeit = 4800;
constexpr qint32 Testmodus = 8;
} // namespace

// Texts and list are filled before currentIndexChanged is connected, so the initial selection does
// not reach the handler; FuelleListe sets the name box itself.
frm_ConfigCom::frm_ConfigCom(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_ConfigCom"));
    setModal(true);
    auto* raster = new QGridLayout(this);
    cmb_ComPorts = new QComboBox(this);
    cmb_ComPorts->setObjectName(QStringLiteral("cmb_ComPorts"));
    cmb_ComPorts->setMinimumWidth(280);
    lbl_newName = new QLabel(this);
    lbl_newName->setObjectName(QStringLiteral("lbl_newName"));
    txb_PortBezeichnung = new QLineEdit(this);
    txb_PortBezeichnung->setObjectName(QStringLiteral("txb_PortBezeichnung"));
    btn_Ok = new QPushButton(this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // Enter goes to OK, not Cancel.
    btn_Cancel->setAutoDefault(false);

    raster->addWidget(cmb_ComPorts, 0, 0);
    raster->addWidget(lbl_newName, 1, 0);
    raster->addWidget(txb_PortBezeichnung, 2, 0);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    knoepfe->addStretch();
    // The button column spans all three rows.
    raster->addLayout(knoepfe, 0, 1, 3, 1);

    SetzeTexte();
    FuelleListe();
    connect(cmb_ComPorts, &QComboBox::currentIndexChanged, this, &frm_ConfigCom::cmb_ComPorts_Click);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_ConfigCom::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_ConfigCom::btn_Cancel_Click);
    ZentriereAufBildschirm(this);
}

void frm_ConfigCom::SetzeTexte() {
    setWindowTitle(TextFor(1));
    lbl_newName->setText(TextFor(8));
    btn_Ok->setText(TextFor(200));
    btn_Cancel->setText(TextFor(201));
}

void frm_ConfigCom::FuelleListe() {
    // The first run suggests port 2 without taking it before OK.
    const int vorwahl = Erststart ? Erstport : PortNummer;

    // anzahl starts at the buffer size and is passed by pointer; whatever the call leaves in it is
    // clamped below.
    std::array<qint16, PortPlaetze> puffer{};
    qint32 anzahl = PortPlaetze;
    if (BusVorhanden())
        Bus().SearchForComPorts(puffer.data(), &anzahl);
    else
        anzahl = 0;
    // The clamp keeps the loop inside the buffer, and a negative count lists nothing.
    anzahl = qBound<qint32>(0, anzahl, PortPlaetze);

    int gewaehlt = -1;
    for (int i = 0; i < anzahl; ++i) {
        const qint16 port = puffer[static_cast<size_t>(i)];
        Ports.append(port);
        cmb_ComPorts->addItem(QStringLiteral("COM") + QString::number(port) + QStringLiteral(": ") +
                              LesePortname(port));
        // With duplicate port numbers, the first match is kept. Without a match, the first port is
        // selected.
        if (port == vorwahl && gewaehlt < 0)
            gewaehlt = i;
    }
    // With no ports there is no selection and the name box stays empty.
    if (Ports.isEmpty())
        return;
    if (gewaehlt < 0)
        gewaehlt = 0;
    cmb_ComPorts->setCurrentIndex(gewaehlt);
    txb_PortBezeichnung->setText(LesePortname(Ports[gewaehlt]));
}

void frm_ConfigCom::cmb_ComPorts_Click() {
    const int i = cmb_ComPorts->currentIndex();
    if (i >= 0 && i < Ports.size())
        txb_PortBezeichnung->setText(LesePortname(Ports[i]));
}

void frm_ConfigCom::btn_Ok_Click() {
    const int i = cmb_ComPorts->currentIndex();
    // Without a valid selection, port 0 is tested.
    const int port = i >= 0 && i < Ports.size() ? Ports[i] : 0;

    // The dialog does not keep the port open: the next search opens it.
    qint32 status = -1;
    // Without a bus, status stays -1, so OK reports the error and the dialog stays open.
    if (BusVorhanden()) {
        status = Bus().KLOpenCom(port, Testgeschwindigkeit, Testmodus);
        Bus().KLCloseCom();
    }
    if (status < 0) {
        Meldung(TextFor(718) + QStringLiteral(": ") + FehlerText(status), Produktname(),
                MeldungSymbol::Fehler);
        return;
    }

    // The port, its name and the end of the first run are stored only after the test has opened
    // the port.
    PortNummer = port;
    SpeicherePort();
    SpeicherePortname(port, txb_PortBezeichnung->text());
    Erststart = false;
    accept();
}

// Cancel stores nothing; the previous port stays.
void frm_ConfigCom::btn_Cancel_Click() {
    reject();
}
