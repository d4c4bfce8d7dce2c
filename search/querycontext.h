#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>

namespace vaj::search {

// One filter of a search: a type key, the id of the filtered object and the name shown for it.
// Implicitly shared; a default-constructed parameter is null (isValid false) and equals nothing.
class QueryContextParameter
{
public:
    QueryContextParameter();
    explicit QueryContextParameter(const QString& type);
    QueryContextParameter(const QueryContextParameter& other);
    QueryContextParameter& operator=(const QueryContextParameter& other);
    ~QueryContextParameter();

    const QString& type() const;
    quint64 id() const;
    const QString& name() const;
    void setId(quint64 id);
    void setName(const QString& name);

    bool isValid() const;
    // The name, translated for document types and flags.
    QString displayName() const;

    // Equality depends on the left-hand type: flags and document types compare by name, tagged
    // objects and storage locations by id, everything else by id and name.
    bool operator==(const QueryContextParameter& other) const;
    bool operator!=(const QueryContextParameter& other) const { return !(*this == other); }

    static QueryContextParameter documentsWithoutTags();

    static const QString& typeDocumentFlag();
    static const QString& typeDocumentType();
    static const QString& typePerson();
    static const QString& typeCompany();
    static const QString& typeLocation();
    static const QString& typeProject();
    static const QString& typeLabel();
    static const QString& typeStorageLocation();
    static const QString& typeAlone();

    static const QString& nameFlagNotSet();
    static const QString& nameCompanyNotSet();
    static const QString& nameLabelNotSet();
    static const QString& nameLocationNotSet();
    static const QString& namePersonNotSet();
    static const QString& nameProjectNotSet();

private:
    class Data;
    QSharedDataPointer<Data> d;
};

// Follows operator==: the type key with the name for flags and document types, else with the id.
uint qHash(const QueryContextParameter& parameter, uint seed = 0);

enum SortBy { Name = 0, DateCreated = 1, DateModified = 2, Size = 3, LastChanged = 4, BestMatchQuery = 5 };

QString sortByKey(SortBy sortBy);
// Exact, case-sensitive; anything unknown is BestMatchQuery.
SortBy sortByFromKey(const QString& key);
// Non-zero "ASC", 0 "DESC".
QString sortDirectionKey(int sortDirection);
QString sortByDisplayName(SortBy sortBy);

// The whole search state: free text, filters (in step order) and sort.
struct QueryContextData
{
    QString query;
    QList<QueryContextParameter> parameters;
    int sortDirection = 1; // non-zero ascending
    SortBy sortBy = BestMatchQuery;
};

// The name shown for a location or a person; name is the object's tag name and wins when set.
QString locationDisplayName(
    const QString& name, const QString& city, const QString& country, const QString& state);
QString personDisplayName(
    const QString& name, const QString& firstName, const QString& middleName, const QString& lastName);

// Registers the meta types under their full names (idempotent).
void registerSearchMetaTypes();

} // namespace vaj::search

Q_DECLARE_METATYPE(vaj::search::QueryContextParameter)
Q_DECLARE_METATYPE(vaj::search::QueryContextData)
Q_DECLARE_METATYPE(vaj::search::SortBy)
