#pragma once

#include <QItemSelection>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QAbstractItemView;

namespace vaj::ui {

class DocumentsTableModel;

// Keeps the selected documents selected when a re-run of the search resets the result model:
// before the reset it notes their ids (and hands their records to the result models, which keep
// the ones the new result lacks), after it selects the same documents again by id.
class SelectionPreserver : public QObject
{
    Q_OBJECT
public:
    SelectionPreserver(vaj::ui::DocumentsTableModel* results, QAbstractItemView* view, QObject* parent);

Q_SIGNALS:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

public Q_SLOTS:
    void onFoundDocumentsModelAboutToBeReset();
    void onFoundDocumentsModelReset();

private:
    QList<quint64> m_selectedIds;
    // Where each document was before the reset: a re-run of the same search mostly finds it there.
    QList<int> m_selectedRows;
    QPointer<QAbstractItemModel> m_model;
    QPointer<vaj::ui::DocumentsTableModel> m_results;
    QPointer<QAbstractItemView> m_view;
};

// The document id of a result row (Qt::UserRole), 0 when there is none.
quint64 documentIdOf(const QModelIndex& index);
// The first row of model whose document id is id, as its index in column 0; invalid when none.
// A row that already holds the document is taken without a scan.
QModelIndex findDocumentRow(const QAbstractItemModel* model, quint64 id, int likelyRow = -1);

} // namespace vaj::ui
