#pragma once

#include "model/modeltypes.h"
#include "search/querycontext.h"
#include "search/searchrecords.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace vaj::search {

// One kind of tag as the search filters, lists and suggests it. Its table, the column of its rows'
// tag and the columns that name its rows come from the model's table of kinds; the search adds the
// type of its filter parameters, the order of its list and how a row's name is shown. Statement
// pieces name the kind's rows [k] and their tag [t], and hold only those fixed names.
class TagKind
{
public:
    struct Listing;
    TagKind(const vaj::model::ModelKind& model, const Listing& listing);

    vaj::model::TagType tagType() const { return m_model->tagType; }
    const vaj::model::ModelKind& model() const { return *m_model; }
    // The type of the filter parameters of its rows ("company").
    const QString& parameterType() const;
    // The list of the kind in a search's context lists.
    ContextGetter ContextGetters::*getter() const;

    // Its rows [k], each joined to its tag [t] unless the rows are tags themselves.
    QString from() const;
    // The column that holds a row's tag.
    QString tagColumn() const;
    // The condition that a row of [k] is of the kind (" and ..." bound to typeValues()); empty
    // where the table holds only the kind.
    QString typeCondition() const;
    QVariantList typeValues() const;
    // A statement giving the number of its rows, or an estimate from above (bound to typeValues()).
    QString rowCount() const;
    // Its id as [id], its name as [name] and the parts of its name it is shown by under their own
    // names, in that order; columnCount() of them.
    QString columns() const;
    int columnCount() const;
    // The condition that one of its name columns holds the bound pattern, bound once per column.
    QString matches() const;
    int matchedColumns() const { return m_matched.size(); }
    // The order of its list: the name, then the parts the kind orders by.
    QString order() const;
    // The filter parameter of a row of columns().
    QueryContextParameter parameter(const QSqlQuery& row) const;
    // The columns of its own table that name its rows, beside [Tags].[name]; empty for kinds whose
    // rows are tags or whose names are their tags' alone.
    QStringList ownNameColumns() const;

private:
    bool rowsAreTags() const;

    const vaj::model::ModelKind* m_model;
    const Listing* m_listing;
    QString m_name; // "[t].[name]"
    QStringList m_parts;
    QStringList m_matched; // [alias].[column] of every name column
};

// The kinds of tag in the order of their lists and suggestions.
const std::vector<TagKind>& tagKinds();
// The kind of that tag type; null for Undefined.
const TagKind* tagKind(vaj::model::TagType type);
// The kind whose filter parameters have that type; null for others.
const TagKind* tagKindOfParameter(const QString& parameterType);

} // namespace vaj::search
