#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/ui/detailview.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QLabel;
class QStackedLayout;

namespace vaj::model {
class DbConnectionProvider;
class DomainModel;
} // namespace vaj::model

namespace vaj::ui {

class DetailsView;

// The details pane service ("vaj.ui.DetailView"): with nothing selected the pane shows the number
// of documents in the result list, with a selection the details of its first document. The main
// window takes the pane out and deletes it when it builds another view; the next createWidget
// then builds a new one. User-interface thread only.
class DetailsViewImpl : public QObject, public DetailView
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::DetailView)

public:
    DetailsViewImpl(const vaj::core::PluginContextPtr& context, QObject* parent = nullptr);
    ~DetailsViewImpl() override;

    // Null while the pane made last is still inside parent; otherwise a new pane.
    QWidget* createWidget(QWidget* parent) override;
    void setSelection(const QModelIndexList& indexes) override;

public slots:
    void bindDomainModel(const char* clazz, QObject* service);
    void bindDbConnectionProvider(const char* clazz, QObject* service);
    void onViewQAIM_Available(QAbstractItemModel* model);
    void onModelReset();

private:
    QWidget* createSummaryPage();
    DetailsView* detailsViewFor(const QModelIndex& index);
    QString countText() const;
    void replaceCurrentPage(QWidget* page);

    QPointer<QWidget> topWidget;
    QPointer<QStackedLayout> pageStack;
    QPointer<DetailsView> detailsView;
    QPointer<QAbstractItemModel> resultModel;
    QPointer<QLabel> countLabel;
    vaj::core::PluginContextPtr context;
    vaj::model::DomainModel* domainModel = nullptr;
    vaj::model::DbConnectionProvider* connectionProvider = nullptr;
};

} // namespace vaj::ui
