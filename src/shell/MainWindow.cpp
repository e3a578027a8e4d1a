// Placeholder until the main window lands.
#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

struct MDI::Impl {
    QMdiArea* area = nullptr;
    QTimer* timer = nullptr;
};

namespace {
MDI* instanz = nullptr;
}

MDI::MDI(QWidget* parent) : QMainWindow(parent), d(new Impl)
{
    instanz = this;
    d->area = new QMdiArea(this);
    setCentralWidget(d->area);
    d->timer = new QTimer(this);
}
MDI::~MDI()
{
    instanz = nullptr;
    delete d;
}
MDI* MDI::Instanz() { return instanz; }
QMdiArea* MDI::Arbeitsbereich() const { return d->area; }
void MDI::SetzeKnopfAktiv(int, bool) {}
bool MDI::KnopfAktiv(int) const { return false; }
void MDI::SetzeTexte() {}
void MDI::CheckSchnittstelle() {}
void MDI::KDXButtonsAus() {}
void MDI::CheckMDIMenues() {}
void MDI::DruckerSetup() {}
void MDI::ZeigeLetzteDateien() {}
void MDI::ZeigePortImStatus() {}
void MDI::ZeigeSuchdialog() {}
void MDI::ZeigeSchnittstellendialog() {}
void MDI::ZeigeSprachdialog() {}
void MDI::ZeigeInfo() {}
void MDI::TimerTick() {}
QTimer* MDI::Timer() const { return d->timer; }
void MDI::closeEvent(QCloseEvent* event) { event->accept(); }
