#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// The layers of the program (docs/design.md) as the folders of src/ and sim/ draw them, lowest first:
//   base < bus < every feature's model/ < widgets < window < search < the features < shell < app
// and sim on base, bus and model. A file includes its own level and the ones below; the only edges
// upwards go through the interfaces that carry them: the main window's Hauptfenster (shell/Hauptfenster.h)
// and the pages that the window's page factory alone constructs (InstrumentPage). A feature reaches
// another feature only through its model/ files; the model folders are one level.
namespace {

QString Quelle() {
    return qEnvironmentVariable("KDX_SOURCE_DIR");
}

const QStringList& Stufen() {
    static const QStringList stufen = {
        QStringLiteral("base"),    QStringLiteral("bus"),    QStringLiteral("model"),
        QStringLiteral("widgets"), QStringLiteral("window"), QStringLiteral("search"),
        QStringLiteral("feature"), QStringLiteral("shell"),  QStringLiteral("app")};
    return stufen;
}

struct Ort {
    QString stufe;   // one of Stufen(), or sim
    QString bereich; // the folder: "base", "window", "curves/moisture", ... (a model file: its feature's)
};

Ort Einordnen(const QString& pfad) {
    // pfad relative to the source root, e.g. "src/base/Texts.h" or "sim/SimBus.h"
    if (pfad.startsWith(QStringLiteral("sim/")))
        return {QStringLiteral("sim"), QStringLiteral("sim")};
    const QStringList teile = pfad.mid(4).split(u'/'); // after "src/"
    QString bereich = teile.value(0);
    if (bereich == QStringLiteral("curves") && teile.size() > 2)
        bereich += u'/' + teile.value(1);
    if (teile.contains(QStringLiteral("model")))
        return {QStringLiteral("model"), bereich};
    if (Stufen().contains(bereich))
        return {bereich, bereich};
    return {QStringLiteral("feature"), bereich};
}

// Why the edge von -> nach breaks the rule, or an empty text.
QString Verstoss(const QString& vonPfad, const QString& nachPfad, const Ort& von, const Ort& nach) {
    if (von.stufe == QStringLiteral("sim") || nach.stufe == QStringLiteral("sim")) {
        static const QStringList simDarf = {QStringLiteral("base"), QStringLiteral("bus"),
                                            QStringLiteral("model"), QStringLiteral("sim")};
        if (von.stufe == QStringLiteral("sim") && !simDarf.contains(nach.stufe))
            return QStringLiteral("the simulator sits on base, bus and model only");
        if (nach.stufe == QStringLiteral("sim") && von.stufe != QStringLiteral("sim") &&
            von.stufe != QStringLiteral("app"))
            return QStringLiteral("only app/ knows the simulator");
        return {};
    }
    const qsizetype hoehe = Stufen().indexOf(von.stufe);
    const qsizetype ziel = Stufen().indexOf(nach.stufe);
    if (ziel > hoehe) {
        const bool hauptfenster = nachPfad == QStringLiteral("src/shell/Hauptfenster.h") &&
                                  hoehe >= Stufen().indexOf(QStringLiteral("widgets"));
        const bool seitenFabrik = vonPfad == QStringLiteral("src/window/PageFactory.cpp") &&
                                  nach.stufe == QStringLiteral("feature");
        if (!hauptfenster && !seitenFabrik)
            return QStringLiteral("%1 is below %2").arg(von.bereich, nach.bereich);
    }
    if (von.stufe == QStringLiteral("feature") && nach.stufe == QStringLiteral("feature") &&
        von.bereich != nach.bereich)
        return QStringLiteral("the widgets of %1 belong to that feature").arg(nach.bereich);
    if (von.stufe == QStringLiteral("shell") &&
        (nach.stufe == QStringLiteral("window") || nach.stufe == QStringLiteral("feature")))
        return QStringLiteral("the shell knows instrument windows only through the window table");
    return {};
}

// The path of an #include "..." from the repository root, or empty when it names no file there.
QString Aufloesen(const QString& wurzel, const QString& vonPfad, const QString& ziel) {
    const QDir root(wurzel);
    const QString nebenan = QDir::cleanPath(QFileInfo(vonPfad).path() + u'/' + ziel);
    const QString ausWurzel = ziel.startsWith(QStringLiteral("sim/")) ? ziel : QStringLiteral("src/") + ziel;
    for (const QString& kandidat : {nebenan, ausWurzel}) {
        if (kandidat.startsWith(QStringLiteral("../")) || !QFile::exists(root.filePath(kandidat)))
            continue;
        if (kandidat.startsWith(QStringLiteral("src/")) || kandidat.startsWith(QStringLiteral("sim/")))
            return kandidat;
    }
    return {};
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT
private slots:
    void includesFollowTheLayers() {
        const QString wurzel = Quelle();
        const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
        QStringList fehler;
        int dateien = 0;
        for (const QString& ordner : {QStringLiteral("src"), QStringLiteral("sim")}) {
            QDirIterator it(wurzel + u'/' + ordner, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString voll = it.next();
                const QString pfad = voll.mid(wurzel.size() + 1);
                QFile datei(voll);
                QVERIFY(datei.open(QIODevice::ReadOnly));
                ++dateien;
                const Ort von = Einordnen(pfad);
                auto treffer = include.globalMatch(QString::fromUtf8(datei.readAll()));
                while (treffer.hasNext()) {
                    const QString ziel = treffer.next().captured(1);
                    // As the compiler looks: beside the including file first, then from the
                    // source root ("base/...", "sim/..."). What resolves nowhere is an error:
                    // a header that the rule could not see.
                    const QString zielPfad = Aufloesen(wurzel, pfad, ziel);
                    if (zielPfad.isEmpty()) {
                        fehler
                            << QStringLiteral("%1 includes %2, which is not in src/ or sim/").arg(pfad, ziel);
                        continue;
                    }
                    const QString grund = Verstoss(pfad, zielPfad, von, Einordnen(zielPfad));
                    if (!grund.isEmpty())
                        fehler << QStringLiteral("%1 includes %2: %3").arg(pfad, ziel, grund);
                }
            }
        }
        QVERIFY(dateien > 50);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
