/*
 * Turns a query row into a compact, shared, read-only DocumentOnRecord. Columns finds the position
 * of each listed column once, and Data then converts the row's QVariants into plain numbers, texts
 * and optional times, treating invalid and SQL-null values alike as 0, null text or no time. Views
 * copy only the pointer to that block, and every default-constructed view points at one static
 * empty block. data() exposes the values under item-model roles.
 */
#include "model/documentonrecord.h"

#include "model/modeltypes.h"

#include <QSharedData>

namespace vaj::model {

namespace {

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

qulonglong toULongLong(const QVariant& value)
{
    if (isNullValue(value))
        return 0;
    // Fast path for values already of this type; anything else is converted, so text such as "abc"
    // gives 0 while "42" gives 42.
    if (value.userType() == QMetaType::ULongLong)
        return value.toULongLong();
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? number : 0;
}

// Milliseconds since 1970 UTC, or no value (null): a null column is a null date, not 1970.
struct Moment
{
    bool isSet = false;
    qint64 msecs = 0;
};

Moment toMoment(const QVariant& value)
{
    if (isNullValue(value))
        return {};
    bool ok = false;
    const qint64 msecs = value.toLongLong(&ok);
    // A non-null value that does not convert still counts as set, with 0 ms.
    return { true, ok ? msecs : 0 };
}

QDateTime toDateTime(const Moment& moment)
{
    return moment.isSet ? QDateTime::fromMSecsSinceEpoch(moment.msecs, Qt::UTC) : QDateTime();
}

const QVariant& column(const QVector<QVariant>& row, int index)
{
    static const QVariant none;
    // A column the query lacks has index -1 and yields the static invalid value, which every
    // converter turns into 0 or null; returning a static keeps the reference valid after return.
    return index < 0 || index >= row.size() ? none : row.at(index);
}

QVector<QVariant> valuesOf(const QSqlRecord& record)
{
    QVector<QVariant> values;
    values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        values.append(record.value(i));
    return values;
}

QString textOrNull(const QVariant& value)
{
    // Null stays a null QString rather than an empty one, and blobUrl() tests for that.
    return isNullValue(value) ? QString() : value.toString();
}

} // namespace

DocumentOnRecord::Columns::Columns(const QSqlRecord& record)
    : id(record.indexOf(QStringLiteral("id")))
    , name(record.indexOf(QStringLiteral("name")))
    , type(record.indexOf(QStringLiteral("type")))
    , flag(record.indexOf(QStringLiteral("flag")))
    , fileSize(record.indexOf(QStringLiteral("fileSize")))
    , blobUrl(record.indexOf(QStringLiteral("blobUrl")))
    , lastAccess(record.indexOf(QStringLiteral("lastAccess")))
    , fileCreated(record.indexOf(QStringLiteral("fileCreated")))
    , fileModified(record.indexOf(QStringLiteral("fileModified")))
    , keloKitStatus(record.indexOf(QStringLiteral("keloKitStatus")))
{
}

// The values are converted once, so a long list holds one small block per item besides its
// texts, and merging, sorting and drawing read them without looking up columns.
class DocumentOnRecord::Data : public QSharedData
{
public:
    Data() = default;
    Data(const QVector<QVariant>& r, const Columns& c)
        : valid(!r.isEmpty())
        , id(toULongLong(column(r, c.id)))
        , name(textOrNull(column(r, c.name)))
        , type(textOrNull(column(r, c.type)))
        , blobUrl(textOrNull(column(r, c.blobUrl)))
        , flag(toULongLong(column(r, c.flag)))
        , fileSize(toULongLong(column(r, c.fileSize)))
        , lastAccess(toULongLong(column(r, c.lastAccess)))
        , fileCreated(toMoment(column(r, c.fileCreated)))
        , fileModified(toMoment(column(r, c.fileModified)))
        , keloKitStatus(column(r, c.keloKitStatus).toInt())
    {
    }

    // The one block every empty view shares; never freed, as views are never written.
    static Data* empty()
    {
        static Data* const shared = [] {
            auto* data = new Data;
            // This extra reference, taken once, keeps the count above zero after every view has
            // released its own.
            data->ref.ref();
            return data;
        }();
        return shared;
    }

    bool valid = false;
    qulonglong id = 0;
    QString name;
    QString type;
    QString blobUrl;
    qulonglong flag = 0;
    qulonglong fileSize = 0;
    qulonglong lastAccess = 0;
    Moment fileCreated;
    Moment fileModified;
    int keloKitStatus = 0;
};

// QSharedDataPointer adds one reference per view, so default views cost no allocation.
DocumentOnRecord::DocumentOnRecord()
    : d(Data::empty())
{
}
// Looks the column positions up again for this record alone; rows of one query are read through
// the Columns overload instead.
DocumentOnRecord::DocumentOnRecord(const QSqlRecord& record)
    : d(new Data(valuesOf(record), Columns(record)))
{
}
DocumentOnRecord::DocumentOnRecord(const QVector<QVariant>& row, const Columns& columns)
    : d(new Data(row, columns))
{
}
DocumentOnRecord::DocumentOnRecord(const DocumentOnRecord& other) = default;
DocumentOnRecord& DocumentOnRecord::operator=(const DocumentOnRecord& other) = default;
DocumentOnRecord::~DocumentOnRecord() = default;

// The const d-> below never detaches: the values are shared and never written.
bool DocumentOnRecord::isEmpty() const
{
    return !d->valid;
}
bool DocumentOnRecord::isValid() const
{
    return d->valid;
}
qulonglong DocumentOnRecord::id() const
{
    return d->id;
}

QString DocumentOnRecord::name() const
{
    return d->name;
}

QString DocumentOnRecord::type() const
{
    return d->type;
}

qulonglong DocumentOnRecord::flag() const
{
    return d->flag;
}

QUrl DocumentOnRecord::blobUrl() const
{
    // A missing or null column gives a default QUrl without any parsing.
    return d->blobUrl.isNull() ? QUrl() : QUrl(d->blobUrl);
}

QDateTime DocumentOnRecord::fileCreated() const
{
    return toDateTime(d->fileCreated);
}
int DocumentOnRecord::keloKitStatus() const
{
    return d->keloKitStatus;
}

QDateTime DocumentOnRecord::fileModified() const
{
    return toDateTime(d->fileModified);
}
qulonglong DocumentOnRecord::fileSize() const
{
    return d->fileSize;
}
qulonglong DocumentOnRecord::lastAccess() const
{
    return d->lastAccess;
}
QVariant DocumentOnRecord::data(int role) const
{
    // Roles not listed give an invalid QVariant; +18 wraps a copy that shares this view's block.
    switch (role) {
    case Qt::DisplayRole:
        return QVariant(name());
    case Qt::UserRole:
        return QVariant(id());
    case Qt::UserRole + 1:
        return QVariant(flag());
    case Qt::UserRole + 11:
        return QVariant(blobUrl());
    case Qt::UserRole + 16:
        return QVariant::fromValue(ModelType::Document);
    case Qt::UserRole + 18:
        return QVariant::fromValue(*this);
    default:
        return QVariant();
    }
}

} // namespace vaj::model
