#pragma once

#include <QMetaType>
#include <QString>

namespace vaj::model {

// Who caused a change: user actions get domainModelUpdated at once, background ones are throttled.
enum class TriggeredBy : qint32 { System = 0, User = 1 };

// The origin of a write operation of the domain model.
struct Parameters
{
    // Non-zero: no history rows and no historyEventLogged (the sync engine applying server changes).
    int noHistory = 0;
    TriggeredBy triggeredBy = TriggeredBy::System;
    // Written into every history row of the operation.
    QString issuer;
};

} // namespace vaj::model

Q_DECLARE_METATYPE(vaj::model::TriggeredBy)
