#include "opener.h"

#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace vaj::platform {

void openWithDefaultProgram(const QUrl& url, OpenFailed failed)
{
    // Looked up each time: the desktop may be installed while the program runs.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        if (failed)
            failed();
        return;
    }
    // No parent: a program that xdg-open keeps in the foreground outlives a closing window, and a
    // QProcess deleted while running would kill it.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({ url.toString(QUrl::FullyEncoded) });
    // What the program prints is no business of ours; its errors go where ours go.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    auto report = std::make_shared<OpenFailed>(std::move(failed));
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
            // A crash ends in finished as well; only a start that never happened ends here.
            if (error != QProcess::FailedToStart)
                return;
            if (*report)
                (*report)();
            process->deleteLater();
        });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
        [process, report](int code, QProcess::ExitStatus status) {
            if ((status != QProcess::NormalExit || code != 0) && *report)
                (*report)();
            process->deleteLater();
        });
    process->start();
}

} // namespace vaj::platform
