#pragma once

#include <QSortFilterProxyModel>

namespace vaj::ui {

class CompositeListModel;

// The tags of the shown document, all kinds mixed, in name order (case, accents ignored; digits
// as numbers). Sorted again whenever the sub-models reset; equal names keep their added order.
class DocumentTagsModel : public QSortFilterProxyModel
{
public:
    explicit DocumentTagsModel(QObject* parent = nullptr);
    ~DocumentTagsModel() override;

    // The sub-models are not owned and must outlive this model.
    void addModel(QAbstractItemModel* model);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    CompositeListModel* composite;
};

} // namespace vaj::ui
