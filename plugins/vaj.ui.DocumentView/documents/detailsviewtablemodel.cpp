#include "plugins/vaj.ui.DocumentView/documents/detailsviewtablemodel.h"

DetailsViewTableModel::DetailsViewTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DetailsViewTableModel::setSourceModel(QAbstractItemModel* model)
{
    if (model == m_source)
        return;
    beginResetModel();
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = model;
    if (model) {
        m_connections << connect(model, SIGNAL(modelAboutToBeReset()), this, SLOT(onSourceModelAboutToBeReset()));
        m_connections << connect(model, SIGNAL(modelReset()), this, SLOT(onSourceModelReset()));
        // Kept documents come and go as rows; each source row is one table row of two columns.
        m_connections << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    beginInsertRows(QModelIndex(), first, last);
            });
        m_connections << connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
            if (!parent.isValid())
                endInsertRows();
        });
        m_connections << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    beginRemoveRows(QModelIndex(), first, last);
            });
        m_connections << connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
            if (!parent.isValid())
                endRemoveRows();
        });
        m_connections << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { beginResetModel(); });
        m_connections << connect(model, &QAbstractItemModel::rowsMoved, this, [this] { endResetModel(); });
        m_connections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
        m_connections << connect(model, &QAbstractItemModel::layoutChanged, this, [this] { endResetModel(); });
        m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                if (!topLeft.parent().isValid())
                    emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 1), roles);
            });
        m_connections << connect(model, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_connections.clear();
            endResetModel();
        });
    }
    endResetModel();
}

void DetailsViewTableModel::onSourceModelAboutToBeReset()
{
    beginResetModel();
}

void DetailsViewTableModel::onSourceModelReset()
{
    endResetModel();
}

int DetailsViewTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->rowCount();
}

int DetailsViewTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant DetailsViewTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_source || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    // Every table row is one row of the one-column source.
    const QModelIndex sourceIndex = m_source->index(index.row(), 0);
    if (role == Qt::UserRole)
        return sourceIndex.data(Qt::UserRole);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 0)
        return sourceIndex.data(Qt::DisplayRole);
    return sourceIndex.data(DocumentTypeRole);
}

QVariant DetailsViewTableModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        //% "Name"
        return qtTrId("Name");
    case 1:
        //% "Type"
        return qtTrId("DocumentType");
    default:
        return QVariant();
    }
}
