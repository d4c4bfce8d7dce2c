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
    if (value.userType() == QMetaType::ULongLong)
        return value.toULongLong();
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? number : 0;
}

QDateTime toDateTime(const QVariant& value)
{
    if (isNullValue(value))
        return QDateTime();
    bool ok = false;
    const qint64 msecs = value.toLongLong(&ok);
    return QDateTime::fromMSecsSinceEpoch(ok ? msecs : 0, Qt::UTC);
}

QVariant column(const QSqlRecord& record, const QString& name)
{
    const int index = record.indexOf(name);
    return index < 0 ? QVariant() : record.value(index);
}

QString textOrNull(const QVariant& value)
{
    return isNullValue(value) ? QString() : value.toString();
}

} // namespace

class DocumentOnRecord::Data : public QSharedData
{
public:
    Data() = default;
    explicit Data(const QSqlRecord& r)
        : record(r)
        , id(toULongLong(column(r, QStringLiteral("id"))))
        , name(textOrNull(column(r, QStringLiteral("name"))))
    {
    }
    QSqlRecord record;
    // Read once: long lists look these up for every item when they merge, sort and draw.
    qulonglong id = 0;
    QString name;
};

DocumentOnRecord::DocumentOnRecord()
    : d(new Data)
{
}
DocumentOnRecord::DocumentOnRecord(const QSqlRecord& record)
    : d(new Data(record))
{
}
DocumentOnRecord::DocumentOnRecord(const DocumentOnRecord& other) = default;
DocumentOnRecord& DocumentOnRecord::operator=(const DocumentOnRecord& other) = default;
DocumentOnRecord::~DocumentOnRecord() = default;


// The const d-> below never detaches: the record is shared and never written.
bool DocumentOnRecord::isEmpty() const
{
    return d->record.isEmpty();
}
bool DocumentOnRecord::isValid() const
{
    return !d->record.isEmpty();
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
    return textOrNull(column(d->record, QStringLiteral("type")));
}

qulonglong DocumentOnRecord::flag() const
{
    return toULongLong(column(d->record, QStringLiteral("flag")));
}

QUrl DocumentOnRecord::blobUrl() const
{
    const QVariant value = column(d->record, QStringLiteral("blobUrl"));
    return isNullValue(value) ? QUrl() : QUrl(value.toString());
}

QDateTime DocumentOnRecord::fileCreated() const
{
    return toDateTime(column(d->record, QStringLiteral("fileCreated")));
}
QDateTime DocumentOnRecord::fileModified() const
{
    return toDateTime(column(d->record, QStringLiteral("fileModified")));
}
qulonglong DocumentOnRecord::fileSize() const
{
    return toULongLong(column(d->record, QStringLiteral("fileSize")));
}
qulonglong DocumentOnRecord::lastAccess() const
{
    return toULongLong(column(d->record, QStringLiteral("lastAccess")));
}

QVariant DocumentOnRecord::data(int role) const
{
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
