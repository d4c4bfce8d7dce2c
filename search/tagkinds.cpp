#include "search/tagkinds.h"

namespace vaj::search {

using vaj::model::TagType;

// What the search adds to a model kind: the type of its parameters, its context list, the parts
// of its name its list is ordered by after the name, and the name a row is shown by.
struct TagKind::Listing
{
    TagType tagType;
    const QString& (*parameterType)();
    ContextGetter ContextGetters::*getter;
    QStringList orderAfterName;
    QString (*shownName)(const QSqlQuery& row);
};

namespace {

// A NULL part of a name stays null, so that it is left out of a display name.
QString text(const QSqlQuery& row, const char* column)
{
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? QString() : value.toString();
}

QString nameAlone(const QSqlQuery& row)
{
    return row.value(QStringLiteral("name")).toString();
}

QString personName(const QSqlQuery& row)
{
    return personDisplayName(
        text(row, "name"), text(row, "firstName"), text(row, "middleName"), text(row, "lastName"));
}

QString locationName(const QSqlQuery& row)
{
    return locationDisplayName(
        text(row, "name"), text(row, "city"), text(row, "country"), text(row, "state"));
}

QString column(const QString& alias, const char* name)
{
    return QStringLiteral("[%1].[%2]").arg(alias, QLatin1String(name));
}

const std::vector<TagKind::Listing>& listings()
{
    using P = QueryContextParameter;
    static const std::vector<TagKind::Listing> all {
        { TagType::Label, &P::typeLabel, &ContextGetters::labels, {}, &nameAlone },
        { TagType::Company, &P::typeCompany, &ContextGetters::companies, {}, &nameAlone },
        { TagType::Location, &P::typeLocation, &ContextGetters::locations,
            { QStringLiteral("country"), QStringLiteral("state"), QStringLiteral("city") }, &locationName },
        { TagType::Person, &P::typePerson, &ContextGetters::persons,
            { QStringLiteral("firstName"), QStringLiteral("lastName"), QStringLiteral("middleName") },
            &personName },
        { TagType::Project, &P::typeProject, &ContextGetters::projects, {}, &nameAlone },
    };
    return all;
}

} // namespace

TagKind::TagKind(const vaj::model::ModelKind& model, const Listing& listing)
    : m_model(&model)
    , m_listing(&listing)
{
    const bool ownName = qstrcmp(model.nameTable, model.table) == 0;
    m_name = column(ownName ? QStringLiteral("k") : QStringLiteral("t"), model.nameColumn);
    m_matched << m_name;
    for (const QString& part : vaj::model::kindNameParts(model)) {
        m_parts << part;
        m_matched << QStringLiteral("[k].[%1]").arg(part);
    }
}

bool TagKind::rowsAreTags() const
{
    return qstrcmp(m_model->table, "Tags") == 0;
}

const QString& TagKind::parameterType() const
{
    return m_listing->parameterType();
}

ContextGetter ContextGetters::*TagKind::getter() const
{
    return m_listing->getter;
}

QString TagKind::from() const
{
    const QString rows = QStringLiteral("[%1][k]").arg(QLatin1String(m_model->table));
    if (rowsAreTags())
        return rows;
    return rows + QStringLiteral(" inner join [Tags][t] on ([t].[id] = %1)").arg(tagColumn());
}

QString TagKind::tagColumn() const
{
    return column(QStringLiteral("k"), m_model->tagIdColumn);
}

QString TagKind::typeCondition() const
{
    return rowsAreTags() ? QStringLiteral(" and [k].[type] = ?") : QString();
}

QVariantList TagKind::typeValues() const
{
    return rowsAreTags() ? QVariantList { QString::fromLatin1(m_model->tagTypeId) } : QVariantList();
}

QString TagKind::rowCount() const
{
    if (rowsAreTags())
        return QStringLiteral("select count(*) from [Tags] where [type] = ?");
    // The highest id: read in one lookup.
    return QStringLiteral("select coalesce(max([id]), 0) from [%1]").arg(QLatin1String(m_model->table));
}

QString TagKind::columns() const
{
    QString columns
        = QStringLiteral("[k].[%1] as [id], %2 as [name]").arg(QLatin1String(m_model->idColumn), m_name);
    for (const QString& part : m_parts)
        columns += QStringLiteral(", [k].[%1] as [%1]").arg(part);
    return columns;
}

QString TagKind::matches() const
{
    QStringList conditions;
    for (const QString& matched : m_matched)
        conditions << QStringLiteral("upper(%1) like ? ESCAPE '\\'").arg(matched);
    return QLatin1Char('(') + conditions.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString TagKind::order() const
{
    QStringList columns { m_name };
    for (const QString& part : m_listing->orderAfterName)
        columns << QStringLiteral("[k].[%1]").arg(part);
    return columns.join(QStringLiteral(" COLLATE WINLOCALE, ")) + QStringLiteral(" COLLATE WINLOCALE");
}

QueryContextParameter TagKind::parameter(const QSqlQuery& row) const
{
    QueryContextParameter parameter(parameterType());
    bool ok = false;
    const quint64 id = row.value(QStringLiteral("id")).toULongLong(&ok);
    parameter.setId(ok ? id : 0);
    parameter.setName(m_listing->shownName(row));
    return parameter;
}

QStringList TagKind::ownNameColumns() const
{
    if (rowsAreTags())
        return {};
    QStringList columns;
    if (qstrcmp(m_model->nameTable, m_model->table) == 0)
        columns << QLatin1String(m_model->nameColumn);
    return columns + m_parts;
}

const std::vector<TagKind>& tagKinds()
{
    static const std::vector<TagKind> all = [] {
        std::vector<TagKind> kinds;
        for (const TagKind::Listing& listing : listings()) {
            const vaj::model::ModelKind* model = vaj::model::modelKind(listing.tagType);
            Q_ASSERT(model);
            kinds.emplace_back(*model, listing);
        }
        return kinds;
    }();
    return all;
}

const TagKind* tagKind(TagType type)
{
    for (const TagKind& kind : tagKinds()) {
        if (kind.tagType() == type)
            return &kind;
    }
    return nullptr;
}

const TagKind* tagKindOfParameter(const QString& parameterType)
{
    for (const TagKind& kind : tagKinds()) {
        if (kind.parameterType() == parameterType)
            return &kind;
    }
    return nullptr;
}

} // namespace vaj::search
