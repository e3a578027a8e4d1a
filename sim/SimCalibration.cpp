// The two views of the calibration meters (see sim/SimCalibration.h).
#include "bus/RequestCodes.h"
#include "sim/SimInternal.h"

namespace {
constexpr quint16 IntervalView = 0;
constexpr quint16 HistoryView = 2;
constexpr int IntervalParameter = 2;
constexpr int CountParameter = 1;
constexpr int HistoryValueParameter = 2;
constexpr int FirstRecordParameter = 3;
} // namespace

namespace SimIntern {

// Gives nullopt for instruments without calibration data and for parameters it leaves to the
// parameter memory. n at or above Parameterzugriff::Schreiben is a write of parameter n minus that
// offset.
std::optional<qint16> CalibrationRequest(SimInstrument& instrument, int n, qint32* number) {
    if (!instrument.calibration)
        return std::nullopt;
    const bool write = n >= Parameterzugriff::Schreiben;
    const int parameter = write ? n - Parameterzugriff::Schreiben : n;
    // The view selection and the write-enable word stay with the parameter memory.
    if (parameter == 0 || parameter == Parameterzugriff::SchreibfreigabeNummer)
        return std::nullopt;
    SimCalibration& c = *instrument.calibration;
    // An unset parameter 0 reads 0, which selects the interval view.
    const quint16 view = instrument.parameters.value(0);
    if (view == IntervalView) {
        if (parameter != IntervalParameter)
            return Status::NichtAngeboten;
        if (!write) {
            *number = c.interval;
            return Status::Ok;
        }
        // Only the low 16 bits count, and there is no lower bound. Example: writing 1000 with
        // maxInterval 730 stores 730, returns 730 and answers AndererWert.
        const qint32 wanted = *number & 0xFFFF;
        c.interval = qMin(wanted, c.maxInterval);
        *number = c.interval;
        return wanted == c.interval ? Status::Ok : Status::AndererWert;
    }
    if (view == HistoryView) {
        if (write)
            return Status::NichtAngeboten;
        if (parameter == CountParameter)
            *number = static_cast<qint32>(c.records.size());
        else if (parameter == HistoryValueParameter)
            *number = c.historyValue;
        else {
            // Records start at parameter 3, eight words each. Example: parameter 13 gives (13 - 3)
            // / 8 = 1 and (13 - 3) % 8 = 2, so word 2 of record 1 (both counted from 0). Records
            // past the end read 0.
            const int i = (parameter - FirstRecordParameter) / 8;
            *number = i < c.records.size() ? c.records[i][(parameter - FirstRecordParameter) % 8] : 0;
        }
        return Status::Ok;
    }
    // Any other view leaves the parameter to the parameter memory.
    return std::nullopt;
}

} // namespace SimIntern
