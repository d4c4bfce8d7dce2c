#pragma once

#include "listviewmodeswitcher.h"
#include "vaj/core/plugincontext.h"

#include <QAbstractItemView>
#include <QItemSelection>
#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class DetailsViewTableModel;

namespace vaj {
class DocumentViewDelegate;
}

namespace vaj::ui {

class DetailPaneSwitcher;
class DocumentsTableModel;
class QueryContext;
class QueryContextBuilerWidget;
class SortByWidget;

// The result page of the documents page: the query-context bar on top, then a stack of the
// result list (with its sort row), "No documents match your search" and "Searching ...".
class SearchDocumentsWidget : public QWidget
{
    Q_OBJECT
public:
    enum Page { ResultPage = 0, NoDocumentsPage = 1, SearchingPage = 2 };

    SearchDocumentsWidget(const vaj::core::PluginContextPtr& context, QWidget* parent);

    void setModels(vaj::ui::DocumentsTableModel* results, vaj::ui::QueryContext* queryContext);

    // The item view on the result page; replaced on every mode change.
    QAbstractItemView* currentView() const { return m_currentView; }
    QAbstractItemModel* currentModel() const { return m_currentModel; }
    int currentPage() const;
    QWidget* queryContextBar() const;

Q_SIGNALS:
    void documentItemClicked(const QModelIndex& index);
    void documentActivated(qulonglong documentId);
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void toogleVisibility();
    void progressRangeSet(int minimum, int maximum);
    void progressValueSet(int value);

public Q_SLOTS:
    void setGhostDocumentOpacity(float newGhostDocumentOpacityValue);
    void onAboutToApplyQuery();
    void onSearchFinished();
    // A link of the message page (the storage locations of an empty library).
    void onLinkActivated(const QString& link);
    void onSelectOrderClause(const QModelIndex& index);
    void onVisibilityChanged(bool isVisible);
    void onViewModeSelected(vaj::ui::ListViewModeSwitcher::ListMode mode);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    QAbstractItemView* makeIconView();
    QAbstractItemView* makeTableView();
    void installView(QAbstractItemView* view);

    vaj::core::PluginContextPtr m_context;
    QPointer<vaj::ui::QueryContextBuilerWidget> m_queryContextBar;
    QPointer<vaj::ui::SortByWidget> m_sortWidget;
    QPointer<vaj::ui::DocumentsTableModel> m_results;
    QPointer<vaj::ui::QueryContext> m_queryContext;
    QStackedLayout* m_pages = nullptr;
    QLabel* m_noDocuments = nullptr;
    QVBoxLayout* m_resultPageLayout = nullptr;
    QPointer<DetailPaneSwitcher> m_detailPaneSwitcher;
    QPointer<DetailsViewTableModel> m_listModel;
    vaj::DocumentViewDelegate* m_delegate = nullptr;
    QPointer<QAbstractItemModel> m_viewModel;
    QPointer<QAbstractItemView> m_currentView;
    QPointer<QAbstractItemModel> m_currentModel;
    QItemSelection m_savedSelection;
};

} // namespace vaj::ui
