// Status bar of the main window: PC time and date, the interface and the bus in use.
#include "base/Clock.h"
#include "base/Globales.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "shell/MainWindowImpl.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace {
// dehnung is the stretch factor. Fields with 0 keep their natural width; of any extra width,
// pnl_Meldung (2) gets twice the share of pnl_Bus (1).
QLabel* Feld(QStatusBar* leiste, const QString& name, int dehnung = 0) {
    auto* feld = new QLabel(leiste);
    feld->setObjectName(name);
    feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    feld->setContentsMargins(4, 0, 4, 0);
    leiste->addWidget(feld, dehnung);
    return feld;
}
} // namespace

void MDI::BaueStatusleiste() {
    QStatusBar* leiste = statusBar();
    leiste->setObjectName(QStringLiteral("StatusBar"));
    d->pnl_Zeit = Feld(leiste, QStringLiteral("pnl_Zeit"));
    d->pnl_Datum = Feld(leiste, QStringLiteral("pnl_Datum"));
    d->pnl_Schnittstelle = Feld(leiste, QStringLiteral("pnl_Schnittstelle"));
    d->pnl_Bus = Feld(leiste, QStringLiteral("pnl_Bus"), 1);
    d->pnl_Meldung = Feld(leiste, QStringLiteral("pnl_Meldung"), 2);
    // Its text never widens the window: a long line is cut, the tooltip holds all of it.
    d->pnl_Meldung->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d->pnl_Meldung->setMinimumWidth(120);
    // The message field stays hidden until Statuszeile fills it.
    d->pnl_Meldung->hide();
    d->meldungsende = new QTimer(this);
    d->meldungsende->setObjectName(QStringLiteral("Meldungsende"));
    d->meldungsende->setSingleShot(true);
    // The timer fires once, ten seconds after its last start.
    d->meldungsende->setInterval(10000);
    // Clears and hides the message again and restores its size rules.
    connect(d->meldungsende, &QTimer::timeout, this, [this] {
        d->pnl_Meldung->clear();
        // Its text never widens the window: a long line is cut, the tooltip holds all of it.
        d->pnl_Meldung->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        d->pnl_Meldung->setMinimumWidth(120);
        d->pnl_Meldung->hide();
    });

    d->uhr = new QTimer(this);
    d->uhr->setObjectName(QStringLiteral("Uhrzeitanzeige"));
    d->uhr->setInterval(1000);
    connect(d->uhr, &QTimer::timeout, this, &MDI::ZeigeUhrzeit);
    d->uhr->start();
    // Filled once now, so time and date show before the first timeout a second later.
    ZeigeUhrzeit();
}

void MDI::ZeigeUhrzeit() {
    const QDateTime jetzt = Uhr().now();
    d->pnl_Zeit->setText(QLocale().toString(jetzt.time(), QLocale::ShortFormat));
    d->pnl_Datum->setText(FormatDatum(jetzt.date()));
}

void MDI::ZeigePortImStatus() {
    // For example, port 3 shows as text 401 followed by "3".
    d->pnl_Schnittstelle->setText(TextFor(401) + QString::number(PortNummer));
}

void MDI::SetzeBusanzeige(const QString& bibliothekPfad) {
    d->busPfad = bibliothekPfad;
    // An empty path shows text 540 instead.
    d->pnl_Bus->setText(bibliothekPfad.isEmpty() ? TextFor(540) : bibliothekPfad);
    d->pnl_Bus->setToolTip(TextFor(541));
    // The empty workspace's help line gets the same text as the bus field.
    d->leer->SetzeTexte(d->pnl_Bus->text());
}

void MDI::Statuszeile(const QString& zeile) {
    // For example, "Saved" at 14:05:09 becomes "Saved 14:05:09"; the tooltip holds the full line
    // when the field cuts it.
    const QString text = zeile + QLatin1Char(' ') + Uhr().now().time().toString(QStringLiteral("HH:mm:ss"));
    d->pnl_Meldung->setText(text);
    d->pnl_Meldung->setToolTip(text);
    d->pnl_Meldung->show();
    // start() restarts a running timer, so the field hides ten seconds after the latest message.
    d->meldungsende->start();
}
