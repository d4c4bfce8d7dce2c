#pragma once

// A current (fully migrated) database in a temporary folder, opened exactly as the application
// opens it, plus a second plain connection on the same file for contention tests.

#include "plugins/vaj.core.datasource/databasesetup.h"
#include "tests/support/sqlstatements.h"
#include "util/db/util/helper.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <sqlite3.h>

class TestDatabase
{
public:
    TestDatabase()
        : m_name(QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_setup = vaj::datasource::openDatabase(m_dir.path(), m_name);
        if (m_setup.ok())
            m_handle = m_setup.provider->connection("TestDatabase");
    }

    ~TestDatabase()
    {
        m_handle.reset();
        if (!m_otherName.isEmpty()) {
            QSqlDatabase::database(m_otherName, false).close();
            QSqlDatabase::removeDatabase(m_otherName);
        }
    }

    bool ok() const { return m_handle && m_handle->isOpen(); }
    QString error() const { return m_setup.error; }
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
