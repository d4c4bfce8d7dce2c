// New documents sent by up-sync through the fake on loopback TLS (file upload, signed id,
// "document/create" command, the order counter), against bare PUTs of the same bytes to the
// fake's upload URL, two at a time as the uploader sends them, in the same run. Prints MB/s of
// each, their ratio, the longest time up-sync held the database connection, and, while up-sync
// hashes one large new file, the slowest domain-model read of another thread.
//   bench_doccommands [documents (100)] [MB each (5)] [MB of the large file (200)]
// The fake runs in a child process (this program with --serve); files and the database are made
// under $VAJ_BENCH_DIR, else the current folder.
#include "bench/untilinputcloses.h"
#include "model/document.h"
#include "model/historyevent.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.sync/blobuploaderimpl.h"
#include "plugins/vaj.network.sync/signeduuidmanager.h"
#include "plugins/vaj.network.sync/syncuserimpl.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"
#include "tests/support/fakeserver/fakeaggregates.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/fakeserver/fakecommands.h"
#include "tests/support/fakeserver/fakedocumentcommands.h"
#include "tests/support/forwardingoauth2client.h"
#include "util/hash/sha512.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace vaj::model;
using namespace vaj::network::sync;

namespace {

// Both processes write here: the child writes its handshake lines and the parent writes its
// results.
QTextStream out(stdout);
constexpr qint64 MB = 1024 * 1024;
// The one account the fake knows; serve() adds it and makes the default client act for it.
const QString User = QStringLiteral("bench@example.com");

// Spins the event loop until done returns true, waiting at most 100 ms per pass so the condition
// is checked again; it never returns while done stays false.
void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

// Writes size bytes of pseudo-random data one MB chunk at a time, seeded with seed + 1, so equal
// seeds give equal bytes and different seeds give different hashes. The last write is clipped to
// what is left; a 2.5 MB size writes 1, 1 and 0.5 MB.
void writeFile(const QString& path, int seed, qint64 size)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk(MB, Qt::Uninitialized);
    QRandomGenerator generator(quint32(seed + 1));
    for (qint64 left = size; left > 0; left -= chunk.size()) {
        // Fills chunk.size() / 4 32-bit words, which is the whole chunk because MB is a multiple
        // of four.
        generator.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        file.write(chunk.constData(), qMin<qint64>(left, chunk.size()));
    }
}

// Child side: builds the fake with one user, blobs and the document commands. It then prints the
// handshake that readServer parses: origin, ca, client id and secret, token, graph and finally
// ready. It serves until the parent closes its stdin.
int serve()
{
    vaj::test::TestCertificates certificates;
    // Returns before printing ready, so readServer in the parent never sees the line it waits for.
    if (!certificates.isValid())
        return 1;
    vaj::test::FakeServer fake(certificates);
    auto* aggregates = new vaj::test::FakeAggregates(&fake);
    aggregates->addUser(User);
    fake.setClientAccount(fake.defaultClient().id, User, true);
    auto* blobs = new vaj::test::FakeBlobs(&fake);
    auto* commands = new vaj::test::FakeCommands(&fake, aggregates);
    vaj::test::addDocumentCommands(commands, blobs);
    QObject::connect(&fake, &vaj::test::FakeServer::refused,
        [](const QString& refusal) { std::fprintf(stderr, "refused: %s\n", qPrintable(refusal)); });
    // Qt::endl flushes, so the parent gets the lines at once and not when the pipe buffer fills.
    out << "origin " << fake.origin() << "\nca " << certificates.caFile() << "\nclient "
        << fake.defaultClient().id << ' ' << fake.defaultClient().secret << "\ntoken "
        << blobs->uploadHeaderValue() << "\ngraph " << aggregates->graphId(User) << "\nready" << Qt::endl;
    return runUntilInputCloses();
}

// Handshake values read from the child. token goes in the X-Upload-Token header of the bare PUTs,
// and graph is stored as the user's graph id.
struct Server
{
    QString origin;
    QString caFile;
    QString clientId;
    QString clientSecret;
    QByteArray token;
    QString graph;
};

// Hands out the provider's connection and keeps the longest hold by the thread it was made on,
// from its first handle to the release of its last.
class TimedProvider : public DbConnectionProvider
{
public:
    explicit TimedProvider(DbConnectionProvider* inner)
        : m_inner(inner)
        , m_thread(QThread::currentThread())
    {
    }

    // Handles taken on other threads pass through untimed, so the reader thread in main adds no
    // holds. The timer starts when the depth goes from 0 to 1, and each wrapped handle's deleter
    // lowers the depth, so nested handles form one hold. Handles taken at 0 and 5 ms and released
    // at 8 and 12 ms give one 12 ms hold.
    QSharedPointer<QSqlDatabase> connection(const char* callerTag) override
    {
        QSharedPointer<QSqlDatabase> inner = m_inner->connection(callerTag);
        if (!inner || QThread::currentThread() != m_thread)
            return inner;
        if (m_depth++ == 0)
            m_held.start();
        // The wrapper does not own the database: its deleter captures inner, so the provider's
        // handle lives exactly as long as the wrapper and is dropped with it.
        return QSharedPointer<QSqlDatabase>(inner.data(), [this, inner, callerTag](QSqlDatabase*) mutable {
            if (--m_depth == 0) {
                const qint64 ns = m_held.nsecsElapsed();
                if (ns > m_longestNs) {
                    m_longestNs = ns;
                    // The tag saved is the caller of the handle whose release ended the hold, not
                    // the one that started it.
                    m_longestTag = callerTag;
                }
            }
            inner.reset();
        });
    }

    double longestMs() const { return m_longestNs / 1e6; }
    QString longestTag() const { return QString::fromLatin1(m_longestTag); }
    // Clears only the time, not the tag. main calls it before each timed phase so that holds taken
    // while adding documents are not reported.
    void reset() { m_longestNs = 0; }

private:
    DbConnectionProvider* const m_inner;
    QThread* const m_thread;
    int m_depth = 0;
    QElapsedTimer m_held;
    qint64 m_longestNs = 0;
    const char* m_longestTag = "";
};

// Drops trace, debug and info, and prints warnings and errors to stderr, so only problems appear
// among the results.
class QuietLogger : public vaj::core::logging::Logger
{
public:
    int level() const override { return vaj::core::logging::Warn; }
    void trace(const QString&) override { }
    bool isTraceEnabled() const override { return false; }
    void debug(const QString&) override { }
    bool isDebugEnabled() const override { return false; }
    void info(const QString&) override { }
    bool isInfoEnabled() const override { return false; }
    void warn(const QString& message) override { std::fprintf(stderr, "WARN %s\n", qPrintable(message)); }
    bool isWarnEnabled() const override { return true; }
    void error(const QString& message) override { std::fprintf(stderr, "ERROR %s\n", qPrintable(message)); }
    bool isErrorEnabled() const override { return true; }
};

// A new document as the folder watcher records it: facts of the file and its hash.
qulonglong addDocument(DomainModel& model, const QString& path, bool withHash)
{
    Document document { QFileInfo(path) };
    if (withHash) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Storing the hash before up-sync runs means the first phase need not read each file to
        // hash it.
        document.setHash(vaj::helper::sha512Hex(file));
    }
    // Returns 0 when the model refuses the document; main stops on 0 for the first batch.
    return model.addDocument(document, Parameters()) ? document.id() : 0;
}

// Runs up-sync to its end; false when it ended in an error.
bool runUpSync(UpSyncRunner& runner)
{
    // Only done sets ok, so an error ends the wait and leaves ok false.
    bool ended = false;
    bool ok = false;
    const auto done = QObject::connect(&runner, &UpSyncRunner::done, [&] { ended = ok = true; });
    const auto failed
        = QObject::connect(&runner, &UpSyncRunner::error, [&](const QString& message, int code) {
              out << "up-sync failed: " << message << " (" << code << ")" << Qt::endl;
              ended = true;
          });
    runner.run();
    waitFor([&] { return ended; });
    // The lambdas capture locals by reference, so they are disconnected before returning; main
    // runs the same runner twice.
    QObject::disconnect(done);
    QObject::disconnect(failed);
    return ok;
}

// Bare PUTs of the files to the fake's upload URL, two at a time.
double bareUploads(const Server& server, const QStringList& paths, const QStringList& hashes)
{
    QElapsedTimer timer;
    timer.start();
    int next = 0;
    int running = 0;
    std::function<void()> startNext = [&] {
        // Keeps at most BlobUploaderImpl::MaxRunning PUTs in flight, the same cap the uploader
        // uses, so both measurements send the same bytes with the same concurrency.
        while (running < vaj::network::BlobUploaderImpl::MaxRunning && next < paths.size()) {
            const int i = next++;
            ++running;
            auto* manager = new QNetworkAccessManager;
            auto* file = new QFile(paths.at(i));
            file->open(QIODevice::ReadOnly);
            // Each PUT streams the open file to /upload/<hash> with the token from the handshake.
            QNetworkRequest request(QUrl(server.origin + QStringLiteral("/upload/") + hashes.at(i)));
            request.setRawHeader("X-Upload-Token", server.token);
            request.setRawHeader("Content-Type", "application/octet-stream");
            QNetworkReply* reply = manager->put(request, file);
            // On each finish the file and manager are freed, the slot is released and startNext
            // refills it. The queue drains by callbacks alone, driven by waitFor's event
            // processing.
            QObject::connect(reply, &QNetworkReply::finished, [&, reply, file, manager] {
                if (reply->error() != QNetworkReply::NoError)
                    out << "bare upload failed: " << reply->errorString() << Qt::endl;
                delete file;
                manager->deleteLater();
                --running;
                startNext();
            });
        }
    };
    startNext();
    // With no paths, running and next are both 0, so this returns at once.
    waitFor([&] { return running == 0 && next == paths.size(); });
    return timer.nsecsElapsed() / 1e9;
}

// Reads key and value lines until ready and ignores unknown keys; the value is everything after
// the first space.
bool readServer(QProcess& child, Server& server)
{
    for (;;) {
        // Waits up to ten minutes for each line; returns false when none comes or the child ends.
        if (!child.canReadLine() && !child.waitForReadyRead(600000))
            return false;
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString value = line.section(QLatin1Char(' '), 1);
        if (key == QLatin1String("origin"))
            server.origin = value;
        else if (key == QLatin1String("ca"))
            server.caFile = value;
        else if (key == QLatin1String("client")) {
            // The client value splits again at its first space, so "client id1 word" gives id id1
            // and secret word.
            server.clientId = value.section(QLatin1Char(' '), 0, 0);
            server.clientSecret = value.section(QLatin1Char(' '), 1);
        } else if (key == QLatin1String("token"))
            server.token = value.toLatin1();
        else if (key == QLatin1String("graph"))
            server.graph = value;
        else if (key == QLatin1String("ready"))
            return true;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // The same binary is the fake. removeAll both detects the flag and strips it, so it does not
    // shift the positional arguments.
    if (args.removeAll(QStringLiteral("--serve")) > 0)
        return serve();
    // Positional arguments are the document count, the MB per document and the MB of the large
    // file; text that is not a number gives 0.
    const int documents = args.value(1, QStringLiteral("100")).toInt();
    const qint64 size = args.value(2, QStringLiteral("5")).toLongLong() * MB;
    const qint64 largeSize = args.value(3, QStringLiteral("200")).toLongLong() * MB;

    QProcess child;
    // Passes the child's stderr, such as refusals and warnings, through to ours, leaving its
    // stdout for the handshake.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(app.applicationFilePath(), { QStringLiteral("--serve") });
    Server server;
    if (!readServer(child, server)) {
        out << "the fake did not start" << Qt::endl;
        return 1;
    }
    // setCaCertificates replaces the CA list, so every later TLS connection in this process,
    // up-sync's and the bare PUTs, trusts only the fake's CA.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(server.caFile));
    QSslConfiguration::setDefaultConfiguration(tls);

    // QTemporaryDir removes the folder, with the files and the database, when main returns.
    QTemporaryDir scratch(qEnvironmentVariable("VAJ_BENCH_DIR", QDir::currentPath())
        + QStringLiteral("/bench_doccommands-XXXXXX"));
    const QString files = scratch.filePath(QStringLiteral("files"));
    QDir().mkpath(files);
    auto setup = vaj::datasource::openDatabase(scratch.path(), QStringLiteral("bench"));
    if (!setup) {
        out << "no database: " << setup.errorString() << Qt::endl;
        return 1;
    }
    const vaj::core::logging::LoggerPtr log(new QuietLogger);
    // The model and up-sync both get connections through this provider, so holds by either are
    // measured.
    TimedProvider provider(setup.value().data());
    DomainModelImpl model(log);
    model.setDbConnectionProvider(&provider);

    vaj::AbstractOAuth2Client client;
    client.setLogger(log);
    client.setOauthServer(server.origin);
    client.setClientId(server.clientId);
    client.setClientSecret(server.clientSecret);
    vaj::test::ForwardingOAuth2Client api(&client, server.origin);
    auto settings = QSharedPointer<QSettings>::create(
        scratch.filePath(QStringLiteral("sync.ini")), QSettings::IniFormat);
    // Stores the graph id the fake printed under user/graphUuid in the settings that SyncUserImpl
    // is built from.
    settings->setValue(QStringLiteral("user/graphUuid"), server.graph);
    SyncUserImpl user(settings, nullptr);
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.dbConnectionProvider = &provider;
    dependencies.domainModel = &model;
    dependencies.logger = log;
    dependencies.oauthClient = &api;
    dependencies.syncUser = &user;
    // Each part is built after the fields it may use are set. The runner is built last, once every
    // field is filled.
    SignedUuidManager uuids(dependencies);
    uuids.setPrefetchCount(100);
    dependencies.signedUuidManager = &uuids;
    vaj::network::BlobUploaderImpl uploader(dependencies, nullptr);
    dependencies.blobUploader = &uploader;
    UpSyncRunner runner(dependencies);

    // New documents whose hashes the watcher stored: up-sync reads each file once, to send it.
    QStringList paths;
    QStringList hashes;
    for (int i = 0; i < documents; ++i) {
        paths << files + QStringLiteral("/doc%1.pdf").arg(i, 4, 10, QLatin1Char('0'));
        writeFile(paths.last(), i, size);
        if (!addDocument(model, paths.last(), true))
            return 1;
        // Reads the hash back by id i + 1, which matches only because the database is new and ids
        // count from 1.
        hashes << model.getDocumentById(i + 1)->hash();
    }
    // The int count times the qint64 size gives a qint64: 100 documents of 5 MB is 524,288,000
    // bytes.
    const qint64 bytes = documents * size;
    provider.reset();
    QElapsedTimer timer;
    timer.start();
    if (!runUpSync(runner))
        return 1;
    const double ours = timer.nsecsElapsed() / 1e9;
    const double holdMs = provider.longestMs();
    const QString holdTag = provider.longestTag();
    const double bare = bareUploads(server, paths, hashes);
    // Both rates divide the same bytes, so the ratio equals bare / ours; 500 MB in 10 s against 7
    // s gives 50 and about 71 MB/s, ratio 0.7.
    const double rate = bytes / double(MB) / ours;
    const double bareRate = bytes / double(MB) / bare;
    out << QString::asprintf(
        "%d new documents of %lld MB  up-sync %8.1f MB/s   bare upload %8.1f MB/s   ratio %.2f "
        "(goal >= 0.7)\n",
        documents, size / MB, rate, bareRate, rate / bareRate);
    out << QString::asprintf(
        "longest database hold by up-sync  %.1f ms (goal < 50 ms), by %s\n", holdMs, qPrintable(holdTag));

    // One large new file without a stored hash: up-sync must hash it, while another thread reads.
    const QString large = files + QStringLiteral("/large.pdf");
    writeFile(large, 9999, largeSize);
    // Without a stored hash, up-sync has to read the whole file to hash it during the run.
    const qulonglong largeId = addDocument(model, large, false);
    std::atomic<bool> running { true };
    std::atomic<qint64> slowestNs { 0 };
    std::atomic<int> reads { 0 };
    provider.reset();
    timer.restart();
    // Times each read of the large document while up-sync runs on the main thread. The provider
    // leaves these reads untimed because they come from another thread.
    std::thread reader([&] {
        while (running) {
            QElapsedTimer read;
            read.start();
            model.getDocumentById(largeId);
            // The load and the store are separate steps, which holds up only because this thread
            // is the sole writer of slowestNs.
            slowestNs = qMax<qint64>(slowestNs, read.nsecsElapsed());
            ++reads;
            std::this_thread::yield();
        }
    });
    const bool largeOk = runUpSync(runner);
    // Stops the reader only after up-sync ends; join waits for its last read, so reads and
    // slowestNs are final before printing.
    running = false;
    reader.join();
    const double largeSeconds = timer.nsecsElapsed() / 1e9;
    out << QString::asprintf(
        "large new file of %lld MB hashed and sent in %.2f s (%s); another thread's %d reads, "
        "slowest %.1f ms (goal < 100 ms); longest hold by up-sync %.1f ms\n",
        largeSize / MB, largeSeconds, largeOk ? "sent" : "failed", reads.load(), slowestNs / 1e6,
        provider.longestMs());

    // Closing the child's stdin ends runUntilInputCloses in the fake; waitForFinished gives it up
    // to 60 s to exit.
    model.shutdown();
    child.closeWriteChannel();
    child.waitForFinished(60000);
    return 0;
}
