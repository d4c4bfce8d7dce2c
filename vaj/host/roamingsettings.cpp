/*
 * Opens an INI file in the user scope, in a folder named after the organisation and application,
 * with a new QSettings on each call.
 */
#include "vaj/host/roamingsettings.h"

#include <QCoreApplication>

namespace vaj::detail {

QSharedPointer<QSettings> openRoamingSettings(const QString& name)
{
    const QString organization
        = QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName();
    return QSharedPointer<QSettings>::create(QSettings::IniFormat, QSettings::UserScope, organization, name);
}

} // namespace vaj::detail
