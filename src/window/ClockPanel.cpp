/*
 * Shows the instrument's real-time clock in a framed panel and sets it from the program clock.
 * LeseEchtzeit runs the coroutine LeseEchtzeitAblauf to its end; each answer status chooses what
 * the time label shows. On the tick schedule it also reads the logger's record count and state. A
 * lost connection shows one message and sets Basisadresse to 0, so the next read only hides the
 * panel. ZeitAnzeigen asks for the panel widths to be fitted again whenever the time label's
 * preferred width changes.
 */
#include "window/ClockPanel.h"

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Messages.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "widgets/Twips.h"
#include "window/InstrumentFields.h"
#include "window/LoggerState.h"
#include "window/model/Takt.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// The date uses the short format and the time uses the short pattern with seconds; a pattern
// "HH:mm" without "ss" becomes "HH:mm:ss".
QString ZeitText(const QDateTime& zeit) {
    const QLocale locale;
    // The long time without a time zone: the short pattern with seconds.
    QString zeitformat = locale.timeFormat(QLocale::ShortFormat);
    if (!zeitformat.contains(QStringLiteral("ss")))
        zeitformat.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return locale.toString(zeit.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           locale.toString(zeit.time(), zeitformat);
}

ClockPanel::ClockPanel(InstrumentFields& felder, LoggerZustand& loggerZustand, QWidget* parent)
    : QFrame(parent), f(felder), logger(loggerZustand) {
    setObjectName(QStringLiteral("pic_Echtzeit"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Tw(70), Tw(60), Tw(70), Tw(60));
    lbl_Echtzeit = new QLabel(this);
    lbl_Echtzeit->setObjectName(QStringLiteral("lbl_Echtzeit"));
    layout->addWidget(lbl_Echtzeit);
    lbl_KDXZeit = new QLabel(this);
    lbl_KDXZeit->setObjectName(QStringLiteral("lbl_KDXZeit"));
    lbl_KDXZeit->setFrameShape(QFrame::Box);
    lbl_KDXZeit->setAutoFillBackground(true);
    lbl_KDXZeit->setBackgroundRole(QPalette::ToolTipBase);
    lbl_KDXZeit->setForegroundRole(QPalette::ToolTipText);
    lbl_KDXZeit->setMargin(Tw(45));
    layout->addWidget(lbl_KDXZeit, 0, Qt::AlignLeft);
    btn_Gleichsetzen = new QPushButton(this);
    btn_Gleichsetzen->setObjectName(QStringLiteral("btn_Gleichsetzen"));
    layout->addWidget(btn_Gleichsetzen);
    connect(btn_Gleichsetzen, &QPushButton::clicked, this, [this] { Gleichsetzen(); });
}

void ClockPanel::SetzeTexte() {
    lbl_Echtzeit->setText(TextFor(901));
    btn_Gleichsetzen->setText(TextFor(214));
}

// Adds the frame margin, the layout margin and the label's preferred width, so any change in the
// text's width shows up as a new edge.
int ClockPanel::ZeitRechterRand() const {
    return contentsMargins().left() + layout()->contentsMargins().left() + lbl_KDXZeit->sizeHint().width();
}

void ClockPanel::ZeitAnzeigen(const QString& text) {
    const int vorher = ZeitRechterRand();
    lbl_KDXZeit->setText(text);
    // The panels were sized before the first time was known.
    if (ZeitRechterRand() != vorher && PasseMesswertbreite)
        PasseMesswertbreite();
}

void ClockPanel::VerbindungVerloren() {
    Meldung(TextFor(703), f.Caption, MeldungSymbol::Ausruf);
    // The window has no instrument any more: its pages stay inert, and a closing that is
    // cancelled does not bring the message back on every tick.
    f.Basisadresse = 0;
}

bool ClockPanel::LeseEchtzeit() {
    return LeseEchtzeitAblauf().Synchron();
}

// Returns false only when the instrument is found lost. Every other outcome returns true: no
// instrument, a request not offered (text 705, no button), another error status (shown with the
// error prefix) or a time read.
Ablauf<bool> ClockPanel::LeseEchtzeitAblauf() {
    if (f.Basisadresse <= 0) {
        hide();
        co_return true;
    }
    show();
    double zeit = 0.0;
    qint32 zahl = 0;
    const qint16 status = co_await AnfrageNebenbei(f.Basisadresse, Anfrage::UhrLesen, &zeit, &zahl);
    if (status == Status::NichtAngeboten) {
        btn_Gleichsetzen->hide();
        ZeitAnzeigen(TextFor(705));
        co_return true;
    }
    if (Status::IstVerbindungVerloren(status)) {
        VerbindungVerloren();
        co_return false;
    }
    if (status != Status::Ok) {
        ZeitAnzeigen(Fehlerpraefix + QString::number(status));
        co_await logger.LeseLoggerzustandAblauf();
        co_return true;
    }
    ZeitAnzeigen(ZeitText(TageZuDatum(zeit)));
    // repaint() paints the label immediately instead of waiting for the next pass of the event
    // loop.
    lbl_KDXZeit->repaint();
    btn_Gleichsetzen->show();

    // The tick counter decides whether this pass reads the record count, the logger state, or
    // both.
    const Taktschritt takt = NaechsterTakt(logger.Taktzaehler);
    if (takt.datensaetzeLesen) {
        double wert = 0.0;
        qint32 anzahl = 0;
        const qint16 s = co_await AnfrageNebenbei(f.Basisadresse, Anfrage::LoggerDatensaetze, &wert, &anzahl);
        // A changed record count is stored and triggers a state read. Here only KeineAntwort
        // counts as a loss; other statuses are passed over.
        if (s == Status::Ok && anzahl != f.Info_Datensaetze) {
            f.Info_Datensaetze = anzahl;
            co_await logger.LeseLoggerzustandAblauf();
        } else if (s == Status::KeineAntwort) {
            VerbindungVerloren();
            co_return false;
        }
    }
    if (takt.zustandLesen)
        co_await logger.LeseLoggerzustandAblauf();
    co_return true;
}

void ClockPanel::Gleichsetzen() {
    if (f.Basisadresse <= 0)
        return;
    // Sends the program clock converted to days on channel 1, without a BusTransfer. Any error
    // status is shown as a message, and the panel is left unchanged.
    double zeit = DatumZuTagen(Uhr().now());
    qint32 zahl = 0;
    const qint16 status = UebertrageKanal(f.Basisadresse, 1, Anfrage::UhrStellen, zeit, zahl);
    if (Status::IstFehler(status))
        Meldung(FehlerText(status), f.Caption, MeldungSymbol::Ausruf);
}
