#pragma once

#include "search/querycontext.h"
#include "vaj/core/plugincontext.h"

#include <QWidget>

class QAbstractItemModel;
class QListView;
class QSpacerItem;

namespace vaj::ui {

class DocumentsTableModel;
class FilterButton;
class QueryContext;

// The query-context bar: the active filters as a strip where a click removes one, and the seven
// filter buttons whose choices add one.
class QueryContextBuilerWidget : public QWidget
{
    Q_OBJECT

public:
    QueryContextBuilerWidget(const vaj::core::PluginContextPtr& context, QWidget* parent = nullptr);

    // Called once: the buttons take the result models' facet models as they are now (none
    // while the result models have no searcher).
    void setModels(DocumentsTableModel* results, QueryContext* queryContext);

public slots:
    void onQueryContextChanged(vaj::search::QueryContextData data);

private:
    void addFilter(const QModelIndex& index);
    void removeFilter(const QModelIndex& index);

    QListView* m_contextList;
    FilterButton* m_documentTypesButton;
    FilterButton* m_companiesButton;
    FilterButton* m_peopleButton;
    FilterButton* m_flagsButton;
    FilterButton* m_labelsButton;
    FilterButton* m_placesButton;
    FilterButton* m_storageLocationsButton;
    vaj::core::PluginContextPtr m_context;
    QSpacerItem* m_leftSpacer;
    QueryContext* m_queryContext = nullptr;
};

} // namespace vaj::ui
