#pragma once

// The generated database of the search benchmarks: documents with a few kB of random-word text,
// tag bindings, nested folders, companies, persons, locations, labels and projects.

#include "plugins/vaj.core.datasource/databasesetup.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

namespace benchdb {

struct Sizes
{
    int documents;
    int bindings;
    int folders;
};

// The machine's load average over 1, 5 and 15 minutes ("load 1.20 0.80 0.50"): the machines are
// shared, so every figure is printed with the load it was measured under.
QString loadAverage();

// "min A / median B / max C ms" of the times (ms).
QString spread(QList<double> times);

// 5,000 distinct words of random letters.
const QStringList& vocabulary();

bool exec(QSqlDatabase& db, const QString& sql, QTextStream& out);

// How the rows reach the database; both give the same content for the same random generator.
// Bulk: the documents' indexes and text-index triggers are dropped during the load, and put back
// afterwards with their own SQL, the text index filled in one statement made from its insert
// trigger; no journal, no syncs and no foreign-key checks while loading. RowByRow: every row
// through the schema as it stands, as the application writes them (for checking Bulk).
enum class Mode { Bulk, RowByRow };

// Fills an empty current database; ANALYZEs it at the end. Prints the time of each phase.
bool generate(
    QSqlDatabase& db, const Sizes& sizes, QRandomGenerator& random, QTextStream& out, Mode mode = Mode::Bulk);

// Creates folder/vaj.sqlite as the application does (migrated, with its provisioned database) and
// fills it through generate() on a plain connection of its own, closed again at the end. While
// the connection provider has the database open its checkpointer holds a second connection, and
// the journal cannot be turned off: the load would go through the write-ahead log, twice the
// writing. Open the database with the provider afterwards.
bool generateInFolder(const QString& folder, const QString& connectionName, const Sizes& sizes,
    QRandomGenerator& random, QTextStream& out, Mode mode = Mode::Bulk);

// The database a benchmark runs on, chosen by its arguments: "--documents N" (default 100,000)
// and "--keep DIR" (the database stays in DIR/<N>, the place bench_search keeps it, and is used
// again by the next run); else it is made in temporaryFolder.
struct RunDatabase
{
    int documents = 100000;
    QString folder;
    bool reused = false;
    vaj::datasource::DatabaseSetup setup = vaj::util::failure(QStringLiteral("not opened"));
};

// Generates the database of the arguments unless it is kept from an earlier run, then opens it
// with the connection provider; false when either failed (said on out).
bool prepareRunDatabase(
    const QStringList& arguments, const QString& temporaryFolder, RunDatabase& database, QTextStream& out);

// Digests of everything generate() writes that does not depend on the clock, one per part with
// its row count and query: the schema, the statistics, the rows of the generated tables, the text
// index's content and its terms with their positions. Equal digests of a Bulk and a RowByRow
// database show that both hold the same. Empty when a query failed.
QStringList contentDigests(QSqlDatabase& db, QTextStream& out);

} // namespace benchdb
