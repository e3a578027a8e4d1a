// The material choice page of the moisture meters: filling, changes, refusals and bus runs.
#include "PageBench.h"

#include "bus/RequestCodes.h"
#include "curves/moisture/MaterialPage.h"
#include "widgets/ControlArray.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {
// Passed unchanged as the first argument of every PageBench built here.
constexpr int Basis = 2;
// 10 + 5 + 2 + 1 = 18. The expected rows show ".ref" at index T, "usr. k" at index T + k, and each
// favourite list holding T + 4 + 1 = 23 entries.
constexpr qint32 T = 18; // counts 10, 5, 2, 1 with 4 user curves
// Values for parameters 18 to 25. With three favourites only the first three are active: 2 shows
// "h.  c", 19 = T + 1 shows "usr. 1" and 22 = T + 4 shows "usr. 4".
const QVector<qint32> Favoriten{2, 19, 22, 0, 5, 18, 17, 9};
// Reads of parameters 12 to 25: the five counts, the favourite count in 17 and all eight
// favourites. This is what a filling asks for when the favourite count is not zero.
const QStringList Fuellung8{"12", "13", "14", "15", "16", "17", "18",
                            "19", "20", "21", "22", "23", "24", "25"};
// Reads of parameters 12 to 17 only. Free choice stops after the favourite count, and so does a
// failed read of 17.
const QStringList Fuellung0{"12", "13", "14", "15", "16", "17"};

// Parameters 12 to 16 hold the counts 10, 5, 2, 1 and 4 that make up T. 17 holds the favourite
// count and 18 onward the favourites. The identity, version and channel values are set as they
// stand.
SimInstrument Feuchtemesser(qint32 favoritenzahl, const QVector<qint32>& favoriten) {
    SimInstrument i;
    i.identity = 0x32800415;
    i.version = 12;
    i.channels[0].kindCode = 16;
    const quint16 zahlen[] = {10, 5, 2, 1, 4};
    for (int p = 0; p < 5; ++p)
        i.parameters[12 + p] = zahlen[p];
    // The cast keeps only the low 16 bits, so 0xFFFD reaches the instrument as a word above 32767.
    i.parameters[17] = static_cast<quint16>(favoritenzahl);
    for (int k = 0; k < favoriten.size(); ++k)
        i.parameters[18 + k] = static_cast<quint16>(favoriten[k]);
    return i;
}

// Looks a control up by its object name and ends the whole run through qFatal when it is absent. A
// renamed control then stops the tests at once instead of dereferencing null.
template <typename T = QWidget> T* C(QWidget* page, const QString& name) {
    T* w = Control<T>(page, name);
    if (!w)
        qFatal("control %s missing", qPrintable(name));
    return w;
}

// Bench with three favourites by default. The page is built on the bench's f, so its flags and
// counts can be checked through either.
struct Aufbau : PageBench {
    MaterialPage page;
    explicit Aufbau(qint32 favoritenzahl = 3, const QVector<qint32>& favoriten = Favoriten)
        : PageBench(Basis, Feuchtemesser(favoritenzahl, favoriten), QStringLiteral("%"),
                    QStringLiteral("Moisture")),
          page(f) {
        // Sized and shown so that mouse clicks and posted key events act on visible widgets.
        page.resize(600, 500);
        page.show();
    }
    QRadioButton* opt(int o) { return C<QRadioButton>(&page, Feldelement("opt_46Materialwahl", o)); }
    QComboBox* zahl() { return C<QComboBox>(&page, "cmb_46Favoritenzahl"); }
    QComboBox* favorit(int k) { return C<QComboBox>(&page, Feldelement("cmb_46Favorit", k)); }

    // What the page shows: the option, the count list ("off" when disabled) and every visible
    // favourite list's entry, in brackets when the list is disabled.
    QStringList anzeige() {
        // A hidden frame stands for the whole choice, so nothing else is reported then.
        if (C<QGroupBox>(&page, "frm_46Materialwahl")->isHidden())
            return {"hidden"};
        QStringList a{opt(0)->isChecked()   ? "opt 0"
                      : opt(1)->isChecked() ? "opt 1"
                                            : "no opt",
                      zahl()->isEnabled() ? "count " + zahl()->currentText() : "count off"};
        // Hidden lists are skipped. Free choice therefore shows only the option and "count off",
        // as Frei expects.
        for (int k = 0; k < 8; ++k) {
            if (!favorit(k)->isHidden())
                a << (favorit(k)->isEnabled() ? favorit(k)->currentText()
                                              : "(" + favorit(k)->currentText() + ")");
        }
        return a;
    }
    // The requests since the log was cleared: "12" reads parameter 12, "273=1" writes 1 into 17.
    QStringList zugriffe() const {
        QStringList z;
        // Write codes are 256 plus the parameter: 273 writes 17, 274 writes 18 (favourite 0) and
        // 276 writes 20 (favourite 2). Anything other than a parameter request is logged as its
        // code.
        for (const SimBus::LogEntry& e : sim.bus.log()) {
            if (e.code != Anfrage::Parameter)
                z << QStringLiteral("code %1").arg(e.code);
            else if (e.valueIn < 256)
                z << QString::number(e.valueIn);
            else
                z << QStringLiteral("%1=%2").arg(e.valueIn).arg(e.numberIn);
        }
        return z;
    }
    // Runs one filling, then clears the log and the messages, so a test sees only what the
    // following change causes.
    void gefuellt() {
        page.KDX46_MaterialwahlLesen();
        sim.bus.clearLog();
        meldungen.clear();
    }
    // One change of the user's: "opt 0", "opt 1", "count 5", "list 0 row 20".
    void aendern(const QString& was) {
        // The words are split on single spaces. "list 2 row 7" thus gives the list in w[1] and the
        // row in w[3].
        const QStringList w = was.split(u' ');
        if (w[0] == "opt")
            QTest::mouseClick(opt(w[1].toInt()), Qt::LeftButton);
        else if (w[0] == "count")
            zahl()->setCurrentIndex(w[1].toInt() - 1);
        else
            favorit(w[1].toInt())->setCurrentIndex(w[3].toInt());
    }
};

// After a filling with three favourites, the first three lists are enabled and the other five are
// shown in brackets, disabled.
const QStringList Drei{"opt 1",   "count 3", "h.  c",  "usr. 1", "usr. 4",
                       "(h.  A)", "(h. 1)",  "(.ref)", "(S. 1)", "(h. 5)"};
const QStringList Frei{"opt 0", "count off"};

} // namespace

class tst_MaterialPage : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts with LanguageOffset at 2000.
    void init() { LanguageOffset = 2000; }

    void texts() {
        Aufbau a;
        // Both options and both count labels carry the texts numbered 752 to 755.
        QCOMPARE(a.opt(0)->text(), TextFor(752));
        QCOMPARE(a.opt(1)->text(), TextFor(753));
        QCOMPARE(C<QLabel>(&a.page, "lbl_46Materialzahl(0)")->text(), TextFor(754));
        QCOMPARE(C<QLabel>(&a.page, "lbl_46Materialzahl(1)")->text(), TextFor(755));
    }

    void filling_data() {
        QTest::addColumn<qint32>("favoritenzahl");
        // The given parameter is forced to answer -38 before the filling.
        QTest::addColumn<int>("refused"); // a read answered -38 (0: none)
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("free choice") << 0 << 0 << Frei << Fuellung0;
        QTest::newRow("three favourites") << 3 << 0 << Drei << Fuellung8;
        QTest::newRow("eight favourites")
            << 8 << 0 << QStringList{"opt 1", "count 8", "h.  c", "usr. 1", "usr. 4",
                                     "h.  A", "h. 1",    ".ref",  "S. 1",   "h. 5"}
            << Fuellung8;
        QStringList null = Drei;
        // Favourite 1 sits at position 3 behind the option and the count. Reading parameter 19
        // fails there, so it falls back to index 0, "h.  A".
        null[3] = "h.  A";
        QTest::newRow("failed favourite read gives index 0") << 3 << 19 << null << Fuellung8;
        // Once 17 cannot be read the filling stops, which is why only Fuellung0 is asked.
        QTest::newRow("failed read of 17 hides the frame") << 3 << 17 << QStringList{"hidden"} << Fuellung0;
        QTest::newRow("word above 32767 is free choice") << 0xFFFD << 0 << Frei << Fuellung0;
    }
    void filling() {
        QFETCH(qint32, favoritenzahl);
        QFETCH(int, refused);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, requests);
        Aufbau a(favoritenzahl);
        if (refused)
            a.geraet->forceParameter(refused, -38);
        // Failed reads still leave no message, and after every filling the read flag and the
        // transfer counter are reset.
        a.page.KDX46_MaterialwahlLesen();
        QCOMPARE(a.anzeige(), shown);
        QCOMPARE(a.zugriffe(), requests);
        QVERIFY(a.meldungen.messages.isEmpty());
        QVERIFY(!a.f.KDX46_ReadMat_Active);
        QCOMPARE(a.f.TransferAktiv, 0);
        // Every favourite list shows the whole material list, and they share one model.
        QCOMPARE(a.favorit(7)->count(), T + 4 + 1);
        for (int k = 1; k < 8; ++k)
            QCOMPARE(a.favorit(k)->model(), a.favorit(0)->model());
        // A list once shown is as wide as a material name, not as the longest entry of its list.
        for (int k = 0; k < 8; ++k) {
            if (!a.favorit(k)->isHidden())
                QCOMPARE(a.favorit(k)->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
        }
    }

    // A refused read (12) and negative words (13 = -1, 16 = -32768) keep the counts of the
    // previous filling. 14 = 3 is taken, so the list grows to 10 + 5 + 3 + 1 + 4 + 1 = 24.
    void countsKeptOnFailedOrNegativeReads() {
        Aufbau a;
        a.page.KDX46_MaterialwahlLesen();
        a.geraet->forceParameter(12, -38);
        a.geraet->parameters[13] = 0xFFFF; // -1
        a.geraet->parameters[14] = 3;
        a.geraet->parameters[16] = 0x8000; // -32768
        a.page.KDX46_MaterialwahlLesen();
        QCOMPARE(
            QList<int>({a.page.AnzahlH, a.page.AnzahlB, a.page.AnzahlP, a.page.AnzahlS, a.f.Lin465Anzahl}),
            QList<int>({10, 5, 3, 1, 4}));
        QCOMPARE(a.favorit(0)->count(), 10 + 5 + 3 + 1 + 4 + 1);
        // Favourite 1 is 19. With T now 19, that index names ".ref" instead of "usr. 1".
        QCOMPARE(a.favorit(1)->currentText(), QStringLiteral(".ref")); // index 19 is T with one more P

        // A count of 7 leaves 4, while 0 is taken as given.
        a.geraet->parameters[16] = 7; // more user curves than a meter has
        a.page.KDX46_MaterialwahlLesen();
        QCOMPARE(a.f.Lin465Anzahl, qint16(4));
        a.geraet->parameters[16] = 0;
        a.page.KDX46_MaterialwahlLesen();
        QCOMPARE(a.f.Lin465Anzahl, qint16(0));
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    void favouriteOutsideTheList() {
        // 25 = T + 4 + 3 lies past the last index, 22.
        Aufbau a(3, {T + 4 + 3, 19, 22});
        a.page.KDX46_MaterialwahlLesen();
        // Only list 0 gets its own model, holding one extra entry " 25" at index 23. Lists 1 and 2
        // keep the shared 23-entry model.
        QCOMPARE(a.favorit(0)->currentText(), QStringLiteral(" 25"));
        QCOMPARE(a.favorit(0)->currentIndex(), T + 4 + 1);
        QCOMPARE(a.favorit(0)->count(), T + 4 + 2);
        QCOMPARE(a.favorit(1)->count(), T + 4 + 1);
        QCOMPARE(a.favorit(2)->model(), a.favorit(1)->model());

        // Another entry of that list is written as usual; the refill finds it in the list.
        a.sim.bus.clearLog();
        // A change writes the new index and then triggers a full refill. Index 4 is inside the
        // list, so list 0 goes back to the shared model.
        a.favorit(0)->setCurrentIndex(4);
        QCOMPARE(a.zugriffe(), QStringList{"274=4"} + Fuellung8);
        QCOMPARE(a.favorit(0)->currentText(), QStringLiteral("h. AS"));
        QCOMPARE(a.favorit(0)->model(), a.favorit(1)->model());
    }

    void changes_data() {
        QTest::addColumn<qint32>("favoritenzahl");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("shown");
        // From free choice, option 1 writes a favourite count of 1. It then refills all eight
        // lists, with only list 0 enabled.
        QTest::newRow("option 1 from free choice")
            << 0 << "opt 1" << QStringList{"273=1"} + Fuellung8
            << QStringList{"opt 1",   "count 1", "h.  c",  "(usr. 1)", "(usr. 4)",
                           "(h.  A)", "(h. 1)",  "(.ref)", "(S. 1)",   "(h. 5)"};
        // Option 0 writes a count of 0, and the refill stops after parameter 17.
        QTest::newRow("option 0") << 3 << "opt 0" << QStringList{"273=0"} + Fuellung0 << Frei;
        QTest::newRow("count 5") << 3 << "count 5" << QStringList{"273=5"} + Fuellung8
                                 << QStringList{"opt 1", "count 5", "h.  c",  "usr. 1", "usr. 4",
                                                "h.  A", "h. 1",    "(.ref)", "(S. 1)", "(h. 5)"};
        QStringList usr2 = Drei;
        usr2[2] = "usr. 2";
        // Row T + 2 is "usr. 2", written into parameter 18 as 274=20.
        QTest::newRow("usr. 2 in list 0")
            << 3 << QStringLiteral("list 0 row %1").arg(T + 2)
            << QStringList{QStringLiteral("274=%1").arg(T + 2)} + Fuellung8 << usr2;
    }
    void changes() {
        QFETCH(qint32, favoritenzahl);
        QFETCH(QString, change);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, shown);
        Aufbau a(favoritenzahl);
        a.gefuellt();
        a.aendern(change);
        QCOMPARE(a.zugriffe(), requests);
        QCOMPARE(a.anzeige(), shown);
        QVERIFY(a.meldungen.messages.isEmpty());
        // The page's read flag must be cleared again after the refill.
        QVERIFY(!a.page.KDX46_ReadMaterialwahl);
    }

    // Nothing is written. An option goes back to the choice the instrument still has (one read of
    // parameter 17); the count and favourite lists keep what the user chose, and nothing is asked.
    void loggerWithRecordsRefusesChanges_data() {
        QTest::addColumn<qint32>("favoritenzahl");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("requests");
        // Only the options read 17 to fall back to the instrument's choice. The count and
        // favourite lists neither read nor write.
        QTest::newRow("option 1") << 0 << "opt 1" << QStringList{"17"};
        QTest::newRow("option 0") << 3 << "opt 0" << QStringList{"17"};
        QTest::newRow("count") << 3 << "count 5" << QStringList{};
        QTest::newRow("favourite") << 3 << "list 1 row 3" << QStringList{};
    }
    void loggerWithRecordsRefusesChanges() {
        QFETCH(qint32, favoritenzahl);
        QFETCH(QString, change);
        QFETCH(QStringList, requests);
        Aufbau a(favoritenzahl);
        // The refusal comes with message 748 and the exclamation icon. The count or favourite list
        // keeps the user's new entry, so its display differs from before.
        a.f.LoggerHatDaten = true;
        a.page.KDX46_MaterialwahlLesen();
        QVERIFY(a.meldungen.messages.isEmpty()); // a filling says nothing about the logger
        const QStringList vorher = a.anzeige();
        a.sim.bus.clearLog();

        a.aendern(change);
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(748)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(a.meldungen.messages[0].title, a.f.Caption);
        QCOMPARE(a.zugriffe(), requests);
        if (change.startsWith(QLatin1String("opt")))
            QCOMPARE(a.anzeige(), vorher);
        else
            QVERIFY(a.anzeige() != vorher);
    }

    void refusedWrite_data() {
        QTest::addColumn<qint32>("favoritenzahl");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        // The title names the handler whose write was refused. 273 is the favourite count for the
        // option and the count, 276 is favourite 2.
        QTest::newRow("option") << 0 << "opt 1" << 273 << -38 << "opt_46Materialwahl_Click";
        QTest::newRow("count") << 3 << "count 5" << 273 << -41 << "cmb_46Favoritenzahl_Click";
        QTest::newRow("favourite") << 3 << "list 2 row 7" << 276 << -38 << "cmb_46Favorit_Click";
    }
    void refusedWrite() {
        QFETCH(qint32, favoritenzahl);
        QFETCH(QString, change);
        QFETCH(int, parameter);
        QFETCH(int, status);
        QFETCH(QString, title);
        Aufbau a(favoritenzahl);
        a.gefuellt();
        const QStringList vorher = a.anzeige();
        // Only the write is refused, while reads of the same parameter still answer. The refill
        // after it restores the display.
        a.geraet->forceParameter(parameter, static_cast<qint16>(status));

        a.aendern(change);
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(status)});
        QCOMPARE(a.meldungen.messages[0].title, title);
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        // mid(1) skips the refused write. A refill follows anyway, eight favourites or none as the
        // bench was built.
        QCOMPARE(a.zugriffe().mid(1), favoritenzahl ? Fuellung8 : Fuellung0);
        QCOMPARE(a.anzeige(), vorher);
    }

    void lostInstrument_data() {
        QTest::addColumn<QString>("change"); // empty: a filling
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("requests");
        // Only three reads are answered, so the filling stops after the unanswered fourth request
        // (15).
        QTest::newRow("during the filling") << "" << 3 << 4;
        // The write of the count itself is unanswered, so nothing follows it.
        QTest::newRow("at the write") << "count 5" << 0 << 1;
        // The write and the read of 12 are answered, and the read of 13 is not. Each way ends with
        // message 703, the base address at 0 and the flags reset.
        QTest::newRow("during the refill") << "list 0 row 7" << 2 << 3;
    }
    void lostInstrument() {
        QFETCH(QString, change);
        QFETCH(int, answers);
        QFETCH(int, requests);
        Aufbau a;
        a.gefuellt();
        a.geraet->answersLeft = answers;
        if (change.isEmpty())
            a.page.KDX46_MaterialwahlLesen();
        else
            a.aendern(change);
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(703)});
        QCOMPARE(a.meldungen.messages[0].title, a.f.Caption);
        QCOMPARE(a.f.Basisadresse, 0);
        QCOMPARE(a.sim.bus.log().size(), requests);
        QVERIFY(!a.f.KDX46_ReadMat_Active);
        QCOMPARE(a.f.TransferAktiv, 0);
    }

    void fillingAskedForDuringAFillingIsDropped() {
        Aufbau a;
        bool nochmal = true;
        // std::exchange lets only the first request call for a filling, while the first filling
        // still holds the bus. The inner call is dropped, so the log shows exactly one filling.
        a.sim.bus.onRequest = [&](const SimBus::LogEntry&) {
            if (std::exchange(nochmal, false)) {
                QVERIFY(a.f.KDX46_ReadMat_Active && a.f.BusBeschaeftigt());
                a.page.KDX46_MaterialwahlLesen();
            }
        };
        a.page.KDX46_MaterialwahlLesen();
        QCOMPARE(a.zugriffe(), Fuellung8);
        QCOMPARE(a.anzeige(), Drei);
    }

    void keyPostedDuringTheFillingNeverArrives() {
        Aufbau a;
        a.gefuellt();
        // Outside a filling the key selects the next material and writes it.
        QCoreApplication::postEvent(a.favorit(0),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QCoreApplication::processEvents();
        // Favourite 0 moves from index 2 to 3, writes 274=3, and the refill follows.
        QCOMPARE(a.zugriffe(), QStringList{"274=3"} + Fuellung8);

        a.sim.bus.clearLog();
        // A key is posted while parameter 12 is being read, that is during the filling.
        a.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (e.valueIn == 12)
                QCoreApplication::postEvent(a.favorit(0),
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        };
        a.page.KDX46_MaterialwahlLesen();
        // The hook is removed before the queue is processed, so no further keys are posted.
        a.sim.bus.onRequest = {};
        QCoreApplication::processEvents();
        QCOMPARE(a.zugriffe(), Fuellung8);
        // The first key left favourite 0 at index 3, "h.  d". The unchanged text and the log with
        // no write show that the second key changed nothing.
        QCOMPARE(a.favorit(0)->currentText(), QStringLiteral("h.  d"));
    }
};

QTEST_MAIN(tst_MaterialPage)
#include "tst_materialpage.moc"
