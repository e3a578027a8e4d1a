/*
 * Decides how a bus library runs and loads it: inside the program, through a bridge process, or
 * through a Windows bridge under wine. PlaneBus turns the path and the settings into a BusPlan or
 * an error text. LadeBus turns the plan into a library object, and BusStarten starts a bridge,
 * handing that start to the bus thread when one exists. Each setting comes from an environment
 * variable first, then from the product's Interface section.
 */
#include "bus/BibliotheksWahl.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "base/Texts.h"
#include "bus/BusFaden.h"
#include "bus/LoadedBusLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>

namespace {
QString Einstellung(const char* schluessel, const char* umgebung, const QString& vorgabe) {
    // An environment value that is non-empty after trimming wins over the stored setting, which is
    // trimmed too.
    const QString wert = qEnvironmentVariable(umgebung).trimmed();
    if (!wert.isEmpty())
        return wert;
    return Einstellungen::LeseText(Produktname(), QStringLiteral("Interface"), QLatin1String(schluessel),
                                   vorgabe)
        .trimmed();
}

// Seconds from the settings; a value that is no positive number gives the default.
double Frist(const char* schluessel, double vorgabe) {
    bool ok = false;
    const double wert = Einstellungen::LeseText(Produktname(), QStringLiteral("Interface"),
                                                QLatin1String(schluessel), QString())
                            .trimmed()
                            .toDouble(&ok);
    return ok && wert > 0 ? wert : vorgabe;
}

QString BrueckenOrdner() {
    // The bridge executables are looked for in KDX_BRIDGE_DIR, else the program's folder, else the
    // current folder when no application object exists.
    const QString ordner = qEnvironmentVariable("KDX_BRIDGE_DIR").trimmed();
    if (!ordner.isEmpty())
        return ordner;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

bool Ausfuehrbar(const QString& programm) {
    // A name with a slash or backslash is checked as a file; a bare name is searched for on the
    // executable path.
    if (programm.contains(QLatin1Char('/')) || programm.contains(QLatin1Char('\\')))
        return QFileInfo(programm).isExecutable();
    return !QStandardPaths::findExecutable(programm).isEmpty();
}
} // namespace

bool WindowsSystem() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// Reads the machine field of a PE header: the 4-byte little-endian offset at 0x3C points to
// "PE\0\0", and the 2-byte machine value follows it. The result is 0 for bytes that are too short
// or lack either signature.
quint16 PeMaschine(const QByteArray& kopf) {
    const auto u = [&](qsizetype pos, int n) -> quint32 {
        quint32 v = 0;
        for (int i = 0; i < n; ++i)
            v |= quint32(quint8(kopf[pos + i])) << (8 * i);
        return v;
    };
    if (kopf.size() < 0x40 || !kopf.startsWith("MZ"))
        return 0;
    const quint32 pe = u(0x3C, 4);
    // pe may be at most size minus 6, so the signature and the 2-byte field after it lie within
    // the bytes read; size is at least 0x40, so the subtraction cannot wrap.
    if (pe > quint32(kopf.size()) - 6 || kopf.mid(pe, 4) != QByteArray("PE\0\0", 4))
        return 0;
    return quint16(u(pe + 4, 2));
}

QString WindowsBruecke(quint16 maschine) {
    // Only the two machine values listed have a bridge; any other gives an empty name, which
    // PlaneBus reports as an error.
    switch (maschine) {
    case 0x014c:
        return QStringLiteral("kdxbridge32.exe");
    case 0x8664:
        return QStringLiteral("kdxbridge64.exe");
    default:
        return QString();
    }
}

BusPlan PlaneBus(const QString& pfad) {
    BusPlan plan;
    BrueckenAufruf& a = plan.aufruf;
    a.name = pfad;
    // Timeouts in seconds default to 10 per call, 60 for long calls and 10 for the bridge start,
    // unless the settings give other positive numbers.
    a.rufFrist = Frist("CallTimeout", 10);
    a.langeFrist = Frist("LongCallTimeout", 60);
    a.startFrist = Frist("BridgeStartTimeout", 10);
    const QFileInfo datei(pfad);
    const QDir ordner(BrueckenOrdner());

    // A .dll, in any letter case, runs through the bridge matching its machine; only the first 64
    // KiB are read for the header.
    if (pfad.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) {
            plan.fehler = TextFor(530).arg(pfad, f.errorString());
            return plan;
        }
        const quint16 maschine = PeMaschine(f.read(64 * 1024));
        const QString bruecke = WindowsBruecke(maschine);
        if (bruecke.isEmpty()) {
            // The error shows the machine value as four hex digits, or "PE ?" when no value could
            // be read.
            plan.fehler = TextFor(538).arg(
                pfad, maschine ? QStringLiteral("PE 0x%1").arg(maschine, 4, 16, QLatin1Char('0'))
                               : QStringLiteral("PE ?"));
            return plan;
        }
        const QString brueckenPfad = ordner.filePath(bruecke);
        if (!QFileInfo::exists(brueckenPfad)) {
            plan.fehler = TextFor(537).arg(pfad, QDir::toNativeSeparators(brueckenPfad));
            return plan;
        }
        // On Windows the bridge runs directly and gets the library path with native separators.
        if (WindowsSystem()) {
            plan.art = Laufart::Bruecke;
            a.programm = brueckenPfad;
            a.bibliothek = QDir::toNativeSeparators(datei.absoluteFilePath());
            return plan;
        }
        // wine, or a command line such as "chroot DIR wine"; the library as a path of drive Z:.
        const QString wine = Einstellung("Wine", "KDX_WINE", QStringLiteral("wine"));
        // The setting is split like a command line. With "chroot DIR wine" the program is chroot
        // and the arguments are DIR, wine and the bridge path.
        QStringList befehl = QProcess::splitCommand(wine);
        if (befehl.isEmpty() || !Ausfuehrbar(befehl.first())) {
            plan.fehler = TextFor(536).arg(pfad, wine);
            return plan;
        }
        plan.art = Laufart::BrueckeWine;
        a.wine = true;
        a.programm = befehl.takeFirst();
        a.argumente = befehl + QStringList{brueckenPfad};
        // The absolute path with its slashes turned into backslashes goes behind Z:, so
        // /opt/x/bus.dll gives Z:\opt\x\bus.dll.
        a.bibliothek = QStringLiteral("Z:") +
                       QString(datei.absoluteFilePath()).replace(QLatin1Char('/'), QLatin1Char('\\'));
        a.startFrist = a.langeFrist; // the first start under wine prepares its prefix
        return plan;
    }

    // Any other file must carry a library suffix for this platform; otherwise the error names its
    // suffix.
    if (!QLibrary::isLibrary(pfad)) {
        plan.fehler = TextFor(538).arg(pfad, datei.suffix());
        return plan;
    }
    // Only the exact value 1 sends a native library through a bridge; any other value returns the
    // plan with no bridge set.
    if (Einstellung("BusBridge", "KDX_BUS_BRIDGE", QStringLiteral("0")) != QLatin1String("1"))
        return plan; // in the program
    const QString brueckenPfad =
        ordner.filePath(WindowsSystem() ? QStringLiteral("kdxbridge.exe") : QStringLiteral("kdxbridge"));
    if (!QFileInfo::exists(brueckenPfad)) {
        plan.fehler = TextFor(537).arg(pfad, QDir::toNativeSeparators(brueckenPfad));
        return plan;
    }
    plan.art = Laufart::Bruecke;
    a.programm = brueckenPfad;
    a.bibliothek = datei.absoluteFilePath();
    return plan;
}

std::unique_ptr<BusLibrary> LadeBus(const QString& pfad, const BusPlan& plan, QString* fehler) {
    // A planned error is passed on without loading anything. The path is loaded here only for a
    // plan that runs in the program; a bridge gets the plan's call data instead.
    if (!plan.fehler.isEmpty()) {
        *fehler = plan.fehler;
        return nullptr;
    }
    if (plan.art == Laufart::ImProgramm) {
        auto bibliothek = std::make_unique<LoadedBusLibrary>();
        if (!bibliothek->Laden(pfad, fehler))
            return nullptr;
        return bibliothek;
    }
    return std::make_unique<BridgeBusLibrary>(plan.aufruf);
}

bool BusStarten(BusLibrary& bibliothek, QString* fehler) {
    auto* bruecke = dynamic_cast<BridgeBusLibrary*>(&bibliothek);
    // A library loaded in the program needs no start and counts as started.
    if (!bruecke)
        return true;
    bool gestartet = false;
    const auto start = [&] { gestartet = bruecke->Starten(fehler); };
    // With a bus thread the start is handed to it through Ausfuehren; otherwise it runs here.
    if (BusFaden* faden = AktuellerBusFaden())
        faden->Ausfuehren(start);
    else
        start();
    return gestartet;
}

QString BusAnzeige(const QString& pfad, Laufart art) {
    // Gives the display text for each way of running with the path filled in; a value outside the
    // three gives the bare path.
    switch (art) {
    case Laufart::ImProgramm:
        return TextFor(545).arg(pfad);
    case Laufart::Bruecke:
        return TextFor(546).arg(pfad);
    case Laufart::BrueckeWine:
        return TextFor(547).arg(pfad);
    }
    return pfad;
}
