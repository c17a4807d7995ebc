// The translations are complete: lupdate, run over the code on a copy of translations/ (it
// rewrites the files it is given), finds every text the window shows translated and
// finished in every language, and the files in the repository already hold what it finds.
// Texts the code no longer shows (vanished or obsolete) may stay: they reach no window.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// A text the code shows, by its context and Slovak source, with its translation; empty
// when it is unfinished or has none.
using Messages = QMap<QString, QString>;

// The texts in `path` that reach the window, with their translations.
Messages ActiveMessages(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(" cannot be read");
        return {};
    }
    Messages messages;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            const QString text = xml.readElementText();
            if (type != u"vanished" && type != u"obsolete")
                messages.insert(context + QStringLiteral(" | ") + source, type == u"unfinished" ? QString() : text);
        }
    }
    if (xml.hasError())
        error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void everyShownTextIsTranslatedAndFinished_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << "morenky_en.ts";
        QTest::newRow("Czech") << "morenky_cs.ts";
    }
    void everyShownTextIsTranslatedAndFinished()
    {
        QFETCH(QString, file);
        const QString original = QStringLiteral(TRANSLATIONS_DIR "/") + file;
        QTemporaryDir copyFolder;
        QVERIFY(copyFolder.isValid());
        const QString copy = copyFolder.filePath(file);
        QVERIFY(QFile::copy(original, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        QStringList arguments{QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-silent")};
        for (const char* folder : {"platform", "flow", "net", "ui", "app"})
            arguments << QStringLiteral(SOURCE_DIR "/") + QString::fromLatin1(folder);
        arguments << QStringLiteral("-ts") << copy;
        QProcess lupdate;
        lupdate.start(QStringLiteral(LUPDATE), arguments);
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

        QString error;
        const Messages found = ActiveMessages(copy, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!found.isEmpty());
        QStringList untranslated;
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            if (it.value().isEmpty())
                untranslated << it.key();
        QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("untranslated: ") + untranslated.join(QStringLiteral("; "))));

        // The program is built from the repository's file: a text lupdate revives or adds
        // only in the copy would reach no window.
        const Messages kept = ActiveMessages(original, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(kept == found, qPrintable(file + QStringLiteral(" is behind the code: build the target update_translations and translate what it adds")));
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
