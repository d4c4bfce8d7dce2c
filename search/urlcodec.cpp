/*
 * Writes a search's text, sort order and filter parameters as URL query items, and reads them
 * back. fromUrlQuery takes the three fixed keys itself and passes every other item to
 * parameterFromUrlItem. Parameters travel as ids (document types as names), and names are looked
 * up afresh in the domain model on reading, so a renamed tag shows its current name. An id of 0
 * stands for a kind's "not set" parameter.
 */
#include "search/urlcodec.h"

#include "model/company.h"
#include "model/document.h"
#include "model/domainmodel.h"
#include "model/folder.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"

#include <QMetaEnum>

namespace vaj::search {

namespace {

const QString queryKey = QStringLiteral("query");
const QString sortByItemKey = QStringLiteral("sortBy");
const QString sortDirectionItemKey = QStringLiteral("sortDirection");

QString notSetName(const QString& type)
{
    using P = QueryContextParameter;
    if (type == P::typeCompany())
        return P::nameCompanyNotSet();
    if (type == P::typePerson())
        return P::namePersonNotSet();
    if (type == P::typeLocation())
        return P::nameLocationNotSet();
    if (type == P::typeLabel())
        return P::nameLabelNotSet();
    // Any type not tested above gets the project's not-set name.
    return P::nameProjectNotSet();
}

// The current name of a tagged object; empty when it no longer exists.
QString taggedName(vaj::model::DomainModel& model, const QString& type, quint64 id)
{
    using P = QueryContextParameter;
    if (type == P::typeCompany()) {
        const auto company = model.getCompanyById(id);
        return company ? company->displayName() : QString();
    }
    if (type == P::typePerson()) {
        const auto person = model.getPersonById(id);
        return person
            ? personDisplayName(person->name(), person->firstName(), person->middleName(), person->lastName())
            : QString();
    }
    if (type == P::typeLocation()) {
        const auto location = model.getLocationById(id);
        return location
            ? locationDisplayName(location->name(), location->city(), location->country(), location->state())
            : QString();
    }
    if (type == P::typeLabel()) {
        const auto label = model.getLabelById(id);
        return label ? label->name() : QString();
    }
    // Types other than the four above fall through to projects.
    const auto project = model.getProjectById(id);
    return project ? project->name() : QString();
}

} // namespace

QUrlQuery toUrlQuery(const QueryContextData& data)
{
    QUrlQuery query;
    // Values go in fully decoded: QUrlQuery would otherwise read "%41" or "+" in a text as
    // encodings, and "&", "=" and "#" would split or end the item.
    auto add = [&query](const QString& key, const QString& value) {
        query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(key)),
            QString::fromUtf8(QUrl::toPercentEncoding(value)));
    };
    if (!data.query.isEmpty())
        add(queryKey, data.query);
    // The sort key and direction are written even when they hold defaults.
    add(sortByItemKey, sortByKey(data.sortBy));
    add(sortDirectionItemKey, sortDirectionKey(data.sortDirection));
    for (const QueryContextParameter& parameter : data.parameters) {
        // Document types travel by name; every other type travels by its id in decimal.
        add(parameter.type(),
            parameter.type() == QueryContextParameter::typeDocumentType()
                ? parameter.name()
                : QString::number(parameter.id(), 10));
    }
    return query;
}

QueryContextData fromUrlQuery(const QUrlQuery& query, vaj::model::DomainModel* model)
{
    QueryContextData data;
    bool haveSortBy = false;
    // -1 means none given, 1 ascending, 0 descending.
    int explicitDirection = -1;
    // Decoding fully mirrors the encoding done in toUrlQuery.
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto& item : items) {
        // A repeated query or sortBy key keeps its last value; parameters accumulate.
        if (item.first == queryKey) {
            data.query = item.second;
        } else if (item.first == sortByItemKey) {
            data.sortBy = sortByFromKey(item.second);
            haveSortBy = true;
        } else if (item.first == sortDirectionItemKey) {
            // A direction other than ASC or DESC, in any case, is ignored.
            if (item.second.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
                explicitDirection = 1;
            else if (item.second.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                explicitDirection = 0;
        } else {
            // An item of an unknown key gives an invalid parameter and is dropped.
            const QueryContextParameter parameter = parameterFromUrlItem(item.first, item.second, model);
            if (parameter.isValid())
                data.parameters.append(parameter);
        }
    }
    // The explicit direction wins wherever it appears in the URL. Otherwise sortBy=Name gives
    // ascending (1) and most other keys give descending (0).
    if (explicitDirection >= 0)
        data.sortDirection = explicitDirection;
    else if (haveSortBy)
        data.sortDirection = (data.sortBy == Name || data.sortBy == BestMatchQuery) ? 1 : 0;
    return data;
}

QueryContextParameter parameterFromUrlItem(
    const QString& type, const QString& value, vaj::model::DomainModel* model)
{
    using P = QueryContextParameter;
    bool ok = false;
    // A non-numeric value gives id 0, so "company=abc" reads as the company-not-set parameter.
    quint64 id = value.toULongLong(&ok, 10);
    if (!ok)
        id = 0;

    P parameter;
    if (type == P::typeDocumentType()) {
        parameter = P(type);
        parameter.setName(value);
    } else if (type == P::typeDocumentFlag()) {
        parameter = P(type);
        if (id) {
            const QMetaEnum flags = QMetaEnum::fromType<vaj::model::Document::Flag>();
            // An id above INT_MAX, or an unknown flag value, still gives a flag parameter, but
            // with an empty name.
            const char* key = id <= quint64(INT_MAX) ? flags.valueToKey(int(id)) : nullptr;
            parameter.setName(key ? QString::fromLatin1(key) : QString());
        } else {
            parameter.setName(P::nameFlagNotSet());
        }
    } else if (type == P::typeCompany() || type == P::typePerson() || type == P::typeLocation()
        || type == P::typeLabel() || type == P::typeProject()) {
        parameter = P(type);
        if (!id)
            parameter.setName(notSetName(type));
        else if (model)
            parameter.setName(taggedName(*model, type, id));
    } else if (type == P::typeStorageLocation()) {
        // A storage location with id 0 or a non-numeric value is no parameter.
        if (!id)
            return P();
        parameter = P(type);
        if (model) {
            if (const auto folder = model->getFolderById(id))
                parameter.setName(folder->name());
        }
    } else if (type == P::typeAlone()) {
        // The value's id is still written onto it below.
        parameter = P::documentsWithoutTags();
    } else {
        return P();
    }
    // Document types keep id 0 unless their value happens to be numeric.
    parameter.setId(id);
    return parameter;
}

} // namespace vaj::search
