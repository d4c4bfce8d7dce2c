#pragma once

#include "possibledocumentproperty.h"

#include <QSqlDatabase>

namespace vaj::search {

// The tags that could still be bound to a document: not bound to it, and whose name (for
// provisioned companies also phone, fax, e-mail or website) matches the typed text. The text is
// matched literally ("%" and "_" are no wildcards), case-insensitively with Unicode case mapping.
// Reentrant; the caller holds the database lock. Rows come in database order (no sorting).
PossibleDocumentPropertyPtrs findPossibleCompanies(quint64 documentId, const QString& text, QSqlDatabase& database);
PossibleDocumentPropertyPtrs findPossibleLabels(quint64 documentId, const QString& text, QSqlDatabase& database);
PossibleDocumentPropertyPtrs findPossibleLocations(quint64 documentId, const QString& text, QSqlDatabase& database);
PossibleDocumentPropertyPtrs findPossiblePeople(quint64 documentId, const QString& text, QSqlDatabase& database);

// The statements of the four searches and their bound values.
class PossibleTagQueries
{
public:
    static PossibleDocumentPropertyPtrs companies(quint64 documentId, const QString& text, QSqlDatabase& db);
    static PossibleDocumentPropertyPtrs labels(quint64 documentId, const QString& text, QSqlDatabase& db);
    static PossibleDocumentPropertyPtrs locations(quint64 documentId, const QString& text, QSqlDatabase& db);
    static PossibleDocumentPropertyPtrs people(quint64 documentId, const QString& text, QSqlDatabase& db);

    // The typed text upper-cased as the database's upper() does, with the LIKE wildcards escaped,
    // followed by "%" (prefix match).
    static QString prefixPattern(const QString& upperText);
    // As prefixPattern, with "%" on both sides (match anywhere).
    static QString containsPattern(const QString& upperText);
};

} // namespace vaj::search
