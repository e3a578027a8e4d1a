#pragma once

#include "sim/SimCalibration.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

#include "sim/SimPressure.h"

// A value the instrument offers on the bus. Missing (nullopt) answers -38.
// readOnly: reads fine, every write (the write test included) is refused with writeStatus.
// clampMin/clampMax: a write outside is applied clamped and answered -44 with the applied value.
template <typename T> struct SimItem {
    std::optional<T> value;
    bool readOnly = false;
    qint16 writeStatus = -38;
    std::optional<T> clampMin;
    std::optional<T> clampMax;

    bool offered() const { return value.has_value(); }
};

// One measuring channel; channel k answers at base address + k - 1.
struct SimChannel {
    qint32 kindCode = 1;                    // request 199 (16 = material moisture)
    qint32 unitCode = 1;                    // request 202
    qint32 decimals = 1;                    // requests 0 and 204
    double value = 0.0;                     // request 0; above 19999 an error value
    double jitter = 0.0;                    // the demo bus moves values by up to this much
    std::optional<double> rangeMin = 0.0;   // request 200
    std::optional<double> rangeMax = 100.0; // request 201
    qint16 valueStatus = 0;                 // status of request 0 (e.g. -36 warning, -38)

    // Alarm data (requests 22/23/24/32 item 1 and 3, 102/103/104/160).
    SimItem<qint32> alarmOn;
    SimItem<double> alarmMin;
    SimItem<double> alarmMax;
    SimItem<qint32> alarmDelay;
    SimItem<qint32> horn;

    // Corrections (214/215 scale, 216/217 offset, 218/219 surface): value and decimals.
    SimItem<double> scale;
    SimItem<double> offset;
    SimItem<double> surface;
    qint32 correctionDecimals = 2;

    // Request 194 (display unit): the unit code in the integer becomes unitCode. With allowedUnits
    // not empty, a code outside is refused with -44 and the current unit code comes back.
    QVector<qint32> allowedUnits;
};

// One instrument at a base address with its channels.
struct SimInstrument {
    int baseAddress = 1;
    quint32 identity = 0x32500000;          // request 12 and the scan identity (top twelve bits = family)
    double version = 15.0;                  // request 254: firmware version x 10
    qint32 versionCode = 0;                 // second answer of request 254
    std::optional<qint32> reportedChannels; // request 208; defaults to channels.size()
    QVector<SimChannel> channels{SimChannel{}};

    // Clock: instrument time = PC time + clockOffsetSeconds. No clock answers -38.
    bool hasClock = true;
    double clockOffsetSeconds = 0.0;
    qint16 clockStatus = 0; // a forced status of request 233

    // Logger (requests 32 item 50/51, 225, 228, 229, 231, 236, 260).
    bool hasLogger = false;
    bool loggerOn = false;
    bool loggerCyclic = true;
    qint32 cycleSeconds = 60;
    qint32 records = 0;
    qint32 loggerState = 0;            // 0 stopped, 7 halted, others recording
    double lastRecord = 0.0;           // day-count date of the last record
    QVector<double> manualRecordTimes; // manual logger: time of each record

    // Logger identifiers (265, 266, KLTransmitString 3). No identifiers answers -38 to 265 and 266.
    // Request 3 fills the buffer up to the length asked, at most 1001 bytes. With parameter 0 = 1
    // (an identifier write is open) and the write-enable word given, Double 256 + f puts word f
    // (1, 2, ...) into loggerIdTexts, low byte first: 505 is then word 249, and the Doubles from
    // 512 on are the words from 256 on.
    std::optional<qint32> loggerIdCount;
    qint32 loggerIdLength = 16;
    QByteArray loggerIdTexts;

    // Calibration history and interval of pH and conductivity meters (request 248).
    std::optional<SimCalibration> calibration;

    // Auto power-off time in minutes (222/223).
    SimItem<qint32> powerOff;

    // Parameter memory of request 248: 16-bit words by parameter number (unset ones read 0).
    // Parameter 0 selects the instrument's views and transfers; every parameter takes a write
    // unless it is protected.
    QMap<int, quint16> parameters;
    bool writeEnabled = false; // set by the write-enable word in parameter 249, cleared on port close
    // Parameters that a write changes only after the write-enable word (the areas of the bulk
    // writes, e.g. a user curve); without it the write answers SimStatus::WriteProtected.
    QSet<int> protectedParameters;
    void protectParameters(int first, int last) {
        for (int p = first; p <= last; ++p)
            protectedParameters.insert(p);
    }
    // A write into first..last after the write-enable word sets the date of the last change
    // (minutes of the day, days since 1 January 2000) to the program clock's now: a thermometer's
    // user curve (20..221, date in 17 and 18).
    struct ChangeDate {
        int first = 0;
        int last = 0;
        int minutesParameter = 0;
        int daysParameter = 0;
    };
    std::optional<ChangeDate> changeDate;
    // Moisture meters (sim/SimMoisture.cpp). Writing 32762 into parameter 8 starts a .REF
    // measurement when refValue is set; parameter 8 reads 32762 until refSettleMs have passed on
    // the program clock since the start, refValue after that. A negative time never settles.
    std::optional<quint16> refValue;
    qint64 refSettleMs = 3000;
    std::optional<qint64> refStartMs; // start of the running measurement
    // A write into the user curves (parameters 32..215) stamps the last change (parameters 9
    // and 10) with the program clock's now.
    bool stampCurveChanges = false;
    // Per parameter: a written value (the 32-bit value, signed) outside min..max is applied
    // clamped and answered -44 with the applied word.
    QMap<int, QPair<qint32, qint32>> parameterClamp;

    // Resistance thermometers (parameters 12 to 14): the measurement-trigger word written into
    // parameter 12 starts a measurement of the sensor resistance, any other word answers -42;
    // parameters 13 and 14 read 65535 until 8 s have passed on the program clock, then the high and
    // low word of the resistance (single precision). Without a sensor value they stay 65535.
    bool resistanceSensor = false;
    std::optional<double> sensorOhm; // a fixed sensor resistance
    // Or the resistance that the instrument's curve gives channel 1's displayed (moving) value.
    bool sensorFollowsDisplay = false;
    qint64 sensorStartMs = -1; // state: program clock at the start of the running measurement

    // Pressure meters: tare, clamped configuration parameters, display-unit Double.
    SimPressure pressure;

    // Faults: stop answering (lostStatus) now or after the given number of further requests.
    bool answering = true;
    int answersLeft = -1;    // -1 = unlimited; counts down per request, 0 = no answer
    qint16 lostStatus = -23; // what a request to an instrument that does not answer gets (-23 or -22)
    // Forced statuses per request code, answered instead of the normal answer with the arguments
    // untouched (KLTransmitString's code 3 is looked up here too).
    QMap<int, qint16> forcedStatus;
    // Forced statuses of single parameter accesses of request 248, keyed by the Double sent
    // (n reads parameter n, n + 256 writes it); the arguments stay untouched. once: answered a
    // single time, then the parameter works again.
    struct ForcedParameter {
        qint16 status = 0;
        bool once = false;
    };
    QMap<int, ForcedParameter> forcedParameter;
    void forceParameter(int doubleValue, qint16 status, bool once = false) {
        forcedParameter[doubleValue] = ForcedParameter{status, once};
    }
};
