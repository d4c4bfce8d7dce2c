// Times the files of many small new documents coming down, the way the sync service fetches them
// once the down-sync has written their rows: from the first request to the last row marked
// downloaded, through the blob downloader, the blob storage and the domain model on a real
// database, against a bare client with as many connections fetching the same blobs into files.
// Also the process's CPU per file, against uploading the same blobs through the blob uploader.
//   bench_syncfiles [files (2000)] [smallest KB (10)] [largest KB (100)] [rounds (2)]
// The fake runs in a child process (this program with --serve), so its work does not count; the
// database and blob storage are made under $VAJ_BENCH_DIR, else the current folder.
#include "bench/infologger.h"
#include "bench/untilinputcloses.h"
#include "model/document.h"
#include "model/parameters.h"
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.sync/blobdownloaderimpl.h"
#include "plugins/vaj.network.sync/blobuploaderimpl.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/forwardingoauth2client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <atomic>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// In the child, its lines are read by readServer, and the Qt::endl after "ready" flushes them
// together. In the parent, it carries the report.
QTextStream out(stdout);
// bare keeps this many GETs in flight for as long as hashes are left.
constexpr int Connections = 3; // as many downloads as the downloader runs at once

// Random bytes that depend only on the seed, so a blob for a given index is the same on every run.
// Only size / 4 whole words are filled, which covers the buffer when size is a multiple of 4, as
// sizeOf and the 4096-byte warm-up give.
QByteArray content(int seed, qint64 size)
{
    QByteArray data(int(size), Qt::Uninitialized);
    QRandomGenerator generator(quint32(seed + 1));
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), int(size / 4));
    return data;
}

// Depends only on the index and the bounds, so parent and child agree on every size. The size is
// smallest plus a draw in [0, largest − smallest], rounded down to a multiple of 4. With 10240 and
// 102400, a draw of 5 gives 10245 and then 10244. Because smallest is whole KB, rounding never
// goes below it.
qint64 sizeOf(int index, qint64 smallest, qint64 largest)
{
    QRandomGenerator generator(quint32(index + 7));
    return (smallest + qint64(generator.bounded(quint32(largest - smallest + 1)))) & ~qint64(3);
}

// User plus system CPU time of this process so far, in seconds. Callers subtract two readings, so
// the child's serving work never counts.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop in passes bounded by 100 ms and re-checks done after each, so a predicate
// that depends on time is looked at even when no event arrives.
void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

// Info and below cost nothing; errors are counted, a failed download among them.
class CountingLogger : public InfoLogger
{
public:
    void error(const QString& message) override
    {
        ++errors;
        // Only the first five messages are printed, so a mass failure does not flood the output;
        // every one is still counted.
        if (errors <= 5)
            qCritical("%s", qPrintable(message));
    }
    // ours reads this before and after a run to know how many errors that run logged.
    std::atomic<int> errors { 0 };
};

// The child's side prints, one per line, the origin, the CA file, the client id and secret, the
// upload token and one hash per blob, then "ready", in the form readServer parses. Blob i holds
// content(i, sizeOf(i, …)), and one extra 4096-byte blob comes last for the warm-up, giving files
// + 1 hashes.
int serve(int files, qint64 smallest, qint64 largest)
{
    vaj::test::TestCertificates certificates;
    // Nothing is printed on this path, so the parent never sees "ready" and main reports that the
    // fake did not start.
    if (!certificates.isValid())
        return 1;
    vaj::test::FakeServer fake(certificates);
    auto* blobs = new vaj::test::FakeBlobs(&fake);
    // Refusals go to stderr, which the parent forwards, so they appear in its output.
    QObject::connect(&fake, &vaj::test::FakeServer::refused,
        [](const QString& refusal) { std::fprintf(stderr, "refused: %s\n", qPrintable(refusal)); });
    out << "origin " << fake.origin() << "\nca " << certificates.caFile() << "\nclient "
        << fake.defaultClient().id << ' ' << fake.defaultClient().secret << "\ntoken "
        << blobs->uploadHeaderValue() << '\n';
    // The files, then the warm-up blob.
    for (int i = 0; i <= files; ++i)
        out << "blob " << blobs->add(content(i, i < files ? sizeOf(i, smallest, largest) : 4096)) << '\n';
    out << "ready" << Qt::endl;
    // Serves until the parent closes the child's input at the end of main.
    return runUntilInputCloses();
}

struct Server
{
    QString origin;
    QString caFile;
    QString clientId;
    QString clientSecret;
    QByteArray token;
    // Kept in printed order: the first files entries are the documents' blobs, and the last is the
    // warm-up blob.
    QStringList hashes;
};

// Reads key/value lines until "ready". It waits up to ten minutes for each line and returns false
// if none comes or the child ends first. Unknown keys are skipped.
bool readServer(QProcess& child, Server* server)
{
    for (;;) {
        if (!child.canReadLine() && !child.waitForReadyRead(600000))
            return false;
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString value = line.section(QLatin1Char(' '), 1);
        if (key == QLatin1String("origin"))
            server->origin = value;
        else if (key == QLatin1String("ca"))
            server->caFile = value;
        else if (key == QLatin1String("client")) {
            // The client line carries two values, so the id is field 1 and the secret is
            // everything after it.
            server->clientId = line.section(QLatin1Char(' '), 1, 1);
            server->clientSecret = line.section(QLatin1Char(' '), 2);
        } else if (key == QLatin1String("token"))
            server->token = value.toLatin1();
        else if (key == QLatin1String("blob"))
            server->hashes << value;
        else if (key == QLatin1String("ready"))
            return true;
    }
}

// Wall seconds, process CPU seconds and files that did not come down; main sums seconds and CPU
// over the rounds.
struct Run
{
    double seconds = 0;
    double cpu = 0;
    int failed = 0;
};

// A bare client: GETs of the blobs' transfer URLs, `Connections` at a time, written into files.
Run bare(
    QNetworkAccessManager* manager, const Server& server, const QStringList& hashes, const QString& folder)
{
    Run run;
    const double cpu = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    // Index of the next hash to fetch, and the number of GETs in flight.
    int next = 0;
    int running = 0;
    // Tops the window up to Connections. Each finished reply calls it again, so a new GET starts
    // as soon as one ends, until every hash has been taken.
    std::function<void()> startNext = [&] {
        while (running < Connections && next < hashes.size()) {
            const QString hash = hashes.at(next++);
            ++running;
            auto* file = new QFile(folder + QLatin1Char('/') + hash);
            file->open(QIODevice::WriteOnly);
            QNetworkReply* reply
                = manager->get(QNetworkRequest(QUrl(server.origin + QStringLiteral("/transfer/") + hash)));
            QObject::connect(
                reply, &QNetworkReply::readyRead, [reply, file] { file->write(reply->readAll()); });
            // Captures run, running and startNext by reference, which holds only because bare does
            // not return before the last reply has finished.
            QObject::connect(reply, &QNetworkReply::finished, [&, reply, file] {
                file->write(reply->readAll());
                if (reply->error() != QNetworkReply::NoError) {
                    ++run.failed;
                    out << "bare transfer failed: " << reply->errorString() << Qt::endl;
                }
                delete file;
                // deleteLater, since the reply is still emitting its own finished signal here.
                reply->deleteLater();
                --running;
                startNext();
            });
        }
    };
    startNext();
    // With an empty list this returns at once; otherwise it ends only after the last reply's
    // handler has run.
    waitFor([&] { return running == 0 && next == hashes.size(); });
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.cpu = cpuSeconds() - cpu;
    return run;
}

// Rows still waiting for their file, read on a connection named for this benchmark; -1 when the
// query fails.
int notDownloaded(vaj::model::DbConnectionProvider* provider)
{
    const auto db = provider->connection("bench_syncfiles");
    QSqlQuery query(*db);
    return query.exec(QStringLiteral("SELECT count(*) FROM Documents WHERE downloaded IS NULL"))
            && query.next()
        ? query.value(0).toInt()
        : -1;
}

// The documents' files as the down-sync asks for them, until every row is marked downloaded or
// every one left has failed.
Run ours(SyncServiceImpl& service, vaj::model::DbConnectionProvider* provider, CountingLogger& logger,
    const QVector<QPair<qulonglong, QString>>& documents)
{
    Run run;
    // Errors logged so far (warm-up, earlier rounds) are subtracted, so only this run's errors
    // count.
    const int errorsBefore = logger.errors;
    const double cpu = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    // Every document is handed over before any waiting.
    for (const auto& document : documents)
        service.onNewDocumentBlob(document.first, document.second);
    QElapsedTimer sinceLook;
    sinceLook.start();
    int left = documents.size();
    waitFor([&] {
        // A look at the rows now and then, not on every event.
        if (sinceLook.elapsed() < 20)
            return false;
        sinceLook.restart();
        left = notDownloaded(provider);
        // The wait ends once the rows left are no more than the errors logged since the start:
        // with 2000 rows and 3 errors, it ends when 3 rows remain.
        return left <= logger.errors - errorsBefore;
    });
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.cpu = cpuSeconds() - cpu;
    // Rows still without a download mark at the end are this run's failures.
    run.failed = left;
    return run;
}

// The same blobs up through the uploader: the sending side's CPU per file.
Run upload(
    vaj::network::BlobUploaderImpl& uploader, vaj::data::BlobStorage& storage, const QStringList& hashes)
{
    Run run;
    const double cpu = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    int ended = 0;
    for (const QString& hash : hashes) {
        // qobject_cast yields null when the request is not a BlobUploadRequestImpl; that file
        // counts as failed and ended, so the wait still finishes.
        auto* transfer = qobject_cast<vaj::network::BlobUploadRequestImpl*>(
            uploader.upload(storage.fileInfo(hash), hash)->asQObject());
        if (!transfer) {
            ++run.failed;
            ++ended;
            continue;
        }
        QObject::connect(transfer, &vaj::network::BlobUploadRequestImpl::finished, [&ended, transfer] {
            ++ended;
            transfer->deleteLater();
        });
        QObject::connect(transfer, &vaj::network::BlobUploadRequestImpl::error, [&ended, &run, transfer] {
            ++ended;
            ++run.failed;
            transfer->deleteLater();
        });
    }
    // Ends once every hash has either finished or failed.
    waitFor([&] { return ended == hashes.size(); });
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.cpu = cpuSeconds() - cpu;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // --serve is removed wherever it stands, so the numbers keep positions 1 to 4.
    const bool serving = args.removeAll(QStringLiteral("--serve")) > 0;
    // Only positive whole numbers: anything else (--help among them) would read as 0 files.
    bool usable = args.size() <= 5;
    for (int i = 1; i < args.size() && usable; ++i) {
        bool number = false;
        // Text that is not a number fails the toInt check, and 0 or a negative number fails the >
        // 0 check.
        usable = args.at(i).toInt(&number) > 0 && number;
    }
    if (!usable) {
        std::fprintf(stderr,
            "usage: bench_syncfiles [files (2000)] [smallest KB (10)] [largest KB (100)] [rounds (2)]\n");
        return 2;
    }
    const int files = args.value(1, QStringLiteral("2000")).toInt();
    const qint64 smallest = args.value(2, QStringLiteral("10")).toLongLong() * 1024;
    // A largest below smallest is raised to it, so sizeOf's range never goes negative.
    const qint64 largest = qMax(smallest, args.value(3, QStringLiteral("100")).toLongLong() * 1024);
    const int rounds = qMax(1, args.value(4, QStringLiteral("2")).toInt());
    if (serving)
        return serve(files, smallest, largest);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child gets only files and the two sizes, so its blobs match what sizeOf gives here;
    // rounds do not concern it.
    child.start(app.applicationFilePath(), QStringList { QStringLiteral("--serve") } + args.mid(1, 3));
    Server server;
    // files document blobs plus the warm-up blob.
    if (!readServer(child, &server) || server.hashes.size() != files + 1) {
        out << "the fake did not start" << Qt::endl;
        return 1;
    }
    // The fake's CA becomes part of the default configuration, so requests made from here on, by
    // bare and by the client stack alike, accept its certificate.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(server.caFile));
    QSslConfiguration::setDefaultConfiguration(tls);

    // QTemporaryDir removes the folder when main returns, early returns included.
    QTemporaryDir scratch(qEnvironmentVariable("VAJ_BENCH_DIR", QDir::currentPath())
        + QStringLiteral("/bench_syncfiles-XXXXXX"));
    const QString bareFolder = scratch.filePath(QStringLiteral("bare"));
    QDir().mkpath(bareFolder);
    auto database = vaj::datasource::openDatabase(scratch.filePath(QStringLiteral("data")), "bench-files");
    if (!bool(database)) {
        out << "cannot open the database: " << database.errorString() << '\n';
        return 1;
    }
    vaj::model::DbConnectionProvider* provider = database.value().data();
    auto* counting = new CountingLogger;
    // The logger pointer takes counting; the raw pointer is kept only to read errors.
    const vaj::core::logging::LoggerPtr logger(counting);
    vaj::model::DomainModelImpl model(logger);
    model.setDbConnectionProvider(provider);
    vaj::data::BlobStorageImpl storage(logger, scratch.filePath(QStringLiteral("blobs")));
    vaj::AbstractOAuth2Client client;
    client.setOauthServer(server.origin);
    client.setClientId(server.clientId);
    client.setClientSecret(server.clientSecret);
    vaj::test::ForwardingOAuth2Client api(&client, server.origin);
    vaj::network::sync::BlobDownloaderImpl downloader(&storage, &api, logger, nullptr);
    vaj::network::sync::SyncDependencies uploads;
    uploads.oauthClient = &api;
    vaj::network::BlobUploaderImpl uploader(uploads, nullptr);
    QSharedPointer<QSettings> settings(
        new QSettings(scratch.filePath(QStringLiteral("sync.ini")), QSettings::IniFormat));
    // Written before the service is built from these settings.
    settings->setValue(QStringLiteral("enabled"), false);
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.dbConnectionProvider = provider;
    dependencies.domainModel = &model;
    dependencies.logger = logger;
    dependencies.oauthClient = &api;
    dependencies.blobStorage = &storage;
    SyncServiceImpl service(settings, dependencies);
    service.setBlobDownloader(&downloader);

    // The rows as the down-sync leaves them: known, file not there yet.
    const QStringList hashes = server.hashes.mid(0, files);
    QVector<QPair<qulonglong, QString>> documents;
    for (int i = 0; i < files; ++i) {
        vaj::model::Document document;
        document.setName(QStringLiteral("document %1").arg(i));
        document.setFileName(QStringLiteral("document %1").arg(i));
        document.setFileExtension(QStringLiteral("pdf"));
        document.setHash(hashes.at(i));
        document.setKeloKitStatus(vaj::model::Document::Success);
        if (!model.addDocument(
                document, vaj::model::Parameters { 1, vaj::model::TriggeredBy::System, QString() })) {
            out << "cannot add the documents\n";
            return 1;
        }
        // Pairs the row's id with its hash: the two arguments ours passes to onNewDocumentBlob.
        documents.append({ document.id(), hashes.at(i) });
    }
    qint64 bytes = 0;
    // Recomputed with the child's own formula, so the total matches the bytes it serves.
    for (int i = 0; i < files; ++i)
        bytes += sizeOf(i, smallest, largest);
    out << "bench_syncfiles: " << files << " files of " << smallest / 1024 << ".." << largest / 1024
        << " KB (" << bytes / 1024 / 1024 << " MB), " << Connections << " connections, " << rounds
        << " rounds\n";

    // First connections, TLS sessions and the access token, on both sides.
    QNetworkAccessManager bareManager;
    // The extra blob opens connections and TLS sessions and gets a token without touching any
    // measured blob.
    const QStringList warmUp = server.hashes.mid(files, 1);
    bare(&bareManager, server, warmUp, bareFolder);
    {
        int ended = 0;
        // Only a QObject is at hand, so string-based connects are used. Destroyed follows either
        // finished or error, so ended reaches 1 on both.
        QObject* download = downloader.download(warmUp.first(), QStringLiteral("bin"))->asQObject();
        QObject::connect(download, SIGNAL(finished(QString)), download, SLOT(deleteLater()));
        QObject::connect(download, SIGNAL(error(QNetworkReply::NetworkError)), download, SLOT(deleteLater()));
        QObject::connect(download, &QObject::destroyed, [&ended] { ++ended; });
        waitFor([&] { return ended == 1; });
    }
    // Warms up the upload side too; a failure here stops before any timing.
    if (upload(uploader, storage, warmUp).failed > 0) {
        out << "the warm-up upload failed\n";
        return 1;
    }

    Run oursTotal;
    Run bareTotal;
    bool failed = false;
    // The loop stops after the first round with a failure.
    for (int round = 0; round < rounds && !failed; ++round) {
        // Fetched anew each round.
        for (const QString& hash : hashes)
            storage.remove(hash);
        {
            const auto db = provider->connection("bench_syncfiles");
            QSqlQuery(*db).exec(QStringLiteral("UPDATE Documents SET downloaded=NULL"));
        }
        // Adds a run to its total and flags any file that did not come down.
        const auto take = [&](Run& total, const Run& run, const char* what) {
            total.seconds += run.seconds;
            total.cpu += run.cpu;
            if (run.failed > 0) {
                out << what << ": " << run.failed << " files did not come down\n";
                failed = true;
            }
            return run;
        };
        Run oursRun;
        Run bareRun;
        // Even rounds run bare first and odd rounds run ours first, so neither side always goes
        // first. With a single round, bare goes first.
        if (round % 2 == 0) {
            bareRun = take(bareTotal, bare(&bareManager, server, hashes, bareFolder), "bare");
            oursRun = take(oursTotal, ours(service, provider, *counting, documents), "ours");
        } else {
            oursRun = take(oursTotal, ours(service, provider, *counting, documents), "ours");
            bareRun = take(bareTotal, bare(&bareManager, server, hashes, bareFolder), "bare");
        }
        if (!failed)
            out << QString::asprintf("round %d: ours %.2f s, bare %.2f s, ratio %.2f\n", round + 1,
                oursRun.seconds, bareRun.seconds, oursRun.seconds / bareRun.seconds);
    }
    // After all rounds, every blob must still be in storage.
    for (const QString& hash : hashes) {
        if (!storage.fileInfo(hash).exists()) {
            out << "MISSING blob " << hash << '\n';
            failed = true;
        }
    }
    if (failed) {
        out << "failed: no figures\n";
        // Closing the child's input ends its serve loop.
        child.closeWriteChannel();
        child.waitForFinished(60000);
        return 1;
    }
    // One upload of every blob, measured for CPU only.
    const Run up = upload(uploader, storage, hashes);
    if (up.failed > 0) {
        out << "uploads failed: " << up.failed << ", no figures\n";
        child.closeWriteChannel();
        child.waitForFinished(60000);
        return 1;
    }
    // CPU in milliseconds per file fetched: 6 s over 2000 files × 2 rounds gives 1.5 ms. The
    // upload ran once, so it is divided by files alone.
    const double oursPerFile = oursTotal.cpu / (files * rounds) * 1000;
    const double upPerFile = up.cpu / files * 1000;
    // Files per second over all rounds, and ours' time as a multiple of bare's.
    out << QString::asprintf(
        "files down: ours %.1f files/s, bare %.1f files/s, time ratio %.2f (goal <= 3)\n",
        files * rounds / oursTotal.seconds, files * rounds / bareTotal.seconds,
        oursTotal.seconds / bareTotal.seconds);
    out << QString::asprintf(
        "CPU per file: down %.2f ms (bare %.2f ms), up %.2f ms, ratio down/up %.2f (goal <= 2)\n",
        oursPerFile, bareTotal.cpu / (files * rounds) * 1000, upPerFile, oursPerFile / upPerFile);
    model.shutdown();
    // Ends the child the same way as the failure paths do.
    child.closeWriteChannel();
    child.waitForFinished(60000);
    return 0;
}
