#pragma once

#include "possibledocumentproperty.h"

#include <QSharedPointer>
#include <QSqlDatabase>
#include <functional>

namespace vaj::search {

// The statements of the four searches and their bound values.
class PossibleTagQueries
{
public:
    // Nobody reads further down a list of possible tags than this, and fetching and sorting a
    // whole large list would keep the database locked and the list empty for too long.
    static constexpr int rowsPerKind = 200;

    // Hands out the database, holding its lock while the handle lives, for one step of a search.
    // A long search takes it once per step, so that other work gets the database in between; a
    // null handle (no database, or the search is no longer wanted) ends the search.
    using ConnectionSource = std::function<QSharedPointer<QSqlDatabase>()>;

    static PossibleDocumentPropertyPtrs companies(
        quint64 documentId, const QString& text, const ConnectionSource& connect);
    static PossibleDocumentPropertyPtrs labels(
        quint64 documentId, const QString& text, const ConnectionSource& connect);
    static PossibleDocumentPropertyPtrs locations(
        quint64 documentId, const QString& text, const ConnectionSource& connect);
    static PossibleDocumentPropertyPtrs people(
        quint64 documentId, const QString& text, const ConnectionSource& connect);

    // The typed text upper-cased as the database's upper() does, with the LIKE wildcards escaped,
    // followed by "%" (prefix match).
    static QString prefixPattern(const QString& upperText);
    // As prefixPattern, with "%" on both sides (match anywhere).
    static QString containsPattern(const QString& upperText);
};

} // namespace vaj::search
