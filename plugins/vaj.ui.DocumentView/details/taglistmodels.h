#pragma once

#include "itemlistmodel.h"
#include "model/company.h"
#include "model/label.h"
#include "model/location.h"
#include "model/modeltypes.h"
#include "model/person.h"

namespace vaj::ui {

// Roles of tag rows: the tag type (vaj::model::TagType as int) and a company's server id, read
// by the company-logo proxy.
enum TagRoles { TagTypeRole = Qt::UserRole + 2, AggregateIdRole = Qt::UserRole + 10 };

// The icon of a tag kind; an invalid QVariant for any other type.
QVariant tagIcon(vaj::model::TagType type);

// The tags of one kind bound to the shown document: display text, icon, id, tag type and, for
// companies, the aggregate id.
class PersonListModel : public ItemListModel<vaj::model::Person>
{
public:
    using ItemListModel::ItemListModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

class CompanyListModel : public ItemListModel<vaj::model::Company>
{
public:
    using ItemListModel::ItemListModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

class LocationListModel : public ItemListModel<vaj::model::Location>
{
public:
    using ItemListModel::ItemListModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

class LabelListModel : public ItemListModel<vaj::model::Label>
{
public:
    using ItemListModel::ItemListModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

} // namespace vaj::ui
