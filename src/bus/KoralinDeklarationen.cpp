#include "bus/KoralinDeklarationen.h"

#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "shell/Globales.h"
#include "shell/ProgramState.h"
#include "shell/Texts.h"

#include <array>

namespace {
using Puffer = std::array<quint8, BusLibrary::BufferSize>;

QString Text(const Puffer& puffer) {
    return BytesZuText(puffer.data(), static_cast<int>(puffer.size()));
}
} // namespace

QString FehlerText(qint32 status) {
    Puffer puffer{};
    if (BusVorhanden())
        Bus().GetErrorMessageRet(status + BusTextOffset, puffer.data());
    puffer.back() = 0;
    return Fehlerpraefix + QString::number(status) + QStringLiteral(": ") + Text(puffer);
}

QString FehlerwertText(double value) {
    Puffer puffer{};
    if (BusVorhanden())
        Bus().GetErrorMessageFL(value + BusTextOffset, puffer.data());
    puffer.back() = 0;
    return Text(puffer);
}

QString EinheitText(qint32 code) {
    Puffer puffer{};
    if (BusVorhanden())
        Bus().GetUnit(code + BusTextOffset, puffer.data());
    puffer.back() = 0;
    return Text(puffer);
}

QString MessartText(qint32 code) {
    Puffer puffer{};
    if (BusVorhanden())
        Bus().GetMeasurement(code + BusTextOffset, puffer.data());
    puffer.back() = 0;
    return Text(puffer);
}

QString TypText(qint32 id) {
    if (static_cast<quint32>(id) <= 0xFFFFFu)
        return QStringLiteral("KDX 4xxx");
    Puffer puffer{};
    if (BusVorhanden())
        Bus().GetType(id, puffer.data());
    puffer.back() = 0;
    return Text(puffer);
}

QString DllVersionText() {
    const quint16 version = BusVorhanden() ? static_cast<quint16>(Bus().GetVersionNumber()) : 0;
    const QString major = QString::number(version >> 8, 16).toUpper();
    const QString minor = QStringLiteral("%1").arg(version & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("KORALIN32e.DLL V") + major + QStringLiteral(".") + minor;
}
