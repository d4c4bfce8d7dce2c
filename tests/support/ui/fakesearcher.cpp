/*
 * Found items are built as records shaped like rows of the search's document query, so views read
 * them through the same DocumentOnRecord accessors as real results. finishSearch plays back a
 * search's signal sequence around a reset of the found-items model. facet maps a facet name to one
 * of the member list models that a test fills.
 */
#include "tests/support/ui/fakesearcher.h"

#include "model/fileurl.h"

#include <QSqlField>
#include <QSqlRecord>

namespace test {

FakeSearcher::FakeSearcher(QObject* parent)
    : QObject(parent)
{
    vaj::search::registerSearchMetaTypes();
}

vaj::search::FoundItemInfo FakeSearcher::item(qulonglong id, const QString& name, qulonglong flag,
    const QUrl& blobUrl, bool ghost, const QString& type, int keloKitStatus)
{
    // The columns the search's document query selects, with the values SQLite hands back.
    QSqlRecord record;
    // Each field carries its declared type as well as its value, as a field read from a database
    // would.
    const auto add = [&record](const QString& column, QVariant::Type type, const QVariant& value) {
        QSqlField field(column, type);
        field.setValue(value);
        record.append(field);
    };
    // Ids, flags and statuses go in as signed 64-bit values.
    add(QStringLiteral("id"), QVariant::LongLong, qint64(id));
    add(QStringLiteral("name"), QVariant::String, name);
    add(QStringLiteral("type"), QVariant::String, type);
    add(QStringLiteral("flag"), QVariant::LongLong, qint64(flag));
    // An empty URL becomes a null string variant, as a NULL column would, rather than an empty
    // string.
    add(QStringLiteral("blobUrl"), QVariant::String,
        blobUrl.isEmpty() ? QVariant(QVariant::String) : QVariant(blobUrl.toString(QUrl::FullyEncoded)));
    add(QStringLiteral("keloKitStatus"), QVariant::LongLong, qint64(keloKitStatus));
    vaj::search::FoundItemInfo info;
    info.ghost = ghost;
    info.record = vaj::model::DocumentOnRecord(record);
    return info;
}

QList<vaj::search::FoundItemInfo> FakeSearcher::items(int count, qulonglong first, const QString& folder)
{
    QList<vaj::search::FoundItemInfo> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        // items(3, 10, "/tmp") gives ids 10, 11 and 12 with files /tmp/10.pdf, /tmp/11.pdf and
        // /tmp/12.pdf, all unflagged invoices with status 1. Without a folder the items have no
        // file.
        const qulonglong id = first + qulonglong(i);
        const QUrl url = folder.isEmpty()
            ? QUrl()
            : vaj::model::fileUrl(QStringLiteral("%1/%2.pdf").arg(folder).arg(id));
        list.append(item(id, QStringLiteral("Document %1").arg(id), 0, url));
    }
    return list;
}

void FakeSearcher::finishSearch(
    const QList<vaj::search::FoundItemInfo>& found, const vaj::search::QueryContextData& context)
{
    emit queryContextDataReady(context);
    emit aboutToApplyQuery();
    // Progress runs from 0 to 2, and the model reset falls between steps 1 and 2. Slots that are
    // connected directly to firstPageReady and finished therefore already see the new items.
    emit progressRangeChanged(0, 2);
    emit progressValueChanged(1);
    m_found.setItems(found);
    emit progressValueChanged(2);
    emit firstPageReady();
    emit finished();
}

vaj::search::QueryContextParameterModel& FakeSearcher::facet(const QString& name)
{
    // Any name not listed here, a misspelt one included, returns the suggestions model.
    if (name == QLatin1String("documentFlags"))
        return m_documentFlags;
    if (name == QLatin1String("persons"))
        return m_persons;
    if (name == QLatin1String("labels"))
        return m_labels;
    if (name == QLatin1String("locations"))
        return m_locations;
    if (name == QLatin1String("documentTypes"))
        return m_documentTypes;
    if (name == QLatin1String("storageLocations"))
        return m_storageLocations;
    if (name == QLatin1String("companies"))
        return m_companies;
    return m_suggestions;
}

} // namespace test
