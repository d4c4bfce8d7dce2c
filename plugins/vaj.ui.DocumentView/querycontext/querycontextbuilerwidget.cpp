/*
 * Builds the filter bar of a documents view: a fixed-height horizontal strip showing the query
 * context's filters, above a flowing row of seven filter buttons, all indented by a spacer.
 * setModels wires both directions. An entry chosen from a button's menu is read as a parameter and
 * appended to the query context, and a click on a filter in the strip removes that row. Each
 * changed() from the query context hides the strip while no filters remain. When a plugin context
 * is given, the buttons receive its roaming settings.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/querycontextbuilerwidget.h"

#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "plugins/vaj.ui.DocumentView/querycontext/currentcontextviewdelegate.h"
#include "plugins/vaj.ui.DocumentView/querycontext/filterbutton.h"
#include "plugins/vaj.ui.DocumentView/querycontext/flowlayout.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"

#include <QBoxLayout>
#include <QListView>
#include <QSpacerItem>

namespace vaj::ui {

namespace {

// The role under which a button's facet rows are expected to carry a
// search::QueryContextParameter. addFilter reads it from the index the button reports.
const int ParameterRole = Qt::UserRole + 17;

} // namespace

QueryContextBuilerWidget::QueryContextBuilerWidget(const core::PluginContextPtr& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    // A 40 px fixed spacer to the left of the column, so the strip and the buttons start indented.
    m_leftSpacer = new QSpacerItem(40, 10, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_contextList = new QListView(this);

    //% "Document Types"
    m_documentTypesButton
        = new FilterButton(QStringLiteral("DocumentTypes"), qtTrId("filterbutton/DocumentTypes"));
    //% "Companies"
    m_companiesButton = new FilterButton(QStringLiteral("Companies"), qtTrId("filterbutton/Companies"));
    //% "People"
    m_peopleButton = new FilterButton(QStringLiteral("People"), qtTrId("filterbutton/People"));
    //% "Flags"
    m_flagsButton = new FilterButton(QStringLiteral("Flags"), qtTrId("filterbutton/Flags"));
    //% "Labels"
    m_labelsButton = new FilterButton(QStringLiteral("Labels"), qtTrId("filterbutton/Labels"));
    //% "Places"
    m_placesButton = new FilterButton(QStringLiteral("Places"), qtTrId("filterbutton/Places"));
    //% "Storage Locations"
    m_storageLocationsButton
        = new FilterButton(QStringLiteral("StorageLocations"), qtTrId("filterbutton/StorageLocations"));
    // The same seven buttons are used for the settings and for the layout, in this order.
    const QList<FilterButton*> buttons { m_documentTypesButton, m_companiesButton, m_peopleButton,
        m_flagsButton, m_labelsButton, m_placesButton, m_storageLocationsButton };
    // Without a plugin context the buttons get no settings at all.
    if (m_context) {
        // The buttons keep copies; the shared settings object may go.
        const QSharedPointer<QSettings> settings = m_context->roamingSettings();
        for (FilterButton* button : buttons)
            button->setSettings(settings.data());
    }

    auto* layout = new QHBoxLayout(this);
    layout->addItem(m_leftSpacer);
    auto* column = new QVBoxLayout;
    layout->addLayout(column);
    column->addWidget(m_contextList);
    auto* flow = new FlowLayout(-1, -1, -1);
    column->addLayout(flow);
    for (FilterButton* button : buttons)
        flow->addWidget(button);

    // Filters can only be removed by a click, never edited in place.
    m_contextList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contextList->setFrameStyle(0);
    m_contextList->setItemDelegate(new CurrentContextViewDelegate(m_contextList));
    // Left to right, with Adjust re-laying the items when the view is resized, so filters wrap
    // within the view. Scrolling is per pixel and horizontal only.
    m_contextList->setFlow(QListView::LeftToRight);
    m_contextList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_contextList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contextList->setResizeMode(QListView::Adjust);
    m_contextList->setStyleSheet(
        QStringLiteral("QListView {margin-left: 7px;} QListView::item {padding-right: 20px;}"));
    // Equal minimum and maximum fix the strip at 80 px whenever it is visible.
    m_contextList->setMinimumHeight(80);
    m_contextList->setMaximumHeight(80);
}

void QueryContextBuilerWidget::setModels(DocumentsTableModel* results, QueryContext* queryContext)
{
    m_queryContext = queryContext;
    // Connected even without a query context, because removeFilter checks for one itself.
    connect(m_contextList, &QListView::clicked, this, &QueryContextBuilerWidget::removeFilter);
    m_contextList->setModel(queryContext);
    if (queryContext)
        connect(queryContext, &QueryContext::changed, this, &QueryContextBuilerWidget::onQueryContextChanged);

    // Every button reports its choice the same way, so one slot serves all seven.
    for (FilterButton* button : { m_documentTypesButton, m_companiesButton, m_peopleButton, m_flagsButton,
             m_labelsButton, m_placesButton, m_storageLocationsButton })
        connect(button, &FilterButton::activated, this, &QueryContextBuilerWidget::addFilter);

    // Without result models the buttons are still connected but are given no models here.
    if (!results)
        return;
    m_documentTypesButton->setModel(results->documentTypesModel());
    m_flagsButton->setModel(results->documentFlagsModel());
    m_peopleButton->setModel(results->personsModel());
    m_companiesButton->setModel(results->companiesModel());
    m_labelsButton->setModel(results->labelsModel());
    m_placesButton->setModel(results->locationsModel());
    m_storageLocationsButton->setModel(results->storageLocationsModel());
}

void QueryContextBuilerWidget::onQueryContextChanged(search::QueryContextData data)
{
    // A hidden widget takes no room in the layout, so the buttons move up while no filters remain.
    m_contextList->setVisible(!data.parameters.isEmpty());
}

void QueryContextBuilerWidget::addFilter(const QModelIndex& index)
{
    if (!index.isValid() || !m_queryContext)
        return;
    const QVariant value = index.data(ParameterRole);
    // A row that has nothing under ParameterRole yields a null variant and adds nothing.
    if (value.isNull() || !value.canConvert<search::QueryContextParameter>())
        return;
    // A null parameter would become a filter without a type in the search URL.
    const auto parameter = value.value<search::QueryContextParameter>();
    if (parameter.isValid())
        m_queryContext->append(parameter);
}

void QueryContextBuilerWidget::removeFilter(const QModelIndex& index)
{
    // The strip shows the query context model directly, so the clicked row is the parameter's row.
    // Exactly one filter is removed per click.
    if (index.isValid() && m_queryContext)
        m_queryContext->removeRows(index.row(), 1, QModelIndex());
}

} // namespace vaj::ui
