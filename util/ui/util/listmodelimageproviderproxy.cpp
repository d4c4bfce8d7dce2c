/*
 * Presents a flat source model one-to-one, row for row and column for column, and answers
 * Qt::DecorationRole with thumbnails from a ThumbnailService. A row with no thumbnail yet asks the
 * service for a render and is remembered in a small cache of persistent indexes. When the queued
 * result arrives, onThumbnailUpdated finds the row through that cache, or else through a lazily
 * filled id-to-row table. It then emits dataChanged so the view asks again. The table is emptied
 * on every insertion, removal, reset or id change of the source rows.
 */
#include "util/ui/util/listmodelimageproviderproxy.h"

#include "util/ui/util/flatrowforwarding.h"
#include "vaj/ui/thumbnailservice.h"

#include <QMetaMethod>
#include <QUrl>

namespace vaj::ui::util {

// Each proxy gets its own random client id, so it reacts only to renders it asked for itself, even
// when several proxies share a service. The cache holds at most MaxPendingRows entries of cost 1
// each.
ListModelImageProviderProxy::ListModelImageProviderProxy(QObject* parent)
    : QAbstractProxyModel(parent)
    , m_thumbnailSize(180, 170)
    , m_pendingRows(MaxPendingRows)
    , m_clientId(QUuid::createUuid())
{
}

ListModelImageProviderProxy::~ListModelImageProviderProxy() = default;

QModelIndex ListModelImageProviderProxy::index(int row, int column, const QModelIndex& parent) const
{
    // Indexes carry no internal pointer, because the proxy has no tree: row and column alone find
    // the source index.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex ListModelImageProviderProxy::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int ListModelImageProviderProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int ListModelImageProviderProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex ListModelImageProviderProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.model() != this)
        return QModelIndex();
    return sourceModel()->index(proxyIndex.row(), proxyIndex.column());
}

QModelIndex ListModelImageProviderProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    // Child indexes of the source have no place in a flat proxy, so they map to an invalid index.
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid())
        return QModelIndex();
    return index(sourceIndex.row(), sourceIndex.column());
}

void ListModelImageProviderProxy::setSourceModel(QAbstractItemModel* source)
{
    // The whole switch sits inside one reset, so views never see the old source's rows with the
    // new source's state. Old connections go first, so the old source can no longer call the
    // hooks.
    beginResetModel();
    for (const QMetaObject::Connection& connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    QAbstractProxyModel::setSourceModel(source);
    // Ids and pending indexes refer to the old source's rows, so both are dropped.
    forgetRows();
    m_pendingRows.clear();
    if (source)
        connectSource(source);
    endResetModel();
}

void ListModelImageProviderProxy::connectSource(QAbstractItemModel* source)
{
    // A flat list: the signals are this proxy's own, with its own indexes, so views and
    // persistent indexes stay right. Every change of the rows empties the id table.
    FlatRowHooks hooks;
    hooks.beginInsertRows = [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); };
    // The table is emptied before endInsertRows, because views may call data() from inside the end
    // call, and rows after the insertion point now have new numbers.
    hooks.endInsertRows = [this] {
        forgetRows();
        endInsertRows();
    };
    hooks.beginRemoveRows = [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); };
    hooks.endRemoveRows = [this] {
        forgetRows();
        endRemoveRows();
    };
    hooks.beginResetModel = [this] { beginResetModel(); };
    hooks.endResetModel = [this] {
        forgetRows();
        endResetModel();
    };
    m_sourceConnections = forwardFlatRows(source, this, hooks);
    auto& c = m_sourceConnections;
    // Column signals and dataChanged are forwarded here by hand, because forwardFlatRows handles
    // rows only.
    c << connect(source, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
            if (topLeft.parent().isValid())
                return;
            // An empty roles list means any role may have changed, the id included. Stored rows
            // could then be stale, so the table is rebuilt on demand.
            if (roles.isEmpty() || roles.contains(IdRole))
                forgetRows();
            emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
        });
    c << connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
        [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                beginInsertColumns(QModelIndex(), first, last);
        });
    c << connect(source, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endInsertColumns();
    });
    c << connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
        [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                beginRemoveColumns(QModelIndex(), first, last);
        });
    c << connect(source, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endRemoveColumns();
    });
    // The base class drops a destroyed source silently; the views must hear of it.
    c << connect(source, &QObject::destroyed, this, [this] {
        beginResetModel();
        forgetRows();
        m_pendingRows.clear();
        endResetModel();
    });
}

void ListModelImageProviderProxy::setThumbnailService(vaj::ui::ThumbnailService* service)
{
    // All connections from the old service to this proxy are cut, so its results stop arriving.
    if (m_serviceObject)
        disconnect(m_serviceObject, nullptr, this, nullptr);
    m_thumbnailService = service;
    m_serviceObject = service ? service->asQObject() : nullptr;
    if (m_serviceObject) {
        // By meta-method, so that a signal declared with quint64 or qulonglong both match; the
        // service emits from its workers, so the call is queued onto this thread.
        const QMetaObject* meta = m_serviceObject->metaObject();
        const QMetaMethod slot
            = metaObject()->method(metaObject()->indexOfSlot("onThumbnailUpdated(qulonglong,QImage,QUuid)"));
        // The search starts at methodOffset, so only signals declared by the service's own class
        // are found, not inherited ones. The first signal named finished with three parameters is
        // taken. If none matches, nothing is connected and no render ever refreshes a row.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() == "finished"
                && method.parameterCount() == 3) {
                connect(m_serviceObject, method, this, slot);
                break;
            }
        }
    }
    // Every row's decoration now comes from another service, or none, so views are told to fetch
    // it again over column 0.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), { Qt::DecorationRole });
}

QVariant ListModelImageProviderProxy::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || !sourceModel())
        return QVariant();
    // Computed before the role check, so every role reads the matching source cell.
    const QModelIndex source = mapToSource(index);
    // The service belongs to another plug-in: once its object is gone the rows pass through.
    if (role == Qt::DecorationRole && m_thumbnailService && m_serviceObject) {
        const QUrl file = source.data(FileUrlRole).toUrl();
        // Only local files get a thumbnail. Other URLs give an empty path and fall through to the
        // source's own decoration.
        const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
        if (!path.isEmpty()) {
            const quint64 id = source.data(IdRole).toULongLong();
            const QImage image = m_thumbnailService->thumbnail(path, id, m_thumbnailSize, m_clientId);
            // A null image means the service has not rendered this file yet. The row is stored on
            // column 0 under its id, so the arrival can find it without a scan. When the cache is
            // full, QCache drops its least recently used entry.
            if (image.isNull())
                m_pendingRows.insert(id, new QPersistentModelIndex(index.sibling(index.row(), 0)), 1);
            // The null image is still returned, so the row shows no decoration rather than the
            // source's, until the render arrives.
            return image;
        }
    }
    return source.data(role);
}

// Returns the first row whose IdRole value is id, or -1. The scan resumes where the last one
// stopped. For example, with nothing scanned and id on row 5, rows 0 to 5 are read, six ids enter
// the table and m_scannedRows becomes 6. The next unknown id starts its scan at row 6.
int ListModelImageProviderProxy::rowOf(quint64 id) const
{
    // Filled as far as needed and kept until the rows change, so arrivals cost no scans and a
    // new result is read at most once.
    const auto found = m_rowById.constFind(id);
    if (found != m_rowById.constEnd())
        return *found;
    const int rows = rowCount();
    while (m_scannedRows < rows) {
        const int row = m_scannedRows++;
        const quint64 rowId = sourceModel()->index(row, 0).data(IdRole).toULongLong();
        // With duplicate ids, the earliest row wins, just as a scan from the top would find it.
        if (!m_rowById.contains(rowId))
            m_rowById.insert(rowId, row);
        if (rowId == id)
            return row;
    }
    return -1;
}

void ListModelImageProviderProxy::onThumbnailUpdated(qulonglong id, QImage, QUuid clientId)
{
    // The service answers every client through the same signal, so results for other proxies are
    // ignored here.
    if (clientId != m_clientId || !sourceModel())
        return;
    int row = -1;
    // A persistent index follows its row through insertions and removals, so its row is current
    // even after the table was emptied. An index whose row was removed is invalid, and the lookup
    // then falls back to rowOf.
    if (const QPersistentModelIndex* pending = m_pendingRows.object(id); pending && pending->isValid())
        row = pending->row();
    else
        row = rowOf(id);
    if (row < 0)
        return;
    // Only column 0 is reported, since only it gave the persistent index. Views that draw
    // decorations in other columns would not hear of the render.
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, { Qt::DecorationRole });
}

} // namespace vaj::ui::util
