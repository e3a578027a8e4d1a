#pragma once

#include <QDateTime>
#include <QVector>
#include <array>

// The calibration history of a pH or conductivity meter behind request 248. Parameter 0, written,
// selects the view: in view 0 parameter 2 is the calibration interval in days (a write above
// maxInterval is applied clamped and answered -44 with the applied value), every other parameter
// answers -38; in view 2 parameter 1 is the number of records, parameter 2 a value of its own and
// from parameter 3 on the records follow, eight words each; writes there are refused with -38.
struct SimCalibration {
    // The eight words of a record: date (minutes of the day, days since 1 January 2000), two words
    // the program does not show, then four values (pH: asymmetry in 1/20 mV, acid and alkaline
    // slope in -1/1000 mV/pH, rating in percent; conductivity: cell-constant range, raw cell
    // constant, raw calibration value, its range).
    using Record = std::array<quint16, 8>;

    qint32 interval = 180;
    qint32 maxInterval = 730;
    quint16 historyValue = 0; // parameter 2 of view 2
    QVector<Record> records;

    void add(const QDateTime& when, quint16 v5, quint16 v6, quint16 v7, quint16 v8) {
        const quint16 minutes = static_cast<quint16>(when.time().hour() * 60 + when.time().minute());
        const quint16 days = static_cast<quint16>(QDate(2000, 1, 1).daysTo(when.date()));
        records.append(Record{minutes, days, 0, 0, v5, v6, v7, v8});
    }
};
