#pragma once

#include "search/searchrecords.h"

#include <QFuture>
#include <QList>
#include <QtConcurrent/qtconcurrentrunbase.h>

namespace vaj::model {
class DbConnectionProvider;
}

namespace vaj::search {

struct SuggestionsResult
{
    bool canceled = false;
    QList<QueryContextParameter> suggestions;
};

// What a suggestion lookup needs of the last search: its parameter queries.
struct SuggestionsState
{
    SearchRequest request { -1 };
    bool failed = false;
    ContextGetters parameterGetters;
};

// At most this many suggestions of each kind (companies, persons, ...).
constexpr int suggestionsPerKind = 50;

// Filter parameters among the last search's documents whose names match every typed word; runs
// on the global thread pool over one connection and copies what it needs of the last result.
class SuggestionsGetter : public QtConcurrent::RunFunctionTask<SuggestionsResult>
{
public:
    SuggestionsGetter(
        vaj::model::DbConnectionProvider* provider, const SearchResult& lastResult, const QString& text);

    void runFunctor() override;

private:
    vaj::model::DbConnectionProvider* m_provider;
    SuggestionsState m_state;
    QString m_text;
};

QFuture<SuggestionsResult> startSuggestionsGetter(
    vaj::model::DbConnectionProvider* provider, const SearchResult& lastResult, const QString& text);

// The lookup itself, in locale name order; stops early (returning what it has) once canceled
// says so.
QList<QueryContextParameter> lookUpSuggestions(QSqlDatabase& db, const SuggestionsState& state,
    const QString& text, const std::function<bool()>& canceled = {});

} // namespace vaj::search

Q_DECLARE_METATYPE(vaj::search::SuggestionsResult)
