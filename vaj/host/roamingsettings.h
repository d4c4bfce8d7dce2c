#pragma once

#include <QSettings>
#include <QSharedPointer>
#include <QString>

namespace vaj::detail {

// The user's roaming settings called name (a plug-in's name, as a rule):
// "<config folder>/<organisation>/<application>/<name>.ini". The "/setting" option writes the
// very file a plug-in's context reads, so both open it here.
QSharedPointer<QSettings> openRoamingSettings(const QString& name);

} // namespace vaj::detail
