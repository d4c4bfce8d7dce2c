#include "selectionpreserver.h"

#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace vaj::ui {

quint64 documentIdOf(const QModelIndex& index)
{
    bool ok = false;
    const quint64 id = index.data(Qt::UserRole).toULongLong(&ok);
    return ok ? id : 0;
}

QModelIndex findDocumentRow(const QAbstractItemModel* model, quint64 id)
{
    if (!model)
        return {};
    const int rows = model->rowCount();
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
        connect(m_model, SIGNAL(modelAboutToBeReset()), this, SLOT(onFoundDocumentsModelAboutToBeReset()));
        connect(m_model, SIGNAL(modelReset()), this, SLOT(onFoundDocumentsModelReset()));
    }
}

void SelectionPreserver::onFoundDocumentsModelAboutToBeReset()
{
    if (!m_view || !m_model || !m_view->selectionModel())
        return;
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (m_results)
        m_results->clearKept();
    m_selectedIds.clear();
    for (const QModelIndex& index : selected) {
        if (m_results)
            m_results->keep(index);
        m_selectedIds.append(documentIdOf(index));
    }
}

void SelectionPreserver::onFoundDocumentsModelReset()
{
    if (!m_view || !m_model || !m_view->selectionModel())
        return;
    if (m_results)
        m_results->applyKept();
    QItemSelection selection;
    for (const quint64 id : qAsConst(m_selectedIds)) {
        const QModelIndex index = findDocumentRow(m_model, id);
        if (index.isValid())
            selection.select(index, index);
    }
    // A table selects whole rows; the ids were found in column 0 only.
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Select;
    if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    m_view->selectionModel()->select(selection, flags);
    if (m_results)
        m_results->clearKept();
}

} // namespace vaj::ui
