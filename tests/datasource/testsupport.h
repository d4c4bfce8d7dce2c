#pragma once

#include "tests/support/recordinglogger.h"
#include "tests/support/sqlstatements.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

namespace test {

// The application object of the tests: it offers the host's fatal slot, but records the call
// instead of ending the process, so the failure path can be checked.
class FatalRecordingApp : public QCoreApplication
{
    Q_OBJECT
public:
    using QCoreApplication::QCoreApplication;
    QStringList messages;
    QList<int> exitCodes;
    static FatalRecordingApp* instance()
    {
        return static_cast<FatalRecordingApp*>(QCoreApplication::instance());
    }
    void clear()
    {
        messages.clear();
        exitCodes.clear();
    }

public Q_SLOTS:
    void fatal(const QString& message, int exitCode)
    {
        messages << message;
        exitCodes << exitCode;
    }
};

} // namespace test
