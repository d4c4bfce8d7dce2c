/*
 * Runs each kind's PossibleTagQueries search on the caller's open database, with one wrapper per
 * tag kind.
 */
#include "findpossibledocumenttag.h"

namespace vaj::search {

namespace {

// The caller's database, under the lock the caller holds, for every step.
PossibleTagQueries::ConnectionSource heldBy(QSqlDatabase& database)
{
    // The no-op deleter leaves the database to the caller, and the lambda captures it by
    // reference, so the source must not outlive the call.
    return [&database] { return QSharedPointer<QSqlDatabase>(&database, [](QSqlDatabase*) {}); };
}

} // namespace

PossibleDocumentPropertyPtrs findPossibleCompanies(
    quint64 documentId, const QString& text, QSqlDatabase& database)
{
    // Every request to the source returns the same database, so every step runs under the caller's
    // lock hold.
    return PossibleTagQueries::companies(documentId, text, heldBy(database));
}

PossibleDocumentPropertyPtrs findPossibleLabels(
    quint64 documentId, const QString& text, QSqlDatabase& database)
{
    return PossibleTagQueries::labels(documentId, text, heldBy(database));
}

PossibleDocumentPropertyPtrs findPossibleLocations(
    quint64 documentId, const QString& text, QSqlDatabase& database)
{
    return PossibleTagQueries::locations(documentId, text, heldBy(database));
}

PossibleDocumentPropertyPtrs findPossiblePeople(
    quint64 documentId, const QString& text, QSqlDatabase& database)
{
    return PossibleTagQueries::people(documentId, text, heldBy(database));
}

} // namespace vaj::search
