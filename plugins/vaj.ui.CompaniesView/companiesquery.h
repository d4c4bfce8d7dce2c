#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

namespace vaj::ui {

// The companies page's one read of the database: every company tagged on at least one document
// of the library (neither trashed, duplicate nor deleted), once each, with its sync aggregate id
// and the directory's contact data. Fields: "id", "name", "aggregateId", "website", "email",
// "phone", "fax".
struct CompaniesFetch
{
    bool ok = false;
    QList<QSqlRecord> records;
    // "<what failed>: <driver error>" when the query could not be prepared or run.
    QString error;
};

// The statement, for its query plan.
QString companiesQueryText();

// Runs the query on db, which the caller holds.
CompaniesFetch fetchCompanies(QSqlDatabase& db);

} // namespace vaj::ui
