// The simulator's bus: instruments, request log, serial ports and the scan.
#include "sim/SimBus.h"

#include <QMutex>
#include <QThread>
#include <algorithm>

struct SimBus::Impl {
    mutable QMutex sperre; // the log and the notices of the bus thread
    QThread* heimat = QThread::currentThread();
    QVector<LogEntry> mitteilungen;
};

SimBus::SimBus() : d(new Impl) {}

// Records an answered request: appends it to the log when logRequests is set, then either calls
// onRequest at once on the thread that built the bus or, from any other thread, queues it for
// deliverNotices. The callback runs after the lock is released, so it may call log(), requests()
// or clearLog() without blocking on the same mutex.
void SimBus::Protokolliere(const LogEntry& entry) {
    const bool fremd = QThread::currentThread() != d->heimat;
    {
        QMutexLocker lock(&d->sperre);
        if (logRequests)
            requestLog.append(entry);
        if (fremd && onRequest)
            d->mitteilungen.append(entry);
    }
    if (!fremd && onRequest)
        onRequest(entry);
}

// Hands queued notices to onRequest on the calling thread; meant to run on the thread that built
// the bus.
void SimBus::deliverNotices() {
    QVector<LogEntry> jetzt;
    {
        QMutexLocker lock(&d->sperre);
        // Swapping empties the queue under the lock; notices queued while the callbacks below run
        // wait for the next call.
        jetzt.swap(d->mitteilungen);
    }
    for (const LogEntry& entry : jetzt) {
        if (onRequest)
            onRequest(entry);
    }
}

QVector<SimBus::LogEntry> SimBus::log() const {
    QMutexLocker lock(&d->sperre);
    return requestLog;
}

// Resetting longestCallMs here makes it cover only the calls made since this clear.
void SimBus::clearLog() {
    QMutexLocker lock(&d->sperre);
    requestLog.clear();
    longestCallMs = 0;
}
SimBus::~SimBus() {
    delete d;
}

SimInstrument& SimBus::addInstrument(const SimInstrument& instrument) {
    instruments.push_back(std::make_unique<SimInstrument>(instrument));
    return *instruments.back();
}

// An instrument without channels still answers at its base address (counted as one channel).
// Example: base 5 with two channels matches 5 and 6. If ranges overlap, the instrument added first
// wins.
SimInstrument* SimBus::instrumentAt(int address) {
    for (const auto& instrument : instruments) {
        const int channels = std::max(1, static_cast<int>(instrument->channels.size()));
        if (address >= instrument->baseAddress && address < instrument->baseAddress + channels)
            return instrument.get();
    }
    return nullptr;
}

SimInstrument* SimBus::instrumentAtBase(int baseAddress) {
    for (const auto& instrument : instruments) {
        if (instrument->baseAddress == baseAddress)
            return instrument.get();
    }
    return nullptr;
}

// The scan is cleared too, so KLReadID and KLReadAddress report nothing from instruments that are
// gone.
void SimBus::removeAll() {
    instruments.clear();
    scan.clear();
}

QVector<SimBus::LogEntry> SimBus::requests(int code) const {
    QMutexLocker lock(&d->sperre);
    QVector<LogEntry> result;
    for (const LogEntry& entry : requestLog) {
        if (entry.code == code)
            result.append(entry);
    }
    return result;
}

QVector<SimBus::LogEntry> SimBus::requestsTo(int address, int code) const {
    QMutexLocker lock(&d->sperre);
    QVector<LogEntry> result;
    for (const LogEntry& entry : requestLog) {
        if (entry.address == address && entry.code == code)
            result.append(entry);
    }
    return result;
}

// *count is the caller's capacity on entry and the number written on exit; a negative capacity
// counts as 0, and a null list reports 0. Example: capacity 2 with ports {1, 2, 3} writes 1 and 2
// and sets *count to 2.
qint32 SimBus::SearchForComPorts(qint16* portList, qint32* count) {
    if (!count)
        return 0;
    const int capacity = std::max<int>(0, *count);
    const int reported = std::min<int>(capacity, static_cast<int>(ports.size()));
    for (int i = 0; i < reported && portList; ++i)
        portList[i] = ports[i];
    *count = portList ? reported : 0;
    return 0;
}

qint32 SimBus::KLOpenCom(qint32 port, qint32 speed, qint32 mode) {
    ++openCalls;
    // Opening again replaces the previous opening (not counted as a close).
    openPort = 0;
    // Clearing openPort and write-enable before the checks means a failed open leaves the bus
    // closed.
    for (const auto& instrument : instruments)
        instrument->writeEnabled = false;
    if (port == 0 || !ports.contains(static_cast<qint16>(port)))
        return SimStatus::PortNotAvailable;
    // A configured positive status is returned with the port open; a negative one returns before
    // the port is recorded.
    const qint32 status = openStatusByPort.value(port, 0);
    if (status < 0)
        return status;
    openPort = port;
    openSpeed = speed;
    openMode = mode;
    return status;
}

void SimBus::KLCloseCom() {
    ++closeCalls;
    openPort = 0;
    // The instruments forget the write-enable word when the interface goes.
    for (const auto& instrument : instruments)
        instrument->writeEnabled = false;
}

qint16 SimBus::KLSysinit(qint32) {
    // Emptied first, so after a failed scan KLReadID and KLReadAddress answer 0.
    scan.clear();
    if (!isOpen())
        return SimStatus::PortNotOpen;
    if (sysinitStatus && *sysinitStatus < 0)
        return *sysinitStatus;
    for (const auto& instrument : instruments) {
        // Silent instruments and those with answersLeft used up are skipped; the scan does not
        // count down answersLeft.
        if (!instrument->answering || instrument->answersLeft == 0)
            continue;
        // At least one entry per instrument; entry k gets base + k, and the second entry on gets
        // the secondary identity.
        for (int k = 0; k < instrument->channels.size() || k == 0; ++k) {
            const quint32 id = k == 0 ? instrument->identity : secondaryIdentity(instrument->identity);
            scan.append({id, instrument->baseAddress + k});
        }
    }
    scan += extraParticipants;
    // The stable sort keeps entries with the same address in insertion order, instruments before
    // extraParticipants.
    std::stable_sort(scan.begin(), scan.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // One call that asks every participant in turn.
    const int ms = static_cast<int>(scan.size()) * latencyMs;
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
    NimmAufrufdauer(ms);
    // A forced non-negative status replaces the count, but the scan list stays filled.
    if (sysinitStatus)
        return *sysinitStatus;
    return static_cast<qint16>(scan.size());
}

qint32 SimBus::KLReadID(qint32 index) {
    return index >= 0 && index < scan.size() ? static_cast<qint32>(scan[index].first) : 0;
}

qint32 SimBus::KLReadAddress(qint32 index) {
    return index >= 0 && index < scan.size() ? scan[index].second : 0;
}

qint16 SimBus::GetVersionNumber() {
    return versionNumber;
}
