#pragma once

#include <QChar>
#include <QSqlDatabase>
#include <QString>

namespace vaj::util {

// One step of the schema. Steps are applied in order, each exactly once, and never undone.
class DbMigration
{
public:
    virtual ~DbMigration() = default;
    virtual bool apply(QSqlDatabase& db) = 0;
    // The fixed text stored in [Version].[comment] once the step has been applied.
    virtual QString description() const = 0;
};

// A step that runs the statements of one SQL file of ":/vaj.core.datasource/sql/".
class SqlFileMigration : public DbMigration
{
public:
    SqlFileMigration(const QString& fileName, const QString& description, QChar separator = QLatin1Char(';'));
    bool apply(QSqlDatabase& db) override;
    QString description() const override { return m_description; }
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    QString m_description;
    QChar m_separator;
};

// Runs the statements of an SQL file, split at separator, in file order; stops at the first
// failing statement. Failures are reported on Qt's critical channel.
bool applySqlFile(QSqlDatabase& db, const QString& path, const QChar& separator);

} // namespace vaj::util
