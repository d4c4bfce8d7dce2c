#pragma once

#include "plugins/vaj.core.datasource/dbconnectionproviderimpl.h"
#include "util/result/result.h"
#include "vaj/core/logging/logger.h"

#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>

namespace vaj::datasource {

inline constexpr char mainDatabaseFileName[] = "vaj.sqlite";
inline constexpr char provisionedDatabaseFileName[] = "provisioned.sqlite";

// The provisioned database the build made for the plug-in folder.
QString builtProvisionedDatabase();

// Whether file is an SQLite database with a table Companies (read-only look, creates nothing).
bool hasCompaniesTable(const QString& file);
// Puts the shipped provisioned database at targetPath unless a usable one (with Companies) is
// there already; copies to a temporary name first and renames, so no half file is ever attached.
// Creates the target's folder. Fails with the reason when the copy cannot be made.
vaj::util::Result<> copyProvisionedDatabase(const QString& shippedFile, const QString& targetPath);

// What the application does with its first handle, before anyone else may use the database:
// back up and migrate (failures go to the host's fatal) and empty the search work tables.
vaj::util::Result<> prepareDatabase(vaj::DbConnectionProviderImpl& provider, QSqlDatabase& db);

// The opened, migrated database's provider (never null), or why it could not be opened.
using DatabaseSetup = vaj::util::Result<QSharedPointer<vaj::DbConnectionProviderImpl>>;

// Opens dataFolder/vaj.sqlite (creating the folder and the file when missing) with
// dataFolder/provisioned.sqlite attached (copied from shippedProvisioned when absent), with the
// collation, functions and pragmas set, migrated to the newest schema: exactly what the plug-in
// does at start, without registering anything. connectionName must be unused in the process.
DatabaseSetup openDatabase(const QString& dataFolder, const QString& connectionName = QStringLiteral("vaj"),
    const QString& shippedProvisioned = builtProvisionedDatabase(),
    vaj::core::logging::LoggerPtr logger = {});

} // namespace vaj::datasource
