#include "shell/EinzelInstanz.h"

#include "base/Product.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {
constexpr int Wartezeit = 1000; // ms for the hand-over to the running instance
const QByteArray Anfrage = "aktivieren\n";
} // namespace

EinzelInstanz::EinzelInstanz(const QString& schluessel, QObject* parent)
    : QObject(parent), name(schluessel) {}

EinzelInstanz::~EinzelInstanz() = default;

QString EinzelInstanz::Schluessel() {
    const QByteArray benutzer =
        QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    return Programmdateiname() + QLatin1Char('-') + QString::fromLatin1(benutzer.left(12));
}

bool EinzelInstanz::Pruefen() {
    // Two programs starting at the same moment take turns here.
    QLockFile sperre(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    sperre.tryLock(Wartezeit);

    QLocalSocket verbindung;
    verbindung.connectToServer(name);
    if (verbindung.waitForConnected(Wartezeit)) {
        verbindung.write(Anfrage);
        verbindung.waitForBytesWritten(Wartezeit);
        verbindung.disconnectFromServer();
        return false;
    }

    // Nobody answers: a socket left by an ended program must not block this one.
    QLocalServer::removeServer(name);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* andere = server->nextPendingConnection()) {
            connect(andere, &QLocalSocket::disconnected, andere, &QObject::deleteLater);
            emit Aktivieren();
        }
    });
    // Without the server the program still runs; only the hand-over is lost.
    server->listen(name);
    return true;
}
