#pragma once

#include <QSqlDatabase>
#include <QString>

namespace vaj::model {
class HistoryEvent;
}

namespace vaj::network::sync {

// The oldest unsent event logged after afterId (in log order, by id) into *event; *found false
// when none is left. How an up-sync run goes on past an event that waits for a later run.
bool fetchUnsentEventAfter(
    QSqlDatabase& db, qulonglong afterId, model::HistoryEvent* event, bool* found, QString* error);

} // namespace vaj::network::sync
