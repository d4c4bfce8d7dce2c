/*
 * Builds the result page and moves its stack between the result list, a no-documents message and
 * "Searching ..." as the results model reports on each query. setModels wires the results model
 * and the sort widget, then installs the first view, an icon list. Each view switch deletes the
 * old view and installs a new one, either on the results' view model or on a details table proxy
 * over it, and carries the last selection across by document id. A SelectionPreserver made for
 * each view keeps its selection through model resets.
 */
#include "searchdocumentswidget.h"

#include "detailpaneswitcher.h"
#include "plugins/vaj.ui.DocumentView/documents/detailsviewtablemodel.h"
#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "plugins/vaj.ui.DocumentView/documents/documentviewdelegate.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontextbuilerwidget.h"
#include "plugins/vaj.ui.DocumentView/querycontext/sortbywidget.h"
#include "selectionpreserver.h"
#include "vaj/core/services.h"
#include "vaj/ui/navigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSet>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace vaj::ui {

namespace {
// The role under which the sort options hold the value passed to setSortBy.
const int SortByRole = Qt::UserRole + 3;

// A message in place of the list: centred near the top, where the eye looks for the list.
QLabel* messageLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // 30 pixels on both sides and 60 from the top keep the text off the edges and near where the
    // list would start.
    label->setContentsMargins(30, 60, 30, 0);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #a6b5c0; font: 14pt \"Open Sans Light\";"));
    return label;
}
} // namespace

SearchDocumentsWidget::SearchDocumentsWidget(const vaj::core::PluginContextPtr& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    m_delegate = new vaj::DocumentViewDelegate(this);
    m_queryContextBar = new QueryContextBuilerWidget(context, this);
    m_sortWidget = new SortByWidget(this);

    auto* resultPage = new QWidget(this);
    m_resultPageLayout = new QVBoxLayout(resultPage);
    m_resultPageLayout->setContentsMargins(0, 0, 0, 0);
    auto* sortRow = new QHBoxLayout;
    sortRow->setContentsMargins(30, 10, 0, 10);
    m_detailPaneSwitcher = new DetailPaneSwitcher(resultPage);
    sortRow->addWidget(m_sortWidget);
    sortRow->addStretch(1);
    sortRow->addWidget(m_detailPaneSwitcher);
    m_resultPageLayout->addLayout(sortRow);
    connect(m_detailPaneSwitcher, &DetailPaneSwitcher::toogleVisibility, this,
        &SearchDocumentsWidget::toogleVisibility);

    // The order of addWidget must match the Page enum: result 0, no documents 1, searching 2.
    m_pages = new QStackedLayout;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(resultPage);
    m_noDocuments = messageLabel("noDocuments", QStringLiteral("No documents match your search"), this);
    // The empty-library text carries a link; these flags make it clickable by mouse and keyboard.
    m_noDocuments->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_noDocuments, &QLabel::linkActivated, this, &SearchDocumentsWidget::onLinkActivated);
    m_pages->addWidget(m_noDocuments);
    m_pages->addWidget(messageLabel("searching", QStringLiteral("Searching ..."), this));
    // The stack starts on "Searching ..." until the results model reports its first page or
    // finish.
    m_pages->setCurrentIndex(SearchingPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_queryContextBar);
    layout->addLayout(m_pages, 1);
}

int SearchDocumentsWidget::currentPage() const
{
    return m_pages->currentIndex();
}

QWidget* SearchDocumentsWidget::queryContextBar() const
{
    return m_queryContextBar;
}

void SearchDocumentsWidget::setModels(DocumentsTableModel* results, QueryContext* queryContext)
{
    m_results = results;
    // The view model is read once here; every later view and the table proxy use this same model.
    m_viewModel = results ? results->viewModel() : nullptr;
    m_queryContext = queryContext;
    m_queryContextBar->setModels(results, queryContext);
    if (results) {
        // The page leaves "Searching ..." with the first page of a long list, not after its rest.
        connect(
            results, &DocumentsTableModel::firstPageShown, this, &SearchDocumentsWidget::onSearchFinished);
        connect(
            results, &DocumentsTableModel::searchFinished, this, &SearchDocumentsWidget::onSearchFinished);
        connect(results, &DocumentsTableModel::aboutToApplyQuery, this,
            &SearchDocumentsWidget::onAboutToApplyQuery);
        m_sortWidget->setModel(results->sortOptionsModel(), queryContext);
        connect(
            results, &DocumentsTableModel::progressRangeSet, this, &SearchDocumentsWidget::progressRangeSet);
        connect(
            results, &DocumentsTableModel::progressValueSet, this, &SearchDocumentsWidget::progressValueSet);
    }
    connect(
        m_sortWidget, &SortByWidget::selectOrderClause, this, &SearchDocumentsWidget::onSelectOrderClause);
    m_currentModel = m_viewModel;
    // The first view is always the icon view; makeIconView sets m_currentModel before installView
    // reads it.
    installView(makeIconView());
}

QAbstractItemView* SearchDocumentsWidget::makeIconView()
{
    auto* view = new QListView(this);
    view->setViewMode(QListView::IconMode);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSpacing(50);
    view->setResizeMode(QListView::Adjust);
    // Batched layout lays out items in groups, so a long result list does not block the interface
    // while it is laid out.
    view->setLayoutMode(QListView::Batched);
    // Every cell has the delegate's one size, so the layout need not ask each row.
    view->setUniformItemSizes(true);
    view->setStyleSheet(QStringLiteral("QListView {border: 0px;}"));
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    view->setMovement(QListView::Snap);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A 15-pixel step makes each wheel or arrow step scroll 15 pixels.
    view->verticalScrollBar()->setSingleStep(15);
    view->setItemDelegate(m_delegate);
    m_currentModel = m_viewModel;
    return view;
}

QAbstractItemView* SearchDocumentsWidget::makeTableView()
{
    auto* view = new QTableView(this);
    view->verticalHeader()->hide();
    QHeaderView* header = view->horizontalHeader();
    header->setDefaultSectionSize(200);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft);
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table proxy is made once and reused; each table view points it at the view model again.
    if (!m_listModel)
        m_listModel = new DetailsViewTableModel(this);
    m_listModel->setSourceModel(m_viewModel);
    m_currentModel = m_listModel;
    return view;
}

void SearchDocumentsWidget::installView(QAbstractItemView* view)
{
    // Deleting the old view also takes it out of the layout; a QPointer that is already null makes
    // this a no-op.
    delete m_currentView;
    m_currentView = view;
    // setModel has to come before selectionModel(), since the view makes its selection model when
    // it gets a model.
    view->setModel(m_currentModel);

    connect(view, &QAbstractItemView::clicked, this, &SearchDocumentsWidget::documentItemClicked);
    connect(view, &QAbstractItemView::activated, this,
        [this](const QModelIndex& index) { Q_EMIT documentActivated(documentIdOf(index)); });
    QItemSelectionModel* selectionModel = view->selectionModel();
    connect(selectionModel, &QItemSelectionModel::selectionChanged, this,
        &SearchDocumentsWidget::onSelectionChanged);
    connect(selectionModel, &QItemSelectionModel::selectionChanged, this,
        &SearchDocumentsWidget::selectionChanged);

    // The saved selection holds indexes of the previous view's model: find the same documents in
    // the new model by id.
    if (!m_savedSelection.isEmpty()) {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Select;
        if (view->selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
        // A row selected in a table gives one index per column; an id already handled is skipped,
        // so a row of four columns leads to one lookup, not four.
        QSet<quint64> seen;
        for (const QModelIndex& old : m_savedSelection.indexes()) {
            const quint64 id = documentIdOf(old);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const QModelIndex index = findDocumentRow(m_currentModel, id);
            if (!index.isValid())
                continue;
            // The first document found becomes current, which also selects it; each later one is
            // added to the selection.
            if (selectionModel->hasSelection())
                selectionModel->select(index, flags);
            else
                selectionModel->setCurrentIndex(index, flags);
        }
        if (selectionModel->currentIndex().isValid())
            view->scrollTo(selectionModel->currentIndex(), QAbstractItemView::EnsureVisible);
    }

    // The preserver is parented to the view's selection model, so it lives exactly as long as that
    // selection model.
    auto* preserver = new SelectionPreserver(m_results, view, selectionModel);
    connect(preserver, &SelectionPreserver::selectionChanged, this, &SearchDocumentsWidget::selectionChanged);
    m_resultPageLayout->addWidget(view, 1);
}

void SearchDocumentsWidget::setGhostDocumentOpacity(float newGhostDocumentOpacityValue)
{
    m_delegate->setGhostDocumentOpacity(newGhostDocumentOpacityValue);
    // Repainting the viewport shows the new opacity at once, without waiting for the next change
    // of the model.
    if (m_currentView)
        m_currentView->viewport()->update();
}

void SearchDocumentsWidget::onAboutToApplyQuery()
{
    // The bar stays hidden while a query runs and is shown again when the search finishes.
    m_queryContextBar->hide();
    m_pages->setCurrentIndex(SearchingPage);
}

void SearchDocumentsWidget::onSearchFinished()
{
    m_queryContextBar->show();
    // Whether rows exist decides between the result list and the message page; the text of the
    // message depends on the query.
    const bool hasRows = m_viewModel && m_viewModel->rowCount() > 0;
    // With neither words nor filters there was no search to match: the library itself is empty.
    const bool searched = m_queryContext
        && (!m_queryContext->queryContextData().query.trimmed().isEmpty()
            || !m_queryContext->queryContextData().parameters.isEmpty());
    // The text is set on every finish because one label serves both cases. Example: a query of
    // only spaces with no parameters trims to empty, so the empty-library text is shown.
    m_noDocuments->setText(searched ? QStringLiteral("No documents match your search")
                                    //% "No documents yet. Add the folders that hold your documents under <a
                                    // href=\"/storagelocations\">Storage Locations</a>."
                                    : qtTrId("EmptyLibrary"));
    m_pages->setCurrentIndex(hasRows ? ResultPage : NoDocumentsPage);
}

void SearchDocumentsWidget::onLinkActivated(const QString& link)
{
    auto* navigator = m_context ? vaj::core::service<vaj::ui::Navigator>(*m_context) : nullptr;
    // A link is followed only when a navigator service is available; otherwise the click does
    // nothing.
    if (navigator)
        navigator->navigateTo(QUrl(link));
}

void SearchDocumentsWidget::onSelectOrderClause(const QModelIndex& index)
{
    // An invalid index, a missing context or an option with no SortByRole value leaves the sort
    // order unchanged.
    if (!index.isValid() || !m_queryContext)
        return;
    const QVariant value = index.data(SortByRole);
    if (!value.isValid())
        return;
    m_queryContext->setSortBy(value.toInt());
}

void SearchDocumentsWidget::onVisibilityChanged(bool isVisible)
{
    m_detailPaneSwitcher->onVisibilityChanged(isVisible);
}

void SearchDocumentsWidget::onViewModeSelected(ListViewModeSwitcher::ListMode mode)
{
    switch (mode) {
    case ListViewModeSwitcher::Icons:
        installView(makeIconView());
        break;
    case ListViewModeSwitcher::List:
        installView(makeTableView());
        break;
    default:
        // Contents has no view of its own: the current one stays, and a page never lacks one.
        if (!m_currentView)
            installView(makeIconView());
        break;
    }
}

void SearchDocumentsWidget::onSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    // Only the newly selected part of each change is kept, so a change that only deselects leaves
    // it empty and the next view starts with no selection.
    m_savedSelection = selected;
}

} // namespace vaj::ui
