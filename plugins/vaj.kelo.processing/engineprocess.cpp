#include "engineprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <unistd.h>

namespace vaj::kelo::engineProcess {

bool prepare(QProcess& process, const QFileInfo& engine, QString* error)
{
    const QFileInfo launcher(engine.dir().filePath(QString::fromLatin1(launcherName)));
    for (const QFileInfo& file : { engine, launcher }) {
        if (!file.isFile() || !file.isExecutable()) {
            *error = QStringLiteral("%1 is not an executable file").arg(file.absoluteFilePath());
            return false;
        }
    }
    process.setProgram(launcher.absoluteFilePath());
    process.setArguments({ QString::number(QCoreApplication::applicationPid()),
        QString::number(niceIncrement), engine.absoluteFilePath() });
    return true;
}

namespace {

// The fields of /proc/<pid>/stat or /proc/<pid>/task/<tid>/stat after the command's name, which
// may hold blanks and parentheses itself: from the state (the third field) on.
QList<QByteArray> statFields(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    const int end = line.lastIndexOf(')');
    return end < 0 ? QList<QByteArray>() : line.mid(end + 2).split(' ');
}

} // namespace

bool sample(qint64 pid, qint64* cpuMsecs, bool* runnable)
{
    const QString process = QStringLiteral("/proc/%1").arg(pid);
    // The state (index 0), user and system time in clock ticks (11 and 12) of all threads.
    const QList<QByteArray> fields = statFields(process + QStringLiteral("/stat"));
    if (fields.size() < 13 || fields.at(0) == "Z" || fields.at(0) == "X")
        return false;
    static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    *cpuMsecs = (fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1000 / qMax(1L, ticksPerSecond);
    if (!runnable)
        return true;
    // A thread that runs or waits for a processor; the process's own line shows the main thread.
    *runnable = false;
    const QDir tasks(process + QStringLiteral("/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QList<QByteArray> taskFields = statFields(tasks.filePath(task) + QStringLiteral("/stat"));
        if (!taskFields.isEmpty() && taskFields.at(0) == "R") {
            *runnable = true;
            break;
        }
    }
    return true;
}

void EngineClock::start(qint64 pid)
{
    m_wall.start();
    m_lastWall = 0;
    m_counted = 0;
    follow(pid);
}

void EngineClock::follow(qint64 pid)
{
    if (!m_wall.isValid())
        m_wall.start();
    m_pid = pid;
    qint64 cpu = -1;
    // Only the time: a clock starts with each document sent, and the state (a read of every thread
    // of the engine) counts only when the time is read.
    m_lastCpu = pid > 0 && sample(pid, &cpu, nullptr) ? cpu : -1;
}

qint64 EngineClock::elapsedMsecs()
{
    const qint64 now = m_wall.elapsed();
    const qint64 wall = now - m_lastWall;
    m_lastWall = now;
    qint64 cpu = 0;
    bool runnable = false;
    if (m_pid > 0 && m_lastCpu >= 0 && sample(m_pid, &cpu, &runnable)) {
        // Several threads may use more than the wall time between two readings.
        m_counted += runnable ? qBound<qint64>(0, cpu - m_lastCpu, wall) : wall;
        m_lastCpu = cpu;
    } else {
        m_counted += wall;
        if (m_pid > 0 && sample(m_pid, &cpu, nullptr))
            m_lastCpu = cpu;
    }
    return m_counted;
}

} // namespace vaj::kelo::engineProcess
