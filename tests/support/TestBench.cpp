/*
 * Test seams that install a replacement for a program-wide hook in a constructor and remove it in
 * the destructor, so each one lasts exactly as long as the object. The hooks covered are the
 * message responder, the clock, the bus and its after-answer callback, the settings path, and the
 * file-size limit. ProgrammzustandZuruecksetzen puts the program globals into one known state.
 * RunTick drives a single timer tick through the event loop. LeseFixture loads sample files and
 * ends the run if one is missing.
 */
#include "TestBench.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/BusFaden.h"
#include "bus/CurrentBus.h"

#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <csignal>
#include <sys/resource.h>

ScriptedMessages::ScriptedMessages() {
    SetzeMeldungResponder(
        [this](const QString& text, const QString& title, MeldungSymbol icon, MeldungKnoepfe buttons) {
            messages.append({text, title, icon, buttons});
            if (onMessage)
                onMessage(messages.last());
            // Only yes/no questions use the script. An empty script answers Nein, and every other
            // button set gets Ok without touching the answers.
            if (buttons == MeldungKnoepfe::JaNein)
                return answers.isEmpty() ? MeldungAntwort::Nein : answers.takeFirst();
            return MeldungAntwort::Ok;
        });
}

ScriptedMessages::~ScriptedMessages() {
    // Clears the responder so that a later message never reaches a lambda that captured this
    // destroyed object.
    SetzeMeldungResponder({});
}

QStringList ScriptedMessages::texts() const {
    QStringList t;
    for (const Message& m : messages)
        t << m.text;
    return t;
}

bool ScriptedMessages::contains(const QString& part) const {
    for (const Message& m : messages) {
        if (m.text.contains(part))
            return true;
    }
    return false;
}

TestClock::TestClock() {
    SetzeUhr(this);
}
TestClock::~TestClock() {
    SetzeUhr(nullptr);
}

void TestClock::wait(qint64 ms) {
    // All three values advance together. For example, wait(250) from the start moves tick from
    // 1000 to 1250, adds 250 to waitedMs and moves current 250 ms later.
    tick += ms;
    waitedMs += ms;
    current = current.addMSecs(ms);
}

TemporarySettings::TemporarySettings() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

TemporarySettings::~TemporarySettings() = default;

SimFixture::SimFixture() {
    SetzeBus(&bus, QStringLiteral("test bus"));
    // After each answer the simulator delivers its pending notices, so tests observe them at the
    // point the program expects.
    SetzeNachAntwort([this] { bus.deliverNotices(); });
}
SimFixture::~SimFixture() {
    SetzeNachAntwort({});
    SetzeBus(nullptr, QString());
}

void ProgrammzustandZuruecksetzen() {
    LanguageOffset = 2000;
    BusTextOffset = 4096;
    Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
    Erststart = false;
    PortNummer = 1;
    GefundeneGeraete = 0;
    SchnittstelleBelegt = false;
    SucheAktiv = false;
    FensterLaedt = false;
    EditText.clear();
    FenstertabelleZuruecksetzen();
}

void RunTick(MDI& mdi) {
    mdi.TimerTick();
    // The 10 s deadline ends the wait without any failure, so a caller checks TickLaeuft itself
    // when it matters.
    const QDeadlineTimer frist(10000);
    while (mdi.TickLaeuft() && !frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Sleeps only while the tick still runs, so the loop exits without a final pause.
        if (mdi.TickLaeuft())
            QThread::usleep(200);
    }
}

QByteArray LeseFixture(const char* ordner, const QString& name) {
    QFile f(QString::fromUtf8(ordner) + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

DateigroessenGrenze::DateigroessenGrenze(qint64 bytes) {
    rlimit grenze{};
    getrlimit(RLIMIT_FSIZE, &grenze);
    vorherWeich = static_cast<qint64>(grenze.rlim_cur);
    // With SIGXFSZ ignored, a write past the limit fails instead of ending the process. The
    // previous handler is kept so the destructor can restore it.
    vorherSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit read above is written back unchanged.
    grenze.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &grenze) != 0)
        qFatal("cannot lower the file-size limit");
}

DateigroessenGrenze::~DateigroessenGrenze() {
    rlimit grenze{};
    // Reads the limits again so the current hard limit is kept while the soft limit is restored.
    getrlimit(RLIMIT_FSIZE, &grenze);
    grenze.rlim_cur = static_cast<rlim_t>(vorherWeich);
    setrlimit(RLIMIT_FSIZE, &grenze);
    std::signal(SIGXFSZ, vorherSignal);
}
