#pragma once

namespace vaj::internal {

// Sets up crash reports in "<data folder>/CrashReports" for this application and attaches the
// current file of every log file appender. Needs the application's names and the logging set up.
void installCrashReporting();

} // namespace vaj::internal
