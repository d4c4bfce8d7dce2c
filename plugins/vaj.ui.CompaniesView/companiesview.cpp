/*
 * Builds the companies page's model chain (companies model, case-insensitive sort proxy, logo
 * proxy), binds the model to the database and domain services, and fits a list view with the icon
 * delegate. Activating an item navigates to the documents of the selected company. model() creates
 * the chain on its first call and keeps its two proxies; sort() does nothing until then.
 */
#include "companiesview.h"

#include "companiesmodel.h"
#include "companiesviewdelegate.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "util/ui/util/companylogoproviderproxy.h"
#include "vaj/core/services.h"
#include "vaj/ui/navigator.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QUrl>

namespace vaj::ui {

namespace {
// Equals the delegate's PictureSize, so the list's icon size and the painted logo agree.
const QSize IconSize(100, 90);
// Items are wider than their picture, so that names of companies fit under it.
const int ListSpacing = 30;
} // namespace

CompaniesView::CompaniesView(
    const vaj::core::PluginContextPtr& context, std::shared_ptr<TaskGroup> tasks, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_tasks(std::move(tasks))
{
}

QString CompaniesView::title()
{
    return qtTrId("Companies");
}

QAbstractItemModel* CompaniesView::model()
{
    // Later calls return the kept chain, so every caller shares one model and one pair of service
    // bindings.
    if (m_logos)
        return m_logos;
    auto* companies = new CompaniesModel(this, m_tasks, m_context->logger(QStringLiteral("CompaniesView")));
    auto* sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(companies);
    sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    // Column 0 holds the name; the proxy keeps this order as the companies model resets with new
    // rows.
    sorted->sort(0, Qt::AscendingOrder);
    auto* logos = new vaj::ui::util::CompanyLogoProviderProxy(this);
    logos->setSourceModel(sorted);
    // QPointer fields turn null when their objects are deleted, so sort() and model() can test
    // them.
    m_sorted = sorted;
    m_logos = logos;
    // Called at once for a registered service, and again for every later registration.
    vaj::core::trackService<vaj::model::DbConnectionProvider>(
        *m_context, companies, &CompaniesModel::bindConnectionProvider);
    vaj::core::trackService<vaj::model::DomainModel>(*m_context, companies, &CompaniesModel::bindDomainModel);
    return m_logos;
}

QMap<QString, QVariant> CompaniesView::sortOptions()
{
    return { { qtTrId("Name"), QStringLiteral("name") } };
}

void CompaniesView::sort(const QVariant&, Qt::SortOrder order)
{
    if (m_sorted)
        m_sorted->sort(0, order);
}

void CompaniesView::customize(QAbstractItemView* view)
{
    if (auto* list = qobject_cast<QListView*>(view)) {
        list->setIconSize(IconSize);
        list->setSpacing(ListSpacing);
        list->setItemDelegate(new vaj::CompaniesViewDelegate(this));
    }
    // Connected for any kind of view, so a table navigates too, though only a list gets the
    // delegate and sizes.
    connect(view, &QAbstractItemView::activated, this, &CompaniesView::onCompaniesSelected);
}

void CompaniesView::onCompaniesSelected(const QModelIndex&)
{
    auto* view = qobject_cast<QAbstractItemView*>(sender());
    if (!view || !view->selectionModel())
        return;
    // Navigation uses the selection rather than the activated index, and acts only when exactly
    // one row is selected.
    const QModelIndexList rows = view->selectionModel()->selectedRows(0);
    if (rows.size() != 1)
        return;
    auto* navigator = vaj::core::service<vaj::ui::Navigator>(*m_context);
    if (!navigator)
        return;
    // For id 42 the route becomes "/documents?company=42"; a missing id reads as 0.
    const qulonglong id = rows.first().data(CompaniesModel::IdRole).toULongLong();
    navigator->navigateTo(QUrl(QStringLiteral("/documents?company=%1").arg(id), QUrl::TolerantMode));
}

} // namespace vaj::ui
