#pragma once

#include "search/querycontext.h"
#include "search/searchrecords.h"
#include "search/tagkinds.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace vaj::search {

// The statements of the suggestions for tags (labels, companies, locations, persons, projects).
// They give what the context-list queries give with each word as filter, intersected, without
// the applied parameters, in locale name order and cut to a limit, but look at the document set
// only for the few names that are kept: the names that match every word are read first (a scan
// of one small table), sorted, and then tested one by one for a document in the set until the
// limit is reached. Texts are fixed; the words enter only as bound LIKE patterns.
class SuggestionQueries
{
public:
    // documentSet: the query id whose rows in [DocumentSearchResult] are the set, or -1 for every
    // untrashed document.
    SuggestionQueries(QSqlDatabase& db, qint64 documentSet);

    // Appends to out at most limit parameters of the kind; stops early (with an empty list) once
    // canceled says so.
    Result<> find(const TagKind& kind, const QStringList& words, const QList<QueryContextParameter>& applied,
        int limit, QList<QueryContextParameter>& out, const std::function<bool()>& canceled = {});

private:
    QSqlDatabase& m_db;
    qint64 m_documentSet;
};

} // namespace vaj::search
