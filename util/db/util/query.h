#pragma once

#include "util/db/util/helper.h"
#include "util/db/util/statement.h"
#include "util/result/result.h"

#include <QList>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace vaj::helper {

class StatementCache;

// Builds a statement with positional values and runs it as a Statement: prepared once and reused
// by later executions of the same text (from the cache when one is given). A failure comes back
// as the Statement's "<context>: <driver error>" with the driver's code; the calls that take a
// context also log that text. onBusy is called whenever a statement fails because the database
// is busy or locked.
class Query
{
public:
    Query(const QSqlDatabase& db, const QString& sql, std::function<void()> onBusy = {},
        StatementCache* cache = nullptr);

    // Values are converted as the helper binds them (dbValue).
    Query& bind(const QVariant& value);
    Query& where(const QString& condition);
    // column must name an existing column as "[Table].[column]" (a table or view of the
    // database); anything else is refused and makes the query fail.
    Query& orderBy(const QString& column, bool descending);
    // The count is bound as a parameter after every other value.
    Query& limit(qint64 count);

    // Runs the statement; a failure is not logged.
    util::Result<> exec();
    // exec() for a statement whose failure the caller cannot pass over: a failure to run is
    // logged as "<context>: <driver error>".
    util::Result<> run(const QString& context);
    // run() for a writing statement: the rows it changed.
    util::Result<int> rowsAffected(const QString& context);
    // The rows the statement gives, counted by the database; 0 when it fails.
    int count();

    // The first column of the first row: empty when there is no row, a null QVariant for NULL.
    // A failure is logged as "Query::getSingleValue: Error for <context>: <driver error>".
    util::Result<std::optional<QVariant>> value(const QString& context);
    // value() converted to T (quint16, uint, qulonglong, qint64, QString or QUrl); T's empty
    // value when there is no row or the column is NULL.
    template <class T> util::Result<T> getSingleValue(const QString& context)
    {
        const util::Result<std::optional<QVariant>> found = value(context);
        if (!found)
            return util::failure(found.errorString(), found.errorCode());
        return convertedValue<T>(found->value_or(QVariant()));
    }

    template <class T> util::Result<QList<QSharedPointer<T>>> list(const QString& context)
    {
        QList<QSharedPointer<T>> objects;
        std::unique_ptr<RowReader> reader;
        const util::Result<> done = forEachRow(context, tableName<T>(), [&](const QSqlQuery& row) {
            QSharedPointer<T> object(new T());
            if (!reader)
                reader = std::make_unique<RowReader>(row.record(), *object->metaObject());
            reader->read(row, *object);
            objects << object;
        });
        if (!done)
            return util::failure(done.errorString(), done.errorCode());
        return objects;
    }

    // The first row's object; null when there is no row.
    template <class T> util::Result<QSharedPointer<T>> one(const QString& context)
    {
        const util::Result<QSqlRecord> row = record(context, tableName<T>());
        if (!row)
            return util::failure(row.errorString(), row.errorCode());
        QSharedPointer<T> object;
        if (!row->isEmpty()) {
            object.reset(new T());
            readObject(*row, *object);
        }
        return object;
    }

    // Runs the statement and hands every row to readRow (read its columns with row.value(i)); a
    // failure is logged as "<context>: <driver error>".
    util::Result<> forEachRow(
        const QString& context, const std::function<void(const QSqlQuery& row)>& readRow);
    // forEachRow, its failure logged as the row readers log it, with table.
    util::Result<> forEachRow(const QString& context, const QString& table,
        const std::function<void(const QSqlQuery& row)>& readRow)
    {
        return forEachRow(
            QStringLiteral("Error for '%1', cannot select from %2").arg(context, table), readRow);
    }

    // The first row; an empty record when there is none.
    util::Result<QSqlRecord> record(const QString& context, const QString& table = QString());
    const QString& text() const { return m_sql; }
    // Hands a cached statement back to the cache.
    void done();

private:
    template <class T> static T convertedValue(const QVariant& value);
    // The one way every call runs the statement: through the Statement of the current text, with
    // every value bound; onBusy on a busy failure, and the failure logged when log is set.
    template <typename T, typename Run> util::Result<T> perform(const QString& context, bool log, Run run);
    QVariantList values() const;
    QString statementText() const;

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_values;
    QVariant m_limit;
    std::function<void()> m_onBusy;
    StatementCache* m_cache;
    std::unique_ptr<Statement> m_statement;
    QString m_refused;
};

template <> quint16 Query::convertedValue<quint16>(const QVariant& value);
template <> uint Query::convertedValue<uint>(const QVariant& value);
template <> qulonglong Query::convertedValue<qulonglong>(const QVariant& value);
template <> qint64 Query::convertedValue<qint64>(const QVariant& value);
template <> QString Query::convertedValue<QString>(const QVariant& value);
template <> QUrl Query::convertedValue<QUrl>(const QVariant& value);

} // namespace vaj::helper
