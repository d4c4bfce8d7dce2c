#pragma once

#include <QAbstractTableModel>
#include <QPointer>

// The view model as a two-column table (name, document type) for the list mode of the
// documents page. Follows every reset and row change of its source. User-interface thread only.
class DetailsViewTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int DocumentTypeRole = Qt::UserRole + 8;

    explicit DetailsViewTableModel(QObject* parent = nullptr);

    // Not owned; a destroyed source leaves an empty table.
    void setSourceModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const { return m_source; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    void onSourceModelReset();
    void onSourceModelAboutToBeReset();

private:
    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_connections;
};
