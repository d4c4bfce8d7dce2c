#pragma once

namespace vaj::core {

// How long stopping the program may take in all, from the quit to the end of the process. Work
// not finished by then is abandoned: the database keeps only what its transactions committed,
// and files are written beside their place and renamed, so an abandoned write leaves nothing half
// done.
constexpr int stopDeadlineMs = 5000;
// Of it, what the plug-ins may spend waiting for their workers; the rest is for the teardown.
constexpr int pluginStopMs = stopDeadlineMs * 4 / 5;
// The exit status of a process whose stop passed the deadline and abandoned a plug-in's work, so
// that a hang shows to whoever started it.
constexpr int abandonedStopExitCode = 3;

} // namespace vaj::core
