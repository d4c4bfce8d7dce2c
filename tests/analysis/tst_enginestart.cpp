// vaj killed while it starts the analysis engine leaves nothing that blocks the next start: no
// child waiting between fork and exec with vaj's lock and socket, no engine without its vaj.

#include "engineprocess.h"
#include "platform/singleinstance/singleinstance.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using vaj::platform::SingleInstance;

namespace {

const QString launcher = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/")
    + QString::fromLatin1(vaj::kelo::engineProcess::launcherName);

// Processes other than this one with a descriptor of the file (also once it is replaced).
QList<qint64> holdersOf(const QString& path)
{
    QList<qint64> holders;
    const QString own = QString::number(::getpid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == own || pid.toLongLong() == 0)
            continue;
        const QDir fds("/proc/" + pid + "/fd");
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(fds.filePath(fd)).startsWith(path)) {
                holders << pid.toLongLong();
                break;
            }
        }
    }
    return holders;
}

bool isGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

class tst_EngineStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWhileStartingTheEngineBlocksNoStart_data();
    void killedWhileStartingTheEngineBlocksNoStart();
};

void tst_EngineStart::killedWhileStartingTheEngineBlocksNoStart_data()
{
    QTest::addColumn<int>("round");
    for (int round = 0; round < 3; ++round)
        QTest::newRow(qPrintable(QString::number(round))) << round;
}

void tst_EngineStart::killedWhileStartingTheEngineBlocksNoStart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("instance");
    // An engine that would run for long, with the launcher beside it as in the plug-in's folder.
    QVERIFY(QFile::link(launcher, dir.filePath(QString::fromLatin1(vaj::kelo::engineProcess::launcherName))));
    const QString engine = dir.filePath("engine");
    {
        QFile script(engine);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 600\n");
    }
    QVERIFY(QFile::setPermissions(engine, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QProcess vaj;
    vaj.start(ENGINE_START_CHILD, { folder, engine });
    QVERIFY(vaj.waitForFinished(30000));
    QCOMPARE(vaj.exitStatus(), QProcess::CrashExit);
    const qint64 enginePid = vaj.readAllStandardOutput().trimmed().toLongLong();
    const QString lock = folder + "/vajApp.lock";
    const auto cleanUp = qScopeGuard([&] {
        for (const qint64 pid : holdersOf(lock))
            ::kill(pid_t(pid), SIGKILL);
        if (enginePid > 0 && !isGone(enginePid))
            ::kill(pid_t(enginePid), SIGKILL);
    });

    // Nothing of the killed vaj stays: no child holding its lock, no engine.
    QTRY_COMPARE_WITH_TIMEOUT(holdersOf(lock), QList<qint64>(), 10000);
    if (enginePid > 0)
        QTRY_VERIFY_WITH_TIMEOUT(isGone(enginePid), 10000);

    SingleInstance next("vajApp");
    QCOMPARE(next.claim(folder), SingleInstance::Role::Primary);
}

QTEST_GUILESS_MAIN(tst_EngineStart)
#include "tst_enginestart.moc"
