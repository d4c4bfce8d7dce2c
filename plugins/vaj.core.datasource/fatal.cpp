/*
 * Hands a fatal error to the application object's slot fatal(QString, int), looked up by name;
 * when there is no application object or invokeMethod finds no such slot, it logs the message and
 * returns false.
 */
#include "plugins/vaj.core.datasource/fatal.h"

#include "plugins/vaj.core.datasource/datasourcelog.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vaj::datasource {

bool fatal(const QString& message, int exitCode)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app
        && QMetaObject::invokeMethod(
            app, "fatal", Qt::AutoConnection, Q_ARG(QString, message), Q_ARG(int, exitCode)))
        return true;
    qCCritical(
        lcDataSource, "The application has no fatal handler; carrying on after: %s", qUtf8Printable(message));
    return false;
}

} // namespace vaj::datasource
