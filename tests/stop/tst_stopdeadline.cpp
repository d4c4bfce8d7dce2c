// Stops the real `vaj` (SIGTERM, the way the program takes a quit) while it is busy, and starts it
// again: each stop ends within the stop deadline, and the next start finds the database whole,
// every document there and none of them twice.
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "tests/analysis/analysisfixtures.h"
#include "tests/support/twoprocess/stoppedinstance.h"
#include "tests/support/twoprocess/twoprocessharness.h"
#include "vaj/core/stopdeadline.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>

namespace {

enum class Busy { FirstScan, LargeHash, SyncRun, Analysis };

// Generous on purpose: a loaded machine delays the signal's delivery and the process's end. The
// wait is on the process's finished signal; this is only the upper bound it must keep.
constexpr int marginMs = 10000;
// Long enough for any condition a busy, loaded machine reaches.
constexpr int conditionWaitMs = 180000;
constexpr qint64 largeFileSize = qint64(2) << 30;
const QString largeFileName = QStringLiteral("large.pdf");

QString watchedFolder(const vaj::test::TwoProcessHarness::Instance& instance)
{
    return instance.home + QStringLiteral("/watched");
}

// Runs work on a connection of its own, opened for the call only, so the test never holds the
// database while the program writes.
template <class Work> void withDatabase(const QString& dataFolder, Work work)
{
    const QString name = QStringLiteral("tst_stopdeadline");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dataFolder + QStringLiteral("/vaj.sqlite"));
        if (db.open())
            work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The file names of the live documents, one entry per document.
QStringList liveDocuments(const QString& dataFolder)
{
    QStringList names;
    withDatabase(dataFolder, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT [blobUrl] FROM [Documents] WHERE [deletedAt] IS NULL")))
            return;
        while (query.next())
            names.append(QFileInfo(QUrl(query.value(0).toString()).toLocalFile()).fileName());
    });
    names.sort();
    return names;
}

// SQLite's own check, on a connection set up as the program's (with its collations).
QString integrity(const QString& dataFolder)
{
    QString result;
    {
        const auto setup
            = vaj::datasource::openDatabase(dataFolder, QStringLiteral("tst_stopdeadline-check"));
        if (!setup)
            return setup.errorString();
        auto handle = setup.value()->connection("test");
        QSqlQuery query(*handle);
        result = query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
            ? query.value(0).toString()
            : query.lastError().text();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst_stopdeadline-check"));
    return result;
}

QString logText(const QString& dataFolder)
{
    return vaj::test::logsText(dataFolder + QStringLiteral("/logs"));
}

int scansStarted(const QString& dataFolder)
{
    return logText(dataFolder).count(QLatin1String("Scanning directory for changes"));
}

// How far the process has read into the file through a descriptor it holds open; -1 when it holds
// none on it.
qint64 readPosition(qint64 pid, const QString& path)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds + QLatin1Char('/') + fd) != path)
            continue;
        QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("pos:"))
                return line.mid(4).trimmed().toLongLong();
        }
    }
    return -1;
}

// The names of the fake's live document aggregates, one entry per aggregate.
QStringList fakeDocuments(vaj::test::TwoProcessHarness& harness)
{
    QStringList names;
    const QString answer = harness.fakeCommand(QStringLiteral("state ") + harness.email());
    if (!answer.startsWith(QLatin1String("ok ")))
        return names;
    const QJsonObject state = QJsonDocument::fromJson(answer.mid(3).toUtf8()).object();
    for (const QJsonValue& value : state.value(QStringLiteral("aggregates")).toArray()) {
        const QJsonObject aggregate = value.toObject();
        if (aggregate.value(QStringLiteral("domain")).toString() == QLatin1String("document")
            && !aggregate.value(QStringLiteral("deleted")).toBool())
            names.append(aggregate.value(QStringLiteral("facts"))
                             .toObject()
                             .value(QStringLiteral("document/name"))
                             .toString());
    }
    return names;
}

QSet<QString> distinct(const QStringList& names)
{
    return QSet<QString>(names.begin(), names.end());
}

int receivedCommands(vaj::test::TwoProcessHarness& harness)
{
    const QString answer = harness.fakeCommand(QStringLiteral("state ") + harness.email());
    if (!answer.startsWith(QLatin1String("ok ")))
        return 0;
    return QJsonDocument::fromJson(answer.mid(3).toUtf8()).object().value(QStringLiteral("received")).toInt();
}

} // namespace

Q_DECLARE_METATYPE(Busy)

class tst_StopDeadline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stopsInTimeAndRestartsIntact_data();
    void stopsInTimeAndRestartsIntact();

private:
    // Sends SIGTERM and waits for the process's end: within the deadline, and a normal exit.
    void stopInTime(QProcess& process, const QString& dataFolder);
};

void tst_StopDeadline::stopsInTimeAndRestartsIntact_data()
{
    QTest::addColumn<Busy>("busy");
    QTest::addColumn<int>("fileCount");
    QTest::newRow("first scan of many files") << Busy::FirstScan << 4000;
    QTest::newRow("hash of a 2 GB file") << Busy::LargeHash << 3;
    QTest::newRow("sync run") << Busy::SyncRun << 60;
    QTest::newRow("analysis") << Busy::Analysis << 8;
}

void tst_StopDeadline::stopInTime(QProcess& process, const QString& dataFolder)
{
    qRegisterMetaType<QProcess::ExitStatus>();
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), conditionWaitMs);
    const qint64 elapsed = clock.elapsed();
    qInfo("stopped in %lld ms", elapsed);
    const QStringList abandoned
        = logText(dataFolder).split(QLatin1Char('\n')).filter(QStringLiteral("abandon"));
    for (const QString& line : abandoned)
        qInfo("%s", qPrintable(line));
    QVERIFY2(elapsed <= vaj::core::stopDeadlineMs + marginMs, qPrintable(QString::number(elapsed)));
    if (process.exitStatus() != QProcess::NormalExit) {
        qInfo("ended by signal %d", process.exitCode());
        // The crash report's reason and backtrace, for the cause.
        QDirIterator reports(dataFolder + QStringLiteral("/CrashReports"), { QStringLiteral("report.txt") },
            QDir::Files, QDirIterator::Subdirectories);
        while (reports.hasNext()) {
            QFile report(reports.next());
            if (report.open(QIODevice::ReadOnly))
                qInfo("%s", report.readAll().constData());
        }
    }
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void tst_StopDeadline::stopsInTimeAndRestartsIntact()
{
    QFETCH(Busy, busy);
    QFETCH(int, fileCount);

    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM), 1);
    harness.setSyncOn(busy == Busy::SyncRun);
    if (busy != Busy::Analysis)
        harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });
    QStringList expected;
    harness.beforeStart = [&](vaj::test::TwoProcessHarness::Instance& instance, QString* error) {
        QSettings host(instance.home + QStringLiteral("/.config/vaj/vaj/vaj.ini"), QSettings::IniFormat);
        // The update check at start asks a closed port on loopback, never a real server.
        host.setValue(QStringLiteral("updateCheck/server"), QStringLiteral("https://127.0.0.1:9"));
        host.sync();
        const QString folder = watchedFolder(instance);
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot make ") + folder;
            return false;
        }
        for (int i = 0; i < fileCount; ++i) {
            const QString name = QStringLiteral("document-%1.pdf").arg(i, 5, 10, QLatin1Char('0'));
            // Pages to read and analyse for the engine; distinct bytes for every other case.
            const QByteArray bytes = busy == Busy::Analysis
                ? testing::manyPagesPdf(
                    300 + i, { QStringLiteral("Invoice %1 total 42.00 EUR").arg(i) }, false)
                : testing::simplePdf({ QStringLiteral("Document %1").arg(i) });
            if (!testing::writeFile(folder + QLatin1Char('/') + name, bytes)) {
                *error = QStringLiteral("cannot write ") + name;
                return false;
            }
            expected.append(name);
        }
        if (busy == Busy::LargeHash) {
            // Sparse: no disk space, yet every byte is read for the hash.
            QFile large(folder + QLatin1Char('/') + largeFileName);
            if (!large.open(QIODevice::WriteOnly) || !large.write("%PDF-1.4\n")
                || !large.resize(largeFileSize)) {
                *error = QStringLiteral("cannot make the large file");
                return false;
            }
            expected.append(largeFileName);
        }
        expected.sort();
        // The watched folder as an earlier run left it, so the first start scans it.
        return vaj::test::addRootFolder(
            instance.home + QStringLiteral("/.local/share/vaj/vaj"), folder, error);
    };
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    QProcess& process = *harness.instance(0).process;
    const QString dataFolder = harness.dataFolder(0);
    const qint64 pid = process.processId();

    switch (busy) {
    case Busy::FirstScan:
        QTRY_VERIFY_WITH_TIMEOUT(!liveDocuments(dataFolder).isEmpty(), conditionWaitMs);
        qInfo("%d of %d documents written at the stop", int(liveDocuments(dataFolder).size()), fileCount);
        break;
    case Busy::LargeHash: {
        // A file's content is hashed once it changes under its document.
        QTRY_COMPARE_WITH_TIMEOUT(liveDocuments(dataFolder), expected, conditionWaitMs);
        const QString large = watchedFolder(harness.instance(0)) + QLatin1Char('/') + largeFileName;
        QFile changed(large);
        QVERIFY(changed.open(QIODevice::ReadWrite) && changed.seek(9) && changed.write("changed") == 7);
        changed.close();
        QTRY_VERIFY_WITH_TIMEOUT(readPosition(pid, large) > 0, conditionWaitMs);
        qInfo("%lld of %lld bytes read at the stop", readPosition(pid, large), largeFileSize);
        break;
    }
    case Busy::SyncRun:
        QTRY_VERIFY_WITH_TIMEOUT(receivedCommands(harness) > 0, conditionWaitMs);
        qInfo("%d of %d documents on the server at the stop", int(fakeDocuments(harness).size()), fileCount);
        break;
    case Busy::Analysis:
        QTRY_VERIFY_WITH_TIMEOUT(
            logText(dataFolder).contains(QLatin1String("Sending document")), conditionWaitMs);
        break;
    }
    stopInTime(process, dataFolder);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(integrity(dataFolder), QStringLiteral("ok"));

    // The next start finishes what was abandoned, and nothing is there twice.
    const int scans = scansStarted(dataFolder);
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    QProcess& again = *harness.instance(0).process;
    // Up and watching, so its stop is the program's own (a signal before then ends it at once).
    QTRY_VERIFY_WITH_TIMEOUT(scansStarted(dataFolder) > scans, conditionWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(distinct(liveDocuments(dataFolder)), distinct(expected), conditionWaitMs);
    QCOMPARE(liveDocuments(dataFolder), expected);
    if (busy == Busy::SyncRun) {
        QTRY_COMPARE_WITH_TIMEOUT(distinct(fakeDocuments(harness)).size(), fileCount, conditionWaitMs);
        QCOMPARE(fakeDocuments(harness).size(), fileCount);
    }
    stopInTime(again, dataFolder);
    QCOMPARE(integrity(dataFolder), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(tst_StopDeadline)
#include "tst_stopdeadline.moc"
