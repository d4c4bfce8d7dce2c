/*
 * Looks up filter suggestions for typed text off the GUI thread. SuggestionsGetter trims the text,
 * borrows a connection, arms an interrupt guard and calls lookUpSuggestions, recording whether it
 * was canceled. The lookup turns the text into distinct cleaned words and walks the kinds in a
 * fixed order: document types, flags, each tag kind, then storage locations. Tag kinds with a
 * known document set use SuggestionQueries; every other kind calls its context getter once per
 * word and intersects the lists. Each kind is capped at suggestionsPerKind, and the merged list is
 * sorted by name.
 */
#include "search/suggestions.h"

#include "model/dbconnectionprovider.h"
#include "search/documentsearch.h"
#include "search/interruptguard.h"
#include "search/listmodels.h"
#include "search/suggestionqueries.h"

#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>
#include <optional>

namespace vaj::search {

SuggestionsGetter::SuggestionsGetter(
    vaj::model::DbConnectionProvider* provider, const SearchResult& lastResult, const QString& text)
    : m_provider(provider)
    , m_text(text)
{
    // The task keeps copies, so it reads nothing of lastResult once constructed.
    m_state.request = lastResult.request;
    m_state.failed = lastResult.failed;
    m_state.parameterGetters = lastResult.parameterGetters;
}

void SuggestionsGetter::runFunctor()
{
    const QString text = m_text.trimmed();
    // Blank text yields the default result: not canceled, no suggestions.
    if (text.isEmpty())
        return;
    // Checked again after the connection wait, which may be long.
    result.canceled = isCanceled();
    if (result.canceled || !m_provider)
        return;
    const QSharedPointer<QSqlDatabase> handle = m_provider->connection(Q_FUNC_INFO);
    result.canceled = isCanceled();
    if (result.canceled || !handle)
        return;
    // A superseded task stops inside its running statement and gives the connection back.
    InterruptGuard interrupt(*handle, [this] { return isCanceled(); });
    result.suggestions = lookUpSuggestions(*handle, m_state, text, [this] { return isCanceled(); });
    // Re-read after the lookup, so a list cut short by cancellation is reported as canceled.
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
    QSet<QString> words;
    for (const QString& part : text.split(blanks, Qt::SkipEmptyParts)) {
        // As the search cleans its words: a NUL would end the bound pattern early.
        const QString word = DocumentSearch::withoutInvalidCharacters(part);
        if (!word.isEmpty())
            words.insert(word);
    }
    // The set removes repeats ("a b a" gives two words), and its iteration order is unspecified.
    const QStringList distinctWords(words.cbegin(), words.cend());
    QList<QueryContextParameter> suggestions;
    if (words.isEmpty())
        return suggestions;

    const ContextGetters& getters = state.parameterGetters;
    // A null kind marks a list with no TagKind; it always takes the per-word getter path.
    QList<QPair<const ContextGetter*, const TagKind*>> kinds { { &getters.documentTypes, nullptr },
        { &getters.flags, nullptr } };
    // The member pointer picks this kind's getter out of the last search's getters.
    for (const TagKind& kind : tagKinds())
        kinds.append({ &(getters.*kind.getter()), &kind });
    kinds.append({ &getters.storageLocations, nullptr });
    SuggestionQueries queries(db, getters.documentSet);
    for (const auto& [getter, kind] : kinds) {
        // A getter that is not set leaves its kind out.
        if (!*getter)
            continue;
        if (canceled && canceled())
            break;
        // Without a known document set, tag kinds also fall back to the per-word getters.
        if (kind && getters.documentSetKnown) {
            // The tag kinds: one statement for all words, the cap applied before the document
            // set is looked at.
            QList<QueryContextParameter> found;
            // A failed statement drops only this kind; cancellation inside find returns an empty
            // list.
            if (queries.find(*kind, distinctWords, getters.applied, suggestionsPerKind, found, canceled))
                suggestions.append(found);
            continue;
        }
        // Kept in the order of the first word's list, so the cap below keeps a stable choice.
        QList<QueryContextParameter> accumulated;
        bool matched = true;
        bool first = true;
        for (const QString& word : words) {
            QList<QueryContextParameter> found;
            // A word with no match, or a failing getter, rules out the whole kind.
            if (!(*getter)(db, found, word) || found.isEmpty()) {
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
                // Later words only filter the first list; they never add to it or reorder it.
                const QSet<QueryContextParameter> other(found.cbegin(), found.cend());
                accumulated.erase(
                    std::remove_if(accumulated.begin(), accumulated.end(),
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
        // Sorting before the cap keeps the first 50 by name, not by query order.
        sortByName(accumulated);
        if (accumulated.size() > suggestionsPerKind)
            accumulated.erase(accumulated.begin() + suggestionsPerKind, accumulated.end());
        suggestions.append(accumulated);
    }
    // The kinds, each already sorted, are merged into one name order.
    sortByName(suggestions);
    return suggestions;
}

} // namespace vaj::search
