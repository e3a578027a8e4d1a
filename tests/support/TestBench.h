#pragma once

#include "base/Clock.h"
#include "base/Messages.h"
#include "sim/SimBus.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

// Records every message and answers questions from a script (default: No).
class ScriptedMessages {
public:
    struct Message {
        QString text;
        QString title;
        MeldungSymbol icon;
        MeldungKnoepfe buttons;
    };

    ScriptedMessages();
    ~ScriptedMessages();

    QList<Message> messages;
    QList<MeldungAntwort> answers; // taken from the front for each question
    // Called for every message after it was recorded (e.g. to change the simulator meanwhile).
    std::function<void(const Message&)> onMessage;

    QStringList texts() const;
    bool contains(const QString& part) const;
    void clear() { messages.clear(); }
};

// A clock that advances at once: waits cost no time in tests.
class TestClock : public Clock {
public:
    TestClock();
    ~TestClock() override;
    qint64 tickMs() override { return tick; }
    QDateTime now() override { return current; }
    void wait(qint64 ms) override;
    void advance(qint64 ms) { wait(ms); }

    qint64 tick = 1000;
    QDateTime current{QDate(2026, 3, 5), QTime(12, 0, 0)};
    qint64 waitedMs = 0;
};

// Points the per-user settings store at a fresh temporary folder.
class TemporarySettings {
public:
    TemporarySettings();
    ~TemporarySettings();
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
};

// Sets the default locale for the lifetime of the guard.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(previous); }

private:
    QLocale previous;
};

// The simulator installed as the program's bus for the lifetime of the fixture.
class SimFixture {
public:
    SimFixture();
    ~SimFixture();
    SimBus bus;
};

// The control with this objectName below root, or nullptr.
template <typename T = QWidget> T* Control(QWidget* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return qobject_cast<T*>(root);
    return root->findChild<T*>(name);
}

// The program's globals as a fresh English session with port 1 configured and no window open:
// one reset shared by the tests and the benchmark.
void ProgrammzustandZuruecksetzen();

class MDI;
// One timer tick run to its end: with the bus thread its requests are answered from the event
// loop, so this serves events until the tick is through (at most a few seconds).
void RunTick(MDI& mdi);

// The bytes of a sample file in a test folder of fixtures; a missing one ends the test run.
QByteArray LeseFixture(const char* ordner, const QString& name);

// A full disk for the lifetime of the guard: the process may write files only up to this many
// bytes (the soft file-size limit; writes past it fail with EFBIG instead of ending the process).
class DateigroessenGrenze {
public:
    explicit DateigroessenGrenze(qint64 bytes);
    ~DateigroessenGrenze();

private:
    qint64 vorherWeich = 0;
    void (*vorherSignal)(int) = nullptr;
};
