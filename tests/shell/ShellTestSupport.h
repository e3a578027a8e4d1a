#pragma once

// Helpers of the shell tests: driving modal dialogs and a stand-in instrument window.
#include "TestBench.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// objectNames of the visible entries of a menu, in order.
inline QStringList VisibleEntries(QMenu* menu) {
    QStringList names;
    for (QAction* a : menu->actions()) {
        if (a->isVisible())
            names << a->objectName();
    }
    return names;
}

// Acts on every modal dialog that opens, in order: the next scripted action, or Cancel (reject)
// when the script is used up. Records the objectNames of the dialogs seen.
class ModalDriver {
public:
    using Action = std::function<void(QWidget*)>;

    ModalDriver() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start();
    }

    QList<Action> actions;
    QStringList seen;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        seen << modal->objectName();
        if (!actions.isEmpty())
            actions.takeFirst()(modal);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    }

    QTimer timer;
    QPointer<QWidget> last;
};

// An instrument window that records what the main window asks of it.
class FakeWindow : public InstrumentWindow {
public:
    int index = 0;
    QString filename;
    QString caption;
    int loads = 0;
    int loggerChecks = 0;
    int clockReads = 0;
    int unloads = 0;
    int saves = 0;
    int prints = 0;
    bool reading = false;       // a reading runs: the timer must skip the window
    bool connected = true;      // LeseEchtzeit answers this
    bool closingAllowed = true; // Entladen is cancelled when false
    bool logger = false;
    bool throwing = false; // LeseEchtzeit fails with an exception
    QStringList recentFiles;
    QStringList* journal = nullptr;        // "logger <slot>" / "clock <slot>" in call order
    std::function<void()> duringClockRead; // runs inside LeseEchtzeit
    QPointer<QMdiSubWindow> sub;
    QPointer<QAction> interfaceEntry;

    void Laden(int i, const QString& file, const QString& cap) override {
        ++loads;
        index = i;
        filename = file;
        caption = cap;
        if (!sub && MDI::Instanz()) {
            auto* content = new QWidget;
            interfaceEntry = new QAction(content);
            interfaceEntry->setObjectName(QStringLiteral("mnu_KSchnittstelle"));
            sub = MDI::Instanz()->Arbeitsbereich()->addSubWindow(content);
        }
        if (sub) {
            sub->setWindowTitle(cap);
            sub->show();
            MDI::Instanz()->Arbeitsbereich()->setActiveSubWindow(sub);
        }
    }
    bool CheckLoggerDaten() override {
        ++loggerChecks;
        if (journal)
            *journal << QStringLiteral("logger %1").arg(index);
        return false;
    }
    bool LeseEchtzeit() override {
        ++clockReads;
        if (journal)
            *journal << QStringLiteral("clock %1").arg(index);
        if (duringClockRead)
            duringClockRead();
        if (throwing)
            throw std::runtime_error("bus gone");
        return connected;
    }
    bool LesenAktiv() const override { return reading; }
    void CheckMenues() override {}
    void mnu_DSpeichern_Click() override { ++saves; }
    void mnu_DDrucken_Click() override { ++prints; }
    void ZeigeLetzteDateien(const QStringList& dateien) override { recentFiles = dateien; }
    bool Entladen() override {
        ++unloads;
        if (!closingAllowed)
            return false;
        KDXZustand[index].Geschlossen = true;
        if (MDI* mdi = MDI::Instanz()) {
            mdi->KDXButtonsAus();
            mdi->CheckSchnittstelle();
        }
        if (sub)
            sub->hide();
        return true;
    }
    void Aktivieren() override {}
    bool IsLogger() const override { return logger; }
    qint32 Info_Datensaetze() const override { return 0; }
    bool IsAktiv() const override { return false; }
    QMdiSubWindow* Unterfenster() override { return sub; }
    void SchnittstellenEintragAktiv(bool aktiv) override {
        if (interfaceEntry)
            interfaceEntry->setEnabled(aktiv);
    }
};

// Installs a window factory that makes FakeWindows and keeps them for the test.
class FakeWindows {
public:
    FakeWindows() {
        SetzeFensterFabrik([this] {
            windows.push_back(std::make_unique<FakeWindow>());
            return windows.back().get();
        });
    }
    ~FakeWindows() { SetzeFensterFabrik({}); }
    FakeWindow* at(int slot) const { return static_cast<FakeWindow*>(KDXFenster.value(slot)); }
    std::vector<std::unique_ptr<FakeWindow>> windows;
};

// The program-wide state as at a fresh start.
inline void ResetProgramState() {
    LanguageOffset = 2000;
    BusTextOffset = 4096;
    Erststart = false;
    PortNummer = 0;
    SchnittstelleBelegt = false;
    SucheAktiv = false;
    FensterLaedt = false;
    GefundeneGeraete = 0;
    FenstertabelleZuruecksetzen();
}
