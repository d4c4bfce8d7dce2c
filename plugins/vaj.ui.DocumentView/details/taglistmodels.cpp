/*
 * Supplies the cell data of the four tag lists shown for a document, with one model per tag kind.
 * Each model's data() answers DisplayRole itself: person and place names are built by the search
 * helpers, and company and label names are read directly. Companies also answer AggregateIdRole.
 * Every other role goes to commonData, which gives the kind icon, the tag id under Qt::UserRole
 * and the kind as an int under TagTypeRole. An index for which itemAt gives null yields an invalid
 * QVariant for every role.
 */
#include "taglistmodels.h"

#include "search/querycontext.h"

#include <QIcon>

// The pictures are compiled into a static library, whose resources register only on request.
static void initDetailsResources()
{
    // Q_INIT_RESOURCE sits in a function at global scope because the macro must not be expanded
    // inside a namespace.
    Q_INIT_RESOURCE(details);
}

namespace vaj::ui {

using vaj::model::TagType;

QVariant tagIcon(TagType type)
{
    const char* path = nullptr;
    switch (type) {
    case TagType::Person:
        path = ":/vaj.ui.DocumentView/images/ui_ico_inspector_tag_person.png";
        break;
    case TagType::Company:
        path = ":/vaj.ui.DocumentView/images/ui_ico_inspector_tag_company.png";
        break;
    case TagType::Location:
        path = ":/vaj.ui.DocumentView/images/ui_ico_inspector_tag_place.png";
        break;
    case TagType::Label:
        path = ":/vaj.ui.DocumentView/images/ui_ico_inspector_tag_label.png";
        break;
    default:
        return QVariant();
    }
    // The static local runs initDetailsResources once, on the first call with a known kind, before
    // any icon is loaded from the resources; the comma expression only gives it a value to hold.
    static const bool registered = (initDetailsResources(), true);
    Q_UNUSED(registered)
    return QIcon(QString::fromLatin1(path));
}

namespace {

// The roles every tag list answers alike; invalid for the others.
QVariant commonData(int role, qulonglong id, TagType type)
{
    switch (role) {
    case Qt::DecorationRole:
        return tagIcon(type);
    case Qt::UserRole:
        return id;
    case TagTypeRole:
        return static_cast<int>(type);
    default:
        return QVariant();
    }
}

} // namespace

QVariant PersonListModel::data(const QModelIndex& index, int role) const
{
    const auto* person = itemAt(index);
    if (!person)
        return QVariant();
    if (role == Qt::DisplayRole)
        return vaj::search::personDisplayName(
            person->name(), person->firstName(), person->middleName(), person->lastName());
    return commonData(role, person->id(), TagType::Person);
}

QVariant CompanyListModel::data(const QModelIndex& index, int role) const
{
    const auto* company = itemAt(index);
    if (!company)
        return QVariant();
    if (role == Qt::DisplayRole)
        return company->displayName();
    if (role == AggregateIdRole)
        return company->aggregateId();
    return commonData(role, company->id(), TagType::Company);
}

QVariant LocationListModel::data(const QModelIndex& index, int role) const
{
    const auto* location = itemAt(index);
    if (!location)
        return QVariant();
    if (role == Qt::DisplayRole)
        return vaj::search::locationDisplayName(
            location->name(), location->city(), location->country(), location->state());
    return commonData(role, location->id(), TagType::Location);
}

QVariant LabelListModel::data(const QModelIndex& index, int role) const
{
    const auto* label = itemAt(index);
    if (!label)
        return QVariant();
    if (role == Qt::DisplayRole)
        return label->name();
    return commonData(role, label->id(), TagType::Label);
}

} // namespace vaj::ui
