#pragma once

#include "possibledocumentproperty.h"
#include "possibletagqueries.h"

#include <QSqlDatabase>

namespace vaj::search {

// The tags that could still be bound to a document: not bound to it, and whose name (for
// provisioned companies also phone, fax, e-mail or website) matches the typed text. The text is
// matched literally ("%" and "_" are no wildcards), case-insensitively with Unicode case mapping.
// At most PossibleTagQueries::rowsPerKind tags each, the first in the order of their display
// texts. Reentrant; the caller holds the database lock.
PossibleDocumentPropertyPtrs findPossibleCompanies(
    quint64 documentId, const QString& text, QSqlDatabase& database);
PossibleDocumentPropertyPtrs findPossibleLabels(
    quint64 documentId, const QString& text, QSqlDatabase& database);
PossibleDocumentPropertyPtrs findPossibleLocations(
    quint64 documentId, const QString& text, QSqlDatabase& database);
PossibleDocumentPropertyPtrs findPossiblePeople(
    quint64 documentId, const QString& text, QSqlDatabase& database);

} // namespace vaj::search
