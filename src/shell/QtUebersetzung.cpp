/*
 * Loads Qt's own translation catalogue that matches LanguageOffset. The previous catalogue is
 * removed first, so at most one stays installed. The known folders are searched in order.
 */
#include "shell/QtUebersetzung.h"

#include "base/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
QTranslator* geladen = nullptr;
}

bool QtUebersetzungLaden() {
    if (!QCoreApplication::instance())
        return false;
    // Removed and deleted before anything else, so a change to English also drops the old
    // catalogue.
    if (geladen) {
        QCoreApplication::removeTranslator(geladen);
        delete geladen;
        geladen = nullptr;
    }
    // 1000 maps to "de" and 3000 to "cs"; any other offset, such as 2000, needs no catalogue.
    const QString sprache = LanguageOffset == 1000   ? QStringLiteral("de")
                            : LanguageOffset == 3000 ? QStringLiteral("cs")
                                                     : QString();
    // Nothing is needed, so this counts as success; Qt's built-in English texts apply.
    if (sprache.isEmpty())
        return true;
    // Qt's folder, else a folder "translations" beside the program (a Windows installation).
    const QStringList ordner = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    for (const QString& pfad : ordner) {
        // Tries "qt_" plus the language code in each folder in turn; the first folder that has it
        // wins.
        if (uebersetzung->load(QStringLiteral("qt_") + sprache, pfad)) {
            QCoreApplication::installTranslator(uebersetzung);
            geladen = uebersetzung;
            return true;
        }
    }
    // No folder held the catalogue: the translator is deleted and geladen stays null.
    delete uebersetzung;
    return false;
}
