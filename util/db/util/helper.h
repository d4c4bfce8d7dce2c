#pragma once

// Maps model records (QObjects whose stored Qt properties are columns) to SQL rows and back,
// and the small SQL utilities every data-access user shares. Objects of this header belong to
// one thread and one connection at a time; callers hold the database lock while using them.
// The free functions may be called from any thread.

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPair>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVector>
#include <functional>

struct sqlite3;

namespace vaj::helper {

class StatementCache;

// SQLite's busy (5) and locked (6) errors: the only failures worth retrying.
bool isBusy(const QSqlError& error);
bool isBusy(const QSqlQuery& query);
bool isBusy(const QSqlDatabase& db);

// The SQLite handle under a connection of Qt's SQLite driver; null for any other connection.
sqlite3* sqliteHandle(const QSqlDatabase& db);
// Whether a transaction is open on the connection (false when that cannot be told).
bool hasOpenTransaction(const QSqlDatabase& db);

// Qt critical message "<context>: <driver error text>" when condition holds.
void criticalIf(bool condition, const QSqlQuery& query, const QString& context);
void criticalIf(bool condition, const QSqlError& error, const QString& context);

// "upper([table].[column]) like ? ESCAPE '\'"
QString likeCondition(const QString& table, const QString& column);
// Text with %, _ and \ escaped by a backslash, between a leading and a trailing "%".
QString escapeLikePattern(const QString& text);

// Compares as users expect names sorted: case and accents ignored, digit runs as numbers.
// Lengths are in UTF-16 code units; the argument order is that of an SQLite collation
// callback. The order is the one the database's WINLOCALE collation uses, which is the same for
// every locale (so indexes stay valid), hence localeName does not change it. Returns -1, 0 or 1.
int localeCompare(
    const QString& localeName, int length1, const QChar* text1, int length2, const QChar* text2);
int localeCompare(const QString& text1, const QString& text2);

// Runs work inside one transaction (BEGIN IMMEDIATE) and commits when it returns true.
// Returns true only when work returned true and COMMIT succeeded; an empty work runs nothing.
bool inTransaction(QSqlDatabase& db, const std::function<bool(QSqlDatabase&)>& work);

// The one text form of a UUID in the database: lower case, no braces.
QString uuidText(const QUuid& uuid);
// Parses a UUID with or without braces; a text that is no UUID gives the null UUID.
QUuid uuidFromText(const QString& text);
// A UUID text in any form (braces, capitals, blanks around) in the one stored form; empty when
// the text is no UUID.
QString normalisedUuidText(const QString& text);

// A model or query value as it is bound: NULL for null values, date-times as signed
// milliseconds since 1970 UTC, unsigned ids as signed 64-bit, UUIDs in their one text form,
// URLs as text, enumerations as int.
QVariant dbValue(const QVariant& value);

// A date-time column as it is read into a property: milliseconds since 1970 or the text of
// SQLite's CURRENT_TIMESTAMP, in UTC; invalid for NULL.
QDateTime dateTimeFromColumn(const QVariant& value);

// Writes a column value into a property, turning SQL NULL into "no value" for the property's
// type. Returns false (and warns) when the property refuses the value.
bool writeProperty(QObject& object, const QMetaProperty& property, const QVariant& value);

// One target of a row read that fills several objects: columns "<prefix>/<property>".
class ObjectReader
{
public:
    template <class T>
    ObjectReader(const QString& prefix, T& object)
        : ObjectReader(prefix, object, T::staticMetaObject)
    {
    }
    ObjectReader(const QString& prefix, QObject& object, const QMetaObject& meta);

    const QString& prefix() const { return m_prefix; }
    QObject* object() const { return m_object; }
    const QMetaObject* metaObject() const { return m_meta; }

private:
    QString m_prefix;
    QObject* m_object;
    const QMetaObject* m_meta;
};

// The select list an ObjectReader with this prefix reads from the table aliased by the same
// name: "[prefix].[p] as [prefix/p],..." for every stored property the class declares.
QString readerColumns(const QMetaObject& meta, const QString& prefix);

// Fills the properties the object's own class declares from the columns of the same names;
// absent columns leave their properties untouched.
void readObject(const QSqlRecord& record, QObject& object);
// readObject for many rows of one result: the columns are matched to properties once, and each
// row's values are read straight from the query, which is much cheaper than its record.
class RowReader
{
public:
    RowReader(const QSqlRecord& record, const QMetaObject& meta);
    void read(const QSqlQuery& query, QObject& object) const;
    void read(const QSqlRecord& record, QObject& object) const;

private:
    QVector<QPair<int, QMetaProperty>> m_columns;
};
// Offers each column to the readers in order; the first whose prefix and property fit takes it.
void readObjects(const QSqlRecord& record, QList<ObjectReader>& readers);

// "select [p] AS [p],... from [table]" for every property the class declares, stored or not.
// With an alias, columns are qualified by it and the table gets the alias.
QString selectStatement(
    const QMetaObject& meta, const QString& alias = QString(), const QString& table = QString());

QString tableName(const QMetaObject& meta);
template <class T> QString tableName()
{
    return tableName(T::staticMetaObject);
}

// True when name is exactly a property of the class (inherited ones included, QObject's own
// not) that is stored.
bool isStoredProperty(const QMetaObject& meta, const QString& name);

// One value as it is handed to SQLite, converted ahead so that binding it only passes pointers:
// the binding of bindValue (and so of Qt's driver) for the same QVariant.
struct BoundValue
{
    enum Kind : quint8 { Null, Integer, Real, Text, Text16, Blob };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // UTF-8 for Text, UTF-16 for Text16 (a text with surrogates), the blob
};
BoundValue boundValue(const QVariant& value);
// A text as boundValue gives a non-null text (a null one is Null).
BoundValue boundText(const QString& text);
BoundValue boundInteger(qint64 value);
QVector<BoundValue> boundValues(const QVector<QVariant>& values);

// INSERT of a record class's stored properties (all but "id"), prepared once, used for many
// objects. After a successful insert the new row id is written into the "id" property.
// The statement and column list of a class are built once per process and shared, so making an
// inserter per row costs no more than a lookup.
class BaseObjectInserter
{
public:
    explicit BaseObjectInserter(const QMetaObject* meta);
    ~BaseObjectInserter();

    bool prepare(const QSqlDatabase& db);
    // Takes the statement from the cache, so inserts of many objects share one prepared statement.
    bool prepare(StatementCache& cache);
    bool insertConst(const QObject& object);
    bool insert(QObject& object);
    // Inserts every object with as few statements as the database's limit on bound values
    // allows and writes each new row id into its "id" property. One statement for many rows
    // matters where triggers feed a full-text index, which is flushed once per statement.
    // Statements are prepared on db, or taken from cache when one is given.
    // rows, when given, holds the values to bind as readRows gave them (perhaps amended), so the
    // objects need not be read while the write holds the database.
    bool insertAll(const QSqlDatabase& db, StatementCache* cache, const QList<QObject*>& objects,
        const QVector<QVariant>* rows = nullptr);
    // The same with the rows converted ahead (boundValues), so the write only passes pointers.
    bool insertAll(const QSqlDatabase& db, StatementCache* cache, const QList<QObject*>& objects,
        const QVector<BoundValue>& rows);
    // The values insertAll binds for the objects, columnCount() per object, read ahead of the write.
    QVector<QVariant> readRows(const QList<QObject*>& objects) const;
    int columnCount() const;
    // The place of a property's value within a row of readRows; -1 when it is not a column.
    int columnIndex(const char* property) const;
    // The property of the column at that place.
    const char* columnName(int index) const;
    bool wasBusy() const { return m_busy; }
    const QString& statement() const;

    struct Shape;

private:
    bool insertRows(const QSqlDatabase& db, StatementCache* cache, const QList<QObject*>& objects,
        const QVector<QVariant>* rows, const QVector<BoundValue>* bound);
    bool bindAndExec(const QObject& object);
    bool bindAndExec(const QVariant* row);

    QSharedPointer<const Shape> m_shape;
    QSharedPointer<QSqlQuery> m_query;
    bool m_busy = false;
};

template <class T> class ObjectInserter : public BaseObjectInserter
{
public:
    explicit ObjectInserter(const QSqlDatabase& db)
        : BaseObjectInserter(&T::staticMetaObject)
    {
        prepare(db);
    }
    ObjectInserter(const QSqlDatabase& db, StatementCache* cache)
        : BaseObjectInserter(&T::staticMetaObject)
    {
        if (cache)
            prepare(*cache);
        else
            prepare(db);
    }
    bool insert(T& object) { return BaseObjectInserter::insert(object); }
    bool insertAll(const QSqlDatabase& db, StatementCache* cache, const QList<QSharedPointer<T>>& objects,
        const QVector<QVariant>* rows = nullptr)
    {
        return BaseObjectInserter::insertAll(db, cache, objectsOf(objects), rows);
    }
    bool insertAll(const QSqlDatabase& db, StatementCache* cache, const QList<QSharedPointer<T>>& objects,
        const QVector<BoundValue>& rows)
    {
        return BaseObjectInserter::insertAll(db, cache, objectsOf(objects), rows);
    }
    QVector<QVariant> readRows(const QList<QSharedPointer<T>>& objects) const
    {
        return BaseObjectInserter::readRows(objectsOf(objects));
    }

private:
    static QList<QObject*> objectsOf(const QList<QSharedPointer<T>>& objects)
    {
        QList<QObject*> plain;
        plain.reserve(objects.size());
        for (const QSharedPointer<T>& object : objects)
            plain.append(object.data());
        return plain;
    }

public:
    bool insertConst(const T& object) { return BaseObjectInserter::insertConst(object); }
};

} // namespace vaj::helper
