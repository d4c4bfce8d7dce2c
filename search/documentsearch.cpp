#include "search/documentsearch.h"

#include "platform/locale/collation.h"
#include "vaj/core/logging/logstream.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <memory>

namespace vaj::search {

using Column = SearchQueries::DocumentColumn;

namespace {

const int laterWordsChecked = 2;

} // namespace

QString DocumentSearch::withoutInvalidCharacters(const QString& word)
{
    QString clean;
    clean.reserve(word.size());
    for (int i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c.isHighSurrogate() && i + 1 < word.size() && word.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += word.at(++i);
        } else if (!c.isSurrogate() && c != QChar::Null) {
            clean += c;
        }
    }
    return clean;
}

namespace {

using Getter = Result<> (*)(QSqlDatabase&, qint64, QList<QueryContextParameter>&, const QString&);

ContextGetter allDocuments(Getter getter)
{
    return [getter](QSqlDatabase& db, QList<QueryContextParameter>& out, const QString& filter) {
        return getter(db, -1, out, filter);
    };
}

ContextGetters allDocumentsGetters(qint64 queryId)
{
    ContextGetters getters;
    getters.documentTypes = allDocuments(&SearchQueries::getDocumentTypes);
    getters.flags = allDocuments(&SearchQueries::getFlags);
    for (const TagKind& kind : tagKinds()) {
        getters.*kind.getter()
            = [type = kind.tagType()](QSqlDatabase& db, QList<QueryContextParameter>& out,
                  const QString& filter) { return SearchQueries::getTags(db, type, -1, out, filter); };
    }
    // Bound to the request's id as the found-set getter is; over all documents it reads no rows of it.
    getters.storageLocations
        = [queryId](QSqlDatabase& db, QList<QueryContextParameter>& out, const QString& filter) {
              return SearchQueries::getStorageLocations(
                  db, queryId, out, SearchQueries::DocumentsSet::AllDocuments, filter);
          };
    getters.documentSetKnown = true;
    return getters;
}

// Runs the getter into a list of its own and passes on what is not yet a filter of the request.
ContextGetter withoutApplied(
    std::function<Result<>(QSqlDatabase&, QList<QueryContextParameter>&, const QString&)> getter,
    const QList<QueryContextParameter>& applied)
{
    return [getter, applied](QSqlDatabase& db, QList<QueryContextParameter>& out, const QString& filter) {
        QList<QueryContextParameter> found;
        const Result<> read = getter(db, found, filter);
        if (read) {
            for (const QueryContextParameter& parameter : qAsConst(found)) {
                if (!applied.contains(parameter))
                    out.append(parameter);
            }
        }
        return read;
    };
}

// sharedTags: the tag lists read the set's bindings once between them (the lists the search task
// runs one after another on its thread); without, each list reads on its own (getters that may
// be called from other threads, such as the suggestions').
ContextGetters foundSetGetters(
    qint64 queryId, const QList<QueryContextParameter>& applied, bool sharedTags = false)
{
    auto bound = [queryId, &applied](Getter getter) {
        return withoutApplied([getter, queryId](QSqlDatabase& db, QList<QueryContextParameter>& out,
                                  const QString& filter) { return getter(db, queryId, out, filter); },
            applied);
    };
    const auto tags = sharedTags ? std::make_shared<SearchQueries::BoundTags>(queryId) : nullptr;
    ContextGetters getters;
    getters.documentTypes = bound(&SearchQueries::getDocumentTypes);
    getters.flags = bound(&SearchQueries::getFlags);
    for (const TagKind& kind : tagKinds()) {
        const vaj::model::TagType type = kind.tagType();
        getters.*kind.getter() = withoutApplied(
            [type, queryId, tags](
                QSqlDatabase& db, QList<QueryContextParameter>& out, const QString& filter) {
                return tags ? SearchQueries::getTags(db, type, *tags, out, filter)
                            : SearchQueries::getTags(db, type, queryId, out, filter);
            },
            applied);
    }
    getters.storageLocations = withoutApplied(
        [queryId](QSqlDatabase& db, QList<QueryContextParameter>& out, const QString& filter) {
            return SearchQueries::getStorageLocations(
                db, queryId, out, SearchQueries::DocumentsSet::FoundDocuments, filter);
        },
        applied);
    getters.documentSetKnown = true;
    getters.documentSet = queryId;
    getters.applied = applied;
    return getters;
}

// scored: whether the set's rows carry text scores.
DocumentPagesQuery documentPages(
    qint64 queryId, const QueryContextData& data, const QString& view, bool scored = true)
{
    const SortBy sortBy = data.sortBy;
    const int direction = data.sortDirection;
    return [=](QSqlDatabase& db, int first, int count, QList<FoundItemInfo>& out, bool& more) {
        const SearchQueries::Page page { first, count };
        // Without scores the best match is the name order (every score is 0): a large set is then
        // read along the name index instead of being sorted by name.
        if (!scored && sortBy == BestMatchQuery && queryId != -1 && SearchQueries::isLargeSet(db, queryId))
            return SearchQueries::selectDocuments(db, queryId, Name, 1, out, view, page, &more);
        return SearchQueries::selectDocuments(db, queryId, sortBy, direction, out, view, page, &more);
    };
}

void setDocumentQueries(SearchResult& result, qint64 queryId, const QueryContextData& data,
    const QString& view, bool scored = true)
{
    const DocumentPagesQuery pages = documentPages(queryId, data, view, scored);
    result.documentPages = pages;
    result.documentQuery = [pages](QSqlDatabase& db, QList<FoundItemInfo>& out) {
        bool more = false;
        return pages(db, 0, -1, out, more);
    };
}

} // namespace

DocumentSearch::DocumentSearch(SearchResult& result, vaj::core::logging::LoggerPtr logger)
    : m_result(result)
    , m_logger(std::move(logger))
{
    const QueryContextData& data = result.request.queryContextData();
    if (!data.query.isNull()) {
        m_queryText = data.query.trimmed();
        // Blanks alone, or characters no text holds, are no text.
        if (words(m_queryText).isEmpty())
            m_queryText = QString();
    }
    using P = QueryContextParameter;
    for (const P& parameter : data.parameters) {
        const QString& type = parameter.type();
        const quint64 id = parameter.id();
        if (type == P::typeAlone()) {
            m_steps << [](DocumentSearch& s, QSqlDatabase& db) { return s.findDocumentsWithoutTags(db); };
        } else if (type == P::typeDocumentType()) {
            const QString name = parameter.name();
            m_steps << [name, type](DocumentSearch& s, QSqlDatabase& db) {
                return s.findByDocumentProperty(db, Column::Type, name, type);
            };
        } else if (type == P::typeDocumentFlag()) {
            m_steps << [id, type](DocumentSearch& s, QSqlDatabase& db) {
                return s.findByDocumentProperty(db, Column::Flag, qint64(id), type);
            };
        } else if (const TagKind* kind = tagKindOfParameter(type)) {
            const vaj::model::TagType tagType = kind->tagType();
            m_steps << [tagType, id, type](DocumentSearch& s, QSqlDatabase& db) {
                return s.findByTag(db, tagType, id, type);
            };
        } else if (type == P::typeStorageLocation()) {
            m_hasStorageLocationStep = true;
            m_steps << [id, type](DocumentSearch& s, QSqlDatabase& db) {
                return s.findByStorageLocation(db, id, s.queryId(), s.queryId(), type);
            };
        }
    }
}

SearchQueries& DocumentSearch::queries(QSqlDatabase& db)
{
    if (!m_queries) {
        m_queries = std::make_unique<SearchQueries>(db);
        m_queries->setTextIndexEnabled(m_textIndexEnabled);
    }
    return *m_queries;
}

QStringList DocumentSearch::words(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words;
    QSet<QString> seen;
    for (const QString& part : text.split(blanks, Qt::SkipEmptyParts)) {
        // The same Unicode mapping as the database's upper(), which folds the column side.
        const QString word = vaj::locale::toUpper(withoutInvalidCharacters(part));
        // A repeated word would only narrow the set to itself again: a pasted text searches
        // each of its words once.
        if (!word.isEmpty() && !seen.contains(word)) {
            seen.insert(word);
            words << word;
        }
    }
    return words;
}

Result<> DocumentSearch::deleteSearchResults(QSqlDatabase& db, const QSet<qint64>& queryIds)
{
    return SearchQueries(db).deleteSearchResults(queryIds);
}

Result<> DocumentSearch::deleteAllSearchResults(QSqlDatabase& db)
{
    return SearchQueries(db).deleteAllSearchResults();
}

Result<> DocumentSearch::find(QSqlDatabase& db)
{
    m_stepCount = 0;
    m_parameterStepCount = 0;
    if (Result<> cleared = deleteSearchResults(db, { queryId(), textQueryId() }); !cleared)
        return cleared;

    const QueryContextData data = m_result.request.queryContextData();
    const QString untrashed = QStringLiteral("UntrashedDocuments");
    if (data.parameters.isEmpty() && m_queryText.isNull()) {
        m_result.parameterGetters = allDocumentsGetters(queryId());
        m_result.contextGetters = allDocumentsGetters(queryId());
        setDocumentQueries(m_result, -1, data, untrashed);
        return {};
    }
    if (data.parameters.isEmpty()) {
        Result<> ok = realSearch(db);
        m_result.parameterGetters = allDocumentsGetters(queryId());
        m_result.contextGetters = foundSetGetters(textQueryId(), data.parameters, true);
        setDocumentQueries(m_result, textQueryId(), data, untrashed);
        return ok;
    }
    if (data.parameters.size() == 1 && data.parameters.first().type() == QueryContextParameter::typeAlone()
        && m_queryText.isNull()) {
        setDocumentQueries(m_result, -1, data, QStringLiteral("DocumentsWithoutTags"));
        return {};
    }
    Result<> ok = realSearch(db);
    const qint64 finalId = m_queryText.isNull() ? queryId() : textQueryId();
    m_result.parameterGetters = foundSetGetters(queryId(), data.parameters);
    m_result.contextGetters = foundSetGetters(finalId, data.parameters, true);
    setDocumentQueries(m_result, finalId, data, untrashed, !m_queryText.isNull());
    return ok;
}

Result<> DocumentSearch::realSearch(QSqlDatabase& db)
{
    QElapsedTimer timer;
    timer.start();
    Result<> ok;
    for (const Step& step : qAsConst(m_steps)) {
        ok = step(*this, db);
        ++m_stepCount;
        if (!ok)
            break;
    }
    VAJ_LOG(m_logger, Debug)
        << QStringLiteral("finding by various parameters took %1 ms").arg(timer.restart());
    m_parameterStepCount = m_stepCount;
    if (ok)
        ok = findByQueryText(db);
    VAJ_LOG(m_logger, Debug) << QStringLiteral("finding by query text took %1 ms").arg(timer.elapsed());
    if (!ok)
        return ok;

    // Each text step dropped the one before it, so only the last one's rows are left of the text:
    // looking through them all again would find nothing to remove.
    if (m_parameterStepCount == 0)
        return {};
    return queries(db).keepOnlyStep(queryId(), m_parameterStepCount - 1);
}

Result<> DocumentSearch::findByQueryText(QSqlDatabase& db)
{
    if (m_queryText.isEmpty())
        return {};
    const QStringList all = words(m_queryText);
    // The words the trigram index looks up narrow the set first, one step each; the other words
    // (or all, without the index) are then matched in one pass over what is left, which also
    // scores every word in the order of the text, so the result is that of one step per word.
    SearchQueries& q = queries(db);
    const bool indexed = m_textIndexEnabled && q.hasTextIndex();
    const bool pass = m_onePassEnabled && q.canMatchInOnePass();
    QStringList stepWords;
    QStringList passWords;
    for (const QString& word : all) {
        if (!pass || (indexed && word.toUcs4().size() >= SearchQueries::textIndexMinimumLength))
            stepWords << word;
        else
            passWords << word;
    }
    qint64 previousId = queryId();
    bool nothingLeft = false;
    Result<> ok = findWordByWord(db, stepWords, previousId, nothingLeft);
    if (!ok || passWords.isEmpty())
        return ok;
    if (nothingLeft) {
        m_stepCount += passWords.size();
        return {};
    }
    QElapsedTimer timer;
    timer.start();
    // The pass is the step of the last word, as if each had had its own.
    const int n = m_stepCount + passWords.size() - 1;
    const int previousStep = m_stepCount > 0 ? m_stepCount - 1 : -1;
    ok = q.insertAllWordsMatches(all, textQueryId(), n, previousStep, previousId, !m_hasStorageLocationStep);
    if (ok && m_stepCount > m_parameterStepCount)
        ok = q.deleteStep(textQueryId(), m_stepCount - 1);
    m_stepCount = n + 1;
    VAJ_LOG(m_logger, Debug) << QStringLiteral("Search by %1 words in one pass took %2 msec")
                                    .arg(passWords.size())
                                    .arg(timer.elapsed());
    return ok;
}

Result<> DocumentSearch::findWordByWord(
    QSqlDatabase& db, const QStringList& all, qint64& previousId, bool& nothingLeft)
{
    Result<> ok;
    for (int index = 0; index < all.size(); ++index) {
        const QString& word = all.at(index);
        if (!ok)
            break;
        if (nothingLeft) {
            // Every later word reads the empty step before it and finds nothing either.
            ++m_stepCount;
            continue;
        }
        QElapsedTimer timer;
        timer.start();
        SearchQueries& q = queries(db);
        q.resetRowsInserted();
        // The first step of a search without filters would keep every document holding its word:
        // the next words narrow it ahead. Later steps read only the few rows left, which those
        // words' lists would cost more to read than they save; so would more words here.
        const QStringList later = m_stepCount == 0
            ? SearchQueries::indexedWords(all.mid(index + 1), word).mid(0, laterWordsChecked)
            : QStringList();
        // The word's statement also adds the documents below the root folders its name matches.
        ok = findByOneWord(word, db, textQueryId(), previousId, later);
        nothingLeft = q.rowsInserted() == 0;
        // Only the newest text step is read from now on: dropping the one before keeps every word
        // as cheap as the first, also for a long pasted text (the final trimming would drop it).
        if (ok && m_stepCount > m_parameterStepCount)
            ok = q.deleteStep(textQueryId(), m_stepCount - 1);
        ++m_stepCount;
        previousId = textQueryId();
        VAJ_LOG(m_logger, Debug)
            << QStringLiteral("Search by one word '%1' took %2 msec").arg(word).arg(timer.elapsed());
    }
    return ok;
}

Result<> DocumentSearch::findByOneWord(const QString& word, QSqlDatabase& db, qint64 targetQueryId,
    qint64 previousQueryId, const QStringList& laterWords)
{
    if (word.isEmpty())
        return {};
    return queries(db).insertWordMatches(
        word, targetQueryId, m_stepCount, previousQueryId, laterWords, !m_hasStorageLocationStep);
}

Result<> DocumentSearch::findByDocumentProperty(
    QSqlDatabase& db, SearchQueries::DocumentColumn column, const QVariant& value, const QString& context)
{
    return queries(db).insertByDocumentProperty(queryId(), m_stepCount, context, column, value);
}

Result<> DocumentSearch::findByTag(
    QSqlDatabase& db, vaj::model::TagType type, quint64 id, const QString& context)
{
    return queries(db).insertByTag(queryId(), m_stepCount, context, type, id);
}

Result<> DocumentSearch::findDocumentsWithoutTags(QSqlDatabase& db)
{
    return queries(db).insertWithoutTags(queryId(), m_stepCount);
}

Result<> DocumentSearch::findByStorageLocation(
    QSqlDatabase& db, quint64 folderId, qint64 targetQueryId, qint64 previousQueryId, const QString& context)
{
    SearchQueries& q = queries(db);
    const int n = m_stepCount;
    Result<> found = q.insertRootFolderRows(targetQueryId, n, folderId);
    if (found)
        found = q.insertDocumentsInFolders(targetQueryId, n, context, previousQueryId);
    // The folder rows never outlive the step, also when it failed.
    const Result<> cleared = q.deleteFolderRows(targetQueryId);
    return found ? cleared : found;
}

} // namespace vaj::search
