/*
 * Describes each tag kind for the search and turns it into SQL fragments. tagKinds() builds one
 * TagKind per listing, once, pairing it with the model kind of its tag type; tagKind and
 * tagKindOfParameter scan that vector. A TagKind aliases the kind's rows [k] and their tag [t],
 * and gives from, columns, matches, order and the type condition from the model's fixed table and
 * column names. parameter() reads a row of columns() back in the same column order.
 */
#include "search/tagkinds.h"

namespace vaj::search {

using vaj::model::TagType;

// What the search adds to a model kind: the type of its parameters, its context list, the parts
// of its name its list is ordered by after the name, and the name a row is shown by, made of its
// name and the parts named in shownParts.
struct TagKind::Listing
{
    TagType tagType;
    // Returns the type string of the kind's parameters.
    const QString& (*parameterType)();
    // Selects the kind's list within a ContextGetters.
    ContextGetter ContextGetters::*getter;
    QStringList orderAfterName;
    // Columns read after id and name and handed to shownName in this order.
    QStringList shownParts;
    QString (*shownName)(const QString& name, const QStringList& parts);
};

namespace {

QString nameAlone(const QString& name, const QStringList&)
{
    return name;
}

QString personName(const QString& name, const QStringList& parts)
{
    // The parts arrive in shownParts order (firstName, middleName, lastName), which needs exactly
    // three shown parts.
    return personDisplayName(name, parts.at(0), parts.at(1), parts.at(2));
}

QString locationName(const QString& name, const QStringList& parts)
{
    // The parts arrive as city, country, state, the order locationDisplayName takes them in
    // elsewhere.
    return locationDisplayName(name, parts.at(0), parts.at(1), parts.at(2));
}

// A NULL column stays null, so that a missing part is left out of a display name.
QString text(const QSqlQuery& row, int column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : value.toString();
}

QString column(const QString& alias, const char* name)
{
    // For example, column("k", "id") gives "[k].[id]".
    return QStringLiteral("[%1].[%2]").arg(alias, QLatin1String(name));
}

const std::vector<TagKind::Listing>& listings()
{
    using P = QueryContextParameter;
    // Function-local static: TagKind keeps pointers into it, so it must live as long as the kinds
    // do.
    static const std::vector<TagKind::Listing> all {
        { TagType::Label, &P::typeLabel, &ContextGetters::labels, {}, {}, &nameAlone },
        { TagType::Company, &P::typeCompany, &ContextGetters::companies, {}, {}, &nameAlone },
        { TagType::Location, &P::typeLocation, &ContextGetters::locations,
            { QStringLiteral("country"), QStringLiteral("state"), QStringLiteral("city") },
            { QStringLiteral("city"), QStringLiteral("country"), QStringLiteral("state") }, &locationName },
        { TagType::Person, &P::typePerson, &ContextGetters::persons,
            { QStringLiteral("firstName"), QStringLiteral("lastName"), QStringLiteral("middleName") },
            { QStringLiteral("firstName"), QStringLiteral("middleName"), QStringLiteral("lastName") },
            &personName },
        { TagType::Project, &P::typeProject, &ContextGetters::projects, {}, {}, &nameAlone },
    };
    return all;
}

} // namespace

TagKind::TagKind(const vaj::model::ModelKind& model, const Listing& listing)
    : m_model(&model)
    , m_listing(&listing)
{
    // The name is read from the kind's own row when its table holds it, otherwise from the joined
    // tag.
    const bool ownName = qstrcmp(model.nameTable, model.table) == 0;
    m_name = column(ownName ? QStringLiteral("k") : QStringLiteral("t"), model.nameColumn);
    // The row's own columns first: the tag's name is read only for rows they do not match.
    for (const QString& part : vaj::model::kindNameParts(model)) {
        m_parts << part;
        m_matched << QStringLiteral("[k].[%1]").arg(part);
    }
    // The name is matched last.
    m_matched << m_name;
    // Checked only in debug builds; a shown part that is not a name part would still be selected.
    for (const QString& part : listing.shownParts)
        Q_ASSERT_X(m_parts.contains(part), "TagKind", "a shown part that is no part of the kind's name");
}

bool TagKind::rowsAreTags() const
{
    // A table named Tags holds several kinds, told apart by [type].
    return qstrcmp(m_model->table, "Tags") == 0;
}

const QString& TagKind::parameterType() const
{
    return m_listing->parameterType();
}

int TagKind::columnCount() const
{
    // Id and name plus the shown parts; a person has 2 + 3 = 5.
    return 2 + m_listing->shownParts.size();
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
    // Other tables reach their tag through the tag column.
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
    // The type id is bound as text to the placeholder of typeCondition().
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
    for (const QString& part : m_listing->shownParts)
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
    // The join places COLLATE between the columns and the last literal closes the list, as in
    // "[t].[name] COLLATE WINLOCALE, [k].[country] COLLATE WINLOCALE".
    return columns.join(QStringLiteral(" COLLATE WINLOCALE, ")) + QStringLiteral(" COLLATE WINLOCALE");
}

QueryContextParameter TagKind::parameter(const QSqlQuery& row) const
{
    QueryContextParameter parameter(parameterType());
    bool ok = false;
    // An id that fails to convert becomes 0.
    const quint64 id = row.value(0).toULongLong(&ok);
    parameter.setId(ok ? id : 0);
    QStringList parts;
    // Columns 2 to columnCount() - 1 hold the shown parts in shownParts order.
    for (int column = 2; column < columnCount(); ++column)
        parts << text(row, column);
    parameter.setName(m_listing->shownName(text(row, 1), parts));
    return parameter;
}

QStringList TagKind::ownNameColumns() const
{
    if (rowsAreTags())
        return {};
    QStringList columns;
    // The name column is listed only when the name lives in the kind's own table.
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
            // A missing model kind is caught only in debug builds.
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
