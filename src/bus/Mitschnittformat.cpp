/*
 * Formats a recorded BusAufrufEintrag as the bus monitor's columns and as CSV. MitschnittFeld
 * gives the text of one column. It uses Argumente to describe the in or out side, because each
 * function packs its arguments into different slots of BusAufruf. MitschnittCsvZeile quotes each
 * column with CsvFeld in the C locale and joins them, and CsvFelderLesen splits such a line back
 * into fields. The caller supplies the status text, and IstFehlschlag and BrauchtStatustext decide
 * which calls show one.
 */
#include "bus/Mitschnittformat.h"

#include "base/Ansi.h"
#include "bus/Busfenster.h"
#include "bus/RequestCodes.h"

#include <QDateTime>
#include <cstring>

namespace {

// Uses the shortest form that reads back to the same double, so 0.1 prints as "0.1".
QString Zahl(const QLocale& l, double wert) {
    return l.toString(wert, 'g', QLocale::FloatingPointShortest);
}

// For example, Hex(255, 4) gives "0x00FF".
QString Hex(quint32 wert, int stellen) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(wert, stellen, 16, QLatin1Char('0')).toUpper();
}

// The bytes as text (Windows-1252), control characters as \xNN, with their count.
QString Bytes(const QByteArray& bytes, bool verloren) {
    // Lost bytes print as "bytes=?", which keeps them apart from a buffer that was empty.
    if (verloren)
        return QStringLiteral("bytes=?");
    QString text;
    const QString roh = AusAnsi(bytes);
    for (const QChar c : roh) {
        // Backslash and quote are escaped as well, so each \xNN in the output stands for exactly
        // one character. Example: the bytes "A" and carriage return give bytes(2)="A\x0D", where
        // the count is the raw byte count.
        if (c.unicode() < 0x20 || c == u'\\' || c == u'"')
            text += QStringLiteral("\\x") +
                    QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            text += c;
    }
    return QStringLiteral("bytes(%1)=\"%2\"").arg(bytes.size()).arg(text);
}

QString Werte(const QLocale& l, const double* werte, int anzahl) {
    // With two values the output is, for example, "value=[1.5; 2]". With none or one, only the
    // first is shown.
    if (anzahl >= 2)
        return QStringLiteral("value=[%1; %2]").arg(Zahl(l, werte[0]), Zahl(l, werte[1]));
    return QStringLiteral("value=") + Zahl(l, werte[0]);
}

QString Ports(const QByteArray& bytes) {
    QStringList ports;
    // Ports are read two bytes at a time in native byte order, and a trailing odd byte is ignored.
    // On a little-endian machine the bytes 03 00 05 00 give "3,5".
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        qint16 port = 0;
        std::memcpy(&port, bytes.constData() + i, sizeof port);
        ports << QString::number(port);
    }
    return ports.join(u',');
}

QString Argumente(const BusAufrufEintrag& e, bool aus, const QLocale& l) {
    const BusAufruf& a = e.aufruf;
    // The same slots hold different arguments for each function, so the switch below decides what
    // z[0], z[1] and w[0] mean.
    const qint32* z = aus ? a.aus : a.ein;
    const double* w = aus ? a.wertAus : a.wertEin;
    const QByteArray& b = aus ? e.aus : e.ein;
    const QString n = QStringLiteral(" ");
    switch (a.funktion) {
    case BusFunktion::KLOpenCom:
        return aus ? QString() : QStringLiteral("port=%1 speed=%2 mode=%3").arg(z[0]).arg(z[1]).arg(z[2]);
    case BusFunktion::KLCloseCom:
        return QString();
    case BusFunktion::KLSysinit:
        return aus ? QString() : QStringLiteral("flag=%1").arg(z[0]);
    case BusFunktion::KLReadID:
        // KLReadID and KLReadAddress return their answer as the function result, so the out side
        // shows ergebnis. The ID is shown as eight hex digits.
        return aus ? QStringLiteral("id=") + Hex(static_cast<quint32>(a.ergebnis), 8)
                   : QStringLiteral("index=%1").arg(z[0]);
    case BusFunktion::KLReadAddress:
        return aus ? QStringLiteral("address=%1").arg(a.ergebnis) : QStringLiteral("index=%1").arg(z[0]);
    case BusFunktion::KLTransmit:
        return QStringLiteral("word=%1 ").arg(z[0]) + Werte(l, w, a.werte) +
               QStringLiteral(" number=%1").arg(z[1]);
    case BusFunktion::KLTransmitString: {
        QString text = QStringLiteral("word=%1 number=%2").arg(z[0]).arg(z[1]);
        // The byte text is added only when there are bytes, or on the out side when they were
        // lost. A call without a buffer therefore shows only word and number.
        if (!b.isEmpty() || (aus && e.bytesVerloren))
            text += n + Bytes(b, e.bytesVerloren);
        return text;
    }
    case BusFunktion::GetUnit:
    case BusFunktion::GetMeasurement:
    case BusFunktion::GetErrorMessageRet:
        return aus ? Bytes(b, e.bytesVerloren) : QStringLiteral("code=%1").arg(z[0]);
    case BusFunktion::GetType:
        return aus ? Bytes(b, e.bytesVerloren) : QStringLiteral("id=") + Hex(static_cast<quint32>(z[0]), 8);
    case BusFunktion::GetErrorMessageFL:
        return aus ? Bytes(b, e.bytesVerloren) : QStringLiteral("value=") + Zahl(l, w[0]);
    case BusFunktion::GetVersionNumber:
        return aus ? QStringLiteral("version=") + Hex(static_cast<quint16>(a.ergebnis), 4) : QString();
    case BusFunktion::ConvertIntsToFloat:
    case BusFunktion::ConvertIntsToDate:
        return aus ? QStringLiteral("value=") + Zahl(l, w[0])
                   : QStringLiteral("word1=%1 word2=%2").arg(z[0]).arg(z[1]);
    case BusFunktion::ConvertFloatToInts:
        return aus ? QStringLiteral("word1=%1 word2=%2").arg(z[0]).arg(z[1])
                   : QStringLiteral("value=") + Zahl(l, w[0]);
    case BusFunktion::SearchForComPorts:
        // The count sits in z[0] on both sides, and the found ports come from the returned bytes.
        return aus ? QStringLiteral("count=%1 ports=%2").arg(z[0]).arg(Ports(b))
                   : QStringLiteral("count=%1").arg(z[0]);
    }
    return QString();
}

QString CsvFeld(const QString& feld) {
    // A field is quoted when it holds a comma, a quote or a line break, or when it starts or ends
    // with a space. Inner quotes are doubled, so a"b is written as "a""b" inside outer quotes.
    const bool quoten = feld.contains(u',') || feld.contains(u'"') || feld.contains(u'\n') ||
                        feld.contains(u'\r') || feld.startsWith(u' ') || feld.endsWith(u' ');
    if (!quoten)
        return feld;
    QString f = feld;
    f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + f + u'"';
}

} // namespace

bool IstFehlschlag(const BusAufruf& aufruf) {
    // A call counts as failed only when its function returns a status and that status is negative.
    return LiefertStatus(aufruf.funktion) && aufruf.ergebnis < 0;
}

bool BrauchtStatustext(const BusAufruf& aufruf) {
    return IstFehlschlag(aufruf);
}

QString MitschnittFeld(const BusAufrufEintrag& e, int spalte, const QString& statustext, const QLocale& l) {
    const BusAufruf& a = e.aufruf;
    const bool transmit =
        a.funktion == BusFunktion::KLTransmit || a.funktion == BusFunktion::KLTransmitString;
    switch (spalte) {
    case Mitschnittspalte::Nummer:
        return QString::number(a.nummer);
    case Mitschnittspalte::Zeit:
        // Nanoseconds become milliseconds with three decimals, so 1234567 ns gives "1.235".
        return l.toString(static_cast<double>(a.startNs) / 1e6, 'f', 3);
    case Mitschnittspalte::Uhrzeit:
        // QDateTime here uses local time, so the same record shows a different wall clock on
        // machines in other time zones.
        return QDateTime::fromMSecsSinceEpoch(a.wandMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case Mitschnittspalte::Dauer:
        return l.toString(static_cast<double>(a.dauerNs) / 1e6, 'f', 3);
    case Mitschnittspalte::Fenster:
        return BusfensterCaption(a.fenster);
    case Mitschnittspalte::Adresse:
        // An address of -1 marks a call without one and gives an empty cell.
        return a.adresse >= 0 ? QString::number(a.adresse) : QString();
    case Mitschnittspalte::Funktion:
        return QString::fromLatin1(BusFunktionName(a.funktion));
    case Mitschnittspalte::Code:
        return transmit ? QString::number(a.code) : QString();
    case Mitschnittspalte::Name: {
        if (!transmit)
            return QString();
        const char* name =
            a.funktion == BusFunktion::KLTransmit ? AnfrageName(a.code) : StringAnfrageName(a.code);
        // A code that AnfrageName or StringAnfrageName does not know gives an empty name.
        return name ? QString::fromLatin1(name) : QString();
    }
    case Mitschnittspalte::Ein:
        return Argumente(e, false, l);
    case Mitschnittspalte::Aus:
        return Argumente(e, true, l);
    case Mitschnittspalte::Ergebnis:
        return LiefertStatus(a.funktion) ? QString::number(a.ergebnis) : QString();
    case Mitschnittspalte::Statustext:
        return BrauchtStatustext(a) ? statustext : QString();
    }
    return QString();
}

QString MitschnittCsvKopf() {
    return QStringLiteral(
        "number,time_ms,wall_clock,duration_ms,window,address,function,code,code_name,in,out,"
        "status,status_text");
}

QString MitschnittCsvZeile(const BusAufrufEintrag& eintrag, const QString& statustext) {
    // The C locale gives '.' as the decimal mark and no group separators, so number fields never
    // contain the comma that separates columns.
    const QLocale c = QLocale::c();
    QStringList felder;
    for (int s = 0; s < Mitschnittspalte::Anzahl; ++s)
        felder << CsvFeld(MitschnittFeld(eintrag, s, statustext, c));
    return felder.join(u',');
}

// Undoes CsvFeld for one line. A doubled quote inside quotes becomes one quote, a comma outside
// quotes ends a field, and a quote outside quotes starts quoting without being kept. Line breaks
// are not treated specially.
QStringList CsvFelderLesen(const QString& zeile) {
    QStringList felder;
    QString feld;
    bool inQuotes = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < zeile.size() && zeile[i + 1] == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                feld += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == u',') {
            felder << feld;
            feld.clear();
        } else {
            feld += c;
        }
    }
    // The last field is always appended, so "a," gives the two fields "a" and "", and an empty
    // line gives one empty field.
    felder << feld;
    return felder;
}
