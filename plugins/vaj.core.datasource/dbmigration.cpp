/*
 * Runs SQL files bundled as Qt resources as schema steps: SqlFileMigration turns its file name
 * into a path under ":/vaj.core.datasource/sql/" and hands it, with its separator, to
 * applySqlFile, which reads the file as UTF-8 and runs its statements one after another on the
 * given connection.
 */
#include "plugins/vaj.core.datasource/dbmigration.h"

#include "plugins/vaj.core.datasource/datasourcelog.h"
#include "util/db/util/statement.h"

#include <QFile>

// Resources of a static library must be registered by hand; outside any namespace, as Qt asks.
static void initDatasourceSqlResources()
{
    Q_INIT_RESOURCE(datasource_sql);
}

namespace vaj::util {

SqlFileMigration::SqlFileMigration(const QString& fileName, const QString& description, QChar separator)
    : m_fileName(fileName)
    , m_description(description)
    , m_separator(separator)
{
}

bool SqlFileMigration::apply(QSqlDatabase& db)
{
    return applySqlFile(db, QStringLiteral(":/vaj.core.datasource/sql/%1").arg(m_fileName), m_separator);
}

bool applySqlFile(QSqlDatabase& db, const QString& path, const QChar& separator)
{
    // The comma expression registers the resources once per process, on the first call, through
    // the initialisation of a function-local static.
    static const bool resourcesReady = (initDatasourceSqlResources(), true);
    Q_UNUSED(resourcesReady);

    QFile file(path);
    if (!file.exists()) {
        qCCritical(lcDataSource, "sql file not found %s", qUtf8Printable(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCCritical(lcDataSource, "Could not open sql file for reading: %s", qUtf8Printable(path));
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // QString::split ignores quotes and comments, so a file whose statements themselves contain
    // ';', such as trigger bodies, must be split at another separator ('%' for several steps);
    // blank pieces, as after the last separator, are skipped below.
    const QStringList pieces = text.split(separator, Qt::KeepEmptyParts);
    for (const QString& piece : pieces) {
        const QString statement = piece.trimmed();
        if (statement.isEmpty())
            continue;
        const util::Result<> done
            = helper::Statement(db, statement)
                  .run(QStringLiteral("Applying of sql file failed when executing \"%1\"").arg(statement));
        if (!done) {
            qCCritical(lcDataSource, "%s", qUtf8Printable(done.errorString()));
            return false;
        }
    }
    return true;
}

} // namespace vaj::util
