/*
 * Builds synthetic server aggregates for the six domains and a reference writer that puts the
 * matching rows and sync infos straight into SQLite. sample(i) fills a Sample whose kind follows
 * i's position in Domains. RawSide prepares every statement in its constructor, and then apply
 * writes a range of samples, each in its own BEGIN IMMEDIATE … COMMIT, rebinding the same
 * statement handles for every sample. Callers check isReady before apply, because a failed prepare
 * leaves later handles null. InfoLogger accepts every call but prints only errors. count reads a
 * table's row count for checking results.
 */
#pragma once

// What the down-sync benchmarks share: aggregates of the six kinds as the server sends them, and
// the same rows and sync infos written through the SQLite C API with statements prepared once
// and one transaction per aggregate, the bare reference they are measured against.
#include "model/modeltypes.h"
#include "model/tag.h"
#include "util/hash/sha512.h"
#include "vaj/core/logging/logger.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVector>
#include <sqlite3.h>

namespace benchsync {

using vaj::model::ModelType;
using vaj::model::Tag;

// The order decides each sample's kind through i % 6: i = 0 is a document, i = 1 a company, and i
// = 7 a company again.
inline const QStringList Domains { "document", "company", "label", "person", "project", "location" };

// A logger at the level a user runs with: what is below it must cost nothing.
class InfoLogger : public vaj::core::logging::Logger
{
public:
    int level() const override { return vaj::core::logging::Info; }
    void trace(const QString&) override { }
    bool isTraceEnabled() const override { return false; }
    void debug(const QString&) override { }
    bool isDebugEnabled() const override { return false; }
    void info(const QString&) override { }
    bool isInfoEnabled() const override { return true; }
    void warn(const QString&) override { }
    bool isWarnEnabled() const override { return true; }
    // Errors are the only messages that reach the output, through qCritical.
    void error(const QString& message) override { qCritical("%s", qPrintable(message)); }
    bool isErrorEnabled() const override { return true; }
};

// One aggregate as the server sends it, with the values the raw side writes.
struct Sample
{
    QString domain;
    QString id;
    // Becomes the aggregate's _pos and the sync info's aggregatePos; sample keeps it in 0..49.
    int position;
    QString name;
    // Set only for documents; empty for the other kinds.
    QString hash;
    QJsonObject aggregate;
};

// Everything except the id depends only on i, so runs with the same count produce the same names,
// kinds and hashes.
inline Sample sample(int i)
{
    Sample s;
    s.domain = Domains.at(i % Domains.size());
    // A fresh UUID on each call, so two samples built from the same i still name different
    // aggregates.
    s.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    s.position = i % 50;
    // The index is zero-padded to five digits, so sample(7) is named "company 00007".
    s.name = QStringLiteral("%1 %2").arg(s.domain).arg(i, 5, 10, QLatin1Char('0'));
    QJsonObject& a = s.aggregate;
    a.insert("_id", s.id);
    a.insert("_domain", s.domain);
    a.insert("_pos", s.position);
    a.insert("_deleted", false);
    if (s.domain == "document") {
        // The SHA-512 hex of the name becomes document/content, and the raw side writes it to
        // Documents.hash and DocumentData.
        s.hash = vaj::helper::sha512Hex(s.name.toUtf8());
        a.insert("document/name", s.name);
        a.insert("file/name", s.name + ".pdf");
        a.insert("file/extension", "pdf");
        a.insert("document/content", s.hash);
        a.insert("document/type", "document.type/invoice");
        a.insert("document/language", "deu");
        // Milliseconds since the epoch, offset by i so each document gets its own date.
        a.insert("document/date", 1700000000000.0 + i);
        a.insert("document/import-date", 1700000000000.0 + i);
        a.insert("document/flag", "document.flag/blue");
        a.insert("trash/trashed", false);
    } else if (s.domain == "company") {
        a.insert("company/name", s.name);
        a.insert("company.name/display", s.name);
    } else if (s.domain == "label") {
        a.insert("label/name", s.name);
        a.insert("trash/trashed", false);
    } else if (s.domain == "person") {
        a.insert("person/name", s.name);
        a.insert("person/first-name", "Ann");
        a.insert("person/last-name", s.name);
    } else if (s.domain == "project") {
        a.insert("project/name", s.name);
        a.insert("project/icon-name", "folder");
    } else {
        a.insert("location/name", s.name);
        a.insert("location/city", "Bern");
        a.insert("location/country", "CH");
        a.insert("location/zip-code", "3011");
        // Coordinates are a nested object here, while the raw side writes them as fixed latitude
        // and longitude columns.
        a.insert("location/coordinates", QJsonObject { { "lat", 46.95 }, { "lon", 7.45 } });
    }
    return s;
}

// The same rows through the C API, statements prepared once.
class RawSide
{
public:
    // Prepares every statement on the given connection. The connection stays the caller's, since
    // neither the constructor nor the destructor closes it.
    explicit RawSide(sqlite3* db)
        : m_db(db)
    {
        // IMMEDIATE takes SQLite's write lock when the transaction begins rather than at its first
        // write.
        prepare(m_begin, "BEGIN IMMEDIATE");
        prepare(m_commit, "COMMIT");
        prepare(m_document,
            "INSERT INTO [Documents] ([name], [language], [fileName], [fileExtension], [documentDate], "
            "[importDate], [type], [keloKitStatus], [hash], [trashed], [duplicate], [encrypted], [flag], "
            "[lastAccess]) VALUES (?, 'deu', ?, 'pdf', ?, ?, 'invoice', 1, ?, 0, 0, 0, 1, ?)");
        // INSERT OR REPLACE lets a sample's lastUploadedHash overwrite an earlier value for the
        // same document and key.
        prepare(m_documentData,
            "INSERT OR REPLACE INTO [DocumentData] ([documentId], [key], [value]) VALUES (?, "
            "'lastUploadedHash', ?)");
        prepare(m_tag, "INSERT INTO [Tags] ([name], [type], [createdAt], [duplicate]) VALUES (?, ?, ?, 0)");
        prepare(m_company, "INSERT INTO [Companies] ([tagId], [displayName]) VALUES (?, ?)");
        prepare(m_person, "INSERT INTO [People] ([tagId], [firstName], [lastName]) VALUES (?, 'Ann', ?)");
        prepare(m_project, "INSERT INTO [Projects] ([tagId], [icon]) VALUES (?, 'folder')");
        prepare(m_location,
            "INSERT INTO [Locations] ([tagId], [city], [country], [zipCode], [latitude], [longitude]) "
            "VALUES (?, 'Bern', 'CH', '3011', 46.95, 7.45)");
        prepare(m_syncInfo,
            "INSERT OR REPLACE INTO [SyncInfo] ([modelType], [modelId], [aggregateId], [aggregatePos], "
            "[deleted], [isPublic]) VALUES (?, ?, ?, ?, 0, 0)");
    }
    // A statement that was never prepared is still in the list as null, and sqlite3_finalize
    // accepts null as a no-op.
    ~RawSide()
    {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
    }
    bool isReady() const { return m_ready; }

    // Applies samples[first, last) and returns the elapsed nanoseconds, or -1 as soon as one
    // sample fails.
    qint64 apply(const QVector<Sample>& samples, int first, int last)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = first; i < last; ++i) {
            if (!applyOne(samples.at(i)))
                return -1;
        }
        return timer.nsecsElapsed();
    }

private:
    void prepare(sqlite3_stmt*& statement, const char* sql)
    {
        // Once one prepare fails, the && skips every later prepare, so those handles stay null and
        // isReady reports false.
        m_ready = m_ready && sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK;
        m_statements.append(statement);
    }

    bool step(sqlite3_stmt* statement)
    {
        const int rc = sqlite3_step(statement);
        // Resetting after every step makes the handle reusable for the next sample. Bindings
        // survive a reset, so each use rebinds all its parameters.
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE)
            qCritical("raw: %s", sqlite3_errmsg(m_db));
        return rc == SQLITE_DONE;
    }

    static void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the QByteArray may go away once the
        // binding is made.
        sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT);
    }

    bool addTag(const QByteArray& name, const char* type, qint64 now, qint64& tagId)
    {
        bindText(m_tag, 1, name);
        // SQLITE_STATIC keeps the pointer without a copy, so type must stay valid for as long as
        // the binding does.
        sqlite3_bind_text(m_tag, 2, type, -1, SQLITE_STATIC);
        sqlite3_bind_int64(m_tag, 3, now);
        if (!step(m_tag))
            return false;
        // The new tag row's id, which the kind row references and, for labels, the sync info
        // names.
        tagId = sqlite3_last_insert_rowid(m_db);
        return true;
    }

    // The kind's own row after its tag row; its id is what the sync info names.
    bool addKindRow(sqlite3_stmt* statement, qint64 tagId, const QByteArray& text, qint64& id)
    {
        sqlite3_bind_int64(statement, 1, tagId);
        // Only the company (displayName) and person (lastName) statements have a second
        // placeholder; the project and location statements take just the tag id.
        if (sqlite3_bind_parameter_count(statement) > 1)
            bindText(statement, 2, text);
        if (!step(statement))
            return false;
        id = sqlite3_last_insert_rowid(m_db);
        return true;
    }

    // Writes one sample and its sync info in a single transaction. Only the document row gets an
    // id of its own without a tag row.
    bool applyOne(const Sample& s)
    {
        const QByteArray name = s.name.toUtf8();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (!step(m_begin))
            return false;
        qint64 id = 0;
        qint64 tagId = 0;
        ModelType type = ModelType::None;
        bool ok = true;
        if (s.domain == "document") {
            type = ModelType::Document;
            const QByteArray fileName = name + ".pdf";
            const QByteArray hash = s.hash.toUtf8();
            bindText(m_document, 1, name);
            bindText(m_document, 2, fileName);
            sqlite3_bind_int64(m_document, 3, now);
            sqlite3_bind_int64(m_document, 4, now);
            bindText(m_document, 5, hash);
            sqlite3_bind_int64(m_document, 6, now);
            ok = step(m_document);
            // The document row's id is what both DocumentData and the sync info refer to.
            id = sqlite3_last_insert_rowid(m_db);
            sqlite3_bind_int64(m_documentData, 1, id);
            bindText(m_documentData, 2, hash);
            ok = ok && step(m_documentData);
        } else if (s.domain == "label") {
            type = ModelType::Label;
            // A label has no row of its own, so the tag id is the id the sync info names.
            ok = addTag(name, Tag::LabelTypeId, now, id);
        } else if (s.domain == "company") {
            type = ModelType::Company;
            ok = addTag(name, Tag::CompanyTypeId, now, tagId) && addKindRow(m_company, tagId, name, id);
        } else if (s.domain == "person") {
            type = ModelType::Person;
            ok = addTag(name, Tag::PersonTypeId, now, tagId) && addKindRow(m_person, tagId, name, id);
        } else if (s.domain == "project") {
            type = ModelType::Project;
            ok = addTag(name, Tag::ProjectTypeId, now, tagId) && addKindRow(m_project, tagId, name, id);
        } else {
            type = ModelType::Location;
            ok = addTag(name, Tag::LocationTypeId, now, tagId) && addKindRow(m_location, tagId, name, id);
        }
        const QByteArray aggregateId = s.id.toUtf8();
        // The sync info goes last because it needs the id of the row written just before.
        sqlite3_bind_int(m_syncInfo, 1, int(type));
        sqlite3_bind_int64(m_syncInfo, 2, id);
        bindText(m_syncInfo, 3, aggregateId);
        sqlite3_bind_int(m_syncInfo, 4, s.position);
        // The && chain commits only when every insert before it succeeded.
        return ok && step(m_syncInfo) && step(m_commit);
    }

    sqlite3* m_db;
    bool m_ready = true;
    QVector<sqlite3_stmt*> m_statements;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_document = nullptr;
    sqlite3_stmt* m_documentData = nullptr;
    sqlite3_stmt* m_tag = nullptr;
    sqlite3_stmt* m_company = nullptr;
    sqlite3_stmt* m_person = nullptr;
    sqlite3_stmt* m_project = nullptr;
    sqlite3_stmt* m_location = nullptr;
    sqlite3_stmt* m_syncInfo = nullptr;
};

// Returns the number of rows in the table, or -1 when the query fails. The name is put between
// brackets in the SQL.
inline int count(QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    return query.exec("SELECT count(*) FROM [" + table + "]") && query.next() ? query.value(0).toInt() : -1;
}

} // namespace benchsync
