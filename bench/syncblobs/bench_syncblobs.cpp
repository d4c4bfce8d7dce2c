// Times blob downloads and uploads through the fake blob server on loopback TLS and prints MB/s
// each way with the ratio to a bare QNetworkAccessManager transfer of the same bytes over the
// same TLS in the same run, and the peak memory of the large transfer above the idle process.
//   bench_syncblobs [small files (100)] [MB each (5)] [MB of the large file (500)] [rounds (3)]
// Both sides keep their connections open between transfers (one manager each, low delay on
// uploads) and are warmed up on a blob of their own first. The small files go both ways in
// several rounds, bare and ours taking turns at going first; the figures are over all rounds, and
// the spread of the rounds' ratios shows the noise.
// The fake runs in a child process (this program with --serve), so its copies of the blobs do
// not count; the blob storage is made under $VAJ_BENCH_DIR, else the current folder. A failed
// transfer prints no rate; any failure or a blob missing at the end makes the exit status 1.
#include "bench/untilinputcloses.h"
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.sync/blobdownloaderimpl.h"
#include "plugins/vaj.network.sync/blobuploaderimpl.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/forwardingoauth2client.h"
#include "util/network/threadnetworkaccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <unistd.h>

namespace {

QTextStream out(stdout);
constexpr qint64 MB = 1024 * 1024;

QByteArray content(int seed, qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(quint32(seed + 1));
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
    return data;
}

long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& row : status.readAll().split('\n')) {
        if (row.startsWith(field))
            return row.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Runs the event loop until done() holds.
void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

int serve(int small, qint64 smallSize, qint64 largeSize)
{
    vaj::test::TestCertificates certificates;
    if (!certificates.isValid())
        return 1;
    vaj::test::FakeServer fake(certificates);
    auto* blobs = new vaj::test::FakeBlobs(&fake);
    QObject::connect(&fake, &vaj::test::FakeServer::refused,
        [](const QString& refusal) { std::fprintf(stderr, "refused: %s\n", qPrintable(refusal)); });
    out << "origin " << fake.origin() << "\nca " << certificates.caFile() << "\nclient "
        << fake.defaultClient().id << ' ' << fake.defaultClient().secret << "\ntoken "
        << blobs->uploadHeaderValue() << '\n';
    // The small files, the large one, then the warm-up blob.
    for (int i = 0; i <= small + 1; ++i) {
        const qint64 size = i < small ? smallSize : i == small ? largeSize : MB;
        out << "blob " << blobs->add(content(i, size)) << '\n';
    }
    out << "ready" << Qt::endl;
    return runUntilInputCloses();
}

struct Server
{
    QString origin;
    QString clientId;
    QString clientSecret;
    QByteArray token;
    QStringList hashes;
};

// How long a set of transfers took, and how many of them failed.
struct Timed
{
    double seconds = 0;
    int failed = 0;
};

// Bare transfers on one manager, `parallel` at a time: GETs written to files as they arrive, or
// PUTs of files.
Timed bare(QNetworkAccessManager* manager, const Server& server, const QStringList& hashes,
    const QString& folder, bool upload, int parallel)
{
    int failed = 0;
    QElapsedTimer timer;
    timer.start();
    int next = 0;
    int running = 0;
    std::function<void()> startNext = [&] {
        while (running < parallel && next < hashes.size()) {
            const QString hash = hashes.at(next++);
            ++running;
            auto* file = new QFile(folder + QLatin1Char('/') + hash);
            QNetworkReply* reply;
            if (upload) {
                file->open(QIODevice::ReadOnly);
                QNetworkRequest request(QUrl(server.origin + QStringLiteral("/upload/") + hash));
                request.setRawHeader("X-Upload-Token", server.token);
                request.setRawHeader("Content-Type", "application/octet-stream");
                reply = manager->put(request, file);
                // As ours: a body on a kept-open connection must not wait for a delayed ACK.
                vaj::setLowDelayWhenEncrypted(reply);
            } else {
                file->open(QIODevice::WriteOnly);
                reply = manager->get(
                    QNetworkRequest(QUrl(server.origin + QStringLiteral("/transfer/") + hash)));
                QObject::connect(
                    reply, &QNetworkReply::readyRead, [reply, file] { file->write(reply->readAll()); });
            }
            QObject::connect(reply, &QNetworkReply::finished, [&, reply, file] {
                if (!upload)
                    file->write(reply->readAll());
                if (reply->error() != QNetworkReply::NoError) {
                    ++failed;
                    out << "bare transfer failed: " << reply->errorString() << Qt::endl;
                }
                delete file;
                reply->deleteLater();
                --running;
                startNext();
            });
        }
    };
    startNext();
    waitFor([&] { return running == 0 && next == hashes.size(); });
    return { timer.nsecsElapsed() / 1e9, failed };
}

Timed viaDownloader(vaj::network::sync::BlobDownloaderImpl& downloader, const QStringList& hashes)
{
    QElapsedTimer timer;
    timer.start();
    int ended = 0;
    int failed = 0;
    for (const QString& hash : hashes) {
        vaj::network::sync::BlobDownload* download = downloader.download(hash, QStringLiteral("bin"));
        QObject* object = download ? download->asQObject() : nullptr;
        if (!object) {
            ++ended;
            ++failed;
            continue;
        }
        QObject::connect(object, SIGNAL(finished(QString)), object, SLOT(deleteLater()));
        QObject::connect(object, &QObject::destroyed, [&ended] { ++ended; });
        // A stored blob comes as a download that only reports success.
        if (auto* real = qobject_cast<vaj::network::sync::BlobDownloadImpl*>(object)) {
            QObject::connect(real, &vaj::network::sync::BlobDownloadImpl::error, real,
                [&failed, real](QNetworkReply::NetworkError code) {
                    ++failed;
                    out << "download of " << real->hash() << " failed: " << int(code) << Qt::endl;
                    real->deleteLater();
                });
        }
    }
    waitFor([&] { return ended == hashes.size(); });
    return { timer.nsecsElapsed() / 1e9, failed };
}

Timed viaUploader(
    vaj::network::BlobUploaderImpl& uploader, vaj::data::BlobStorage& storage, const QStringList& hashes)
{
    QElapsedTimer timer;
    timer.start();
    int ended = 0;
    int failed = 0;
    for (const QString& hash : hashes) {
        auto* upload = qobject_cast<vaj::network::BlobUploadRequestImpl*>(
            uploader.upload(storage.fileInfo(hash), hash)->asQObject());
        if (!upload) {
            ++ended;
            ++failed;
            continue;
        }
        QObject::connect(upload, &vaj::network::BlobUploadRequestImpl::finished, [&ended, upload] {
            ++ended;
            upload->deleteLater();
        });
        QObject::connect(upload, &vaj::network::BlobUploadRequestImpl::error, [&ended, &failed, upload] {
            ++ended;
            ++failed;
            out << "upload failed" << Qt::endl;
            upload->deleteLater();
        });
    }
    waitFor([&] { return ended == hashes.size(); });
    return { timer.nsecsElapsed() / 1e9, failed };
}

bool anyFailed = false;

// Prints the rate against the bare one; a set with a failed transfer has no rate.
void report(
    const char* what, qint64 bytes, const Timed& ours, const Timed& reference, QString spread = QString())
{
    if (ours.failed > 0 || reference.failed > 0) {
        anyFailed = true;
        out << QString::asprintf(
            "%-28s FAILED: %d of ours, %d bare transfers; no rate\n", what, ours.failed, reference.failed);
        out.flush();
        return;
    }
    const double rate = bytes / double(MB) / ours.seconds;
    const double bareRate = bytes / double(MB) / reference.seconds;
    out << QString::asprintf("%-28s %8.1f MB/s   bare %8.1f MB/s   ratio %.2f (goal >= 0.8)", what, rate,
        bareRate, rate / bareRate);
    out << spread << '\n';
    out.flush();
}

// Times `rounds` rounds of ours and bare, taking turns at going first; reports the totals and
// the lowest and highest ratio of a round.
void compareInRounds(const char* what, qint64 bytes, int rounds, const std::function<Timed()>& ours,
    const std::function<Timed()>& reference)
{
    Timed oursTotal;
    Timed referenceTotal;
    QVector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        Timed oursRound;
        Timed referenceRound;
        if (round % 2 == 0) {
            referenceRound = reference();
            oursRound = ours();
        } else {
            oursRound = ours();
            referenceRound = reference();
        }
        oursTotal.seconds += oursRound.seconds;
        oursTotal.failed += oursRound.failed;
        referenceTotal.seconds += referenceRound.seconds;
        referenceTotal.failed += referenceRound.failed;
        ratios << referenceRound.seconds / oursRound.seconds;
    }
    const auto [low, high] = std::minmax_element(ratios.cbegin(), ratios.cend());
    report(what, bytes * rounds, oursTotal, referenceTotal,
        QString::asprintf("   rounds %.2f..%.2f of %d", *low, *high, rounds));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool serving = args.removeAll(QStringLiteral("--serve")) > 0;
    const int small = args.value(1, QStringLiteral("100")).toInt();
    const qint64 smallSize = args.value(2, QStringLiteral("5")).toLongLong() * MB;
    const qint64 largeSize = args.value(3, QStringLiteral("500")).toLongLong() * MB;
    const int rounds = qMax(1, args.value(4, QStringLiteral("3")).toInt());
    if (serving)
        return serve(small, smallSize, largeSize);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(app.applicationFilePath(), QStringList { QStringLiteral("--serve") } + args.mid(1, 3));
    Server server;
    QString caFile;
    for (;;) {
        if (!child.canReadLine() && !child.waitForReadyRead(600000)) {
            out << "the fake did not start" << Qt::endl;
            return 1;
        }
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        if (key == QLatin1String("origin"))
            server.origin = line.section(QLatin1Char(' '), 1);
        else if (key == QLatin1String("ca"))
            caFile = line.section(QLatin1Char(' '), 1);
        else if (key == QLatin1String("client")) {
            server.clientId = line.section(QLatin1Char(' '), 1, 1);
            server.clientSecret = line.section(QLatin1Char(' '), 2);
        } else if (key == QLatin1String("token"))
            server.token = line.section(QLatin1Char(' '), 1).toLatin1();
        else if (key == QLatin1String("blob"))
            server.hashes << line.section(QLatin1Char(' '), 1);
        else if (key == QLatin1String("ready"))
            break;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(caFile));
    QSslConfiguration::setDefaultConfiguration(tls);

    QTemporaryDir scratch(qEnvironmentVariable("VAJ_BENCH_DIR", QDir::currentPath())
        + QStringLiteral("/bench_syncblobs-XXXXXX"));
    const QString bareFolder = scratch.filePath(QStringLiteral("bare"));
    QDir().mkpath(bareFolder);
    const auto log = vaj::core::logging::LoggerPtr();
    vaj::data::BlobStorageImpl storage(log, scratch.filePath(QStringLiteral("blobs")));
    vaj::AbstractOAuth2Client client;
    client.setOauthServer(server.origin);
    client.setClientId(server.clientId);
    client.setClientSecret(server.clientSecret);
    vaj::test::ForwardingOAuth2Client api(&client, server.origin);
    vaj::network::sync::BlobDownloaderImpl downloader(&storage, &api, log, nullptr);
    vaj::network::sync::SyncDependencies uploads;
    uploads.oauthClient = &api;
    vaj::network::BlobUploaderImpl uploader(uploads, nullptr);

    const QStringList smallHashes = server.hashes.mid(0, small);
    const QStringList largeHash = server.hashes.mid(small, 1);
    const QStringList warmUpHash = server.hashes.mid(small + 1, 1);
    out << "bench_syncblobs: " << small << " files of " << smallSize / MB << " MB in " << rounds
        << " rounds and one of " << largeSize / MB << " MB\n";
    // First connections, TLS sessions and the access token, on both sides.
    QNetworkAccessManager bareManager;
    const Timed warmUps[] = { viaDownloader(downloader, warmUpHash),
        bare(&bareManager, server, warmUpHash, bareFolder, false, 1),
        viaUploader(uploader, storage, warmUpHash),
        bare(&bareManager, server, warmUpHash, bareFolder, true, 1) };
    for (const Timed& warmUp : warmUps) {
        if (warmUp.failed > 0) {
            out << "the warm-up transfers failed\n";
            return 1;
        }
    }

    // The large file first, ours before the bare transfer, so the idle figure is the idle process.
    const long idleKb = statusKb("VmRSS:");
    resetPeak();
    const Timed largeDown = viaDownloader(downloader, largeHash);
    const long downPeakKb = statusKb("VmHWM:");
    const Timed bareLargeDown = bare(&bareManager, server, largeHash, bareFolder, false, 1);
    report("download large file", largeSize, largeDown, bareLargeDown);

    const long idleUpKb = statusKb("VmRSS:");
    resetPeak();
    // Only a blob that came down can go up.
    const Timed largeUp = largeDown.failed > 0 ? Timed { 0, 1 } : viaUploader(uploader, storage, largeHash);
    const long upPeakKb = statusKb("VmHWM:");
    const Timed bareLargeUp = bare(&bareManager, server, largeHash, bareFolder, true, 1);
    report("upload large file", largeSize, largeUp, bareLargeUp);

    if (small > 0) {
        compareInRounds(
            "download small files", small * smallSize, rounds,
            [&] {
                // Fetched again each round.
                for (const QString& hash : smallHashes)
                    storage.remove(hash);
                return viaDownloader(downloader, smallHashes);
            },
            [&] { return bare(&bareManager, server, smallHashes, bareFolder, false, 3); });
        compareInRounds(
            "upload small files", small * smallSize, rounds,
            [&] { return viaUploader(uploader, storage, smallHashes); },
            [&] { return bare(&bareManager, server, smallHashes, bareFolder, true, 2); });
    }

    if (largeDown.failed == 0 && largeUp.failed == 0) {
        out << QString::asprintf(
            "peak memory of the large transfer above the process before it: download %.1f MB "
            "(idle %ld MB), upload %.1f MB (before it %ld MB) (goal < 64 MB)\n",
            (downPeakKb - idleKb) / 1024.0, idleKb / 1024, (upPeakKb - idleUpKb) / 1024.0, idleUpKb / 1024);
    }
    for (const QString& hash : server.hashes) {
        if (!storage.fileInfo(hash).exists()) {
            out << "MISSING blob " << hash << '\n';
            anyFailed = true;
        }
    }
    child.closeWriteChannel();
    child.waitForFinished(60000);
    return anyFailed ? 1 : 0;
}
