#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user and executable: a second start asks the first one to come to the
// front and ends.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    explicit EinzelInstanz(const QString& schluessel, QObject* parent = nullptr);
    ~EinzelInstanz() override;

    // true: no other instance runs, this one now answers later starts.
    // false: another instance runs and has been asked to come to the front.
    bool Pruefen();

    // The key of this executable for the current user.
    static QString Schluessel();

signals:
    // A later start wants this instance in front.
    void Aktivieren();

private:
    QString name;
    QLocalServer* server = nullptr;
};
