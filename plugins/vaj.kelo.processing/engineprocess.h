#pragma once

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

} // namespace vaj::kelo::engineProcess
