// What our engine's start costs: the engine program started several times with the provisioned
// database the driver hands it, each time the processor time it spent (user and system, from the
// kernel's account of the process) from its start to its "ready" message, and the wall time. Prints
// each start, the median, and the median against the goal of 0.3 s of processor time.
//
//   bench_analysis_start [--starts N] [--engine FILE]
//
// The engine is the one built beside the benchmark unless another is given (an older build, to compare).
#include "provisioned.h"
#include "util/kelo/messagedispatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

namespace {

const QString defaultEngine = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");

// Nanoseconds the process has run on a processor; -1 when the kernel does not tell.
qint64 processorNs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 ns = stat.readAll().split(' ').value(0).toLongLong(&ok);
    return ok ? ns : -1;
}

class Start : public QObject
{
    Q_OBJECT
public:
    Start() { m_dispatcher.setTarget(this), m_dispatcher.setPrefix(QStringLiteral("Dizez")); }

    // False when the engine does not say it is ready within a minute.
    bool run(const QString& engineFile, const QString& socketPath, const QString& provisioned)
    {
        QLocalServer::removeServer(socketPath);
        QLocalServer server;
        if (!server.listen(socketPath))
            return false;
        QLocalSocket* socket = nullptr;
        connect(&server, &QLocalServer::newConnection, this, [&] {
            socket = server.nextPendingConnection();
            connect(socket, &QLocalSocket::readyRead, this, [&] { m_dispatcher.readMessages(socket); });
        });
        QProcess engine;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VAJ_KELO_SOCKET"), socketPath);
        if (!provisioned.isEmpty())
            environment.insert(QStringLiteral("VAJ_KELO_PROVISIONED"), provisioned);
        engine.setProcessEnvironment(environment);
        connect(&engine, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &m_loop,
            [this] { m_loop.exit(1); });
        QTimer::singleShot(60000, &m_loop, [this] { m_loop.exit(2); });
        m_engine = &engine;
        QElapsedTimer timer;
        timer.start();
        engine.start(engineFile, QStringList());
        const bool ready = m_loop.exec() == 0;
        m_wallSeconds = timer.nsecsElapsed() / 1e9;
        if (socket)
            socket->disconnectFromServer();
        if (!engine.waitForFinished(5000)) {
            engine.kill();
            engine.waitForFinished();
        }
        return ready;
    }

    double processorSeconds() const { return m_processorSeconds; }
    double wallSeconds() const { return m_wallSeconds; }
    double initTime() const { return m_initTime; }

public Q_SLOTS:
    void onDizezReadyMessage(const QJsonObject& payload)
    {
        m_processorSeconds = processorNs(m_engine->processId()) / 1e9;
        m_initTime = payload.value(QStringLiteral("initTime")).toDouble();
        m_loop.quit();
    }
    void onDizezLogMessage(const QJsonObject&) { }

private:
    vaj::kelo::MessageDispatcher m_dispatcher;
    QEventLoop m_loop;
    QProcess* m_engine = nullptr;
    double m_processorSeconds = -1;
    double m_wallSeconds = 0;
    double m_initTime = 0;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    auto option = [&](const QString& name, const QString& fallback) {
        const int at = int(args.indexOf(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const int starts = std::max(1, option(QStringLiteral("--starts"), QStringLiteral("5")).toInt());
    const QString engine = option(QStringLiteral("--engine"), defaultEngine);
    QTemporaryDir dir;
    QString error;
    const QString provisioned = bench::provisionedPath(dir.filePath(QStringLiteral("data")), &error);
    if (provisioned.isEmpty())
        out << "no provisioned database" << (error.isEmpty() ? QString() : ": " + error)
            << "; started without\n";

    QVector<double> processor, wall;
    for (int i = 1; i <= starts; ++i) {
        Start start;
        if (!start.run(engine, dir.filePath(QStringLiteral("socket")), provisioned)) {
            out << "start " << i << ": not ready within a minute\n";
            return 1;
        }
        processor << start.processorSeconds();
        wall << start.wallSeconds();
        out << QStringLiteral("start %1: %2 s of processor time to ready, %3 s wall, initTime %4 s\n")
                   .arg(i)
                   .arg(start.processorSeconds(), 0, 'f', 3)
                   .arg(start.wallSeconds(), 0, 'f', 3)
                   .arg(start.initTime(), 0, 'f', 3);
        out.flush();
    }
    out << QStringLiteral("median: %1 s of processor time to ready (goal <= 0.3 s, ratio %2), %3 s wall\n")
               .arg(median(processor), 0, 'f', 3)
               .arg(median(processor) / 0.3, 0, 'f', 2)
               .arg(median(wall), 0, 'f', 3);
    return 0;
}

#include "bench_analysis_start.moc"
