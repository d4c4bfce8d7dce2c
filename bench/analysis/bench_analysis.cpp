// 1,000 small text documents: analysed end to end (driver thread, database, domain model, blob
// storage, notifications and our engine) against our engine alone, fed the same files one
// request at a time through the same framed protocol by a bare server.
#include "keloresultprocessorthread.h"
#include "messagedispatcher.h"
#include "model/document.h"
#include "platform/notifications/notificationsimpl.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "tests/analysis/analysisfixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

using namespace vaj;

namespace {

constexpr int DocumentCount = 1000;
const QString engineFile = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");

QStringList makeFiles(const QString& folder)
{
    QStringList paths;
    for (int i = 0; i < DocumentCount; ++i) {
        const QString path = QStringLiteral("%1/note-%2.txt").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        const QString text = QStringLiteral(
            "Rechnung Nr. %1\nSehr geehrte Damen und Herren, anbei erhalten Sie die Rechnung der Muster "
            "Handel "
            "GmbH aus Berlin über %2 Euro. Bitte überweisen Sie den Betrag innerhalb von 14 Tagen.\n")
                                 .arg(i)
                                 .arg(100 + i);
        testing::writeFile(path, text.toUtf8());
        paths << path;
    }
    return paths;
}

// The engine alone: a bare server that sends each file once the previous one is processed.
class BareServer : public QObject
{
    Q_OBJECT
public:
    explicit BareServer(QStringList paths)
        : m_paths(std::move(paths))
    {
        m_dispatcher.setTarget(this);
        m_dispatcher.setPrefix(QStringLiteral("Dizez"));
    }

    qint64 run(const QString& socketPath, const QString& provisioned)
    {
        QLocalServer::removeServer(socketPath);
        QLocalServer server;
        if (!server.listen(socketPath))
            return -1;
        connect(&server, &QLocalServer::newConnection, this, [&] {
            m_socket = server.nextPendingConnection();
            connect(
                m_socket, &QLocalSocket::readyRead, this, [this] { m_dispatcher.readMessages(m_socket); });
        });
        QProcess engine;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VAJ_KELO_SOCKET"), socketPath);
        // The same work as through the driver, which hands the engine the provisioned companies.
        environment.insert(QStringLiteral("VAJ_KELO_PROVISIONED"), provisioned);
        engine.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        engine.start(engineFile, QStringList());
        m_loop.exec();
        const qint64 elapsed = timer.nsecsElapsed();
        engine.kill();
        engine.waitForFinished();
        return elapsed;
    }

public Q_SLOTS:
    void onDizezReadyMessage(const QJsonObject&) { sendNext(); }
    void onDizezUpdateMessage(const QJsonObject&) { }
    void onDizezLogMessage(const QJsonObject&) { }
    void onDizezProcessedMessage(const QJsonObject&)
    {
        if (++m_done == m_paths.size())
            m_loop.quit();
        else
            sendNext();
    }

private:
    void sendNext()
    {
        const QJsonObject payload { { "id", double(m_next + 1) }, { "path", m_paths.at(m_next) } };
        ++m_next;
        m_socket->write(kelo::MessageDispatcher::encodeMessage(QStringLiteral("process"), payload));
    }

    QStringList m_paths;
    kelo::MessageDispatcher m_dispatcher;
    QLocalSocket* m_socket = nullptr;
    QEventLoop m_loop;
    int m_next = 0;
    int m_done = 0;
};

int analysedCount(model::DbConnectionProvider* provider)
{
    const auto db = provider->connection("bench");
    QSqlQuery query(*db);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM [Documents] WHERE [keloKitStatus] <> 0"))
            && query.next()
        ? query.value(0).toInt()
        : -1;
}

QString provisionedPath(model::DbConnectionProvider* provider)
{
    const auto db = provider->connection("bench");
    QSqlQuery query(*db);
    query.exec(QStringLiteral("PRAGMA database_list"));
    while (query.next()) {
        if (query.value(1).toString() == QLatin1String("provisioned"))
            return query.value(2).toString();
    }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    model::registerMetaTypes();
    QTranslator catalogue;
    if (catalogue.load(QStringLiteral(KELO_CATALOGUE)))
        QCoreApplication::installTranslator(&catalogue);
    QTemporaryDir dir;
    const QStringList paths = makeFiles(dir.path());

    auto setup = datasource::openDatabase(dir.filePath("data"));
    if (!setup.ok()) {
        out << "cannot open the database: " << setup.error << '\n';
        return 1;
    }
    const qint64 engineNs
        = BareServer(paths).run(dir.filePath("bare-socket"), provisionedPath(setup.provider.data()));
    if (engineNs < 0) {
        out << "engine alone: cannot listen\n";
        return 1;
    }
    model::DomainModelImpl domainModel({});
    domainModel.setDbConnectionProvider(setup.provider.data());
    for (const QString& path : paths) {
        model::Document document { QFileInfo(path) };
        model::Parameters quiet;
        quiet.noHistory = 1;
        domainModel.addDocument(document, quiet);
    }
    testing::FakeBlobStorage blobs;
    status::NotificationsImpl notifications;

    QElapsedTimer timer;
    timer.start();
    {
        kelo::KeloResultProcessorThread thread;
        thread.setEngineFile(QFileInfo(engineFile));
        thread.setSocketFolder(dir.filePath("socket"));
        thread.setNotifications(&notifications);
        thread.setDomainModel(&domainModel);
        thread.setConnectionProvider(setup.provider.data());
        thread.setBlobStorage(&blobs);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (analysedCount(setup.provider.data()) >= DocumentCount)
                loop.quit();
        });
        poll.start(20);
        loop.exec();
    }
    const qint64 driverNs = timer.nsecsElapsed();
    domainModel.shutdown();

    auto rate = [](qint64 ns) { return DocumentCount / (ns / 1e9); };
    out << QStringLiteral("engine alone:   %1 documents/s\n").arg(rate(engineNs), 0, 'f', 1);
    out << QStringLiteral("through driver: %1 documents/s\n").arg(rate(driverNs), 0, 'f', 1);
    out << QStringLiteral("ratio driver/engine time: %1 (overhead %2%, goal under 20%)\n")
               .arg(double(driverNs) / engineNs, 0, 'f', 2)
               .arg((double(driverNs) / engineNs - 1) * 100, 0, 'f', 1);
    return 0;
}

#include "bench_analysis.moc"
