// The English catalogues of the main window, the document lists with their details pane, and the
// search: each text a user reads stands there as it is given, word for word (spelling, case and
// punctuation included).
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Message id -> English text of one catalogue; for a plural message its plural form.
QHash<QString, QString> readCatalogue(const QString& file)
{
    // A catalogue that cannot be opened gives an empty hash, which the isEmpty check in
    // textsAsGiven reports with the plugin name.
    QHash<QString, QString> texts;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&source);
    QString id;
    bool plural = false;
    // Each translation is filed under the id of the message element read most recently before it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            // Plural messages are marked with numerus="yes"; all others keep their single text.
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("translation")) {
            // For a plural message the child numerusform texts come back joined with the line
            // breaks between them. For example, "%n Document\n%n Documents" becomes "%n Documents"
            // in the line below.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            // The forms of a plural message one a line, the last the plural one.
            texts.insert(id, plural ? text.section(QLatin1Char('\n'), -1).trimmed() : text);
        }
    }
    // Any parse error discards everything read so far, so a broken file fails at the emptiness
    // check instead of comparing a partial catalogue.
    return xml.hasError() ? QHash<QString, QString>() : texts;
}

} // namespace

class tst_EnglishTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textsAsGiven_data();
    void textsAsGiven();
};

void tst_EnglishTexts::textsAsGiven_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    // These are plugin folder names; textsAsGiven builds each catalogue's path from them.
    const QString main = QStringLiteral("vaj.ui.main");
    const QString documents = QStringLiteral("vaj.ui.DocumentView");
    // The main window: its search box before a view sets its own text, the close question, the
    // storage-locations page.
    QTest::newRow("search box") << main << "TypeToSearch"
                                << "Type to search";
    QTest::newRow("close question") << main << "exitOrRunInBackground"
                                    << "Exit vaj or continue to run in background?";
    QTest::newRow("keep the answer") << main << "AlwaysDoThat"
                                     << "Always do that";
    QTest::newRow("sort") << main << "SortBy"
                          << "Sort By:";
    QTest::newRow("locations title") << main << "FolderConnectTitle"
                                     << "Where are your documents?";
    QTest::newRow("locations subtitle")
        << main << "FolderConnectSubtitle"
        << "For the best experience, let vaj know all the locations on your computer where you have "
           "documents stored.";
    QTest::newRow("known") << main << "Added"
                           << "Known Locations";
    QTest::newRow("recommended") << main << "Recommended"
                                 << "Recommended Locations";
    QTest::newRow("use") << main << "UseLocation"
                         << "Use";
    // Compared after the XML reader has resolved entities, so an apostrophe stored as an entity in
    // the file still matches.
    QTest::newRow("forget") << main << "ForgetLocation"
                            << "Don't use anymore";
    QTest::newRow("repair") << main << "RepairLocation"
                            << "Fix errors";
    // "Can not" is expected as two words, exactly as given.
    QTest::newRow("refused folder") << main << "ErrorCantCreateWatchedFolder"
                                    << "Can not add this folder";
    // The searches: the documents view's search box, filters and their names.
    QTest::newRow("documents search box") << documents << "SearchYourDocuments"
                                          << "Search Your Documents";
    QTest::newRow("filter popup") << documents << "FilterDialogPlaceholder"
                                  << "Type to filter";
    QTest::newRow("no flag") << documents << "document.flag/none"
                             << "Not flagged";
    QTest::newRow("waiting type") << documents << "document.type/unprocessed"
                                  << "Not yet analyzed";
    QTest::newRow("failed type") << documents << "document.type/unknown"
                                 << "Unknown Document-Type";
    QTest::newRow("language") << documents << "Undetermined"
                              << "Undetermined";
    // The details pane.
    QTest::newRow("count") << documents << "DocumentCount"
                           << "%n Documents";
    QTest::newRow("new tag") << documents << "CreateNewTag"
                             << "Create new tag";
    QTest::newRow("add company") << documents << "ButtonAddCompany"
                                 << "Add Company...";
    QTest::newRow("add person") << documents << "ButtonAddPerson"
                                << "Add Person...";
    QTest::newRow("add place") << documents << "ButtonAddPlace"
                               << "Add Place...";
    QTest::newRow("add label") << documents << "ButtonAddLabel"
                               << "Add Label...";
    QTest::newRow("tag name") << documents << "AddDialogPlaceholder"
                              << "Name";
}

void tst_EnglishTexts::textsAsGiven()
{
    QFETCH(QString, plugin);
    QFETCH(QString, id);
    QFETCH(QString, text);
    const QHash<QString, QString> catalogue
        = readCatalogue(QStringLiteral(VAJ_SOURCE_DIR "/plugins/%1/translations/plugin_en.ts").arg(plugin));
    // The three checks fail apart from one another, so the message tells a missing or broken file
    // from a missing id or a changed text.
    QVERIFY2(!catalogue.isEmpty(), qPrintable(plugin));
    QVERIFY2(catalogue.contains(id), qPrintable(id));
    QCOMPARE(catalogue.value(id), text);
}

// Only files and XML are read, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_EnglishTexts)
#include "tst_englishtexts.moc"
