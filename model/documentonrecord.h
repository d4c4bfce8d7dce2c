#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QSqlRecord>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVector>

namespace vaj::model {

// A light, read-only view of one row of "Documents" for result lists: it keeps the listed
// columns of the row as plain values, converted once. Copies share the values (atomic count),
// so views may be copied and read across threads.
class DocumentOnRecord
{
public:
    // Where the listed columns are in the rows of one query (-1: not there). Found once for a
    // query, so each of its rows is read by position instead of by name.
    struct Columns
    {
        explicit Columns(const QSqlRecord& record);
        int id;
        int name;
        int type;
        int flag;
        int fileSize;
        int blobUrl;
        int lastAccess;
        int fileCreated;
        int fileModified;
        int keloKitStatus;
    };

    DocumentOnRecord();
    explicit DocumentOnRecord(const QSqlRecord& record);
    // One row of a query given as its values, in the order its record names them.
    DocumentOnRecord(const QVector<QVariant>& row, const Columns& columns);
    DocumentOnRecord(const DocumentOnRecord& other);
    DocumentOnRecord& operator=(const DocumentOnRecord& other);
    ~DocumentOnRecord();

    bool isEmpty() const;
    bool isValid() const;

    qulonglong id() const;
    QString name() const;
    QString type() const;
    // The analysis state (Document::KeloKitStatus); NotRun when the query did not read it.
    int keloKitStatus() const;
    qulonglong flag() const;
    QUrl blobUrl() const;
    QDateTime fileCreated() const;
    QDateTime fileModified() const;
    qulonglong fileSize() const;
    // Raw milliseconds since 1970 UTC; 0 when there is no value.
    qulonglong lastAccess() const;

    // The value for an item-model role (display: name, UserRole: id, +1: flag, +11: blobUrl,
    // +16: ModelType Document, +18: the view itself).
    QVariant data(int role) const;

private:
    class Data;
    QSharedDataPointer<Data> d;
};

} // namespace vaj::model

Q_DECLARE_METATYPE(vaj::model::DocumentOnRecord)
