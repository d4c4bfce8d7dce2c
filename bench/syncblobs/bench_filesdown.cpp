// Two real vaj processes of one user with sync on, and a collection of many small documents on
// the fake server (the fake program): times from the start of the processes until each has all
// rows and all files, the CPU each process used per file, and a bare client with as many
// connections as the blob downloader fetching the same blobs in the same run.
//   bench_filesdown [files (2000)] [smallest KB (10)] [largest KB (100)]
// The processes' pids are printed once they run, for a profiler to attach to.
#include "tests/support/twoprocess/twoprocessharness.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <functional>
#include <unistd.h>

namespace {

QTextStream out(stdout);
constexpr int Connections = 3; // as many downloads as the blob downloader runs at once

// Polls done() about every 400 ms: up to 200 ms of event handling, then a 200 ms sleep. It returns
// nothing on timeout, so callers check their own state afterwards.
void waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200), usleep(200 * 1000);
}

// Rows and downloaded rows of an instance's database; -1 when it cannot be read yet.
QPair<int, int> documentCounts(const QString& dataFolder)
{
    // Stays {-1, -1} while the database cannot be opened or the query fails, for example before
    // the instance has created its file.
    QPair<int, int> counts { -1, -1 };
    // A fresh connection name for each call, so repeated polls never clash with a connection that
    // is still registered.
    const QString name = QUuid::createUuid().toString();
    {
        // The handle lives in this inner scope so it is destroyed before removeDatabase();
        // otherwise Qt would still see the connection in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dataFolder + QStringLiteral("/vaj.sqlite"));
        // Read-only, with a 5 s busy timeout, so the poll waits out the running vaj process's
        // write locks instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery query(db);
            // count(downloaded) counts only non-NULL values, so the second figure is the rows
            // whose file has come down.
            if (query.exec(QStringLiteral("SELECT count(*), count(downloaded) FROM Documents"))
                && query.next())
                counts = { query.value(0).toInt(), query.value(1).toInt() };
        }
    }
    QSqlDatabase::removeDatabase(name);
    return counts;
}

// User and system CPU seconds of a running process.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may contain spaces, so fields are split after the last ')'
    // (+2 skips ") "). Index 0 is then the state, field 3, so indexes 11 and 12 are utime and
    // stime, fields 14 and 15, in clock ticks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Fetches every hash from /transfer/ with at most Connections replies in flight and returns the
// wall time in seconds. Each finished reply counts its error into *failed and starts the next one.
double bare(const QString& origin, const QStringList& hashes, const QString& folder, int* failed)
{
    QNetworkAccessManager manager;
    QElapsedTimer timer;
    timer.start();
    int next = 0;
    int running = 0;
    // A std::function captured by reference, so the finished handler can call it again to refill
    // the free slot.
    std::function<void()> startNext = [&] {
        while (running < Connections && next < hashes.size()) {
            const QString hash = hashes.at(next++);
            ++running;
            auto* file = new QFile(folder + QLatin1Char('/') + hash);
            file->open(QIODevice::WriteOnly);
            QNetworkReply* reply
                = manager.get(QNetworkRequest(QUrl(origin + QStringLiteral("/transfer/") + hash)));
            QObject::connect(
                reply, &QNetworkReply::readyRead, [reply, file] { file->write(reply->readAll()); });
            QObject::connect(reply, &QNetworkReply::finished, [&, reply, file] {
                file->write(reply->readAll());
                if (reply->error() != QNetworkReply::NoError)
                    ++*failed;
                delete file;
                reply->deleteLater();
                --running;
                startNext();
            });
        }
    };
    startNext();
    // Ends only when nothing is running and nothing is left to start.
    while (running > 0 || next < hashes.size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int files = args.value(1, QStringLiteral("2000")).toInt();
    const qint64 smallest = args.value(2, QStringLiteral("10")).toLongLong() * 1024;
    // Keeps largest >= smallest so the bounded() range is at least 1. With the defaults, sizes run
    // from 10240 to 102400 bytes.
    const qint64 largest = qMax(smallest, args.value(3, QStringLiteral("100")).toLongLong() * 1024);
    const QString binaries = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    vaj::test::TwoProcessHarness harness(
        binaries + QStringLiteral("/out/vaj"), binaries + QStringLiteral("/tests/vaj-fakeserver"));
    harness.setSyncOn(true);
    harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });

    QTemporaryDir scratch;
    QStringList hashes;
    qint64 bytes = 0;
    harness.setBeforeInstances([&](QString* error) {
        // A fixed seed gives the same contents and hashes on every run. The bare run later reseeds
        // its fake from these same scratch files.
        QRandomGenerator generator(7);
        for (int i = 0; i < files; ++i) {
            QByteArray data(
                int(smallest + generator.bounded(quint32(largest - smallest + 1))), Qt::Uninitialized);
            for (char& c : data)
                c = char(generator.bounded(256));
            const QString path = scratch.filePath(QStringLiteral("document-%1.pdf").arg(i));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
                return false;
            file.close();
            // The hex SHA-512 of the content is the path the bare client requests under
            // /transfer/, and the name it writes each file under.
            hashes << QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha512).toHex());
            bytes += data.size();
            const QString answer = harness.fakeCommand(
                QStringLiteral("seed-document %1 Label%2 %3").arg(harness.email()).arg(i % 20).arg(path));
            if (!answer.startsWith(QLatin1String("ok"))) {
                *error = answer;
                return false;
            }
        }
        return true;
    });
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (!harness.start(&error)) {
        out << "cannot start: " << error << Qt::endl;
        return 1;
    }
    // Times below count from the moment start() returned, not from the seeding.
    const qint64 started = timer.elapsed();
    out << "bench_filesdown: " << files << " files of " << smallest / 1024 << ".." << largest / 1024
        << " KB (" << bytes / 1024 / 1024 << " MB); pids " << harness.instance(0).process->processId() << ' '
        << harness.instance(1).process->processId() << Qt::endl;
    // -1 means the count has not been reached yet.
    qint64 rowsAt[2] = { -1, -1 };
    qint64 filesAt[2] = { -1, -1 };
    double cpu[2] = { 0, 0 };
    waitFor(
        [&] {
            for (int i = 0; i < 2; ++i) {
                // Once an instance has all its files it is skipped, so its CPU is sampled exactly
                // once, at that poll.
                if (filesAt[i] >= 0)
                    continue;
                const auto counts = documentCounts(harness.dataFolder(i));
                // If rows and files are both complete in the same poll, both times are equal.
                if (rowsAt[i] < 0 && counts.first >= files)
                    rowsAt[i] = timer.elapsed() - started;
                if (counts.second >= files) {
                    filesAt[i] = timer.elapsed() - started;
                    // Cumulative since the process started, so it includes startup and the row
                    // sync.
                    cpu[i] = cpuSeconds(harness.instance(i).process->processId());
                }
            }
            return filesAt[0] >= 0 && filesAt[1] >= 0;
        },
        20 * 60 * 1000);
    // The vaj processes end before the bare run, so they do not compete with it.
    harness.stop();
    if (filesAt[0] < 0 || filesAt[1] < 0) {
        out << "not every file came down in time: no figures" << Qt::endl;
        return 1;
    }
    // The bare client against the same fake program, started again with the same blobs.
    vaj::test::TwoProcessHarness fakeOnly(
        binaries + QStringLiteral("/out/vaj"), binaries + QStringLiteral("/tests/vaj-fakeserver"));
    double bareSeconds = 0;
    int bareFailed = 0;
    // The bare run happens inside this callback, which then returns false so no vaj instance is
    // started. The failing start() below is therefore expected, and only bareFailed and
    // bareSeconds are checked.
    fakeOnly.setBeforeInstances([&](QString* error) {
        for (int i = 0; i < files; ++i) {
            const QString path = scratch.filePath(QStringLiteral("document-%1.pdf").arg(i));
            if (!fakeOnly.fakeCommand(QStringLiteral("seed-document %1 L %2").arg(fakeOnly.email(), path))
                     .startsWith("ok"))
                return false;
        }
        // The fake's CA goes into the default configuration, which the QNetworkAccessManager made
        // inside bare() then uses.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(fakeOnly.caFile()));
        QSslConfiguration::setDefaultConfiguration(tls);
        const QString folder = scratch.filePath(QStringLiteral("bare"));
        QDir().mkpath(folder);
        // The one-blob run opens the connections and TLS sessions; its failures also count into
        // bareFailed.
        bare(fakeOnly.origin(), hashes.mid(0, 1), folder, &bareFailed); // connections and TLS sessions
        bareSeconds = bare(fakeOnly.origin(), hashes, folder, &bareFailed);
        *error = QStringLiteral("done");
        return false; // no vaj needed
    });
    fakeOnly.start(&error);
    // bareSeconds stays 0 if the callback never reached the timed run.
    if (bareFailed > 0 || bareSeconds <= 0) {
        out << "the bare client failed: no figures" << Qt::endl;
        return 1;
    }
    for (int i = 0; i < 2; ++i) {
        out << QString::asprintf(
            "instance %d: rows after %.1f s, files after %.1f s (%.1f s after the rows), "
            "CPU %.1f s = %.1f ms per file\n",
            i, rowsAt[i] / 1000.0, filesAt[i] / 1000.0, (filesAt[i] - rowsAt[i]) / 1000.0, cpu[i],
            cpu[i] * 1000 / files);
        // Rate over the time between rows and files. For 2000 files with rows at 30 s and files at
        // 70 s, that is 50 files/s; a bare run of 10 s gives 200 files/s and a ratio of 40 / 10 =
        // 4, above the goal.
        out << QString::asprintf(
            "instance %d: files down after the rows %.1f files/s, bare %.1f files/s, time "
            "ratio %.2f (goal <= 3)\n",
            i, files / ((filesAt[i] - rowsAt[i]) / 1000.0), files / bareSeconds,
            ((filesAt[i] - rowsAt[i]) / 1000.0) / bareSeconds);
    }
    return 0;
}
