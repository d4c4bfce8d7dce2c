/*
 * Opens each built plug-in library from the output folder with QPluginLoader and compares the IID
 * in its metadata with the id given in the data row. Each folder name also gives the library's
 * file name.
 */
#include <QPluginLoader>
#include <QTest>

// Peers and stored files know the plug-ins by these interface ids.
class tst_PluginIds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void metadataCarriesTheKnownId_data();
    void metadataCarriesTheKnownId();
};

void tst_PluginIds::metadataCarriesTheKnownId_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("iid");
    QTest::newRow("datasource") << "vaj.core.datasource"
                                << "vaj.model.Datasource";
    QTest::newRow("domain model") << "vaj.core.domainModel"
                                  << "vaj.model.DomainModel";
    QTest::newRow("folder watcher") << "vaj.core.filesystemwatcher"
                                    << "vaj.core.FileSystemWatcher";
    QTest::newRow("main window") << "vaj.ui.main"
                                 << "vaj.ui.MainWindow";
    QTest::newRow("companies view") << "vaj.ui.CompaniesView"
                                    << "vaj.ui.CompanyView";
}

void tst_PluginIds::metadataCarriesTheKnownId()
{
    QFETCH(QString, folder);
    QFETCH(QString, iid);
    // metaData() reads the embedded metadata without loading the library; the path expects
    // "<folder>/<folder>.so" under the output plugins folder.
    QPluginLoader loader(QStringLiteral(VAJ_OUTPUT_DIR "/plugins/%1/%1.so").arg(folder));
    QCOMPARE(loader.metaData().value("IID").toString(), iid);
}

QTEST_GUILESS_MAIN(tst_PluginIds)
#include "tst_pluginids.moc"
