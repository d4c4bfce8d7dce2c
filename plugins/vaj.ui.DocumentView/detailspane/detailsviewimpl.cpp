#include "detailsviewimpl.h"

#include "detailsview.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "vaj/core/services.h"
#include "vaj/ui/thumbnailservice.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vaj::ui {

DetailsViewImpl::DetailsViewImpl(const vaj::core::PluginContextPtr& pluginContext, QObject* parent)
    : QObject(parent)
    , context(pluginContext)
{
    vaj::core::trackService<vaj::model::DomainModel>(*context, this, &DetailsViewImpl::bindDomainModel);
    vaj::core::trackService<vaj::model::DbConnectionProvider>(
        *context, this, &DetailsViewImpl::bindDbConnectionProvider);
}

DetailsViewImpl::~DetailsViewImpl() = default;

void DetailsViewImpl::bindDomainModel(const char*, QObject* service)
{
    domainModel = qobject_cast<vaj::model::DomainModel*>(service);
}

void DetailsViewImpl::bindDbConnectionProvider(const char*, QObject* service)
{
    connectionProvider = qobject_cast<vaj::model::DbConnectionProvider*>(service);
}

void DetailsViewImpl::onViewQAIM_Available(QAbstractItemModel* model)
{
    resultModel = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &DetailsViewImpl::onModelReset);
    // A long list comes as its first page and then the rest as inserted rows: the count follows
    // both, so it is the whole list's and not its first page's.
    connect(model, &QAbstractItemModel::rowsInserted, this, &DetailsViewImpl::onModelReset);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DetailsViewImpl::onModelReset);
}

void DetailsViewImpl::onModelReset()
{
    if (countLabel)
        countLabel->setText(countText());
}

QWidget* DetailsViewImpl::createWidget(QWidget* parent)
{
    // The main window deletes the pane it took out later; until then it may still exist, but
    // outside the area it was given, and a new one is needed.
    if (topWidget && parent && parent->isAncestorOf(topWidget))
        return nullptr;
    topWidget = new QWidget(parent);
    topWidget->setObjectName(QStringLiteral("mainDetailsView"));
    pageStack = new QStackedLayout;
    topWidget->setLayout(pageStack);
    // The old pane's pages go with it.
    detailsView = nullptr;
    countLabel = nullptr;
    return topWidget;
}

void DetailsViewImpl::replaceCurrentPage(QWidget* page)
{
    if (QWidget* current = pageStack->currentWidget()) {
        if (current != page)
            delete current;
    }
    if (pageStack->indexOf(page) < 0)
        pageStack->addWidget(page);
    pageStack->setCurrentWidget(page);
}

void DetailsViewImpl::setSelection(const QModelIndexList& indexes)
{
    if (!topWidget || !pageStack)
        return;
    if (!indexes.isEmpty()) {
        if (DetailsView* view = detailsViewFor(indexes.first())) {
            replaceCurrentPage(view);
            return;
        }
        // No domain model yet: nothing can load the document, so the summary stays.
    }
    if (countLabel && pageStack->currentWidget() == countLabel->parentWidget()) {
        countLabel->setText(countText());
        return;
    }
    replaceCurrentPage(createSummaryPage());
}

DetailsView* DetailsViewImpl::detailsViewFor(const QModelIndex& index)
{
    if (!detailsView) {
        if (!domainModel)
            return nullptr;
        detailsView = new DetailsView;
        detailsView->bindDomainModel(domainModel);
        detailsView->bindDbConnectionProvider(connectionProvider);
        detailsView->bindPluginContext(context);
        detailsView->setThumbnailService(vaj::core::service<ThumbnailService>(*context));
    }
    bool converted = false;
    qulonglong id = index.data(Qt::UserRole).toULongLong(&converted);
    if (!converted)
        id = 0;
    detailsView->setDocumentId(id);
    return detailsView;
}

QString DetailsViewImpl::countText() const
{
    if (!resultModel)
        return qtTrId("N/A");
    //% "%n Documents"
    return qtTrId("DocumentCount", resultModel->rowCount());
}

QWidget* DetailsViewImpl::createSummaryPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    countLabel = new QLabel(page);
    countLabel->setObjectName(QStringLiteral("lblNumberOfDocuments"));
    countLabel->setAlignment(Qt::AlignHCenter);
    auto* totalSize = new QLabel(page);
    totalSize->setObjectName(QStringLiteral("lblTotalSize"));
    totalSize->setAlignment(Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(countLabel);
    layout->addWidget(totalSize);
    layout->addStretch(1);
    countLabel->setText(countText());
    return page;
}

} // namespace vaj::ui
