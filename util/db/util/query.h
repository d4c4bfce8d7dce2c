#pragma once

#include "util/db/util/helper.h"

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

namespace vaj::helper {

class StatementCache;

// A statement with positional values. The text is prepared once and reused by later
// executions of the same text (from the cache when one is given). onBusy is called whenever a
// statement fails because the database is busy or locked.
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

    bool exec();
    // exec() for a statement whose failure the caller cannot pass over: a failure to run is
    // reported as "<context>: <driver error>". The statement stays open for numRowsAffected().
    bool run(const QString& context);
    bool isBusy() const;
    void reportFailure(bool failed);
    int count();

    bool getSingleValue(QVariant& out, const QString& context);
    bool getSingleValue(quint16& out, const QString& context);
    bool getSingleValue(uint& out, const QString& context);
    bool getSingleValue(qulonglong& out, const QString& context);
    bool getSingleValue(qint64& out, const QString& context);
    bool getSingleValue(QString& out, const QString& context);
    bool getSingleValue(QUrl& out, const QString& context);

    template <class T> QList<QSharedPointer<T>> list(const QString& context)
    {
        QList<QSharedPointer<T>> objects;
        if (!execForRows(context, tableName<T>()))
            return objects;
        std::unique_ptr<RowReader> reader;
        while (m_query->next()) {
            QSharedPointer<T> object(new T());
            if (!reader)
                reader = std::make_unique<RowReader>(m_query->record(), *object->metaObject());
            reader->read(*m_query, *object);
            objects << object;
        }
        done();
        return objects;
    }

    template <class T> QSharedPointer<T> one(const QString& context)
    {
        QSharedPointer<T> object;
        if (!execForRows(context, tableName<T>()))
            return object;
        if (m_query->next()) {
            object.reset(new T());
            readObject(m_query->record(), *object);
        }
        done();
        return object;
    }

    // Runs the statement and hands every row to readRow; false when the statement failed
    // (reported as the row readers report it, with table).
    template <class ReadRow> bool forEachRow(const QString& context, const QString& table, ReadRow readRow)
    {
        if (!execForRows(context, table))
            return false;
        while (m_query->next())
            readRow(m_query->record());
        done();
        return true;
    }

    QSqlRecord record(const QString& context);
    // Rows changed by the last exec()/run() of a writing statement.
    int numRowsAffected() const { return m_query ? m_query->numRowsAffected() : -1; }
    const QString& text() const { return m_sql; }
    // The statement as executed, for reading results after exec(); null before.
    QSqlQuery* sqlQuery() const { return m_query.data(); }
    // Releases the statement's read position (a cached statement back to the cache).
    void done();

private:
    bool execForRows(const QString& context, const QString& table);
    bool ensurePrepared();

    QSqlDatabase m_db;
    QString m_sql;
    QList<QVariant> m_values;
    QVariant m_limit;
    std::function<void()> m_onBusy;
    StatementCache* m_cache;
    QSharedPointer<QSqlQuery> m_query;
    QString m_preparedSql;
    bool m_invalid = false;
};

} // namespace vaj::helper
