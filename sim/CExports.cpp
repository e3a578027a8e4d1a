// The demo bus behind the bus library's C functions: libkdxbus_sim.so, a stand-in for the maker's
// library (point KDX_BUS_LIBRARY at it).
#include "base/Clock.h"
#include "bus/BusLibraryExports.h"
#include "sim/DemoBus.h"
#include "sim/SimBus.h"

#include <type_traits>

#define KDX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// KDX_SIM_FIXED_CLOCK=1: the simulator's clock stands still except for its own waits, so two runs
// of the same calls answer alike (the tests of the bridge process against the library in the program).
class FesteUhr : public Clock {
public:
    qint64 tickMs() override { return tick; }
    QDateTime now() override { return jetzt; }
    void wait(qint64 ms) override {
        tick += ms;
        jetzt = jetzt.addMSecs(ms);
    }

private:
    qint64 tick = 1000;
    QDateTime jetzt{QDate(2026, 3, 5), QTime(12, 0)};
};

struct DemoBusHolder {
    // KDX_SIM_LATENCY_MS: each exchange blocks that long (the benchmark of the bridge process).
    DemoBusHolder() {
        if (qEnvironmentVariableIntValue("KDX_SIM_FIXED_CLOCK") == 1)
            SetzeUhr(&uhr);
        BaueDemobus(bus);
        bus.latencyMs = qEnvironmentVariableIntValue("KDX_SIM_LATENCY_MS");
    }
    ~DemoBusHolder() {
        if (&Uhr() == &uhr)
            SetzeUhr(nullptr);
    }
    FesteUhr uhr;
    SimBus bus;
};

SimBus& Demobus() {
    static DemoBusHolder holder;
    return holder.bus;
}
} // namespace

KDX_EXPORT int32_t KLOpenCom(int32_t port, int32_t speed, int32_t mode) {
    return Demobus().KLOpenCom(port, speed, mode);
}
KDX_EXPORT void KLCloseCom() {
    Demobus().KLCloseCom();
}
KDX_EXPORT int16_t KLSysinit(int32_t flag) {
    return Demobus().KLSysinit(flag);
}
KDX_EXPORT int32_t KLReadID(int32_t index) {
    return Demobus().KLReadID(index);
}
KDX_EXPORT int32_t KLReadAddress(int32_t index) {
    return Demobus().KLReadAddress(index);
}
KDX_EXPORT int16_t KLTransmit(int32_t address, int32_t code, int16_t* word, double* value, int32_t* number) {
    return Demobus().KLTransmit(address, code, word, value, number);
}
KDX_EXPORT int16_t KLTransmitString(int32_t address, int32_t code, int16_t* word, uint8_t* buffer,
                                    int32_t* number) {
    return Demobus().KLTransmitString(address, code, word, buffer, number);
}
KDX_EXPORT int32_t GetUnit(int32_t code, uint8_t* buffer) {
    return Demobus().GetUnit(code, buffer);
}
KDX_EXPORT int32_t GetMeasurement(int32_t code, uint8_t* buffer) {
    return Demobus().GetMeasurement(code, buffer);
}
KDX_EXPORT void GetType(int32_t id, uint8_t* buffer) {
    Demobus().GetType(id, buffer);
}
KDX_EXPORT int32_t GetErrorMessageRet(int32_t status, uint8_t* buffer) {
    return Demobus().GetErrorMessageRet(status, buffer);
}
KDX_EXPORT int32_t GetErrorMessageFL(double errorValue, uint8_t* buffer) {
    return Demobus().GetErrorMessageFL(errorValue, buffer);
}
KDX_EXPORT int16_t GetVersionNumber() {
    return Demobus().GetVersionNumber();
}
KDX_EXPORT int32_t ConvertIntsToFloat(int16_t word1, int16_t word2, float* result) {
    return Demobus().ConvertIntsToFloat(word1, word2, result);
}
KDX_EXPORT int32_t ConvertIntsToDate(int16_t word1, int16_t word2, double* result) {
    return Demobus().ConvertIntsToDate(word1, word2, result);
}
KDX_EXPORT int32_t ConvertFloatToInts(float value, int16_t* word1, int16_t* word2) {
    return Demobus().ConvertFloatToInts(value, word1, word2);
}
KDX_EXPORT int32_t SearchForComPorts(int16_t* ports, int32_t* count) {
    return Demobus().SearchForComPorts(ports, count);
}

// The exported functions have exactly the types the loader resolves.
#define KDX_SAME_TYPE(name) static_assert(std::is_same_v<decltype(&::name), BusExport::name>, #name)
KDX_SAME_TYPE(KLOpenCom);
KDX_SAME_TYPE(KLCloseCom);
KDX_SAME_TYPE(KLSysinit);
KDX_SAME_TYPE(KLReadID);
KDX_SAME_TYPE(KLReadAddress);
KDX_SAME_TYPE(KLTransmit);
KDX_SAME_TYPE(KLTransmitString);
KDX_SAME_TYPE(GetUnit);
KDX_SAME_TYPE(GetMeasurement);
KDX_SAME_TYPE(GetType);
KDX_SAME_TYPE(GetErrorMessageRet);
KDX_SAME_TYPE(GetErrorMessageFL);
KDX_SAME_TYPE(GetVersionNumber);
KDX_SAME_TYPE(ConvertIntsToFloat);
KDX_SAME_TYPE(ConvertIntsToDate);
KDX_SAME_TYPE(ConvertFloatToInts);
KDX_SAME_TYPE(SearchForComPorts);
