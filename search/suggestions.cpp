#include "search/suggestions.h"

#include "model/dbconnectionprovider.h"
#include "search/listmodels.h"

#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>

namespace vaj::search {

SuggestionsGetter::SuggestionsGetter(
    vaj::model::DbConnectionProvider* provider, const SearchResult& lastResult, const QString& text)
    : m_provider(provider)
    , m_text(text)
{
    m_state.request = lastResult.request;
    m_state.failed = lastResult.failed;
    m_state.parameterGetters = lastResult.parameterGetters;
}

void SuggestionsGetter::runFunctor()
{
    const QString text = m_text.trimmed();
    if (text.isEmpty())
        return;
    result.canceled = isCanceled();
    if (result.canceled || !m_provider)
        return;
    const QSharedPointer<QSqlDatabase> handle = m_provider->connection(Q_FUNC_INFO);
    result.canceled = isCanceled();
    if (result.canceled || !handle)
        return;
    result.suggestions = lookUpSuggestions(*handle, m_state, text, [this] { return isCanceled(); });
    result.canceled = isCanceled();
}

QFuture<SuggestionsResult> startSuggestionsGetter(
    vaj::model::DbConnectionProvider* provider, const SearchResult& lastResult, const QString& text)
{
    return (new SuggestionsGetter(provider, lastResult, text))->start(QThreadPool::globalInstance());
}

QList<QueryContextParameter> lookUpSuggestions(QSqlDatabase& db, const SuggestionsState& state,
    const QString& text, const std::function<bool()>& canceled)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList wordList = text.split(blanks, Qt::SkipEmptyParts);
    const QSet<QString> words(wordList.cbegin(), wordList.cend());
    QList<QueryContextParameter> suggestions;
    if (words.isEmpty())
        return suggestions;

    const ContextGetters& getters = state.parameterGetters;
    for (const ContextGetter* getter : { &getters.documentTypes, &getters.flags, &getters.labels,
             &getters.companies, &getters.locations, &getters.persons, &getters.projects,
             &getters.storageLocations }) {
        if (!*getter)
            continue;
        if (canceled && canceled())
            break;
        // Kept in the order of the first word's list, so the cap below keeps a stable choice.
        QList<QueryContextParameter> accumulated;
        bool matched = true;
        bool first = true;
        for (const QString& word : words) {
            QList<QueryContextParameter> found;
            if ((*getter)(db, found, word).type() != QSqlError::NoError || found.isEmpty()) {
                matched = false;
                break;
            }
            if (first) {
                QSet<QueryContextParameter> seen;
                for (const QueryContextParameter& parameter : qAsConst(found)) {
                    if (!seen.contains(parameter)) {
                        seen.insert(parameter);
                        accumulated.append(parameter);
                    }
                }
                first = false;
            } else {
                const QSet<QueryContextParameter> other(found.cbegin(), found.cend());
                accumulated.erase(std::remove_if(accumulated.begin(), accumulated.end(),
                                      [&other](const QueryContextParameter& p) { return !other.contains(p); }),
                    accumulated.end());
                if (accumulated.isEmpty()) {
                    matched = false;
                    break;
                }
            }
        }
        if (!matched)
            continue;
        sortByName(accumulated);
        if (accumulated.size() > suggestionsPerKind)
            accumulated.erase(accumulated.begin() + suggestionsPerKind, accumulated.end());
        suggestions.append(accumulated);
    }
    sortByName(suggestions);
    return suggestions;
}

} // namespace vaj::search
