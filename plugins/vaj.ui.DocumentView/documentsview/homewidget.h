#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/ui/modelprovider.h"
#include "vaj/ui/selectionprovider.h"

#include <QItemSelection>
#include <QPointer>
#include <QStackedWidget>

namespace vaj::ui {

class DocumentsTableModel;
class QueryContext;
class SearchDocumentsWidget;

// The documents page that the main window shows for "/documents": the result page, or
// "Preparing" between a new URL and the search context it leads to. It relays the list's
// selection to the main window, asks for the details pane, and opens activated documents.
class HomeWidget : public QStackedWidget, public vaj::ui::SelectionProvider, public vaj::ui::ModelProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SelectionProvider vaj::ui::ModelProvider)
    Q_PROPERTY(float ghostDocumentOpacity READ ghostDocumentOpacity WRITE setGhostDocumentOpacity NOTIFY
            ghostDocumentOpacityChanged)
public:
    enum Page { SearchPage = 0, PreparingPage = 1 };

    HomeWidget(const vaj::core::PluginContextPtr& context, QWidget* parent);

    void setModels(vaj::ui::QueryContext* queryContext, vaj::ui::DocumentsTableModel* results);

    float ghostDocumentOpacity() const { return m_ghostDocumentOpacity; }
    // Emits ghostDocumentOpacityChanged also when the value is unchanged.
    void setGhostDocumentOpacity(float value);

    void clearSelection();
    SearchDocumentsWidget* searchWidget() const;

    QModelIndexList selectedIndexes() override;
    QObject* asQObject() override { return this; }
    QAbstractItemModel* model() override;

Q_SIGNALS:
    void documentItemClicked(const QModelIndex& index);
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void modelAboutToBeReset();
    void modelReset();
    void hideDetailsPanelClicked();
    void showDetailsPanelClicked();
    void switchIconView();
    void switchContentsView();
    void switchListView();
    void visibilityChanged(bool isVisible);
    void ghostDocumentOpacityChanged(float newGhostDocumentOpacityValue);
    void progressRangeSet(int minimum, int maximum);
    void progressValueSet(int value);

public Q_SLOTS:
    void onProgressRangeSet(int minimum, int maximum);
    void onProgressValueSet(int value);
    void onPereparingState();
    void onDocumentActivated(qulonglong documentId);

private:
    void toggleDetailsPanel();
    void showDetailsOnSelection(const QItemSelection& selected);

    QPointer<vaj::ui::DocumentsTableModel> m_results;
    QPointer<SearchDocumentsWidget> m_searchWidget;
    bool m_detailsPanelVisible = false;
    float m_ghostDocumentOpacity = 0.3f;
    vaj::core::PluginContextPtr m_context;
};

} // namespace vaj::ui
