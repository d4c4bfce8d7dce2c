#include "engineprocess.h"

#include <QCoreApplication>
#include <QDir>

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

} // namespace vaj::kelo::engineProcess
