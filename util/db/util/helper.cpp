/*
 * Connects Qt's SQL layer and SQLite to QObject record classes, whose stored properties map to
 * columns and whose TableName class info names the table. Reading fills properties from a row by
 * column name: RowReader resolves the indexes once per result, and propertyValue maps NULLs and
 * stored forms back to each property's type. Writing goes the other way. dbValue turns property
 * values into their stored forms, and selectStatement and shapeOf build statement texts from meta
 * objects and cache them process-wide behind mutexes. BaseObjectInserter inserts objects one at a
 * time through a prepared QSqlQuery or, on a SQLite handle, many rows per INSERT … RETURNING,
 * writing the new ids back.
 */
#include "util/db/util/helper.h"

#include "platform/locale/collation.h"
#include "util/db/util/dbutillog.h"
#include "util/db/util/statementcache.h"
#include "util/db/util/transaction.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <tuple>

namespace vaj::helper {

// True only for a failed statement whose native error code parses as a number and whose low byte
// is one of two primary codes; an error with no numeric code never counts as busy.
bool isBusy(const QSqlError& error)
{
    if (error.type() == QSqlError::NoError)
        return false;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes (SQLITE_BUSY_SNAPSHOT and friends) keep the primary code in the low byte.
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

bool isBusy(const QSqlQuery& query)
{
    return isBusy(query.lastError());
}

bool isBusy(const QSqlDatabase& db)
{
    return isBusy(db.lastError());
}

// Gets the raw connection only when the driver's handle variant is typed sqlite3*. A missing
// driver, an invalid handle or any other driver gives nullptr, which insertRows takes as the
// signal to go through QSqlQuery.
sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// False for a driver other than SQLite; otherwise SQLite's autocommit flag being off means a
// transaction is open on this connection, whoever began it.
bool hasOpenTransaction(const QSqlDatabase& db)
{
    sqlite3* native = sqliteHandle(db);
    return native && sqlite3_get_autocommit(native) == 0;
}

void criticalIf(bool condition, const QSqlQuery& query, const QString& context)
{
    criticalIf(condition, query.lastError(), context);
}

// Logs only when condition holds, so a caller can pass its failure test straight in after exec.
void criticalIf(bool condition, const QSqlError& error, const QString& context)
{
    if (condition)
        qCCritical(lcDbUtil, "%s: %s", context.toUtf8().constData(), error.text().toUtf8().constData());
}

// The column is upper-cased and matched with backslash as escape character, which fits the pattern
// escapeLikePattern builds, bound to the placeholder.
QString likeCondition(const QString& table, const QString& column)
{
    return QStringLiteral("upper([%1].[%2]) like ? ESCAPE '\\'").arg(table, column);
}

// Backslash-escapes %, _ and backslash so they match literally, then wraps the text in % for a
// contains-match: "50%_x" becomes "%50\%\_x%".
QString escapeLikePattern(const QString& text)
{
    static const QRegularExpression special(QStringLiteral("([%_\\\\])"));
    static const QString replacement(QStringLiteral("\\\\1"));
    QString escaped = text;
    escaped.replace(special, replacement);
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Collation callback form over raw UTF-16 buffers and their lengths in code units; the locale name
// plays no part in the result.
int localeCompare(const QString& localeName, int length1, const QChar* text1, int length2, const QChar* text2)
{
    Q_UNUSED(localeName)
    return vaj::locale::compare(
        reinterpret_cast<const char16_t*>(text1), length1, reinterpret_cast<const char16_t*>(text2), length2);
}

int localeCompare(const QString& text1, const QString& text2)
{
    return vaj::locale::compare(text1, text2);
}

// A null function or a transaction that fails to start returns false without running work;
// otherwise work's result goes to commit, and commit's answer is returned.
bool inTransaction(QSqlDatabase& db, const std::function<bool(QSqlDatabase&)>& work)
{
    if (!work)
        return false;
    Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    return transaction.commit(work(db));
}

// Lower case without braces, so the same id always gives the same stored text.
QString uuidText(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toLower();
}

// Surrounding whitespace is dropped; text QUuid cannot parse gives a null QUuid.
QUuid uuidFromText(const QString& text)
{
    return QUuid::fromString(text.trimmed());
}

// Rewrites any form QUuid accepts into the stored form, or gives a null QString when the text is
// not an id.
QString normalisedUuidText(const QString& text)
{
    const QUuid uuid = uuidFromText(text);
    return uuid.isNull() ? QString() : uuidText(uuid);
}

// Maps a property value to its stored form. Invalid or null values and invalid date-times become a
// null string variant, date-times become milliseconds since the epoch, and unsigned integers and
// bools become signed numbers. UUIDs become the lower-case text and URLs their string.
QVariant dbValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant(QVariant::String);
    const int type = value.userType();
    switch (type) {
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        if (!time.isValid())
            return QVariant(QVariant::String);
        // readDateTime reads this number back as UTC.
        return QVariant(qint64(time.toMSecsSinceEpoch()));
    }
    case QMetaType::ULongLong:
        return QVariant(qint64(value.toULongLong()));
    case QMetaType::UInt:
        return QVariant(qint64(value.toUInt()));
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QUuid: {
        const QUuid uuid = value.toUuid();
        return uuid.isNull() ? QVariant(QVariant::String) : QVariant(uuidText(uuid));
    }
    case QMetaType::QUrl:
        return QVariant(value.toUrl().toString());
    default:
        break;
    }
    // Enumeration values are stored as their number; one that will not convert to int is passed
    // through as it is.
    if (QMetaType::typeFlags(type) & QMetaType::IsEnumeration) {
        QVariant number = value;
        if (number.convert(QMetaType::Int))
            return number;
    }
    return value;
}

namespace {

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

QDateTime readDateTime(const QVariant& value)
{
    bool ok = false;
    // A number is the form dbValue writes, and text fails this conversion and falls through to
    // parsing.
    const qint64 msecs = value.toLongLong(&ok);
    if (ok)
        return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    // Rows written with SQLite's CURRENT_TIMESTAMP default hold text "YYYY-MM-DD HH:MM:SS" in UTC.
    QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODate);
    // Text without a zone parses as local time; it is relabelled UTC, not shifted, so the clock
    // reading stays as written.
    if (parsed.isValid() && parsed.timeSpec() == Qt::LocalTime)
        parsed.setTimeSpec(Qt::UTC);
    return parsed.toUTC();
}

// Turns a column value into what the property can take. A NULL becomes the type's empty value: 0
// for enumerations, false, an empty byte array, an invalid date-time, a null string, a null UUID,
// an empty URL, or an invalid QVariant for QVariant properties.
QVariant propertyValue(const QMetaProperty& property, const QVariant& value)
{
    const int type = property.userType();
    if (property.isEnumType()) {
        if (isNullValue(value))
            return QVariant(0);
        // Enumeration text is left for QMetaProperty::write, which can set an enum from a key
        // name; anything else goes in as int.
        return value.userType() == QMetaType::QString ? value : QVariant(value.toInt());
    }
    switch (type) {
    case QMetaType::QVariant:
        return isNullValue(value) ? QVariant() : value;
    case QMetaType::Bool:
        return QVariant(!isNullValue(value) && value.toBool());
    case QMetaType::QByteArray:
        return isNullValue(value) ? QVariant(QByteArray()) : QVariant(value.toByteArray());
    case QMetaType::QDateTime:
        return QVariant(isNullValue(value) ? QDateTime() : readDateTime(value));
    case QMetaType::QString:
        return QVariant(isNullValue(value) ? QString() : value.toString());
    case QMetaType::QUuid:
        return QVariant(isNullValue(value) ? QUuid() : uuidFromText(value.toString()));
    case QMetaType::QUrl:
        return QVariant(isNullValue(value) ? QUrl() : QUrl(value.toString()));
    default:
        break;
    }
    // Any other type given NULL gets a default-constructed value of the property's own type, so
    // the write does not fail on a missing value.
    if (isNullValue(value))
        return QVariant(type, nullptr); // numbers: 0
    return value;
}

} // namespace

bool writeProperty(QObject& object, const QMetaProperty& property, const QVariant& value)
{
    // The value is converted by propertyValue first; a rejected write is logged with the raw
    // column value.
    if (property.write(&object, propertyValue(property, value)))
        return true;
    qCWarning(lcDbUtil) << "Could not set property" << property.name() << "to" << value;
    return false;
}

// A non-empty prefix gets a trailing slash so it matches the [prefix/property] aliases
// readerColumns builds; an empty prefix matches every column name.
ObjectReader::ObjectReader(const QString& prefix, QObject& object, const QMetaObject& meta)
    : m_prefix(prefix.isEmpty() ? QString() : prefix + QLatin1Char('/'))
    , m_object(&object)
    , m_meta(&meta)
{
}

// Selects each stored property the class itself declares, skipping its bases by propertyOffset,
// under a prefixed alias. With prefix a and property title this yields [a].[title] as [a/title],
// which lets readObjects send each column of a join to its object.
QString readerColumns(const QMetaObject& meta, const QString& prefix)
{
    QStringList items;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.isStored())
            items << QStringLiteral("[%1].[%2] as [%1/%2]").arg(prefix, QString::fromLatin1(property.name()));
    }
    return items.join(QLatin1Char(','));
}

RowReader::RowReader(const QSqlRecord& record, const QMetaObject& meta)
{
    // QSqlRecord::indexOf copies each field it passes, which made name lookups most of the cost
    // of a row: index the names once. Like indexOf, case is ignored and the first column wins.
    QHash<QString, int> columns;
    columns.reserve(record.count());
    // Inserting from the last column down lets an earlier column overwrite a later one of the same
    // folded name, so the first wins.
    for (int i = record.count() - 1; i >= 0; --i)
        columns.insert(record.fieldName(i).toCaseFolded(), i);
    // Only properties the class itself declares and that have a column are kept; each row then
    // costs one fetch by index per kept property.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const int column = columns.value(QString::fromLatin1(property.name()).toCaseFolded(), -1);
        if (column >= 0)
            m_columns.append({ column, property });
    }
}

// The query must stand on a row of the result the reader was built from, since columns are taken
// by index.
void RowReader::read(const QSqlQuery& query, QObject& object) const
{
    for (const auto& column : m_columns)
        writeProperty(object, column.second, query.value(column.first));
}

void RowReader::read(const QSqlRecord& record, QObject& object) const
{
    for (const auto& column : m_columns)
        writeProperty(object, column.second, record.value(column.first));
}

void readObject(const QSqlRecord& record, QObject& object)
{
    // Resolves the names afresh on each call, which suits a single row.
    RowReader(record, *object.metaObject()).read(record, object);
}

// For each column, the first reader whose prefix starts the name and whose class has the rest as a
// property takes the value. A failed write lets the next matching reader try, and columns that
// match no reader are skipped.
void readObjects(const QSqlRecord& record, QList<ObjectReader>& readers)
{
    for (int column = 0; column < record.count(); ++column) {
        const QString name = record.fieldName(column);
        for (const ObjectReader& reader : readers) {
            if (!name.startsWith(reader.prefix()))
                continue;
            // The name is Latin-1 because indexOfProperty takes a C string; unlike readerColumns,
            // this lookup also finds base-class properties.
            const QByteArray rest = name.mid(reader.prefix().size()).toLatin1();
            const int index = reader.metaObject()->indexOfProperty(rest.constData());
            if (index < 0)
                continue;
            if (writeProperty(*reader.object(), reader.metaObject()->property(index), record.value(column)))
                break;
        }
    }
}

// NULL gives an invalid QDateTime; otherwise the value is read as a millisecond count or as ISO
// text.
QDateTime dateTimeFromColumn(const QVariant& value)
{
    return isNullValue(value) ? QDateTime() : readDateTime(value);
}

QString tableName(const QMetaObject& meta)
{
    const int index = meta.indexOfClassInfo("TableName");
    // Empty when the class declares no TableName class info.
    return index < 0 ? QString() : QString::fromLatin1(meta.classInfo(index).value());
}

namespace {

// A null alias selects bare column names, and a non-null one qualifies each as [alias].[name]. The
// alias follows the table only when it differs from it: alias d on table docs gives "select
// [d].[title] as [title] from [docs][d]".
QString buildSelectStatement(const QMetaObject& meta, const QString& alias, const QString& table)
{
    QStringList items;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta.property(i).name());
        if (alias.isNull())
            items << QStringLiteral("[%1] as [%1]").arg(name);
        else
            items << QStringLiteral("[%1].[%2] as [%2]").arg(alias, name);
    }
    // Identifiers only, from the record classes' declared properties and class info and from
    // our own callers; values are always bound.
    const QString source = table.isEmpty() ? tableName(meta) : table;
    QString text
        = QStringLiteral("select ") + items.join(QLatin1Char(',')) + QStringLiteral(" from [%1]").arg(source);
    if (!alias.isNull() && alias != source)
        text += QStringLiteral("[%1]").arg(alias);
    return text;
}

} // namespace

QString selectStatement(const QMetaObject& meta, const QString& alias, const QString& table)
{
    // Reads per document ask for the same few texts over and over: build each once. Meta
    // objects are static data of libraries that are never unloaded, so the pointer is a key.
    using Key = std::tuple<const QMetaObject*, bool, QString, QString>;
    static std::mutex lock;
    static std::map<Key, QString> built;
    // alias.isNull() is part of the key because a null and an empty alias compare equal as
    // QStrings but build different texts.
    const Key key(&meta, alias.isNull(), alias, table);
    // The build runs under the lock, so concurrent first calls for one key build its text once.
    std::lock_guard<std::mutex> locker(lock);
    auto known = built.find(key);
    if (known == built.end())
        known = built.emplace(key, buildSelectStatement(meta, alias, table)).first;
    return known->second;
}

bool isStoredProperty(const QMetaObject& meta, const QString& name)
{
    // The name goes into statement texts, so it must be exactly a property name: the C-string
    // lookup alone would accept "name" followed by a NUL and anything else.
    const QByteArray latin1 = name.toLatin1();
    // A Latin-1 round trip that changes the text means a character outside Latin-1, which no
    // property name holds.
    if (QString::fromLatin1(latin1) != name)
        return false;
    const int index = meta.indexOfProperty(latin1.constData());
    // QObject's own properties (objectName) are no columns of any record.
    return index >= QObject::staticMetaObject.propertyCount() && meta.property(index).isStored()
        && qstrlen(latin1.constData()) == uint(latin1.size());
}

namespace {

// A stored column of a record class with its value type resolved once: QMetaProperty::read
// looks the type up by name on every call, which is most of its cost for enumerations.
struct Column
{
    QMetaProperty property;
    int type;
};

// Lists every stored property the class itself declares, except id, in declaration order. That
// order fixes the placeholders of the insert statements and the layout of readRows's values.
QVector<Column> columnsOf(const QMetaObject& meta)
{
    QVector<Column> columns;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (qstrcmp(property.name(), "id") != 0 && property.isStored())
            columns.append({ property, property.userType() });
    }
    return columns;
}

// The value of a column as QMetaProperty::read gives it, through the same meta call.
QVariant readColumn(const QObject& object, const Column& column)
{
    // A type with no registered metatype goes through the generic read.
    if (column.type == QMetaType::UnknownType)
        return column.property.read(&object);
    QVariant value;
    int status = -1;
    void* argv[] = { nullptr, &value, &status };
    // A QVariant property writes into the QVariant itself; any other type writes into the storage
    // of a default-constructed value of that type.
    if (column.type == QMetaType::QVariant) {
        argv[0] = &value;
    } else {
        value = QVariant(column.type, nullptr);
        argv[0] = value.data();
    }
    QMetaObject::metacall(
        const_cast<QObject*>(&object), QMetaObject::ReadProperty, column.property.propertyIndex(), argv);
    // Both checks follow QMetaProperty::read: a changed status means the value is already in
    // place, and a moved argv[0] means a pointer was handed out.
    if (status != -1)
        return value;
    if (column.type != QMetaType::QVariant && argv[0] != value.data())
        return QVariant(column.type, argv[0]); // the class handed out a pointer to its value
    return value;
}

} // namespace

// What an inserter of one class needs, built once per class.
struct BaseObjectInserter::Shape
{
    // The single-row INSERT with one placeholder per column, run through QSqlQuery.
    QString statement;
    QString table;
    // Bracketed column names, reused by the multi-row statements of insertRows.
    QString columnList;
    // Stays invalid when the class declares no id of its own, and then no insert writes an id
    // back.
    QMetaProperty idProperty;
    QVector<Column> columns;
    QString failureContext;
};

static QSharedPointer<const BaseObjectInserter::Shape> shapeOf(const QMetaObject* meta)
{
    // Meta objects are static data of libraries that are never unloaded, so the pointer is a key.
    static std::mutex lock;
    static QHash<const QMetaObject*, QSharedPointer<const BaseObjectInserter::Shape>> shapes;
    std::lock_guard<std::mutex> locker(lock);
    // The lookup inserts an empty pointer on first sight, which is filled below; every inserter of
    // the class then shares the one read-only shape.
    QSharedPointer<const BaseObjectInserter::Shape>& known = shapes[meta];
    if (known)
        return known;
    auto shape = QSharedPointer<BaseObjectInserter::Shape>::create();
    const int id = meta->indexOfProperty("id");
    if (id >= meta->propertyOffset())
        shape->idProperty = meta->property(id);
    shape->columns = columnsOf(*meta);
    QStringList names;
    QStringList placeholders;
    for (const Column& column : qAsConst(shape->columns)) {
        names << QStringLiteral("[%1]").arg(QString::fromLatin1(column.property.name()));
        placeholders << QStringLiteral("?");
    }
    // Table and column names from the record class's declaration; the values are bound.
    const QString table = tableName(*meta);
    shape->table = table;
    shape->columnList = names.join(QStringLiteral(", "));
    // For a class with properties title and size on table docs, this gives INSERT INTO [docs]
    // ([title], [size]) VALUES (?, ?).
    shape->statement
        = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
              .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    shape->failureContext = QStringLiteral("Error in %1, tableName: %2")
                                .arg(QStringLiteral("vaj::helper::BaseObjectInserter::insertConst"), table);
    known = shape;
    return known;
}

BaseObjectInserter::BaseObjectInserter(const QMetaObject* meta)
    : m_shape(shapeOf(meta))
{
}

BaseObjectInserter::~BaseObjectInserter() = default;

const QString& BaseObjectInserter::statement() const
{
    return m_shape->statement;
}

// One of the prepare overloads must succeed before insert or insertConst act; while the query is
// null they return false.
bool BaseObjectInserter::prepare(const QSqlDatabase& db)
{
    m_query = prepareStatement(db, m_shape->statement);
    return !m_query.isNull();
}

bool BaseObjectInserter::prepare(StatementCache& cache)
{
    // The prepared query is taken from the cache under the statement text.
    m_query = cache.prepared(m_shape->statement);
    return !m_query.isNull();
}

// Binds from position 0 in the shape's column order. m_busy is set afresh on each call, so the
// caller can tell contention from other failures.
bool BaseObjectInserter::bindAndExec(const QObject& object)
{
    int position = 0;
    for (const Column& column : m_shape->columns)
        m_query->bindValue(position++, dbValue(readColumn(object, column)));
    const bool ok = m_query->exec();
    criticalIf(!ok, *m_query, m_shape->failureContext);
    m_busy = !ok && isBusy(*m_query);
    return ok;
}

// row points at columnCount values already converted, laid out as readRows lays them out; they are
// bound as given, without dbValue.
bool BaseObjectInserter::bindAndExec(const QVariant* row)
{
    for (int position = 0; position < m_shape->columns.size(); ++position)
        m_query->bindValue(position, row[position]);
    const bool ok = m_query->exec();
    criticalIf(!ok, *m_query, m_shape->failureContext);
    m_busy = !ok && isBusy(*m_query);
    return ok;
}

// Flattens the objects row by row, so the value of column j for object i sits at i * columnCount()
// + j. With 3 objects and 4 columns the vector holds 12 values.
QVector<QVariant> BaseObjectInserter::readRows(const QList<QObject*>& objects) const
{
    QVector<QVariant> rows;
    rows.reserve(objects.size() * m_shape->columns.size());
    for (const QObject* object : objects) {
        for (const Column& column : m_shape->columns)
            rows.append(dbValue(readColumn(*object, column)));
    }
    return rows;
}

int BaseObjectInserter::columnCount() const
{
    return m_shape->columns.size();
}

const char* BaseObjectInserter::columnName(int index) const
{
    // index must lie in 0 to columnCount() - 1.
    return m_shape->columns.at(index).property.name();
}

// A linear search by exact name. It gives -1 for an unknown name and for id, which is never a
// column.
int BaseObjectInserter::columnIndex(const char* property) const
{
    for (int i = 0; i < m_shape->columns.size(); ++i) {
        if (qstrcmp(m_shape->columns.at(i).property.name(), property) == 0)
            return i;
    }
    return -1;
}

bool BaseObjectInserter::insertConst(const QObject& object)
{
    if (!m_query)
        return false;
    const bool ok = bindAndExec(object);
    // finish releases the result so the prepared query can run again for the next object.
    m_query->finish();
    return ok;
}

bool BaseObjectInserter::insert(QObject& object)
{
    if (!m_query)
        return false;
    const bool ok = bindAndExec(object);
    const QMetaProperty& idProperty = m_shape->idProperty;
    // The new row id is written back only on success, and only to a writable id the class declares
    // itself.
    if (ok && idProperty.isValid() && idProperty.isWritable())
        idProperty.write(&object, QVariant(qulonglong(m_query->lastInsertId().toLongLong())));
    m_query->finish();
    return ok;
}

namespace {

BoundValue textValue(const QString& text)
{
    BoundValue bound;
    // The database holds UTF-8: Qt's conversion is much faster than SQLite's. A text with a
    // surrogate, which might be unpaired, goes through SQLite's, as Qt's driver binds it.
    const ushort* at = text.utf16();
    const ushort* const end = at + text.size();
    for (; at != end; ++at) {
        // The mask catches every UTF-16 unit from 0xD800 to 0xDFFF, high or low surrogate alike;
        // one found sends the whole text as UTF-16.
        if ((*at & 0xf800) == 0xd800) {
            bound.kind = BoundValue::Text16;
            bound.bytes
                = QByteArray(reinterpret_cast<const char*>(text.utf16()), int(text.size() * sizeof(QChar)));
            return bound;
        }
    }
    bound.kind = BoundValue::Text;
    bound.bytes = text.toUtf8();
    return bound;
}

// Returns SQLite's result code; Null falls out of the switch to sqlite3_bind_null.
// SQLITE_TRANSIENT makes SQLite copy the bytes, while SQLITE_STATIC uses them in place, so the
// BoundValue must outlive that use.
int bind(sqlite3_stmt* statement, int position, const BoundValue& value, sqlite3_destructor_type lifetime)
{
    switch (value.kind) {
    case BoundValue::Null:
        break;
    case BoundValue::Integer:
        return sqlite3_bind_int64(statement, position, value.integer);
    case BoundValue::Real:
        return sqlite3_bind_double(statement, position, value.real);
    case BoundValue::Text:
        return sqlite3_bind_text(statement, position, value.bytes.constData(), value.bytes.size(), lifetime);
    case BoundValue::Text16:
        return sqlite3_bind_text16(
            statement, position, value.bytes.constData(), value.bytes.size(), lifetime);
    case BoundValue::Blob:
        return sqlite3_bind_blob(statement, position, value.bytes.constData(), value.bytes.size(), lifetime);
    }
    return sqlite3_bind_null(statement, position);
}

} // namespace

// Binds as Qt's SQLite driver does, so rows look the same whichever way they were written.
BoundValue boundValue(const QVariant& value)
{
    BoundValue bound;
    if (!value.isValid() || value.isNull())
        return bound;
    switch (value.userType()) {
    case QMetaType::QByteArray:
        bound.kind = BoundValue::Blob;
        bound.bytes = value.toByteArray();
        return bound;
    case QMetaType::Int:
    case QMetaType::Bool:
        bound.kind = BoundValue::Integer;
        bound.integer = value.toInt();
        return bound;
    case QMetaType::Double:
        bound.kind = BoundValue::Real;
        bound.real = value.toDouble();
        return bound;
    // UInt and LongLong both go through toLongLong, so an unsigned int keeps its full value.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        bound.kind = BoundValue::Integer;
        bound.integer = value.toLongLong();
        return bound;
    case QMetaType::QDateTime:
        // Date-times bound here become ISO text with milliseconds; values from dbValue come here
        // already as numbers.
        return textValue(value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return textValue(value.toTime().toString(Qt::ISODateWithMs));
    default:
        // Any other type is bound as its string form.
        return textValue(value.toString());
    }
}

BoundValue boundText(const QString& text)
{
    // A null QString gives the same default BoundValue as a null QVariant gives in boundValue,
    // while an empty one is bound as text.
    return text.isNull() ? BoundValue() : textValue(text);
}

BoundValue boundInteger(qint64 value)
{
    BoundValue bound;
    bound.kind = BoundValue::Integer;
    bound.integer = value;
    return bound;
}

// Converting ahead lets insertRows bind the results with SQLITE_STATIC and no copies, as long as
// the vector lives through that call.
QVector<BoundValue> boundValues(const QVector<QVariant>& values)
{
    QVector<BoundValue> bound;
    bound.reserve(values.size());
    for (const QVariant& value : values)
        bound.append(boundValue(value));
    return bound;
}

bool BaseObjectInserter::insertAll(const QSqlDatabase& db, StatementCache* cache,
    const QList<QObject*>& objects, const QVector<QVariant>* rows)
{
    // rows, when given, must hold objects.size() * columnCount() values in readRows's layout; a
    // wrong size fails before anything is written.
    return insertRows(db, cache, objects, rows, nullptr);
}

bool BaseObjectInserter::insertAll(const QSqlDatabase& db, StatementCache* cache,
    const QList<QObject*>& objects, const QVector<BoundValue>& rows)
{
    return insertRows(db, cache, objects, nullptr, &rows);
}

bool BaseObjectInserter::insertRows(const QSqlDatabase& db, StatementCache* cache,
    const QList<QObject*>& objects, const QVector<QVariant>* rows, const QVector<BoundValue>* bound)
{
    const Shape& shape = *m_shape;
    if ((rows && rows->size() != objects.size() * shape.columns.size())
        || (bound && bound->size() != objects.size() * shape.columns.size()))
        return false;
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        // Another driver: one row at a time.
        if (!m_query && !(cache ? prepare(*cache) : prepare(db)))
            return false;
        for (int i = 0; i < objects.size(); ++i) {
            QObject* object = objects.at(i);
            // Converted rows are for SQLite's own binding; they hold what the objects hold.
            if (!rows || bound) {
                if (!insert(*object))
                    return false;
                continue;
            }
            const bool ok = bindAndExec(rows->constData() + i * shape.columns.size());
            if (ok && shape.idProperty.isValid() && shape.idProperty.isWritable())
                shape.idProperty.write(object, QVariant(qulonglong(m_query->lastInsertId().toLongLong())));
            m_query->finish();
            if (!ok)
                return false;
        }
        return true;
    }
    // qMax keeps a class with no columns from dividing by zero below.
    const int columns = qMax(1, shape.columns.size());
    // SQLite's default limit on bound values (SQLITE_MAX_VARIABLE_NUMBER) is 32766.
    const int rowsPerStatement = qMax(1, 32000 / columns);
    const QString rowPlaceholders
        = QStringLiteral("(") + QStringLiteral("?,").repeated(columns - 1) + QStringLiteral("?)");
    // A statement of many rows takes long to compile (as long as running it): statements of
    // these sizes are kept in the cache, and a list is cut into as many of the largest as fit,
    // then of the next size, and so on, so a write never waits for a compilation after the
    // first of each size.
    static constexpr int cachedSizes[] = { 1024, 256, 64, 16, 4, 1 };
    QString cachedSql;
    const auto release = [&](sqlite3_stmt* statement) {
        // Converted rows are bound without a copy: a kept statement must not point at them.
        if (bound && statement)
            sqlite3_clear_bindings(statement);
        // A statement from the cache goes back under its text, and one prepared here is finalized.
        if (!cachedSql.isNull())
            cache->giveBack(cachedSql, statement);
        else
            sqlite3_finalize(statement);
    };
    const auto fail = [&](sqlite3_stmt* statement) {
        const int code = sqlite3_extended_errcode(handle);
        // A busy or locked code sets m_busy, so the caller can tell contention from other
        // failures.
        m_busy = m_busy || (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        qCCritical(lcDbUtil, "%s: %s", qUtf8Printable(shape.failureContext), sqlite3_errmsg(handle));
        release(statement);
        return false;
    };
    // count starts as the most rows one statement may hold, then narrows to a cached size; start
    // advances by the narrowed count.
    for (int start = 0, count = 0; start < objects.size(); start += count) {
        count = qMin(rowsPerStatement, objects.size() - start);
        bool useCache = false;
        if (cache) {
            // With 1300 objects, 5 columns and a cache, the batches are 1024, 256, 16 and 4 rows.
            // Without a cache, one statement takes all 1300.
            for (const int size : cachedSizes) {
                if (size <= count && size <= rowsPerStatement) {
                    count = size;
                    useCache = true;
                    break;
                }
            }
        }
        QStringList placeholders;
        placeholders.reserve(count);
        for (int i = 0; i < count; ++i)
            placeholders.append(rowPlaceholders);
        const QString sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES %3 RETURNING [id]")
                                .arg(shape.table, shape.columnList, placeholders.join(QLatin1Char(',')));
        sqlite3_stmt* statement = nullptr;
        // Reset for each batch, so release knows whether this statement came from the cache.
        cachedSql = QString();
        if (useCache) {
            // take lends the compiled statement for this batch, and release gives it back; no
            // statement counts as a failure.
            statement = cache->take(sql);
            if (!statement)
                return fail(statement);
            cachedSql = sql;
        } else {
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(handle, text.constData(), text.size(), &statement, nullptr) != SQLITE_OK)
                return fail(statement);
        }
        // SQLite numbers its parameters from 1, unlike QSqlQuery's positions from 0.
        int position = 1;
        if (bound) {
            // Pre-converted values bind with SQLITE_STATIC, straight into the caller's vector.
            const BoundValue* value = bound->constData() + start * shape.columns.size();
            for (int i = 0; i < count * shape.columns.size(); ++i) {
                if (bind(statement, position++, *value++, SQLITE_STATIC) != SQLITE_OK)
                    return fail(statement);
            }
        } else if (rows) {
            const QVariant* value = rows->constData() + start * shape.columns.size();
            for (int i = 0; i < count * shape.columns.size(); ++i) {
                // Each converted BoundValue is a temporary, so SQLite has to copy its bytes.
                if (bind(statement, position++, boundValue(*value++), SQLITE_TRANSIENT) != SQLITE_OK)
                    return fail(statement);
            }
        } else {
            for (int i = 0; i < count; ++i) {
                for (const Column& column : shape.columns) {
                    // Without rows, each object's columns are read and converted here, by the same
                    // path readRows takes.
                    const BoundValue value = boundValue(dbValue(readColumn(*objects.at(start + i), column)));
                    if (bind(statement, position++, value, SQLITE_TRANSIENT) != SQLITE_OK)
                        return fail(statement);
                }
            }
        }
        // Rows get rising ids in the order of the VALUES list; RETURNING gives them in no defined
        // order.
        QVector<qulonglong> ids;
        ids.reserve(count);
        int step = SQLITE_ROW;
        // Each step yields one returned id; the loop ends on SQLITE_DONE or on an error.
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            ids.append(qulonglong(sqlite3_column_int64(statement, 0)));
        if (step != SQLITE_DONE)
            return fail(statement);
        release(statement);
        // On a count mismatch the call fails without writing ids for this batch, while earlier
        // batches keep theirs.
        if (ids.size() != count) {
            qCCritical(lcDbUtil, "%s: %d rows inserted, %d ids returned",
                qUtf8Printable(shape.failureContext), count, int(ids.size()));
            return false;
        }
        // After sorting, the i-th smallest id belongs to the i-th object of the batch.
        std::sort(ids.begin(), ids.end());
        if (shape.idProperty.isValid() && shape.idProperty.isWritable()) {
            for (int i = 0; i < count; ++i)
                shape.idProperty.write(objects.at(start + i), QVariant(ids.at(i)));
        }
    }
    return true;
}

} // namespace vaj::helper
