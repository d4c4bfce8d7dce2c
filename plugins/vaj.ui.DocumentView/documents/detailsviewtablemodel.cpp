/*
 * Shows a one-column source model as a two-column table: a name column and a document type column,
 * both read from the same source row. setSourceModel wires a new source so that its row inserts,
 * removals, resets and top-level data changes reappear here at the same row numbers. The source is
 * held through a guarded pointer, so destroying it leaves an empty table.
 */
#include "plugins/vaj.ui.DocumentView/documents/detailsviewtablemodel.h"

#include "util/ui/util/flatrowforwarding.h"

DetailsViewTableModel::DetailsViewTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DetailsViewTableModel::setSourceModel(QAbstractItemModel* model)
{
    if (model == m_source)
        return;
    beginResetModel();
    // The old source's connections are cut before the new source is wired, so a replaced source
    // can no longer move this table.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = model;
    if (model) {
        // Each source row is one table row of two columns; kept documents come and go as rows.
        vaj::ui::util::FlatRowHooks hooks;
        hooks.beginInsertRows = [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); };
        hooks.endInsertRows = [this] { endInsertRows(); };
        hooks.beginRemoveRows = [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); };
        hooks.endRemoveRows = [this] { endRemoveRows(); };
        hooks.beginResetModel = [this] { onSourceModelAboutToBeReset(); };
        hooks.endResetModel = [this] { onSourceModelReset(); };
        m_connections = vaj::ui::util::forwardFlatRows(model, this, hooks);
        // A change in one source row touches both columns, because the type column is read from
        // that same row; changes below the top level are ignored.
        m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                if (!topLeft.parent().isValid())
                    emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 1), roles);
            });
        // By now the guarded pointer is null, so the reset leaves rowCount at zero.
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
    // Only display and UserRole answer; any other role gives an empty value in both columns.
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 0)
        return sourceIndex.data(Qt::DisplayRole);
    return sourceIndex.data(DocumentTypeRole);
}

// Orientation is ignored, and any section past 1 gets no title.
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
