#pragma once

#include <QSharedPointer>
#include <QSqlDatabase>
#include <QtPlugin>

namespace vaj::model {

// A handle on the one database connection. Holding any copy holds the database lock; release
// every copy on the thread that obtained it and never hand it to another thread.
using DbHandle = QSharedPointer<QSqlDatabase>;

// The service "vaj.model.DbConnectionProvider": hands out the one connection of the process
// under one exclusive recursive lock. Registered only once the schema is up to date.
class DbConnectionProvider
{
public:
    virtual ~DbConnectionProvider() = default;
    // Blocks until the lock is free (same thread: passes at once). callerTag is a literal naming
    // the calling function, used in trace messages; it must outlive the handle. Null when the
    // connection cannot be set up.
    virtual QSharedPointer<QSqlDatabase> connection(const char* callerTag) = 0;
};

} // namespace vaj::model

Q_DECLARE_INTERFACE(vaj::model::DbConnectionProvider, "vaj.model.DbConnectionProvider")
// Collaborators receive the provider through a property of this type.
Q_DECLARE_METATYPE(vaj::model::DbConnectionProvider*)
