/*
 * Reads the text tables once from the *.tsv resources under :/texts into one hash keyed by
 * absolute number, then answers lookups in the current language. A two-field line "L<number>" plus
 * text stores that absolute number as it stands. A four-field line stores relative number n
 * (0..999) for languages 1 to 3 at 1000 times the language plus n. TextFor adds LanguageOffset to
 * pick the language.
 */
#include "base/Texts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

// The tables live in the static core library; without this reference the linker drops them.
static void LadeTextRessourcen() {
    Q_INIT_RESOURCE(kdx_resources);
}

int LanguageOffset = 2000;
int BusTextOffset = 4096;

namespace {

QString Entschluesseln(const QString& feld) {
    QString text;
    text.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if (feld[i] == u'\\' && i + 1 < feld.size()) {
            const QChar c = feld[++i];
            text += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
        } else {
            text += feld[i];
        }
    }
    return text;
}

// The table as absolute entries, read once from the resources.
const QHash<int, QString>& Tabelle() {
    static const QHash<int, QString> tabelle = [] {
        LadeTextRessourcen();
        QHash<int, QString> t;
        QStringList zeilen;
        const QDir ordner(QStringLiteral(":/texts"));
        // Files are read in name order and their lines joined, so a later entry for the same
        // number replaces an earlier one.
        for (const QString& name : ordner.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QFile datei(ordner.filePath(name));
            if (datei.open(QIODevice::ReadOnly))
                zeilen += QString::fromUtf8(datei.readAll()).split(u'\n');
        }
        for (const QString& roh : zeilen) {
            const QString zeile = roh.endsWith(u'\r') ? roh.chopped(1) : roh;
            if (zeile.isEmpty() || zeile.startsWith(u'#'))
                continue;
            const QStringList felder = zeile.split(u'\t');
            if (felder.size() == 2 && felder[0].startsWith(u'L')) {
                bool ok = false;
                const int nummer = felder[0].mid(1).toInt(&ok);
                if (ok)
                    t.insert(nummer, Entschluesseln(felder[1]));
                continue;
            }
            if (felder.size() != 4)
                continue;
            bool ok = false;
            const int n = felder[0].toInt(&ok);
            if (!ok || n < 0 || n > 999)
                continue;
            for (int sprache = 1; sprache <= 3; ++sprache)
                t.insert(sprache * 1000 + n, Entschluesseln(felder[sprache]));
        }
        return t;
    }();
    return tabelle;
}

} // namespace

QString TextEntry(int absolute) {
    const auto& t = Tabelle();
    const auto it = t.constFind(absolute);
    // A missing number gives "#" followed by the number; absolute 2999, for example, gives
    // "#2999".
    return it == t.constEnd() ? QStringLiteral("#%1").arg(absolute) : it.value();
}

QString TextFor(int n) {
    return TextEntry(n + LanguageOffset);
}

bool TextVorhanden(int n) {
    const auto& t = Tabelle();
    // Checks the entries 1000+n, 2000+n and 3000+n; an empty text counts as missing.
    for (int sprache = 1; sprache <= 3; ++sprache) {
        const auto it = t.constFind(sprache * 1000 + n);
        if (it == t.constEnd() || it.value().isEmpty())
            return false;
    }
    return true;
}

int BusTextOffsetFuer(int languageOffset) {
    // Offsets up to 1000 give 0; any larger one gives 4096.
    return languageOffset <= 1000 ? 0 : 4096;
}
