#include "files/model/DateiSicherung.h"

#include "base/RuntimeErrors.h"

#include <QSaveFile>

int DateiSichern(const QString& pfad, const QByteArray& bytes) {
    QSaveFile datei(pfad);
    // Unbuffered, so a short write shows in write() itself; commit() would otherwise rename a
    // temporary file over the old one even when its last buffer never reached the disk.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Laufzeitfehler::PfadZugriffsfehler;
    qint64 geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const qint64 n = datei.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        if (n <= 0 || datei.error() != QFileDevice::NoError) {
            datei.cancelWriting();
            return Laufzeitfehler::PfadZugriffsfehler;
        }
        geschrieben += n;
    }
    if (!datei.flush() || datei.error() != QFileDevice::NoError) {
        datei.cancelWriting();
        return Laufzeitfehler::PfadZugriffsfehler;
    }
    return datei.commit() ? 0 : Laufzeitfehler::PfadZugriffsfehler;
}
