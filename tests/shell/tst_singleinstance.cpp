// One program per user: a second start hands over to the first and ends.
#include "ShellTestSupport.h"

#include "shell/EinzelInstanz.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

// Checks the single-instance guard. Each test builds a fresh key, so no instance left by another
// test or run can hold it.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondStartHandsOverToTheFirst() {
        // The random suffix makes this key unique to this test. A later Pruefen can only see
        // instances created here.
        const QString key = "kdx-test-" + QUuid::createUuid().toString(QUuid::Id128);
        EinzelInstanz first(key);
        // Pruefen answers true for the first holder of a key.
        QVERIFY(first.Pruefen());
        // The spy is attached before the second start. QTRY_COMPARE then spins the event loop
        // until the hand-over signal arrives, so a delivery that is not immediate is still
        // counted.
        QSignalSpy activate(&first, &EinzelInstanz::Aktivieren);

        EinzelInstanz second(key);
        QVERIFY(!second.Pruefen());
        QTRY_COMPARE(activate.count(), 1);

        // A third start also hands over and raises the count to 2. This shows the first instance
        // keeps accepting hand-overs after serving one.
        EinzelInstanz third(key);
        QVERIFY(!third.Pruefen());
        QTRY_COMPARE(activate.count(), 2);
    }

    void startAfterTheFirstEndedRunsAlone() {
        const QString key = "kdx-test-" + QUuid::createUuid().toString(QUuid::Id128);
        {
            // The first instance is destroyed at the end of this block. That releases the key, so
            // the next start runs alone.
            EinzelInstanz first(key);
            QVERIFY(first.Pruefen());
        }
        EinzelInstanz next(key);
        QVERIFY(next.Pruefen());
    }

    void otherProgramsDoNotInterfere() {
        const QString base = "kdx-test-" + QUuid::createUuid().toString(QUuid::Id128);
        // The two keys share a prefix. Each still gets its own guard.
        EinzelInstanz kdx(base + "-KDXKonfig");
        EinzelInstanz rw(base + "-KDXKonfig_RW");
        QVERIFY(kdx.Pruefen());
        QVERIFY(rw.Pruefen());
    }

    void theFirstWindowComesToTheFront() {
        TemporarySettings settings;
        ResetProgramState();
        MDI mdi;
        mdi.Timer()->stop();
        mdi.show();
        // The window starts minimised, so only NachVorne reacting to the hand-over can bring it
        // back.
        mdi.showMinimized();
        QVERIFY(mdi.isMinimized());

        const QString key = "kdx-test-" + QUuid::createUuid().toString(QUuid::Id128);
        EinzelInstanz first(key);
        QVERIFY(first.Pruefen());
        connect(&first, &EinzelInstanz::Aktivieren, &mdi, &MDI::NachVorne);
        EinzelInstanz second(key);
        QVERIFY(!second.Pruefen());
        QTRY_VERIFY(!mdi.isMinimized());
        QVERIFY(mdi.isVisible());
    }

    // A second start while the first still asks for the language: the half-built main window
    // stays hidden; it comes to the front once its start-up is done.
    void handOverDuringTheFirstRunWaitsForTheLoad() {
        TemporarySettings settings;
        ResetProgramState();
        SimFixture sim;
        ScriptedMessages messages;
        const QString key = "kdx-test-" + QUuid::createUuid().toString(QUuid::Id128);
        EinzelInstanz first(key);
        QVERIFY(first.Pruefen());
        MDI mdi;
        mdi.Timer()->stop();
        // This starts true so the check below passes only if the dialog action really ran and
        // recorded the hidden window.
        bool sichtbarImDialog = true;
        ModalDriver driver;
        // The first action runs inside the language dialog that Laden shows. The second start
        // happens while that dialog is modal.
        driver.actions << [&](QWidget* w) {
            EinzelInstanz second(key);
            QVERIFY(!second.Pruefen());
            // The hand-over arrives while the dialog runs.
            QTest::qWait(50);
            sichtbarImDialog = mdi.isVisible();
            Control<QPushButton>(w, "btn_Language(1)")->click();
        };
        driver.actions << [](QWidget* w) { Control<QPushButton>(w, "btn_Ok")->click(); };
        // Laden is given the guard. The expectations below require that a hand-over during
        // start-up leaves the window hidden until loading ends, and that the window is visible
        // afterwards.
        mdi.Laden(first);
        QCOMPARE(driver.seen, QStringList({"frm_ConfigSprache", "frm_ConfigCom"}));
        QVERIFY(!sichtbarImDialog);
        QVERIFY(mdi.isVisible());
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
