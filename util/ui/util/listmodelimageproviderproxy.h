#pragma once

#include "util/ui/util/uiutil_export.h"

#include <QAbstractProxyModel>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSize>
#include <QUuid>

namespace vaj::ui {
class ThumbnailService;
}

namespace vaj::ui::util {

// Adds document thumbnails as the decoration of a flat list model whose rows give the document
// id under Qt::UserRole and the file URL under Qt::UserRole + 11; everything else passes through.
// User-interface thread only; the service's renders arrive through a queued connection.
class VAJ_UIUTIL_EXPORT ListModelImageProviderProxy : public QAbstractProxyModel
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int FileUrlRole = Qt::UserRole + 11;
    // Rows that asked for a render and still wait for it, found without a scan when it arrives.
    static constexpr int MaxPendingRows = 100;

    explicit ListModelImageProviderProxy(QObject* parent = nullptr);
    ~ListModelImageProviderProxy() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

    // The service stays owned by its plug-in; every row is asked for its picture again.
    void setThumbnailService(vaj::ui::ThumbnailService* service);
    QSize thumbnailSize() const { return m_thumbnailSize; }
    QUuid clientId() const { return m_clientId; }

public Q_SLOTS:
    void onThumbnailUpdated(qulonglong id, QImage image, QUuid clientId);

private:
    void connectSource(QAbstractItemModel* source);
    int rowOf(quint64 id) const;
    void forgetRows()
    {
        m_scannedRows = 0;
        m_rowById.clear();
    }

    vaj::ui::ThumbnailService* m_thumbnailService = nullptr;
    QPointer<QObject> m_serviceObject;
    QSize m_thumbnailSize;
    mutable QCache<quint64, QPersistentModelIndex> m_pendingRows;
    QUuid m_clientId;
    // Row of each document id among the first m_scannedRows rows; emptied when the rows change.
    mutable QHash<quint64, int> m_rowById;
    mutable int m_scannedRows = 0;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace vaj::ui::util
