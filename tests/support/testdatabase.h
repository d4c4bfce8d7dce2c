#pragma once

// The one database fixture of the tests: a current (fully migrated) database in a temporary
// folder, opened exactly as the application opens it, plus a second plain connection on the same
// file for contention tests. It holds the connection (and so the lock) for its life, unless told
// to hold nothing, as a fixture whose code under test takes the lock itself must.

#include "plugins/vaj.core.datasource/databasesetup.h"
#include "tests/support/sqlstatements.h"
#include "util/db/util/helper.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariantList>
#include <sqlite3.h>

class TestDatabase
{
public:
    enum class Hold { Connection, Nothing };

    explicit TestDatabase(Hold hold = Hold::Connection)
        : m_name(QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
        , m_setup(vaj::datasource::openDatabase(m_dir.path(), m_name))
    {
        if (!m_setup)
            qWarning("Cannot open the test database: %s", qPrintable(m_setup.errorString()));
        else if (hold == Hold::Connection)
            m_handle = m_setup.value()->connection("TestDatabase");
    }

    ~TestDatabase()
    {
        m_handle.reset();
        if (!m_otherName.isEmpty()) {
            QSqlDatabase::database(m_otherName, false).close();
            QSqlDatabase::removeDatabase(m_otherName);
        }
    }

    bool ok() const { return bool(m_setup) && (!m_handle || m_handle->isOpen()); }
    QString error() const { return m_setup.errorString(); }
    vaj::model::DbConnectionProvider* provider() const { return m_setup ? m_setup.value().data() : nullptr; }
    const QTemporaryDir& dir() const { return m_dir; }
    // The held connection; only for a fixture that holds it.
    QSqlDatabase& db() { return *m_handle; }
    QString path() const { return m_dir.filePath(QLatin1String(vaj::datasource::mainDatabaseFileName)); }

    // A second, plain connection on the same file, as another process would have it.
    QSqlDatabase other()
    {
        if (m_otherName.isEmpty()) {
            m_otherName = m_name + QStringLiteral("-other");
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_otherName);
            db.setDatabaseName(path());
            db.open();
        }
        return QSqlDatabase::database(m_otherName);
    }

    bool exec(const QString& sql) { return exec(db(), sql); }
    static bool exec(QSqlDatabase db, const QString& sql) { return test::exec(db, sql); }
    QVariant value(const QString& sql)
    {
        QSqlQuery query(db());
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }

    // One statement with bound values, on a connection taken for the call.
    bool exec(const QString& sql, const QVariantList& values)
    {
        const auto handle = m_setup.value()->connection("TestDatabase::exec");
        QSqlQuery query(*handle);
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        const auto handle = m_setup.value()->connection("TestDatabase::scalar");
        QSqlQuery query(*handle);
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }

    sqlite3* native() { return vaj::helper::sqliteHandle(db()); }

    // How often the live prepared statement whose text contains fragment has run since it was
    // prepared; 0 when there is none. (The driver may rewrite "?" placeholders: match before them.)
    int runsOfStatement(const QString& fragment)
    {
        for (sqlite3_stmt* stmt = sqlite3_next_stmt(native(), nullptr); stmt;
             stmt = sqlite3_next_stmt(native(), stmt)) {
            if (QString::fromUtf8(sqlite3_sql(stmt)).contains(fragment))
                return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_RUN, 0);
        }
        return 0;
    }

private:
    QTemporaryDir m_dir;
    QString m_name;
    QString m_otherName;
    vaj::datasource::DatabaseSetup m_setup;
    QSharedPointer<QSqlDatabase> m_handle;
};
