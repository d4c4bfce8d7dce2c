// The analysis plug-in as the host loads it, beside the database and domain-model plug-ins and
// our engine: documents inserted as not yet analysed are analysed once each, and the progress
// notification runs to its end.

#include "analysisfixtures.h"
#include "model/document.h"
#include "model/domainmodel.h"
#include "platform/notifications/notificationsimpl.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

using namespace vaj;

namespace {
const QString pluginsFolder = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/");
constexpr int documentCount = 5;
// Instrumented by a sanitizer, the engine's start (word lists, gazetteer) and its work run many
// times slower, and the first document waits for both on a loaded machine.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int slowdown = 6;
#else
constexpr int slowdown = 1;
#endif
constexpr int engineWaitMsecs = 30000 * slowdown;

} // namespace

class tst_AnalysisPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void documentsAreAnalysedOnceEach();
};

void tst_AnalysisPlugin::documentsAreAnalysedOnceEach()
{
    // Only ever empty the data folder of the home CTest gives this test, never a user's own.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QVERIFY2(dataFolder.startsWith(QStringLiteral(VAJ_OUTPUT_DIR).section('/', 0, -2) + "/test-home/"),
        qPrintable(dataFolder));
    QDir(dataFolder).removeRecursively();
    QTemporaryDir files;

    status::NotificationsImpl notifications;
    // Every notification passes the application object once, as the taskbar progress sees them.
    testing::NotificationWatcher watcher;
    testing::FakeBlobStorage blobs;
    PluginSystem system;
    auto registry = system.registry();
    // As the host does: the notifications service is there before any plug-in.
    registry->registerService("vaj.core.Notifications", &notifications);
    for (const char* plugin : { "vaj.kelo.processing", "vaj.core.datasource", "vaj.core.domainModel" })
        system.loadPlugin(pluginsFolder + plugin);
    auto* model = qobject_cast<model::DomainModel*>(registry->service("vaj.model.DomainModel"));
    QVERIFY(model);

    QList<qulonglong> ids;
    for (int i = 0; i < documentCount; ++i) {
        const QString path = files.filePath(QString("note-%1.txt").arg(i));
        QVERIFY(testing::writeFile(path,
            QString("Rechnung %1 der Muster Handel GmbH in Hamburg, bitte "
                    "überweisen Sie den Betrag bis Ende des Monats.")
                .arg(i)
                .toUtf8()));
        model::Document document { QFileInfo(path) };
        QVERIFY(model->addDocument(document, model::Parameters()));
        ids << document.id();
    }
    // The blob storage comes last: only now may the driver start.
    registry->registerService("vaj.data.BlobStorage", &blobs);

    auto statusOf = [&](qulonglong id) { return int(model->getDocumentById(id)->keloKitStatus()); };
    for (qulonglong id : ids)
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(id), int(model::Document::Success), engineWaitMsecs);
    QCOMPARE(model->getDocumentById(ids.first())->type(), QString("invoice"));
    QTRY_VERIFY(!notifications.currentNotification());

    // Once each: one change to Success per document in the change log.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
    db.setDatabaseName(dataFolder + "/vaj.sqlite");
    QVERIFY(db.open());
    for (qulonglong id : ids) {
        QSqlQuery query(db);
        QVERIFY(query.exec(QString("select count(*) from [HistoryEvents] where [documentId] = %1 and "
                                   "[changeData] like '%\"keloKitStatus\":1%'")
                               .arg(id)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }
    db.close();

    QStringList counts;
    QStringList messages;
    for (const auto& notification : watcher.seen) {
        messages << notification->message();
        if (notification->maxValue > 0)
            counts << QString("%1/%2").arg(int(notification->value)).arg(int(notification->maxValue));
    }
    // The startup notification, then the analysis counted to its end, in the user's language.
    QCOMPARE(counts, QStringList { QString("%1/%1").arg(documentCount) });
    QCOMPARE(messages.first(), QString("Starting Document Analysis"));
    const QRegularExpression progress(QString("^Analysing note-\\d \\[\\d/%1\\]$").arg(documentCount));
    QVERIFY2(!messages.filter(progress).isEmpty(), qPrintable(messages.join(" | ")));
    system.aboutToQuit();
}

QTEST_GUILESS_MAIN(tst_AnalysisPlugin)
#include "tst_analysisplugin.moc"
