#pragma once

#include <cstdint>

// The bus library's functions as a shared library exports them: C linkage, plain pointers.
// The loader resolves them by these names; the simulator's library defines them.
namespace BusExport {
using KLOpenCom = int32_t (*)(int32_t port, int32_t speed, int32_t mode);
using KLCloseCom = void (*)();
using KLSysinit = int16_t (*)(int32_t flag);
using KLReadID = int32_t (*)(int32_t index);
using KLReadAddress = int32_t (*)(int32_t index);
using KLTransmit = int16_t (*)(int32_t address, int32_t code, int16_t* word, double* value, int32_t* number);
using KLTransmitString = int16_t (*)(int32_t address, int32_t code, int16_t* word, uint8_t* buffer,
                                     int32_t* number);
using GetUnit = int32_t (*)(int32_t code, uint8_t* buffer);
using GetMeasurement = int32_t (*)(int32_t code, uint8_t* buffer);
using GetType = void (*)(int32_t id, uint8_t* buffer);
using GetErrorMessageRet = int32_t (*)(int32_t status, uint8_t* buffer);
using GetErrorMessageFL = int32_t (*)(double errorValue, uint8_t* buffer);
using GetVersionNumber = int16_t (*)();
using ConvertIntsToFloat = int32_t (*)(int16_t word1, int16_t word2, float* result);
using ConvertIntsToDate = int32_t (*)(int16_t word1, int16_t word2, double* result);
using ConvertFloatToInts = int32_t (*)(float value, int16_t* word1, int16_t* word2);
using SearchForComPorts = int32_t (*)(int16_t* ports, int32_t* count);

// Every function name, in the order the loader resolves them.
inline constexpr const char* Names[] = {
    "KLOpenCom",          "KLCloseCom",        "KLSysinit",        "KLReadID",           "KLReadAddress",
    "KLTransmit",         "KLTransmitString",  "GetUnit",          "GetMeasurement",     "GetType",
    "GetErrorMessageRet", "GetErrorMessageFL", "GetVersionNumber", "ConvertIntsToFloat", "ConvertIntsToDate",
    "ConvertFloatToInts", "SearchForComPorts"};
} // namespace BusExport
