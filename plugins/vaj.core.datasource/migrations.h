#pragma once

#include "plugins/vaj.core.datasource/dbmigration.h"

#include <QList>
#include <QSharedPointer>

namespace vaj::model {

// Names every location tag that has no name after its city, and logs each rename as a
// "location/update" history event so the synchronisation sends it.
class FixLocationNamesMigration : public vaj::util::DbMigration
{
public:
    bool apply(QSqlDatabase& db) override;
    QString description() const override;
};

// Stores Documents.hash as text where older versions stored it as a blob.
class HashAsTextMigration : public vaj::util::DbMigration
{
public:
    bool apply(QSqlDatabase& db) override;
    QString description() const override;
};

// Adds SyncInfo.isPublic and the queue of public aggregates to fetch again.
class PublicAggregateQueueMigration : public vaj::util::DbMigration
{
public:
    bool apply(QSqlDatabase& db) override;
    QString description() const override;
};

// Orders the provisioned companies by their shown name as the add-tag search lists them, so that
// the search reads the first few in that order instead of sorting the whole list. Nothing to do
// when the provisioned database has no company table.
class ProvisionedCompanyOrderMigration : public vaj::util::DbMigration
{
public:
    bool apply(QSqlDatabase& db) override;
    QString description() const override;
};

// Indexes the upper-cased names and contact data of the provisioned companies (the latter in a
// trigram table kept by triggers), so that the add-tag search finds the companies whose name
// starts with, or whose contact data holds, the typed text without upper-casing the whole list.
// Nothing to do when the provisioned database has no company table.
class ProvisionedCompanyFoldedNamesMigration : public vaj::util::DbMigration
{
public:
    bool apply(QSqlDatabase& db) override;
    QString description() const override;
};

// Indexes the provisioned companies by their aggregate ids in the one text form (lower case, no
// braces), the form in which they are compared with the local ids, so that a lookup reads one
// entry whatever form the file holds the ids in. Nothing to do when the provisioned database has
// no company table.
class ProvisionedCompanyAggregateIdsMigration : public vaj::util::DbMigration
{
public:
    bool apply(QSqlDatabase& db) override;
    QString description() const override;
};

} // namespace vaj::model

namespace vaj::datasource {

// Every step of the schema in order; the schema version is the number of steps applied.
QList<QSharedPointer<vaj::util::DbMigration>> standardMigrations();

} // namespace vaj::datasource
