/*
 * QueryContextParameter is a shared-data value type for filter parameters. A default-constructed
 * one has no data: it is invalid, and its accessors return an empty text and id 0. Equality and
 * hashing depend on the type: flags and document types match by name, persons, companies,
 * locations, labels and storage locations match by id, and any other type needs id and name to
 * agree. Also here: the table mapping SortBy to settings keys and translation ids, display-name
 * helpers for locations and persons, and metatype registration.
 */
#include "search/querycontext.h"

#include <QHash>
#include <QSharedData>
#include <QStringList>

namespace vaj::search {

class QueryContextParameter::Data : public QSharedData
{
public:
    quint64 id = 0;
    QString name;
    QString type;
};

QueryContextParameter::QueryContextParameter() = default;

// Creating the data makes the parameter valid, even while its id is 0 and its name is empty.
QueryContextParameter::QueryContextParameter(const QString& type)
    : d(new Data)
{
    d->type = type;
}

QueryContextParameter::QueryContextParameter(const QueryContextParameter& other) = default;
QueryContextParameter& QueryContextParameter::operator=(const QueryContextParameter& other) = default;
QueryContextParameter::~QueryContextParameter() = default;

namespace {

// A function-local static, so the const references returned by the accessors of a data-less
// parameter stay valid.
const QString& emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

const QString& QueryContextParameter::type() const
{
    return d ? d->type : emptyText();
}

quint64 QueryContextParameter::id() const
{
    return d ? d->id : 0;
}

const QString& QueryContextParameter::name() const
{
    return d ? d->name : emptyText();
}

void QueryContextParameter::setId(quint64 id)
{
    // A setter on a data-less parameter first creates data with an empty type, and that data makes
    // it valid.
    if (!d)
        d = new Data;
    d->id = id;
}

void QueryContextParameter::setName(const QString& name)
{
    if (!d)
        d = new Data;
    d->name = name;
}

bool QueryContextParameter::isValid() const
{
    return bool(d);
}

QString QueryContextParameter::displayName() const
{
    if (!d)
        return QString();
    // Types and flags are shown through a translation id built from the name. For example, the
    // name "invoice" becomes the id "document.type/invoice".
    if (d->type == typeDocumentType())
        return qtTrId(QStringLiteral("document.type/%1").arg(d->name).toUtf8().constData());
    if (d->type == typeDocumentFlag())
        return qtTrId(QStringLiteral("document.flag/%1").arg(d->name).toUtf8().constData());
    return d->name;
}

namespace {

bool comparesByName(const QString& type)
{
    return type == QueryContextParameter::typeDocumentFlag()
        || type == QueryContextParameter::typeDocumentType();
}

bool comparesById(const QString& type)
{
    return type == QueryContextParameter::typePerson() || type == QueryContextParameter::typeCompany()
        || type == QueryContextParameter::typeLocation() || type == QueryContextParameter::typeLabel()
        || type == QueryContextParameter::typeStorageLocation();
}

} // namespace

bool QueryContextParameter::operator==(const QueryContextParameter& other) const
{
    // A parameter without data equals nothing, not even another parameter without data.
    if (!d || !other.d)
        return false;
    // The rule is picked by this side's type; each branch also requires the other side to have the
    // same type.
    if (comparesByName(d->type))
        return d->type == other.d->type && d->name == other.d->name;
    if (comparesById(d->type))
        return d->id == other.d->id && d->type == other.d->type;
    return d->id == other.d->id && d->type == other.d->type && d->name == other.d->name;
}

uint qHash(const QueryContextParameter& parameter, uint seed)
{
    // Matches operator==: name-keyed types hash their name, and all others hash their id. Equal
    // parameters share type plus name or type plus id, so they hash alike.
    if (!parameter.isValid())
        return seed;
    const uint typeHash = ::qHash(parameter.type(), seed);
    if (comparesByName(parameter.type()))
        return typeHash ^ ::qHash(parameter.name(), seed);
    return typeHash ^ ::qHash(parameter.id(), seed);
}

QueryContextParameter QueryContextParameter::documentsWithoutTags()
{
    // The id stays 0, and typeAlone falls under neither name nor id comparison, so equality needs
    // type, id and name to match.
    QueryContextParameter parameter(typeAlone());
    parameter.setName(QStringLiteral("Documents without tags"));
    return parameter;
}

// Each generated accessor builds its string once and returns a reference to that function-local
// static.
#define VAJ_STATIC_TEXT(function, text)                                                                      \
    const QString& QueryContextParameter::function()                                                         \
    {                                                                                                        \
        static const QString value = QStringLiteral(text);                                                   \
        return value;                                                                                        \
    }

VAJ_STATIC_TEXT(typeDocumentFlag, "documentFlag")
VAJ_STATIC_TEXT(typeDocumentType, "documentType")
VAJ_STATIC_TEXT(typePerson, "person")
VAJ_STATIC_TEXT(typeCompany, "company")
VAJ_STATIC_TEXT(typeLocation, "location")
VAJ_STATIC_TEXT(typeProject, "project")
VAJ_STATIC_TEXT(typeLabel, "label")
VAJ_STATIC_TEXT(typeStorageLocation, "storageLocation")
VAJ_STATIC_TEXT(typeAlone, "alone")
VAJ_STATIC_TEXT(nameFlagNotSet, "flag not set")
VAJ_STATIC_TEXT(nameCompanyNotSet, "company not set")
VAJ_STATIC_TEXT(nameLabelNotSet, "label not set")
VAJ_STATIC_TEXT(nameLocationNotSet, "location not set")
VAJ_STATIC_TEXT(namePersonNotSet, "person not set")
VAJ_STATIC_TEXT(nameProjectNotSet, "project not set")

#undef VAJ_STATIC_TEXT

namespace {

struct SortKey
{
    SortBy sortBy;
    const char* key;
    const char* messageId;
};

// In the order sortByFromKey compares.
constexpr SortKey sortKeys[] = {
    { Name, "name", "SortBy/Name" },
    { DateCreated, "dateCreated", "SortBy/DateCreated" },
    { DateModified, "dateModified", "SortBy/DateModified" },
    { Size, "size", "SortBy/Size" },
    { LastChanged, "lastChanged", "SortBy/RecentDocuments" },
    { BestMatchQuery, "bestMatchQuery", "SortBy/BestMatchQuery" },
};

// Returns nullptr for a value missing from the table; each caller has its own fallback.
const SortKey* sortKeyOf(SortBy sortBy)
{
    for (const SortKey& entry : sortKeys) {
        if (entry.sortBy == sortBy)
            return &entry;
    }
    return nullptr;
}

} // namespace

QString sortByKey(SortBy sortBy)
{
    const SortKey* entry = sortKeyOf(sortBy);
    // A SortBy that is not in the table is stored as "name".
    return QLatin1String(entry ? entry->key : "name");
}

SortBy sortByFromKey(const QString& key)
{
    for (const SortKey& entry : sortKeys) {
        // BestMatchQuery is never matched by its key, so "bestMatchQuery" and any unknown key both
        // fall through to it. For example, "size" gives Size and "foo" gives BestMatchQuery.
        if (entry.sortBy != BestMatchQuery && key == QLatin1String(entry.key))
            return entry.sortBy;
    }
    return BestMatchQuery;
}

QString sortDirectionKey(int sortDirection)
{
    // Any nonzero direction is ascending, and 0 is descending.
    return sortDirection ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

QString sortByDisplayName(SortBy sortBy)
{
    const SortKey* entry = sortKeyOf(sortBy);
    // A SortBy that is not in the table has no display name and gives an empty string.
    return entry ? qtTrId(entry->messageId) : QString();
}

QString locationDisplayName(
    const QString& name, const QString& city, const QString& country, const QString& state)
{
    if (!name.isEmpty())
        return name;
    // Builds a place from country and state, then puts it in brackets after the city. For example,
    // city "Lyon", country "France" and no state gives "Lyon (France)". A city with no country or
    // state stands alone.
    QString place = country;
    if (!country.isEmpty() && !state.isEmpty())
        place = country + QStringLiteral(", ") + state;
    else if (country.isEmpty())
        place = state;
    if (!city.isEmpty())
        return place.isEmpty() ? city : QStringLiteral("%2 (%1)").arg(place, city);
    return place;
}

QString personDisplayName(
    const QString& name, const QString& firstName, const QString& middleName, const QString& lastName)
{
    if (!name.isEmpty())
        return name;
    QStringList parts;
    for (const QString* part : { &firstName, &middleName, &lastName }) {
        // isNull, not isEmpty: an empty but non-null middle name is kept. So "Ann", "" and "Lee"
        // give "Ann  Lee" with two spaces, while a null middle name gives "Ann Lee".
        if (!part->isNull())
            parts << *part;
    }
    return parts.join(QLatin1Char(' '));
}

void registerSearchMetaTypes()
{
    // Registered under their namespaced names, so QVariant and queued connections can carry these
    // types by those names.
    qRegisterMetaType<QueryContextParameter>("vaj::search::QueryContextParameter");
    qRegisterMetaType<QueryContextData>("vaj::search::QueryContextData");
    qRegisterMetaType<SortBy>("vaj::search::SortBy");
}

} // namespace vaj::search
