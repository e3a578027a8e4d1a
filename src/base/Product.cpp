/*
 * Holds the product name, executable name and version as module state that starts from build-time
 * values; the Setze functions replace any of them for tests and the variants' start-up.
 */
#include "base/Product.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString produktname = QStringLiteral(KDX_PRODUCT_NAME);
QString programmdateiname;
int major = KDX_VERSION_MAJOR;
int minor = KDX_VERSION_MINOR;
int revision = KDX_VERSION_PATCH;
} // namespace

QString Produktname() {
    return produktname;
}

QString Programmdateiname() {
    // A name set through SetzeProgrammdateiname wins; otherwise the running application's file
    // name without its last suffix, and the fixed default when no application object exists yet.
    if (!programmdateiname.isEmpty())
        return programmdateiname;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("KDXKonfig");
}

int VersionMajor() {
    return major;
}
int VersionMinor() {
    return minor;
}
int VersionRevision() {
    return revision;
}

void SetzeProduktname(const QString& name) {
    produktname = name;
}
void SetzeProgrammdateiname(const QString& name) {
    programmdateiname = name;
}

void SetzeVersion(int ma, int mi, int re) {
    major = ma;
    minor = mi;
    revision = re;
}
