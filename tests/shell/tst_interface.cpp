// The interface dialog and the opening of the port.
#include "ShellTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "bus/Schnittstelle.h"
#include "search/frm_ConfigCom.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Reads the stored port number as text; "<missing>" marks a key that was never written, so a test
// can tell "not stored" apart from any real value.
QString StoredPort() {
    return Einstellungen::LeseText(Produktname(), "Interface", "Port", "<missing>");
}
// Reads one port's name from the separate RW_COMPorts store, where each key is PortName followed
// by the port number, e.g. PortName2.
QString StoredName(int port) {
    return Einstellungen::LeseText("RW_COMPorts", "Interface", QString("PortName%1").arg(port), "<missing>");
}
// Collects the combo box texts in display order so that a whole list can be compared in one
// QCOMPARE.
QStringList Items(QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}
} // namespace

class InterfaceTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets fresh settings, a reset program state, the product name, a simulated bus and
    // a message recorder; the product name is set before anything reads or writes under
    // Produktname().
    void init() {
        settings = std::make_unique<TemporarySettings>();
        ResetProgramState();
        SetzeProduktname(QStringLiteral("KDXKonfig"));
        sim = std::make_unique<SimFixture>();
        messages = std::make_unique<ScriptedMessages>();
    }
    // Torn down in reverse order of creation, with the settings last.
    void cleanup() {
        messages.reset();
        sim.reset();
        settings.reset();
    }

    void texts() {
        frm_ConfigCom dialog;
        QCOMPARE(dialog.windowTitle(), TextFor(1));
        QCOMPARE(Control<QLabel>(&dialog, "lbl_newName")->text(), TextFor(8));
        QCOMPARE(Control<QPushButton>(&dialog, "btn_Ok")->text(), TextFor(200));
        QCOMPARE(Control<QPushButton>(&dialog, "btn_Cancel")->text(), TextFor(201));
    }

    // Rows give the ports the bus reports, the configured PortNummer, the first-run flag and the
    // expected combo index. For example, with ports {1, 4} and port 3 configured, 3 is absent and
    // index 0 is chosen; on a first run with {1, 2, 3}, port 2 at index 1 is suggested.
    void listAndPreselection_data() {
        QTest::addColumn<QList<qint16>>("ports");
        QTest::addColumn<int>("configured");
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<int>("selected");
        QTest::newRow("configured port") << QList<qint16>{1, 2, 3} << 3 << false << 2;
        QTest::newRow("configured port gone: the first") << QList<qint16>{1, 4} << 3 << false << 0;
        QTest::newRow("first run suggests port 2") << QList<qint16>{1, 2, 3} << 0 << true << 1;
        QTest::newRow("first run without port 2") << QList<qint16>{5, 6} << 0 << true << 0;
        QTest::newRow("library order kept") << QList<qint16>{7, 3, 12} << 12 << false << 2;
    }
    void listAndPreselection() {
        QFETCH(QList<qint16>, ports);
        QFETCH(int, configured);
        QFETCH(bool, firstRun);
        QFETCH(int, selected);
        sim->bus.ports = ports;
        PortNummer = configured;
        Erststart = firstRun;
        // Only the last port gets a stored name, so the expected texts mix a stored name with the
        // default text used for unnamed ports.
        SpeicherePortname(ports.last(), "Prüfstand");
        frm_ConfigCom dialog;
        auto* list = Control<QComboBox>(&dialog, "cmb_ComPorts");
        QStringList expected;
        for (qint16 port : ports)
            expected << QString("COM%1: %2").arg(port).arg(port == ports.last() ? "Prüfstand" : TextFor(8));
        QCOMPARE(Items(list), expected);
        QCOMPARE(list->currentIndex(), selected);
        QCOMPARE(Control<QLineEdit>(&dialog, "txb_PortBezeichnung")->text(), LesePortname(ports[selected]));
        QCOMPARE(PortNummer, configured); // only OK takes a port

        // Changing the selection reloads the name field for the newly chosen port.
        list->setCurrentIndex(int(ports.size()) - 1);
        QCOMPARE(Control<QLineEdit>(&dialog, "txb_PortBezeichnung")->text(), QString("Prüfstand"));
    }

    void okStoresPortAndName() {
        sim->bus.ports = {1, 2, 3};
        PortNummer = 2;
        Einstellungen::SchreibeText(Produktname(), "Interface", "Port", "2");
        Erststart = true;
        frm_ConfigCom dialog;
        // Index 1 of {1, 2, 3} is port 2, which is the port already configured.
        Control<QComboBox>(&dialog, "cmb_ComPorts")->setCurrentIndex(1);
        // Renaming alone (same port number) is stored too: leading blanks go, trailing stay.
        Control<QLineEdit>(&dialog, "txb_PortBezeichnung")->setText("  Labor links ");
        Control<QPushButton>(&dialog, "btn_Ok")->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(PortNummer, 2);
        QCOMPARE(StoredPort(), QString("2"));
        QCOMPARE(StoredName(2), QString("Labor links "));
        QVERIFY(!Erststart);
        // The port was tried with the first speed and not left open.
        QCOMPARE(sim->bus.openCalls, 1);
        QCOMPARE(sim->bus.openSpeed, 4800);
        QCOMPARE(sim->bus.openMode, 8);
        QVERIFY(!sim->bus.isOpen());
    }

    void portThatDoesNotOpenStoresNothing() {
        sim->bus.ports = {1, 2};
        // Opening port 2 reports status -5, and the error text must carry it through FehlerText.
        sim->bus.openStatusByPort[2] = -5;
        PortNummer = 1;
        frm_ConfigCom dialog;
        // The dialog is shown so that isVisible can tell whether OK closed it.
        dialog.show();
        Control<QComboBox>(&dialog, "cmb_ComPorts")->setCurrentIndex(1);
        Control<QLineEdit>(&dialog, "txb_PortBezeichnung")->setText("Neu");
        Control<QPushButton>(&dialog, "btn_Ok")->click();

        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages[0].text, TextFor(718) + ": " + FehlerText(-5));
        QCOMPARE(messages->messages[0].title, QString("KDXKonfig"));
        QCOMPARE(messages->messages[0].icon, MeldungSymbol::Fehler);
        QVERIFY(dialog.isVisible()); // the user may pick another port
        QCOMPARE(PortNummer, 1);
        QCOMPARE(StoredPort(), QString("<missing>"));
        QCOMPARE(StoredName(2), QString("<missing>"));

        // After the failure, choosing a working port still completes OK, closes the dialog and
        // stores its number.
        Control<QComboBox>(&dialog, "cmb_ComPorts")->setCurrentIndex(0);
        Control<QPushButton>(&dialog, "btn_Ok")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(StoredPort(), QString("1"));
    }

    void noPortPresent() {
        // With no ports the list is empty, and OK falls back to port 0, which the simulated bus
        // does not open.
        sim->bus.ports = {};
        PortNummer = 3;
        frm_ConfigCom dialog;
        QCOMPARE(Control<QComboBox>(&dialog, "cmb_ComPorts")->count(), 0);
        QCOMPARE(Control<QLineEdit>(&dialog, "txb_PortBezeichnung")->text(), QString());
        Control<QPushButton>(&dialog, "btn_Ok")->click();
        QCOMPARE(sim->bus.openCalls, 1); // port 0 was tried
        QCOMPARE(messages->messages.size(), 1);
        QVERIFY(messages->messages[0].text.startsWith(TextFor(718) + ": "));
        QCOMPARE(StoredPort(), QString("<missing>"));
        QCOMPARE(PortNummer, 3);
    }

    void cancelStoresNothing() {
        sim->bus.ports = {1, 2};
        PortNummer = 1;
        frm_ConfigCom dialog;
        Control<QComboBox>(&dialog, "cmb_ComPorts")->setCurrentIndex(1);
        Control<QLineEdit>(&dialog, "txb_PortBezeichnung")->setText("vergessen");
        Control<QPushButton>(&dialog, "btn_Cancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(PortNummer, 1);
        QCOMPARE(StoredPort(), QString("<missing>"));
        QCOMPARE(StoredName(2), QString("<missing>"));
        // Cancel never touches the bus.
        QCOMPARE(sim->bus.openCalls, 0);
    }

    // Rows give the status the simulated probe returns, the expected number of opens, and the
    // speed and mode of the last open. Only Status::Geschwindigkeit makes OeffneSchnittstelle
    // close and reopen at 3840 and mode 10. Any other probe result, including a failure, leaves
    // the first open at 4800 and mode 8 in place, and the call still returns 0.
    void openingWithSpeedFallback_data() {
        QTest::addColumn<int>("probe");
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("mode");
        QTest::newRow("probe answers") << 0 << 1 << 4800 << 8;
        QTest::newRow("probe asks for the second speed") << int(Status::Geschwindigkeit) << 2 << 3840 << 10;
        QTest::newRow("probe fails otherwise") << int(Status::KeineAntwort) << 1 << 4800 << 8;
    }
    void openingWithSpeedFallback() {
        QFETCH(int, probe);
        QFETCH(int, opens);
        QFETCH(int, speed);
        QFETCH(int, mode);
        sim->bus.ports = {1, 2};
        sim->bus.probeStatus = static_cast<qint16>(probe);
        const qint16 status = OeffneSchnittstelle(2);
        QCOMPARE(status, qint16(0));
        QCOMPARE(sim->bus.openCalls, opens);
        // Each reopen is preceded by one close, so there is always one close fewer than opens.
        QCOMPARE(sim->bus.closeCalls, opens - 1);
        QVERIFY(sim->bus.isOpen());
        QCOMPARE(sim->bus.openPort, 2);
        QCOMPARE(sim->bus.openSpeed, speed);
        QCOMPARE(sim->bus.openMode, mode);
    }

    // Port 4 is not among the bus's ports, so opening it yields an error status and leaves nothing
    // open.
    void openingAPortThatIsNotThere() {
        sim->bus.ports = {1};
        const qint16 status = OeffneSchnittstelle(4);
        QVERIFY(Status::IstFehler(status));
        QVERIFY(!sim->bus.isOpen());
    }

private:
    // Owned per test and rebuilt by init, so no state carries over from one test to the next.
    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<SimFixture> sim;
    std::unique_ptr<ScriptedMessages> messages;
};

QTEST_MAIN(InterfaceTest)
#include "tst_interface.moc"
