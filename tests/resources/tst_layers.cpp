#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The layers of the program (docs/design.md) as the #include lines of src/ and sim/ draw them:
//   base  <- bus, model <- gui <- app        sim sits on base, bus and model
// plus the rule between features: a page or feature folder reaches another feature only through
// its model/ files; only the window's page factory constructs the pages.
namespace {

QString Quelle() {
    return qEnvironmentVariable("KDX_SOURCE_DIR");
}

// The base files, as CMakeLists.txt names them (one list for the build and for this test).
QSet<QString> Basisnamen() {
    QFile cmake(Quelle() + QStringLiteral("/CMakeLists.txt"));
    if (!cmake.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(cmake.readAll());
    const auto treffer = QRegularExpression(QStringLiteral("set\\(KDXBASE_NAMES([^)]*)\\)")).match(text);
    QSet<QString> namen;
    for (const QString& n :
         treffer.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        namen.insert(n);
    return namen;
}

struct Ort {
    QString schicht; // base, bus, model, gui, app, sim
    QString bereich; // feature folder of a gui or model file ("shell", "window", "curves/moisture", ...)
};

Ort Einordnen(const QString& pfad, const QSet<QString>& basis) {
    // pfad relative to the source root, e.g. "src/shell/Texts.h" or "sim/SimBus.h"
    if (pfad.startsWith(QStringLiteral("sim/")))
        return {QStringLiteral("sim"), QStringLiteral("sim")};
    QString rest = pfad.mid(4); // after "src/"
    const QStringList teile = rest.split(u'/');
    QString bereich = teile.value(0);
    if (bereich == QStringLiteral("curves") && teile.size() > 2)
        bereich += u'/' + teile.value(1);
    const QString datei = teile.last();
    const QString name = datei.left(datei.lastIndexOf(u'.'));
    if (bereich == QStringLiteral("app"))
        return {QStringLiteral("app"), bereich};
    if (rest.contains(QStringLiteral("/model/")))
        return {QStringLiteral("model"), bereich};
    if (bereich == QStringLiteral("shell") && basis.contains(name))
        return {QStringLiteral("base"), bereich};
    if (bereich == QStringLiteral("bus") && !datei.startsWith(QStringLiteral("frm_")))
        return {QStringLiteral("bus"), bereich};
    return {QStringLiteral("gui"), bereich};
}

// Why the edge von -> nach breaks the rule, or an empty text.
QString Verstoss(const QString& vonPfad, const Ort& von, const Ort& nach) {
    static const QHash<QString, QSet<QString>> erlaubt = {
        {QStringLiteral("base"), {QStringLiteral("base")}},
        {QStringLiteral("bus"), {QStringLiteral("base"), QStringLiteral("bus"), QStringLiteral("model")}},
        {QStringLiteral("model"), {QStringLiteral("base"), QStringLiteral("bus"), QStringLiteral("model")}},
        {QStringLiteral("gui"),
         {QStringLiteral("base"), QStringLiteral("bus"), QStringLiteral("model"), QStringLiteral("gui")}},
        {QStringLiteral("app"),
         {QStringLiteral("base"), QStringLiteral("bus"), QStringLiteral("model"), QStringLiteral("gui"),
          QStringLiteral("sim")}},
        {QStringLiteral("sim"),
         {QStringLiteral("base"), QStringLiteral("bus"), QStringLiteral("model"), QStringLiteral("sim")}},
    };
    if (!erlaubt.value(von.schicht).contains(nach.schicht))
        return QStringLiteral("%1 may not include %2").arg(von.schicht, nach.schicht);
    if (von.schicht == QStringLiteral("gui") && nach.schicht == QStringLiteral("gui")) {
        // The shell and the window are shared; a feature's widgets belong to that feature.
        static const QSet<QString> gemeinsam = {QStringLiteral("shell"), QStringLiteral("window"),
                                                QStringLiteral("bus")};
        if (!gemeinsam.contains(nach.bereich) && nach.bereich != von.bereich &&
            !vonPfad.endsWith(QStringLiteral("src/window/PageFactory.cpp")))
            return QStringLiteral("the widgets of %1 belong to that feature").arg(nach.bereich);
        if (von.bereich == QStringLiteral("shell") && nach.bereich != QStringLiteral("shell") &&
            nach.bereich != QStringLiteral("bus"))
            return QStringLiteral("the shell knows instrument windows only through the window table");
    }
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
        const QSet<QString> basis = Basisnamen();
        QVERIFY2(basis.contains(QStringLiteral("Texts")), "CMakeLists.txt names no base files");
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
                const Ort von = Einordnen(pfad, basis);
                auto treffer = include.globalMatch(QString::fromUtf8(datei.readAll()));
                while (treffer.hasNext()) {
                    const QString ziel = treffer.next().captured(1);
                    // As the compiler looks: beside the including file first, then from the
                    // source root ("shell/...", "sim/..."). What resolves nowhere is an error:
                    // a header that the rule could not see.
                    const QString zielPfad = Aufloesen(wurzel, pfad, ziel);
                    if (zielPfad.isEmpty()) {
                        fehler
                            << QStringLiteral("%1 includes %2, which is not in src/ or sim/").arg(pfad, ziel);
                        continue;
                    }
                    const QString grund = Verstoss(pfad, von, Einordnen(zielPfad, basis));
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
