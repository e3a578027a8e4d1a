#include "base/Globales.h"

#include "base/Ansi.h"
#include "base/Clock.h"
#include "base/ProgramState.h"

#include <QLocale>
#include <cmath>

QString FormatNachkomma(double value, int decimals) {
    int stellen = 1;
    if (decimals == 0 || (decimals >= 2 && decimals <= 5))
        stellen = decimals;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', stellen);
    // A value that rounds to zero shows without a sign, as the pattern formatting does.
    const QString null = locale.toString(0.0, 'f', stellen);
    if (text == locale.negativeSign() + null)
        text = null;
    return text;
}

QString FormatDatum(const QDate& date) {
    const QString tag = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString monat = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString jahr = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    switch (DatumFormat) {
    case 0:
        return monat + DatumTrenner + tag + DatumTrenner + jahr;
    case 2:
        return jahr + DatumTrenner + monat + DatumTrenner + tag;
    default:
        return tag + DatumTrenner + monat + DatumTrenner + jahr;
    }
}

QString BytesZuText(const quint8* buffer, int size) {
    int laenge = 0;
    const int grenze = qMin(size, 255);
    while (laenge < grenze && buffer[laenge] != 0)
        ++laenge;
    return AusAnsi(QByteArrayView(reinterpret_cast<const char*>(buffer), laenge));
}

QString BytesZuText(const QByteArray& buffer) {
    return BytesZuText(reinterpret_cast<const quint8*>(buffer.constData()), static_cast<int>(buffer.size()));
}

namespace {
// The numeric value of a text as far as it reads as a number, 0 when it does not start with one.
double Zahlwert(const QString& text) {
    const QString t = text.trimmed();
    qsizetype ende = 0;
    if (ende < t.size() && (t[ende] == u'-' || t[ende] == u'+'))
        ++ende;
    while (ende < t.size() && (t[ende].isDigit() || t[ende] == u'.'))
        ++ende;
    bool ok = false;
    const double wert = t.left(ende).toDouble(&ok);
    if (ok)
        return wert;
    // "12." or "-." forms
    QString kopf = t.left(ende);
    if (kopf.endsWith(u'.'))
        kopf.chop(1);
    const double rest = kopf.toDouble(&ok);
    return ok ? rest : 0.0;
}
} // namespace

double TextZuZahl(const QString& text) {
    const qsizetype punkt = text.indexOf(u'.');
    if (punkt < 0)
        return Zahlwert(text);
    const double kopf = Zahlwert(text.left(punkt + 1));
    if (kopf == FehlendesFeld)
        return FehlendesFeld;
    const QString schwanz = text.mid(punkt + 1).trimmed();
    const qsizetype n = schwanz.size();
    const double rest = Zahlwert(schwanz);
    if (rest == 0.0 || n == 0)
        return kopf;
    const double teil = rest / std::pow(10.0, static_cast<double>(n));
    // The sign of the whole text decides: "-0.5" has a head of 0.
    return Zahlwert(text) > 0 ? kopf + teil : kopf - teil;
}

void Warte(float seconds) {
    if (seconds <= 0)
        return;
    Uhr().wait(static_cast<qint64>(std::llround(static_cast<double>(seconds) * 1000.0)));
}

namespace {
const QDateTime& Tagnull() {
    static const QDateTime null(QDate(1899, 12, 30), QTime(0, 0));
    return null;
}
} // namespace

double DatumZuTagen(const QDateTime& dateTime) {
    const QDateTime lokal(dateTime.date(), dateTime.time());
    const qint64 tage = Tagnull().date().daysTo(lokal.date());
    const double bruch = lokal.time().msecsSinceStartOfDay() / 86400000.0;
    return static_cast<double>(tage) + bruch;
}

QDateTime TageZuDatum(double days) {
    if (!std::isfinite(days) || days < -657434.0 || days > 2958465.99999)
        return QDateTime();
    const double ganz = std::floor(days);
    qint64 ms = std::llround((days - ganz) * 86400000.0);
    qint64 tage = static_cast<qint64>(ganz);
    if (ms >= 86400000) {
        ms -= 86400000;
        ++tage;
    }
    return QDateTime(Tagnull().date().addDays(tage), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double ZahlAusEingabe(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    QLocale locale;
    // The program never shows group separators; taking them would read a German "1.500" as 1500,
    // and guessing a point as the decimal separator would read it as 1.5. Either way the
    // instrument would get a number the user did not mean: only the locale's own form counts.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool gelesen = false;
    const double wert = locale.toDouble(t, &gelesen);
    if (ok)
        *ok = gelesen && std::isfinite(wert);
    return gelesen ? wert : 0.0;
}
