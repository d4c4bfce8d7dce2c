/*
 * Hosts the documents page as a two-page stack, the search widget as SearchPage and a plain
 * "Preparing" label as PreparingPage, and wires it between the search widget and the rest of the
 * window. Clicks, selection, model resets and progress are relayed outward, with progress passed
 * on only while the search page shows. The details-pane state lives in m_detailsPanelVisible; the
 * switch's toggle flips it and the first non-empty selection opens it, and each change goes back
 * to the switch through visibilityChanged. setModels connects the model-dependent signals and
 * returns to the search page.
 */
#include "homewidget.h"

#include "model/document.h"
#include "model/domainmodel.h"
#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "searchdocumentswidget.h"
#include "vaj/core/services.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>

namespace vaj::ui {

HomeWidget::HomeWidget(const vaj::core::PluginContextPtr& context, QWidget* parent)
    : QStackedWidget(parent)
    , m_context(context)
{
    // The order of addWidget fixes the page indexes: the search widget becomes 0 (SearchPage) and
    // the label 1 (PreparingPage).
    m_searchWidget = new SearchDocumentsWidget(context, this);
    addWidget(m_searchWidget);
    addWidget(new QLabel(QStringLiteral("Preparing"), this));

    connect(m_searchWidget, &SearchDocumentsWidget::toogleVisibility, this, &HomeWidget::toggleDetailsPanel);
    // Connected before the constructor's first visibilityChanged, so the switch receives the
    // initial false.
    connect(
        this, &HomeWidget::visibilityChanged, m_searchWidget, &SearchDocumentsWidget::onVisibilityChanged);
    connect(this, &HomeWidget::ghostDocumentOpacityChanged, m_searchWidget,
        &SearchDocumentsWidget::setGhostDocumentOpacity);
    connect(
        m_searchWidget, &SearchDocumentsWidget::documentActivated, this, &HomeWidget::onDocumentActivated);
    // The switch starts with the show-details icon.
    Q_EMIT visibilityChanged(m_detailsPanelVisible);
    connect(m_searchWidget, &SearchDocumentsWidget::progressRangeSet, this, &HomeWidget::onProgressRangeSet);
    connect(m_searchWidget, &SearchDocumentsWidget::progressValueSet, this, &HomeWidget::onProgressValueSet);
}

SearchDocumentsWidget* HomeWidget::searchWidget() const
{
    return m_searchWidget;
}

void HomeWidget::setModels(QueryContext* queryContext, DocumentsTableModel* results)
{
    m_results = results;
    m_searchWidget->setModels(results, queryContext);
    connect(
        m_searchWidget, &SearchDocumentsWidget::documentItemClicked, this, &HomeWidget::documentItemClicked);
    connect(m_searchWidget, &SearchDocumentsWidget::selectionChanged, this, &HomeWidget::selectionChanged);
    // Only the selected part of a change is passed on, so opening the pane on selection ignores
    // what was deselected.
    connect(this, &HomeWidget::selectionChanged, this,
        [this](const QItemSelection& selected) { showDetailsOnSelection(selected); });
    if (queryContext)
        connect(queryContext, &QueryContext::changed, this, [this] { setCurrentIndex(SearchPage); });
    // Either the results model or its view model may be missing; then no reset signals are
    // relayed.
    if (QAbstractItemModel* viewModel = results ? results->viewModel() : nullptr) {
        connect(viewModel, &QAbstractItemModel::modelAboutToBeReset, this, &HomeWidget::modelAboutToBeReset);
        connect(viewModel, &QAbstractItemModel::modelReset, this, &HomeWidget::modelReset);
    }
    setCurrentIndex(SearchPage);
}

void HomeWidget::setGhostDocumentOpacity(float value)
{
    // Kept for the property getter; the constructor's connection carries the signal on to the
    // search widget's delegate.
    m_ghostDocumentOpacity = value;
    Q_EMIT ghostDocumentOpacityChanged(value);
}

void HomeWidget::toggleDetailsPanel()
{
    m_detailsPanelVisible = !m_detailsPanelVisible;
    // Exactly one of the two requests is sent per toggle, matching the new state.
    if (m_detailsPanelVisible)
        Q_EMIT showDetailsPanelClicked();
    else
        Q_EMIT hideDetailsPanelClicked();
    Q_EMIT visibilityChanged(m_detailsPanelVisible);
}

void HomeWidget::showDetailsOnSelection(const QItemSelection& selected)
{
    // Selection only opens the pane, never closes it. Example: pane hidden, the user selects a
    // row, so the pane is shown; further selections while it is shown, or a change that only
    // deselects, do nothing.
    if (m_detailsPanelVisible || selected.isEmpty())
        return;
    m_detailsPanelVisible = true;
    Q_EMIT showDetailsPanelClicked();
    Q_EMIT visibilityChanged(true);
}

void HomeWidget::clearSelection()
{
    QAbstractItemView* view = m_searchWidget ? m_searchWidget->currentView() : nullptr;
    if (view && view->selectionModel())
        view->selectionModel()->clearSelection();
}

QModelIndexList HomeWidget::selectedIndexes()
{
    QAbstractItemView* view = m_searchWidget ? m_searchWidget->currentView() : nullptr;
    // With no view yet, or a view without a selection model, the selection is empty.
    if (!view || !view->selectionModel())
        return {};
    return view->selectionModel()->selectedIndexes();
}

QAbstractItemModel* HomeWidget::model()
{
    return m_results ? m_results->viewModel() : nullptr;
}

void HomeWidget::onProgressRangeSet(int minimum, int maximum)
{
    // Progress reported while the Preparing page shows is dropped, not queued.
    if (currentIndex() == SearchPage)
        Q_EMIT progressRangeSet(minimum, maximum);
}

void HomeWidget::onProgressValueSet(int value)
{
    if (currentIndex() == SearchPage)
        Q_EMIT progressValueSet(value);
}

void HomeWidget::onPereparingState()
{
    setCurrentIndex(PreparingPage);
    // Clearing emits selectionChanged with an empty selected set, which showDetailsOnSelection
    // ignores, so the pane keeps its state.
    clearSelection();
}

void HomeWidget::onDocumentActivated(qulonglong documentId)
{
    if (!m_context)
        return;
    auto* domainModel = vaj::core::service<vaj::model::DomainModel>(*m_context);
    if (!domainModel)
        return;
    // A ghost, or a kept row of a file deleted meanwhile, has no document any more.
    const vaj::model::DocumentPtr document = domainModel->getDocumentById(documentId);
    // Only an id that still resolves to a document is opened; otherwise the activation is dropped.
    if (!document)
        return;
    domainModel->openDocument(*document);
}

} // namespace vaj::ui
