#pragma once

// The engine alone, for the benchmarks: a bare server that starts our engine and sends each file
// once the previous one is processed (one document in flight, as the driver keeps it).
#include "util/kelo/messagedispatcher.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QProcess>
#include <QTimer>
#include <unistd.h>

namespace bench {

class BareServer : public QObject
{
    Q_OBJECT
public:
    BareServer(QString engineFile, QStringList paths)
        : m_engineFile(std::move(engineFile))
        , m_paths(std::move(paths))
    {
        m_dispatcher.setTarget(this);
        m_dispatcher.setPrefix(QStringLiteral("Dizez"));
    }

    // Starts the engine through a launcher (for example "taskset -c 0" for one processor).
    void setLauncher(const QString& program, const QStringList& arguments)
    {
        m_launcher = program;
        m_launcherArguments = arguments;
    }

    // Gives up after this many milliseconds (0, the default: never).
    void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }

    // Nanoseconds from the engine's start to the last "processed"; -1 when it cannot listen, the
    // engine ends before, or the time limit passes.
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
        if (!provisioned.isEmpty())
            environment.insert(QStringLiteral("VAJ_KELO_PROVISIONED"), provisioned);
        engine.setProcessEnvironment(environment);
        connect(&engine, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &m_loop,
            [this] { m_loop.exit(1); });
        QElapsedTimer timer;
        timer.start();
        if (m_launcher.isEmpty())
            engine.start(m_engineFile, QStringList());
        else
            engine.start(m_launcher, m_launcherArguments + QStringList { m_engineFile });
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &m_loop, [this] { m_loop.exit(2); });
        if (m_timeLimit > 0)
            limit.start(m_timeLimit);
        const int ended = m_loop.exec();
        const qint64 elapsed = timer.nsecsElapsed();
        m_peakKiB = peakMemoryKiB(engine.processId());
        m_processorSeconds = processorSeconds(engine.processId());
        // The engine ends when its socket closes, as with the driver.
        if (m_socket)
            m_socket->disconnectFromServer();
        if (!engine.waitForFinished(5000)) {
            engine.kill();
            engine.waitForFinished();
        }
        return ended == 0 ? elapsed : -1;
    }

    int succeeded() const { return m_succeeded; }
    int failed() const { return m_done - m_succeeded; }
    // The files whose analysis failed, in the order they ended.
    QStringList failedPaths() const { return m_failedPaths; }
    // The engine's largest resident size while it ran, from the kernel's high-water mark.
    qint64 peakKiB() const { return m_peakKiB; }
    // The engine's processor time (user and system, all its threads) while it ran.
    double processorSeconds() const { return m_processorSeconds; }

public Q_SLOTS:
    void onDizezReadyMessage(const QJsonObject&) { sendNext(); }
    void onDizezUpdateMessage(const QJsonObject&) { }
    void onDizezLogMessage(const QJsonObject&) { }
    void onDizezProcessedMessage(const QJsonObject& payload)
    {
        const bool success = payload.value(QStringLiteral("status")).toInt() == 1;
        m_succeeded += success;
        const int index = payload.value(QStringLiteral("id")).toInt() - 1;
        if (!success && index >= 0 && index < m_paths.size())
            m_failedPaths.append(m_paths.at(index));
        if (++m_done == m_paths.size())
            m_loop.quit();
        else
            sendNext();
    }

private:
    static qint64 peakMemoryKiB(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    // From the kernel's account of the process, in its clock ticks; -1 when it does not tell.
    static double processorSeconds(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        // The fields after the command's name, which is in brackets and may hold blanks: state is
        // the first of them, utime the 12th and stime the 13th.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return -1;
        return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }

    void sendNext()
    {
        const QJsonObject payload { { "id", double(m_next + 1) }, { "path", m_paths.at(m_next) } };
        ++m_next;
        m_socket->write(vaj::kelo::MessageDispatcher::encodeMessage(QStringLiteral("process"), payload));
    }

    QString m_engineFile;
    QString m_launcher;
    QStringList m_launcherArguments;
    QStringList m_paths;
    QStringList m_failedPaths;
    vaj::kelo::MessageDispatcher m_dispatcher;
    QLocalSocket* m_socket = nullptr;
    QEventLoop m_loop;
    int m_next = 0;
    int m_done = 0;
    int m_succeeded = 0;
    qint64 m_peakKiB = -1;
    double m_processorSeconds = -1;
    int m_timeLimit = 0;
};

} // namespace bench
