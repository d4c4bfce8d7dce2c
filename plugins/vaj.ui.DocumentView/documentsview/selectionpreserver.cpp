/*
 * Keeps a view's selection across resets of its model by document id. Before a reset it records
 * each selected index's id and row and asks the results model to keep those indexes; after the
 * reset it has the results model apply the kept rows, finds each id again, trying its old row
 * first, and selects what it finds, then drops the kept set. The search widget also uses
 * documentIdOf and findDocumentRow when it swaps views.
 */
#include "selectionpreserver.h"

#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace vaj::ui {

quint64 documentIdOf(const QModelIndex& index)
{
    bool ok = false;
    // The id is read from Qt::UserRole; a missing or unconvertible value gives 0.
    const quint64 id = index.data(Qt::UserRole).toULongLong(&ok);
    return ok ? id : 0;
}

QModelIndex findDocumentRow(const QAbstractItemModel* model, quint64 id, int likelyRow)
{
    if (!model)
        return {};
    const int rows = model->rowCount();
    // Fast path: if document 42 sat at row 3 and row 3 still holds 42, it is returned without a
    // scan; otherwise every row is checked from row 0. Only column 0 is compared.
    if (likelyRow >= 0 && likelyRow < rows) {
        // A document is listed once (kept rows hold only documents the result lacks).
        const QModelIndex index = model->index(likelyRow, 0);
        if (index.isValid() && documentIdOf(index) == id)
            return index;
    }
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.isValid() && documentIdOf(index) == id)
            return index;
    }
    return {};
}

SelectionPreserver::SelectionPreserver(DocumentsTableModel* results, QAbstractItemView* view, QObject* parent)
    : QObject(parent)
    , m_model(view ? view->model() : nullptr)
    , m_results(results)
    , m_view(view)
{
    if (m_model) {
        QAbstractItemModel* model = m_model;
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &SelectionPreserver::onFoundDocumentsModelAboutToBeReset);
        connect(
            model, &QAbstractItemModel::modelReset, this, &SelectionPreserver::onFoundDocumentsModelReset);
    }
}

void SelectionPreserver::onFoundDocumentsModelAboutToBeReset()
{
    if (!m_view || !m_model || !m_view->selectionModel())
        return;
    // The selection is read before anything else so that the kept set and the id list come from
    // the same indexes.
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (m_results)
        m_results->clearKept();
    m_selectedIds.clear();
    m_selectedRows.clear();
    for (const QModelIndex& index : selected) {
        if (m_results)
            m_results->keep(index);
        m_selectedIds.append(documentIdOf(index));
        // Rows are stored parallel to the ids, so position i of both lists describes the same
        // document.
        m_selectedRows.append(index.row());
    }
}

void SelectionPreserver::onFoundDocumentsModelReset()
{
    if (!m_view || !m_model || !m_view->selectionModel())
        return;
    if (m_results)
        m_results->applyKept();
    QItemSelection selection;
    for (int i = 0; i < m_selectedIds.size(); ++i) {
        // value(i, -1) gives -1 when no row was stored, which skips the fast path and goes
        // straight to the full scan.
        const QModelIndex index = findDocumentRow(m_model, m_selectedIds.at(i), m_selectedRows.value(i, -1));
        if (index.isValid())
            selection.select(index, index);
    }
    // A table selects whole rows; the ids were found in column 0 only.
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Select;
    if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    // Select adds to whatever is already selected rather than replacing it.
    m_view->selectionModel()->select(selection, flags);
    if (m_results)
        m_results->clearKept();
}

} // namespace vaj::ui
