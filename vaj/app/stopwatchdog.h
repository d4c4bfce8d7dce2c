#pragma once

namespace vaj::internal {

// The last guard of the stop deadline: once armed, ends the process when the deadline passes,
// whatever still runs then (a plug-in's stop that hangs, a teardown waiting for a worker). It
// names the plug-ins it abandons on standard error and in the log, and ends with
// core::abandonedStopExitCode, so that a hang shows. Ending there is as safe as a kill: the
// database keeps what its transactions committed.
class StopWatchdog
{
public:
    // Starts the count at the first call; later calls change nothing.
    static void arm(int deadlineMs);
    // The program's own stop is over (the application is gone); what follows is the process's
    // exit. Under AddressSanitizer that holds the leak check, which reads the debugging data of
    // every loaded library to name what it finds (seconds on a loaded machine): there the count
    // leaves it alone.
    static void programEnded();
};

} // namespace vaj::internal
