#include "benchdatabase.h"

#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.datasource/sqlitedriver.h"
#include "util/db/util/helper.h"
#include "util/db/util/transaction.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <sqlite3.h>

namespace benchdb {

// Reads the first three fields of /proc/loadavg; it falls back to "load unknown" when the file
// can't be opened or its first line has fewer than three fields.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("load unknown");
    const QList<QByteArray> parts = file.readLine().split(' ');
    return parts.size() < 3 ? QStringLiteral("load unknown")
                            : QStringLiteral("load %1 %2 %3")
                                  .arg(QString::fromLatin1(parts.at(0)), QString::fromLatin1(parts.at(1)),
                                      QString::fromLatin1(parts.at(2)));
}

// Takes the list by value so it can sort its own copy; the median is the element at size/2, so for
// four runs 1, 2, 3, 4 it reports 3.
QString spread(QList<double> times)
{
    if (times.isEmpty())
        return QStringLiteral("no runs");
    std::sort(times.begin(), times.end());
    return QStringLiteral("min %1 / median %2 / max %3 ms")
        .arg(times.first(), 0, 'f', 1)
        .arg(times.at(times.size() / 2), 0, 'f', 1)
        .arg(times.last(), 0, 'f', 1);
}

// Words of random letters, so that the documents' texts hold as many distinct trigrams as prose.
const QStringList& vocabulary()
{
    // Built once on first use: a fixed seed of 7 gives the same 5000 distinct words, each 3 to 10
    // letters long, in every run, so the generated databases repeat exactly.
    static const QStringList words = [] {
        QStringList words;
        QRandomGenerator random(7);
        while (words.size() < 5000) {
            QString word;
            const int length = 3 + random.bounded(8);
            for (int i = 0; i < length; ++i)
                word += QChar('a' + random.bounded(26));
            if (!words.contains(word))
                words << word;
        }
        return words;
    }();
    return words;
}

namespace {
// Document types; insertRows picks one of them at random for each document's type column.
const QStringList types = { "invoice", "letter", "contract", "receipt", "report", "offer", "tax", "photo" };

// One prepared insert on the connection's SQLite handle: Qt's binding costs more than SQLite's
// own work for rows this small, and the texts go in as UTF-8 without a conversion in between.
class Insert
{
public:
    // A failed prepare leaves the statement null; binds then have nothing to act on and run
    // reports the failure with the handle's error message.
    Insert(sqlite3* handle, const char* sql)
        : m_handle(handle)
    {
        if (sqlite3_prepare_v2(handle, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    // sqlite3_finalize accepts a null statement, so a failed prepare needs no separate check here.
    ~Insert() { sqlite3_finalize(m_statement); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Each add binds the next parameter, counting from 1, so values must be added in the order of
    // the statement's placeholders.
    Insert& add(qint64 value)
    {
        sqlite3_bind_int64(m_statement, ++m_column, value);
        return *this;
    }
    Insert& add(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because the local UTF-8
        // array is freed when this method returns.
        sqlite3_bind_text(m_statement, ++m_column, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& addNull()
    {
        sqlite3_bind_null(m_statement, ++m_column);
        return *this;
    }
    // Runs the statement with the values added since the last run.
    bool run(QTextStream& out)
    {
        // Resetting the counter means the next row's first add binds parameter 1 again.
        m_column = 0;
        const int result = m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR;
        // The reset makes the same prepared statement runnable for the next row; without it a
        // second step would not insert a new row.
        if (m_statement)
            sqlite3_reset(m_statement);
        if (result == SQLITE_DONE)
            return true;
        out << "insert failed: " << sqlite3_errmsg(m_handle) << "\n";
        return false;
    }

private:
    sqlite3* m_handle;
    sqlite3_stmt* m_statement = nullptr;
    int m_column = 0;
};

QString pragmaValue(QSqlDatabase& db, const QString& name)
{
    QSqlQuery query(db);
    return query.exec("PRAGMA main." + name) && query.next() ? query.value(0).toString() : QString();
}

struct SchemaObject
{
    QString name;
    QString sql;
};

// The condition is pasted into the SQL as written; the result is sorted by name and is empty when
// the query fails.
QList<SchemaObject> schemaObjects(QSqlDatabase& db, const QString& condition)
{
    QList<SchemaObject> objects;
    QSqlQuery query(db);
    if (query.exec("select [name], [sql] from main.sqlite_master where " + condition + " order by [name]")) {
        while (query.next())
            objects.append({ query.value(0).toString(), query.value(1).toString() });
    }
    return objects;
}

// The statement that gives a table every row an AFTER INSERT trigger of the form
// "INSERT INTO t(columns) VALUES (expressions of new.*);" would have written, had all documents
// been inserted one by one in id order. Empty when the trigger has any other form.
QString bulkFormOfInsertTrigger(const QString& triggerSql)
{
    // Capture 1 takes the INSERT INTO part up to its column list's closing parenthesis, and
    // capture 2 takes everything inside VALUES(...) up to the last ");" before END.
    static const QRegularExpression form(
        QStringLiteral(
            R"(^CREATE TRIGGER \S+ AFTER INSERT ON \[Documents\]\s+BEGIN\s+(INSERT INTO [^;]*?\))\s*VALUES\s*\((.*)\);\s*END$)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(triggerSql.trimmed());
    // A semicolon inside the values means the body holds more than one statement, which a single
    // INSERT ... SELECT can't reproduce.
    if (!match.hasMatch() || match.captured(2).contains(';'))
        return QString();
    static const QRegularExpression newRow(
        QStringLiteral(R"(\bnew\.)"), QRegularExpression::CaseInsensitiveOption);
    QString values = match.captured(2);
    values.replace(newRow, QString());
    // Example: "... BEGIN INSERT INTO T(rowid, text) VALUES (new.id, new.description); END"
    // becomes "INSERT INTO T(rowid, text) SELECT id, description FROM [Documents] ORDER BY [id]".
    return match.captured(1) + " SELECT " + values + " FROM [Documents] ORDER BY [id]";
}

// Prints the time since construction or since the previous done call, so each call measures only
// its own phase.
class Phases
{
public:
    explicit Phases(QTextStream& out)
        : m_out(out)
    {
        m_timer.start();
    }
    void done(const char* phase)
    {
        // restart returns milliseconds and resets the timer; dividing by 1000 gives seconds with
        // one decimal, so 2345 ms prints "2.3 s".
        m_out << QString("  %1 %2 s").arg(phase).arg(m_timer.restart() / 1000.0, 0, 'f', 1) << "\n";
        m_out.flush();
    }

private:
    QTextStream& m_out;
    QElapsedTimer m_timer;
};

} // namespace

// Runs a statement that returns no rows and writes the SQL with its error to out when it fails, so
// callers only need to stop.
bool exec(QSqlDatabase& db, const QString& sql, QTextStream& out)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    out << "failed: " << sql << ": " << query.lastError().text() << "\n";
    return false;
}

namespace {

// Folders: 50 roots, the rest nested up to four levels below them.
bool insertRows(sqlite3* handle, const Sizes& sizes, QRandomGenerator& random, QTextStream& out)
{
    Insert folder(
        handle, "insert into Folders(id, parentId, name, fullPath, deleted) values (?, ?, ?, ?, 0)");
    for (int id = 1; id <= sizes.folders; ++id) {
        // The first 50 ids are roots with a null parent; every later folder picks a parent among
        // the earlier ids, which are always below its own id, and never beyond a quarter of the
        // folder count.
        const int parent = id <= 50 ? 0 : 1 + random.bounded(qMin(id - 1, sizes.folders / 4));
        folder.add(id);
        if (parent)
            folder.add(parent);
        else
            folder.addNull();
        // Root names carry their id, so they stay distinct; the other names repeat vocabulary
        // words by id modulo its size.
        folder.add(id <= 50 ? QStringLiteral("Storage %1 %2").arg(id).arg(vocabulary().at(id))
                            : vocabulary().at(id % vocabulary().size()));
        folder.add(QStringLiteral("/f/%1").arg(id));
        if (!folder.run(out))
            return false;
    }
    // Tags: 2,000 companies, 2,000 persons, 300 locations, 500 labels, 50 projects.
    Insert tag(handle, "insert into Tags(id, name, type) values (?, ?, ?)");
    Insert company(handle, "insert into Companies(id, tagId, displayName) values (?, ?, ?)");
    Insert person(handle, "insert into People(id, tagId, firstName, lastName) values (?, ?, ?, ?)");
    Insert location(handle, "insert into Locations(id, tagId, city, country) values (?, ?, ?, 'Land')");
    Insert project(handle, "insert into Projects(id, tagId) values (?, ?)");
    // Tag ids run from 1 across all kinds, so each company, person, location and project row
    // stores the id that addTag has just given out.
    int tagId = 0;
    auto addTag = [&](const QString& name, const char* type) {
        tag.add(++tagId);
        if (name.isNull())
            tag.addNull();
        else
            tag.add(name);
        // The type names are stored as plain strings in the Tags table.
        return tag.add(QLatin1String(type)).run(out);
    };
    for (int i = 1; i <= 2000; ++i) {
        const QString name = vocabulary().at(random.bounded(vocabulary().size())) + QStringLiteral(" AG");
        if (!addTag(name, "vaj.data.tags.OrganizationTag") || !company.add(i).add(tagId).add(name).run(out))
            return false;
    }
    for (int i = 1; i <= 2000; ++i) {
        const QString first = vocabulary().at(random.bounded(vocabulary().size()));
        const QString last = vocabulary().at(random.bounded(vocabulary().size()));
        // Person tags get a null name; the names go only into the People row.
        if (!addTag(QString(), "vaj.data.tags.PersonTag")
            || !person.add(i).add(tagId).add(first).add(last).run(out))
            return false;
    }
    for (int i = 1; i <= 300; ++i) {
        const QString city = vocabulary().at(random.bounded(vocabulary().size()));
        if (!addTag(city, "vaj.data.tags.LocationTag") || !location.add(i).add(tagId).add(city).run(out))
            return false;
    }
    for (int i = 1; i <= 500; ++i) {
        if (!addTag(vocabulary().at(random.bounded(vocabulary().size())), "vaj.data.tags.LabelTag"))
            return false;
    }
    for (int i = 1; i <= 50; ++i) {
        if (!addTag(vocabulary().at(random.bounded(vocabulary().size())), "vaj.data.tags.ProjectTag")
            || !project.add(i).add(tagId).run(out))
            return false;
    }
    // Labels have no table of their own, so this total counts every tag kind and bounds the random
    // tag ids bound to documents.
    const int tagCount = tagId;

    Insert document(handle,
        "insert into Documents(id, name, fileName, fileExtension, type, flag, folderId, fileSize, "
        "fileCreated, fileModified, lastAccess, author, description, trashed) values "
        "(?, ?, ?, 'pdf', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Two draws of the same tag for one document give a duplicate pair; "or ignore" drops it
    // instead of failing, so documents can end up with fewer bindings than asked for.
    Insert binding(handle, "insert or ignore into DocumentsTags(documentId, tagId) values (?, ?)");
    // Integer division: 30000 bindings over 10000 documents gives 3 per document, and any
    // remainder is not inserted.
    const int bindingsPerDocument = sizes.bindings / sizes.documents;
    QString text;
    for (int id = 1; id <= sizes.documents; ++id) {
        text.clear();
        text.reserve(2600);
        // Words are appended until the text reaches 2500 characters, so each text ends a few
        // characters past that.
        while (text.size() < 2500) {
            text += vocabulary().at(random.bounded(vocabulary().size()));
            text += QLatin1Char(' ');
        }
        document.add(id);
        document.add(QStringLiteral("Document %1 %2")
                         .arg(id)
                         .arg(vocabulary().at(random.bounded(vocabulary().size()))));
        document.add(QStringLiteral("file%1").arg(id));
        document.add(types.at(random.bounded(types.size())));
        document.add(random.bounded(8));
        document.add(1 + random.bounded(sizes.folders));
        document.add(qint64(random.bounded(10000000)));
        document.add(qint64(1600000000000LL + random.bounded(100000000)));
        document.add(qint64(1600000000000LL + random.bounded(100000000)));
        document.add(qint64(1600000000000LL + random.bounded(100000000)));
        document.add(vocabulary().at(random.bounded(vocabulary().size())));
        document.add(text);
        // About one document in 50 is marked trashed.
        document.add(random.bounded(50) == 0 ? 1 : 0);
        if (!document.run(out))
            return false;
        for (int b = 0; b < bindingsPerDocument; ++b) {
            if (!binding.add(id).add(1 + random.bounded(tagCount)).run(out))
                return false;
        }
    }
    return true;
}

} // namespace

bool generate(QSqlDatabase& db, const Sizes& sizes, QRandomGenerator& random, QTextStream& out, Mode mode)
{
    // The inserts go through the raw handle, so this only works on an SQLite connection.
    sqlite3* const handle = vaj::helper::sqliteHandle(db);
    if (!handle) {
        out << "not an SQLite connection\n";
        return false;
    }
    const bool bulk = mode == Mode::Bulk;
    Phases phases(out);
    // The pages being written stay in memory until they are full; with the default cache every
    // insert would read back pages it wrote out a moment before.
    const QString cacheSize = pragmaValue(db, "cache_size");
    // A negative cache_size counts in kibibytes, so this asks for about 512 MiB; the old value is
    // restored after the commit.
    if (!exec(db, QStringLiteral("PRAGMA main.cache_size = -524288"), out))
        return false;
    // A database that is only being generated needs no way back: a failure throws it away.
    // Without a journal every page is written once, into the database (the write-ahead log would
    // hold all of it a second time until the checkpoint). The rows are consistent by
    // construction, so the foreign keys are not looked up either. All is put back at the end.
    const QString journalMode = pragmaValue(db, "journal_mode");
    const QString synchronous = pragmaValue(db, "synchronous");
    const QString foreignKeys = pragmaValue(db, "foreign_keys");
    QList<SchemaObject> indexes;
    QList<SchemaObject> triggers;
    QStringList fills;
    // Only bulk mode changes the journal, syncing and foreign keys and drops indexes and triggers;
    // otherwise rows go through the schema as it is.
    if (bulk) {
        // The log cannot be left while another connection (the provider's checkpointer) has the
        // database open (generateInFolder avoids that): then the load goes through the log, slower.
        QSqlQuery journal(db);
        if (!journal.exec("PRAGMA main.journal_mode = OFF") || !journal.next()
            || journal.value(0).toString().compare("off", Qt::CaseInsensitive) != 0)
            out << "  (the journal stays " << journalMode << ": " << journal.lastError().text() << ")\n";
        journal.finish();
        if (!exec(db, "PRAGMA main.synchronous = OFF", out) || !exec(db, "PRAGMA foreign_keys = OFF", out))
            return false;
        // Indexes are built faster from sorted rows after the load than row by row. Unique ones
        // stay: they decide which rows are inserted at all ("insert or ignore").
        indexes = schemaObjects(db,
            "[type] = 'index' and [tbl_name] in ('Documents', 'DocumentsTags') and [sql] is not null "
            "and [sql] not like 'CREATE UNIQUE %'");
        // The text index: one pass over all documents after the load instead of a trigger run per row.
        triggers = schemaObjects(
            db, "[type] = 'trigger' and [tbl_name] = 'Documents' and [sql] like '% AFTER INSERT %'");
        // Every insert trigger must have the simple form; one that doesn't stops the whole
        // generation before anything is dropped.
        for (const SchemaObject& trigger : qAsConst(triggers)) {
            fills << bulkFormOfInsertTrigger(trigger.sql);
            if (fills.last().isEmpty()) {
                out << "cannot load in bulk past the trigger " << trigger.name << "\n";
                return false;
            }
        }
    }
    vaj::helper::Transaction transaction(db);
    if (!transaction.isActive()) {
        out << "cannot begin: " << transaction.lastError().text() << "\n";
        return false;
    }
    // Dropped inside the transaction, so the index and trigger definitions stored in the schema
    // only go away together with the committed rows.
    for (const SchemaObject& index : qAsConst(indexes)) {
        if (!exec(db, "DROP INDEX main.[" + index.name + "]", out))
            return false;
    }
    for (const SchemaObject& trigger : qAsConst(triggers)) {
        if (!exec(db, "DROP TRIGGER main.[" + trigger.name + "]", out))
            return false;
    }

    // In bulk mode no insert trigger fires here; the fills below write what the triggers would
    // have written.
    if (!insertRows(handle, sizes, random, out))
        return false;
    phases.done("rows");
    for (const SchemaObject& index : qAsConst(indexes)) {
        if (!exec(db, index.sql, out))
            return false;
    }
    if (!indexes.isEmpty())
        phases.done("indexes");
    // The fills run only after every row is inserted, so each one reads the full Documents table
    // in id order in a single pass.
    for (const QString& fill : qAsConst(fills)) {
        if (!exec(db, fill, out))
            return false;
    }
    // The triggers come back before the commit, so any later insert into Documents keeps their
    // targets up to date again.
    for (const SchemaObject& trigger : qAsConst(triggers)) {
        if (!exec(db, trigger.sql, out))
            return false;
    }
    if (!fills.isEmpty())
        phases.done("text index");
    if (!transaction.commit(true)) {
        out << "commit failed: " << transaction.lastError().text() << "\n";
        return false;
    }
    phases.done("commit");
    // Restored only after the commit, because SQLite doesn't allow changing the journal mode while
    // a transaction is open.
    const bool restored = exec(db, "PRAGMA main.cache_size = " + cacheSize, out)
        && (!bulk
            || (exec(db, "PRAGMA main.journal_mode = " + journalMode, out)
                && exec(db, "PRAGMA main.synchronous = " + synchronous, out)
                && exec(db, "PRAGMA foreign_keys = " + foreignKeys, out)));
    if (!restored)
        return false;
    // Searched as a database in use would be: with statistics and the log written back.
    if (!exec(db, "ANALYZE", out))
        return false;
    phases.done("analyze");
    // TRUNCATE moves any log content back into the database file and empties the log.
    return exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", out);
}

bool generateInFolder(const QString& folder, const QString& connectionName, const Sizes& sizes,
    QRandomGenerator& random, QTextStream& out, Mode mode)
{
    {
        // This first connection is scoped to this block, so it is closed before the bench
        // connection below opens the same files.
        const auto setup = vaj::datasource::openDatabase(folder, connectionName);
        if (!setup) {
            out << "cannot open the database: " << setup.errorString() << "\n";
            return false;
        }
    }
    bool generated = false;
    {
        // The inner scope destroys this handle before removeDatabase, which Qt expects when a
        // connection is removed.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QLatin1String(vaj::datasource::sqliteDriverName), connectionName);
        db.setDatabaseName(folder + "/" + vaj::datasource::mainDatabaseFileName);
        // A failed open is turned into the same failure result as a failed configuration, so one
        // message covers both cases.
        const auto configured = db.open() ? vaj::datasource::configureOpenedConnection(db)
                                          : vaj::util::Result<>(vaj::util::failure(db.lastError().text()));
        if (!configured) {
            out << "cannot open the database alone: " << configured.errorString() << "\n";
        } else {
            // The rest of the application's connection settings that decide what the rows become.
            QSqlQuery attach(db);
            attach.prepare("ATTACH ? AS provisioned");
            attach.addBindValue(folder + "/" + vaj::datasource::provisionedDatabaseFileName);
            if (!attach.exec())
                out << "cannot attach: " << attach.lastError().text() << "\n";
            else if (exec(db, "PRAGMA foreign_keys = ON", out)
                && exec(db, "PRAGMA recursive_triggers = ON", out)
                && exec(db, "PRAGMA temp_store = MEMORY", out))
                generated = generate(db, sizes, random, out, mode);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return generated;
}

// Returns one line per statement holding a hash prefix, the row count and the SQL, or an empty
// list if any step fails.
QStringList contentDigests(QSqlDatabase& db, QTextStream& out)
{
    // Columns the database fills from the clock.
    const QStringList clock = { "importDate", "addedAt" };
    const QStringList statements = {
        "select [type], [name], [tbl_name], [sql] from main.sqlite_master order by [type], [name]",
        "select * from main.sqlite_sequence order by [name]",
        // The text index's own tables hold the same terms cut into other segments: loaded in
        // one statement, its entries are written out in larger pieces than one per document.
        "select * from main.sqlite_stat1 where [tbl] not like 'DocumentText%' order by [tbl], [idx]",
        "select * from [Folders] order by [id]",
        "select * from [Tags] order by [id]",
        "select * from [Companies] order by [id]",
        "select * from [People] order by [id]",
        "select * from [Locations] order by [id]",
        "select * from [Projects] order by [id]",
        "select * from [Documents] order by [id]",
        "select * from [DocumentsTags] order by [id]",
        "select [rowid], [text] from [DocumentText] order by [rowid]",
        "select * from [DocumentText_config] order by [k]",
        "select [term], [doc], [col], [offset] from temp.[DocumentTextTerms]",
    };
    // The fts5vocab table lists each term occurrence, so texts indexed the same way digest the
    // same however the index was built.
    if (!exec(db,
            "CREATE VIRTUAL TABLE IF NOT EXISTS temp.[DocumentTextTerms] USING fts5vocab(main, "
            "'DocumentText', 'instance')",
            out)
        || !exec(db, "INSERT INTO [DocumentText]([DocumentText]) VALUES ('integrity-check')", out))
        return {};
    QStringList digests;
    for (const QString& sql : statements) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(sql)) {
            out << "failed: " << sql << ": " << query.lastError().text() << "\n";
            return {};
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const QSqlRecord record = query.record();
        int rows = 0;
        while (query.next()) {
            ++rows;
            for (int i = 0; i < record.count(); ++i) {
                if (clock.contains(record.fieldName(i)))
                    continue;
                const QVariant value = query.value(i);
                // Nulls are hashed as a marker unlike any text, and a zero byte closes every
                // value, so "ab","c" and "a","bc" give different hashes.
                hash.addData(value.isNull() ? QByteArray("\1null") : value.toString().toUtf8());
                hash.addData("\0", 1);
            }
        }
        // Only the first 16 hex digits of the SHA-256 are shown, and the row count is padded to 8
        // characters so the lines align.
        digests << QStringLiteral("%1 %2 rows: %3")
                       .arg(QString(hash.result().toHex().left(16)))
                       .arg(rows, 8)
                       .arg(sql);
    }
    // The temporary vocabulary table is dropped after a successful run; its result is not checked.
    exec(db, "DROP TABLE temp.[DocumentTextTerms]", out);
    return digests;
}

bool prepareRunDatabase(
    const QStringList& arguments, const QString& temporaryFolder, RunDatabase& database, QTextStream& out)
{
    // "--documents N" sets the count; without it, or without a value after it, the count already
    // in database is kept.
    const int count = arguments.indexOf(QStringLiteral("--documents"));
    if (count >= 0 && count + 1 < arguments.size())
        database.documents = arguments.at(count + 1).toInt();
    const int keep = arguments.indexOf(QStringLiteral("--keep"));
    // With "--keep DIR" the database lives in DIR/<count>, so each document count keeps its own
    // database across runs; otherwise it goes into the temporary folder.
    database.folder = keep >= 0 && keep + 1 < arguments.size()
        ? arguments.at(keep + 1) + QStringLiteral("/%1").arg(database.documents)
        : temporaryFolder;
    database.reused = QFile::exists(database.folder + QStringLiteral("/vaj.sqlite"));
    const QString connectionName = QStringLiteral("bench-%1").arg(database.documents);
    if (!database.reused) {
        // All three sizes follow from the document count: 10000 documents give 10000, 30000 and
        // 500, and the third never drops below 100.
        const Sizes sizes { database.documents, database.documents * 3, qMax(100, database.documents / 20) };
        // The fixed seed makes every generated database of one count hold the same rows.
        QRandomGenerator random(42);
        if (!generateInFolder(database.folder, connectionName, sizes, random, out))
            return false;
    }
    // Opened again through the application's setup whether the database was reused or has just
    // been generated.
    database.setup = vaj::datasource::openDatabase(database.folder, connectionName);
    if (!bool(database.setup))
        out << "cannot open the database: " << database.setup.errorString() << "\n";
    return bool(database.setup);
}

} // namespace benchdb
