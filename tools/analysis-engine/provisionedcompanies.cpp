/*
 * Reads the provisioned companies from an SQLite file through a named read-only connection, turns
 * each row into a KnownCompany with a normalised id, a shown name and its match names, and sorts
 * them longest first. The database handle lives in an inner scope, so it is gone before
 * removeDatabase drops the connection.
 */
#include "provisionedcompanies.h"

#include "util/db/util/statement.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>

namespace vaj::dizez {

QList<KnownCompany> loadKnownCompanies(const QString& databasePath)
{
    QList<KnownCompany> companies;
    if (databasePath.isEmpty() || !QFile::exists(databasePath))
        return companies;
    const QString connection = QStringLiteral("dizez-provisioned");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // A file without the list leaves the analysis without known companies, as an empty one.
        if (db.open()) {
            helper::Statement(
                db, QStringLiteral("SELECT [aggregateId], [displayName], [name] FROM [Companies]"))
                .forEachRow(
                    QStringLiteral("Cannot read the known companies"), [&companies](const QSqlQuery& row) {
                        KnownCompany company;
                        company.aggregateId
                            = QUuid::fromString(row.value(0).toString()).toString(QUuid::WithoutBraces);
                        const QString display = row.value(1).toString().trimmed();
                        const QString name = row.value(2).toString().trimmed();
                        // The display name is shown when present, and the plain name becomes a
                        // second match name only when it differs.
                        company.name = display.isEmpty() ? name : display;
                        if (!display.isEmpty())
                            company.names.append(display);
                        if (!name.isEmpty() && name != display)
                            company.names.append(name);
                        // Rows with both names blank are dropped, which keeps names.first() valid
                        // in the sort below.
                        if (!company.names.isEmpty())
                            companies.append(company);
                    });
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // Longer names first, so "Alpen Bau GmbH 12" wins over "Alpen Bau GmbH".
    std::sort(companies.begin(), companies.end(), [](const KnownCompany& a, const KnownCompany& b) {
        // Only the first match name counts, and std::sort is not stable, so names of equal length
        // keep no set order.
        return a.names.first().size() > b.names.first().size();
    });
    return companies;
}

} // namespace vaj::dizez
