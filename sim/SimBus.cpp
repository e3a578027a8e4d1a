// Placeholder until the simulator lands.
#include "sim/SimBus.h"

struct SimBus::Impl {};

SimBus::SimBus() : d(new Impl) {}
SimBus::~SimBus() { delete d; }
SimInstrument& SimBus::addInstrument(const SimInstrument& instrument)
{
    instruments.push_back(std::make_unique<SimInstrument>(instrument));
    return *instruments.back();
}
SimInstrument* SimBus::instrumentAt(int) { return nullptr; }
SimInstrument* SimBus::instrumentAtBase(int) { return nullptr; }
void SimBus::removeAll() { instruments.clear(); }
QVector<SimBus::LogEntry> SimBus::requests(int) const { return {}; }
QVector<SimBus::LogEntry> SimBus::requestsTo(int, int) const { return {}; }
qint32 SimBus::KLOpenCom(qint32, qint32, qint32) { return 0; }
void SimBus::KLCloseCom() {}
qint16 SimBus::KLSysinit(qint32) { return 0; }
qint32 SimBus::KLReadID(qint32) { return 0; }
qint32 SimBus::KLReadAddress(qint32) { return 0; }
qint16 SimBus::KLTransmit(qint32, qint32, qint16*, double*, qint32*) { return -23; }
qint16 SimBus::KLTransmitString(qint32, qint32, qint16*, quint8*, qint32*) { return -23; }
qint32 SimBus::GetUnit(qint32, quint8* b) { b[0] = 0; return 0; }
qint32 SimBus::GetMeasurement(qint32, quint8* b) { b[0] = 0; return 0; }
void SimBus::GetType(qint32, quint8* b) { b[0] = 0; }
qint32 SimBus::GetErrorMessageRet(qint32, quint8* b) { b[0] = 0; return 0; }
qint32 SimBus::GetErrorMessageFL(double, quint8* b) { b[0] = 0; return 0; }
qint16 SimBus::GetVersionNumber() { return versionNumber; }
qint32 SimBus::ConvertIntsToFloat(qint16, qint16, float*) { return 0; }
qint32 SimBus::ConvertIntsToDate(qint16, qint16, double*) { return 0; }
qint32 SimBus::ConvertFloatToInts(float, qint16*, qint16*) { return 0; }
qint32 SimBus::SearchForComPorts(qint16*, qint16* count) { *count = 0; return 0; }
