#pragma once

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace vaj::kelo::engineProcess {

// The engine is started through a small launcher beside it (enginelauncher.cpp), which asks the
// kernel to end the engine with the application's thread that started it, even when the
// application dies without cleaning up, and lowers its CPU priority: analysis is background work,
// and on a busy machine it would otherwise take the time a first scan needs to add the documents.
//
// The process is a plain QProcess on purpose: Qt 5 forks a QProcess subclass (one that sets the
// child up itself) so that its child waits for a word from the parent before it goes on to
// execute the program; a parent killed just then left that child waiting for ever, holding the
// application's lock and socket. A plain QProcess's child goes straight on to the launcher.

// How many levels the engine's nice value lies above the application's (capped at 19).
constexpr int niceIncrement = 10;
constexpr char launcherName[] = "dizez-launcher";

// Sets the program and arguments of process to start engine through the launcher in the same
// folder; false with the reason when either is not an executable file.
bool prepare(QProcess& process, const QFileInfo& engine, QString* error);

// The processor time the process has used so far, in milliseconds, and, unless runnable is null,
// whether any of its threads runs or waits for a processor; false when the process is gone.
bool sample(qint64 pid, qint64* cpuMsecs, bool* runnable);

// Time as the engine lives it, for its time limits: wall time while it works, sleeps or waits for
// anything but a processor, so a hung engine is still found out; its own processor time while it
// waits for a processor, so an engine starved by a busy machine is not taken for a hung one.
// Sampled when read: each stretch between two readings counts by the state at its end.
class EngineClock
{
public:
    // Counts from 0, following the process pid (0: none, wall time counts).
    void start(qint64 pid);
    // Follows another process from now on, keeping what was counted.
    void follow(qint64 pid);
    // What is counted up to now.
    qint64 elapsedMsecs();

private:
    QElapsedTimer m_wall;
    qint64 m_pid = 0;
    qint64 m_lastWall = 0;
    qint64 m_lastCpu = -1;
    qint64 m_counted = 0;
};

} // namespace vaj::kelo::engineProcess
