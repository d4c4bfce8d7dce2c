#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/ui/modelview.h"
#include "vaj/ui/modelviewcustomizer.h"
#include "vaj/ui/sortableview.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <memory>

class QSortFilterProxyModel;

namespace vaj::ui::util {
class CompanyLogoProviderProxy;
}

namespace vaj::ui {

class TaskGroup;

// The companies page: the window lists the companies model, sorted by name without regard to
// case and with the companies' logos, as icons or as a table; activating one company shows its
// documents. The model chain is built on the first model() call and belongs to the view.
class CompaniesView : public QObject, public ModelView, public SortableView, public ModelViewCustomizer
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::ModelView vaj::ui::SortableView vaj::ui::ModelViewCustomizer)
public:
    CompaniesView(const vaj::core::PluginContextPtr& context, std::shared_ptr<TaskGroup> tasks,
        QObject* parent = nullptr);

    QString title() override;
    QObject* asQObject() override { return this; }
    // The company-logo proxy at the end of the chain; the same object while it lives.
    QAbstractItemModel* model() override;

    QMap<QString, QVariant> sortOptions() override;
    // Always by name: the one option.
    void sort(const QVariant& sortKey, Qt::SortOrder order) override;

    void customize(QAbstractItemView* view) override;

private Q_SLOTS:
    void onCompaniesSelected(const QModelIndex& selected);

private:
    vaj::core::PluginContextPtr m_context;
    std::shared_ptr<TaskGroup> m_tasks;
    QPointer<vaj::ui::util::CompanyLogoProviderProxy> m_logos;
    QPointer<QSortFilterProxyModel> m_sorted;
};

} // namespace vaj::ui
