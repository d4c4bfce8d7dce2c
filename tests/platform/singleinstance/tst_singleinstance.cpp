/*
 * Tests SingleInstance: the first claim on a folder for an id becomes Primary, and a later claim
 * becomes Secondary and sends an activation request over a local socket in that folder. init gives
 * each test a fresh temporary folder; claim creates the instance folder below it unless a test has
 * prepared one. Tests cover the activation signal and its delivery to late subscribers, folder
 * permissions and links, and taking over stale or silent lock holders, some started through the
 * instanceholder helper at INSTANCE_HOLDER. They also cover how the primary handles silent clients
 * and running out of descriptors.
 */
#include "platform/singleinstance/singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using vaj::platform::SingleInstance;
using Role = SingleInstance::Role;

class tst_SingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void secondClaimActivatesFirst();
    void requestWaitsForSubscriber();
    void privateFolder();
    void rejectsForeignFolder();
    void staleLockIsTakenOver();
    void racingStartWaitsForListener();
    void strayHoldersDoNotBlockTheNextStart_data();
    void strayHoldersDoNotBlockTheNextStart();
    void silentClientsAreDroppedAndCapped();
    void answersAgainOnceDescriptorsAreFree();

private:
    QString folder() const { return m_dir->path() + "/instance"; }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vajsi-XXXXXX");
    QVERIFY(m_dir->isValid());
}

void tst_SingleInstance::secondClaimActivatesFirst()
{
    SingleInstance first("vajApp");
    QCOMPARE(first.claim(folder()), Role::Primary);
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    SingleInstance second("vajApp");
    QCOMPARE(second.claim(folder()), Role::Secondary);
    // The extra 100 ms shows that a single claim raises the signal once and no second time
    // follows.
    QVERIFY(activated.wait());
    QTest::qWait(100);
    QCOMPARE(activated.size(), 1);

    // Another id is another application.
    SingleInstance other("otherApp");
    // The lock and socket names come from the id, as vajApp.lock shows, so another id in the same
    // folder also claims Primary.
    QCOMPARE(other.claim(folder()), Role::Primary);
}

void tst_SingleInstance::requestWaitsForSubscriber()
{
    SingleInstance first("vajApp");
    QCOMPARE(first.claim(folder()), Role::Primary);
    QSignalSpy received(&first, &SingleInstance::requestReceived);
    SingleInstance second("vajApp");
    QCOMPARE(second.claim(folder()), Role::Secondary);
    // requestReceived fires even though nothing is connected to activationRequested yet.
    QVERIFY(received.wait());

    // Nobody listened when it came; the first subscriber still hears of it, once.
    int delivered = 0;
    connect(&first, &SingleInstance::activationRequested, this, [&] { ++delivered; });
    QTRY_COMPARE(delivered, 1);
    QSignalSpy later(&first, &SingleInstance::activationRequested);
    QTest::qWait(100);
    QCOMPARE(delivered, 1);
    QCOMPARE(later.size(), 0);
}

void tst_SingleInstance::privateFolder()
{
    QVERIFY(QDir().mkpath(folder()));
    // The folder is made readable and enterable by others beforehand; claim must cut it down to
    // 0700.
    QVERIFY(QFile::setPermissions(folder(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    SingleInstance instance("vajApp");
    QCOMPARE(instance.claim(folder()), Role::Primary);
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(folder()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);
}

void tst_SingleInstance::rejectsForeignFolder()
{
    // A link planted where the folder belongs must not carry the socket elsewhere.
    QVERIFY(QDir().mkpath(m_dir->path() + "/elsewhere"));
    QVERIFY(QFile::link(m_dir->path() + "/elsewhere", folder()));
    SingleInstance instance("vajApp");
    // The second argument, 0 here, is how long claim waits for an answer in milliseconds, as the
    // 300 in strayHoldersDoNotBlockTheNextStart shows.
    QCOMPARE(instance.claim(folder(), 0), Role::Failed);
    QVERIFY(!instance.errorString().isEmpty());
    // Nothing may have been created through the link.
    QVERIFY(QDir(m_dir->path() + "/elsewhere").isEmpty());
}

void tst_SingleInstance::staleLockIsTakenOver()
{
    // A crashed instance leaves its lock file and socket behind: a lock file as QLockFile writes
    // it, naming a process that has ended.
    QProcess dead;
    // Starting and awaiting `true` gives the id of a process that has already ended.
    dead.start("true", QStringList());
    QVERIFY(dead.waitForStarted());
    const qint64 deadPid = dead.processId();
    QVERIFY(dead.waitForFinished());
    QVERIFY(QDir().mkpath(folder()));
    QByteArray content;
    {
        QLockFile model(folder() + "/vajApp.lock");
        QVERIFY(model.tryLock(0));
        QFile file(folder() + "/vajApp.lock");
        QVERIFY(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    // Keeps QLockFile's own format but swaps the first line, the process id, for the ended one, so
    // QLockFile can treat the lock as stale.
    content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
    QFile lock(folder() + "/vajApp.lock");
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();
    // An empty regular file stands where the socket was.
    QFile socket(folder() + "/vajApp.socket");
    QVERIFY(socket.open(QIODevice::WriteOnly));
    socket.close();

    SingleInstance instance("vajApp");
    const Role role = instance.claim(folder(), 0);
    QVERIFY2(role == Role::Primary, qPrintable(QString("%1 %2").arg(int(role)).arg(instance.errorString())));
}

void tst_SingleInstance::racingStartWaitsForListener()
{
    // The first instance holds the lock but starts listening only a moment later.
    QVERIFY(QDir().mkpath(folder()));
    // The test holds the lock itself, so claim finds it taken and must connect; the listener
    // appears only after 300 ms.
    QLockFile held(folder() + "/vajApp.lock");
    QVERIFY(held.tryLock(0));
    QByteArray request;
    // A standard thread: ThreadSanitizer sees its join, not QThread::wait.
    std::thread firstInstance([&] {
        QThread::msleep(300);
        QLocalServer server;
        if (!server.listen(folder() + "/vajApp.socket") || !server.waitForNewConnection(5000))
            return;
        QLocalSocket* peer = server.nextPendingConnection();
        // Reads until at least 9 bytes, the length of "activate\n", have arrived or a wait times
        // out.
        while (peer->bytesAvailable() < 9 && peer->waitForReadyRead(5000)) { }
        request = peer->readAll();
    });
    SingleInstance second("vajApp");
    const Role role = second.claim(folder());
    // Joined before the checks, so request is no longer being written when it is compared.
    firstInstance.join();
    QCOMPARE(role, Role::Secondary);
    QCOMPARE(request, QByteArray("activate\n"));
}

void tst_SingleInstance::strayHoldersDoNotBlockTheNextStart_data()
{
    QTest::addColumn<QString>("holder");
    // The lock held where nothing listens (a stray process that locked the file).
    QTest::newRow("lock only") << QString();
    // vaj killed while it forked: the child keeps the lock and the listening socket, never answers.
    QTest::newRow("child of a killed instance") << "orphan";
    // Something that listens on the socket but never accepts.
    QTest::newRow("silent listener") << "listener";
}

void tst_SingleInstance::strayHoldersDoNotBlockTheNextStart()
{
    QFETCH(QString, holder);
    QVERIFY(QDir().mkpath(folder()));
    qint64 strayPid = 0;
    QLockFile held(folder() + "/vajApp.lock");
    QProcess helper;
    // Kills the helper if it still runs, or else the orphaned child by its id, even when a check
    // fails first.
    const auto endStray = qScopeGuard([&] {
        if (helper.state() != QProcess::NotRunning) {
            helper.kill();
            helper.waitForFinished();
        } else if (strayPid > 0) {
            ::kill(pid_t(strayPid), SIGKILL);
        }
    });
    if (holder.isEmpty()) {
        // "Lock only": this process holds the lock, and nothing listens on the socket.
        QVERIFY(held.tryLock(0));
    } else {
        helper.start(INSTANCE_HOLDER, { folder(), holder });
        QVERIFY(helper.waitForReadyRead(10000));
        // The helper prints the id of whatever keeps the lock: its forked child for "orphan",
        // itself for "listener".
        strayPid = helper.readLine().trimmed().toLongLong();
        QVERIFY(strayPid > 0);
        // The orphan helper kills itself; once it has ended, only its child holds the lock.
        if (holder == "orphan")
            QVERIFY(helper.waitForFinished(10000)); // killed; its child goes on
    }
    if (strayPid > 0)
        QCOMPARE(::kill(pid_t(strayPid), 0), 0); // the holder is still there

    // claim must warn with this text when it takes the lock over.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("held by a process that does not answer"));
    SingleInstance next("vajApp");
    QElapsedTimer timer;
    timer.start();
    const Role role = next.claim(folder(), 300);
    QVERIFY2(role == Role::Primary, qPrintable(next.errorString()));
    // The takeover comes only after waiting the full 300 ms for an answer.
    QVERIFY(timer.elapsed() >= 300); // it was given its chance to answer
    QSignalSpy activated(&next, &SingleInstance::activationRequested);

    // The new instance is the one that counts now.
    SingleInstance later("vajApp");
    QCOMPARE(later.claim(folder()), Role::Secondary);
    QVERIFY(activated.wait());
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"

void tst_SingleInstance::silentClientsAreDroppedAndCapped()
{
    SingleInstance first("vajApp");
    QCOMPARE(first.claim(folder()), Role::Primary);
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    // Opens three times the cap of connections, none of which ever sends a request.
    for (int i = 0; i < 3 * SingleInstance::MaxConnections; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(first.socketPath());
        QVERIFY(silent.back()->waitForConnected(1000));
    }
    QElapsedTimer clock;
    clock.start();
    // Those beyond the cap go at once, the others after a second without a request.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(silent.begin(), silent.end(),
                                 [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; }),
        5000);
    // All of the clients must be gone within four seconds, and a real claim must still get through
    // afterwards.
    QVERIFY(clock.elapsed() < 4000);
    SingleInstance second("vajApp");
    QCOMPARE(second.claim(folder()), Role::Secondary);
    QVERIFY(activated.wait());
}

// Out of descriptors, the primary cannot accept for a while; once some are free it answers again.
void tst_SingleInstance::answersAgainOnceDescriptorsAreFree()
{
    SingleInstance first("vajApp");
    QCOMPARE(first.claim(folder()), Role::Primary);
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    // Static because the handler is a lambda without captures, which can be installed as a plain
    // function pointer; it counts failed accepts and passes every other message on.
    static std::atomic<int> acceptFailures { 0 };
    static QtMessageHandler previous = nullptr;
    acceptFailures = 0;
    previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
              if (text.contains("Cannot accept a connection"))
                  ++acceptFailures;
              else
                  previous(type, context, text);
          });
    // Puts the previous message handler back on any exit from the test.
    const auto handler = qScopeGuard([] { qInstallMessageHandler(previous); });

    rlimit limit = {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit original = limit;
    // Restores the descriptor limit even when a check fails.
    const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &original); });
    QLocalSocket client;
    std::vector<int> filler;
    {
        // Every descriptor but one in use: the client's connection takes it, so the accept fails.
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 4096);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
        // dup(0) takes one free descriptor per call until it fails with EMFILE.
        for (int fd; (fd = ::dup(0)) >= 0;)
            filler.push_back(fd);
        QCOMPARE(errno, EMFILE);
        ::close(filler.back());
        filler.pop_back();
        client.connectToServer(first.socketPath());
        QVERIFY(client.waitForConnected(1000));
        QVERIFY(client.write(SingleInstance::request()) > 0);
        QVERIFY(client.waitForBytesWritten(1000));
        // Waits until the primary has logged at least one failed accept.
        QTRY_VERIFY(acceptFailures.load() > 0);
    }
    for (const int fd : filler)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &original);
    // Once the descriptors are freed and the limit is back, the primary accepts the waiting
    // connection and replies with answer().
    QTRY_VERIFY_WITH_TIMEOUT(client.bytesAvailable() > 0 || client.waitForReadyRead(100), 5000);
    QCOMPARE(client.readAll(), QByteArray(SingleInstance::answer()));
    QVERIFY(activated.wait());
}
