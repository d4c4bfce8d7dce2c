/*
 * Runs the application in an inner scope, so it is destroyed before StopWatchdog::programEnded
 * marks the program's stop as over.
 */
#include "vaj/app/application.h"
#include "vaj/app/stopwatchdog.h"

#include <QtPlugin>

// Links in the built-in hot-key plug-in.
Q_IMPORT_PLUGIN(HotkeyListenerPlugin)

int main(int argc, char** argv)
{
    int result = 0;
    {
        vaj::internal::Application app(argc, argv);
        result = app.run();
    }
    vaj::internal::StopWatchdog::programEnded();
    return result;
}
