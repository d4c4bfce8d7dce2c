// Times the companies model over a generated library and prints each figure beside a reference
// measured in the same run:
//   1. one fetch (query and model reset), against reading the bare company rows;
//   2. 200 domain-model changes within 2 s, sent from another thread as the domain model sends
//      them: fetches run, the most that ran at once, and the time from the last change to rows
//      that show it;
//   3. leaving the page while a fetch runs: how long the user-interface thread waits, against how
//      long the fetch still ran (what a destructor that waited would have cost).
// The library: 100,000 directory companies, 5,000 companies tagged on 100,000 documents (a quarter
// of them trashed or duplicates). The database is made under $VAJ_BENCH_DIR or the temporary folder.
//   bench_companies [runs of the single fetch (10)]

#include "model/dbconnectionprovider.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.ui.CompaniesView/companiesmodel.h"
#include "plugins/vaj.ui.CompaniesView/companiesquery.h"
#include "plugins/vaj.ui.CompaniesView/taskgroup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <vector>

namespace {

QTextStream out(stdout);

constexpr int directoryCompanies = 100000;
constexpr int taggedCompanies = 5000;
constexpr int untaggedCompanies = 1000;
constexpr int documents = 100000;
constexpr int labels = 100;

// Passes every connection on, counting the model's fetches and how many hold the lock at once.
class CountingProvider : public QObject, public vaj::model::DbConnectionProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DbConnectionProvider)
public:
    explicit CountingProvider(vaj::model::DbConnectionProvider* real)
        : m_real(real)
    {
    }

    QSharedPointer<QSqlDatabase> connection(const char* callerTag) override
    {
        QSharedPointer<QSqlDatabase> inner = m_real->connection(callerTag);
        if (!inner || qstrcmp(callerTag, "CompaniesModel") != 0)
            return inner;
        ++fetches;
        const int now = ++holding;
        int seen = mostAtOnce.load();
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) { }
        return QSharedPointer<QSqlDatabase>(
            new QSqlDatabase(*inner), [this, inner](QSqlDatabase* db) mutable {
                delete db;
                --holding;
                inner.reset();
            });
    }

    std::atomic<int> fetches { 0 };
    std::atomic<int> holding { 0 };
    std::atomic<int> mostAtOnce { 0 };

private:
    vaj::model::DbConnectionProvider* m_real;
};

// Sends domainModelUpdated as the domain model does: from the thread that committed.
class ChangeSource : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void domainModelUpdated();
};

bool run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    out << "FAILED: " << sql.left(120) << ": " << query.lastError().text() << Qt::endl;
    return false;
}

bool generate(QSqlDatabase& db)
{
    const QString numbers
        = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) ");
    return run(db, QStringLiteral("BEGIN"))
        && run(db,
            numbers.arg(directoryCompanies)
                + QStringLiteral(
                    "INSERT INTO [provisioned].[Companies]([aggregateId], [displayName], [name], [website], "
                    "[email], [phone], [fax]) SELECT printf('%08x-0000-4000-8000-%012x', x, x), "
                    "'Directory ' || x, 'Directory company ' || x, printf('https://www.c%d.example', x), "
                    "printf('info@c%d.example', x), printf('+49 30 %07d', x), NULL FROM n"))
        && run(db,
            numbers.arg(documents)
                + QStringLiteral(
                    "INSERT INTO [Documents]([name], [fileName], [trashed], [duplicate]) "
                    "SELECT 'document ' || x, 'document' || x || '.pdf', x % 8 = 0, x % 8 = 1 FROM n"))
        && run(db,
            numbers.arg(taggedCompanies + untaggedCompanies + labels)
                + QStringLiteral("INSERT INTO [Tags]([id], [name], [type]) SELECT x, 'tag ' || x, "
                                 "CASE WHEN x <= %1 THEN 'company' ELSE 'label' END FROM n")
                      .arg(taggedCompanies + untaggedCompanies))
        && run(db,
            numbers.arg(taggedCompanies + untaggedCompanies)
                + QStringLiteral("INSERT INTO [Companies]([id], [tagId], [displayName]) SELECT x, x, "
                                 "'Company ' || x FROM n"))
        // Every document carries one company (20 neighbouring documents each) and one label.
        && run(db,
            numbers.arg(documents)
                + QStringLiteral(
                    "INSERT INTO [DocumentsTags]([documentId], [tagId]) SELECT x, (x - 1) / %1 + 1 FROM n")
                      .arg(documents / taggedCompanies))
        && run(db,
            numbers.arg(documents)
                + QStringLiteral(
                    "INSERT INTO [DocumentsTags]([documentId], [tagId]) SELECT x, %1 + x % %2 + 1 FROM n")
                      .arg(taggedCompanies + untaggedCompanies)
                      .arg(labels))
        // Four in five tagged companies are synchronised and in the directory, some others only synchronised.
        && run(db,
            numbers.arg(4500)
                + QStringLiteral(
                    "INSERT INTO [SyncInfo]([modelType], [modelId], [aggregateId]) SELECT 3, x, "
                    "CASE WHEN x <= 4000 THEN printf('%08x-0000-4000-8000-%012x', x * 20, x * 20) "
                    "ELSE printf('%08x-1111-4000-8000-%012x', x, x) END FROM n"))
        && run(db, QStringLiteral("COMMIT")) && run(db, QStringLiteral("ANALYZE"));
}

void printPlan(QSqlDatabase& db)
{
    QSqlQuery plan(db);
    if (!plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + vaj::ui::companiesQueryText())) {
        out << "no plan: " << plan.lastError().text() << Qt::endl;
        return;
    }
    out << "query plan:" << Qt::endl;
    QHash<int, int> depth;
    while (plan.next()) {
        const int level = depth.value(plan.value(1).toInt(), -1) + 1;
        depth.insert(plan.value(0).toInt(), level);
        out << "  " << QString(level * 2, QLatin1Char(' ')) << plan.value(3).toString() << Qt::endl;
    }
}

double bareRowsMs(vaj::model::DbConnectionProvider* provider, int* rows)
{
    QElapsedTimer timer;
    timer.start();
    const auto db = provider->connection("bench");
    QSqlQuery query(*db);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select [id], [displayName] from [Companies]"));
    QList<QSqlRecord> records;
    while (query.next())
        records.append(query.record());
    *rows = records.size();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qMax(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10);
    const QString base = qEnvironmentVariable("VAJ_BENCH_DIR", QDir::tempPath());
    QTemporaryDir folder(base + QStringLiteral("/bench_companies-XXXXXX"));
    const vaj::datasource::DatabaseSetup setup
        = vaj::datasource::openDatabase(folder.path(), QStringLiteral("bench"));
    if (!bool(setup)) {
        out << "cannot open the database: " << setup.errorString() << Qt::endl;
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    {
        const auto db = setup.value()->connection("bench");
        if (!generate(*db))
            return 1;
        out << "generated " << directoryCompanies << " directory companies, " << taggedCompanies
            << " tagged and " << untaggedCompanies << " untagged companies, " << documents << " documents in "
            << timer.elapsed() << " ms" << Qt::endl;
        printPlan(*db);
    }

    CountingProvider provider(setup.value().data());
    auto tasks = std::make_shared<vaj::ui::TaskGroup>();
    ChangeSource changes;

    // 1. One fetch.
    auto model = std::make_unique<vaj::ui::CompaniesModel>(nullptr, tasks);
    QObject::connect(&changes, SIGNAL(domainModelUpdated()), model.get(), SLOT(onDomainModelUpdated()));
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    std::vector<double> fetchMs;
    std::vector<double> bareMs;
    int bareRows = 0;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        if (i == 0)
            model->bindConnectionProvider("vaj.model.DbConnectionProvider", &provider);
        else
            emit changes.domainModelUpdated();
        if (!reset.wait(60000)) {
            out << "no rows" << Qt::endl;
            return 1;
        }
        fetchMs.push_back(timer.nsecsElapsed() / 1e6);
        bareMs.push_back(bareRowsMs(setup.value().data(), &bareRows));
    }
    const double fetch = median(fetchMs);
    const double bare = median(bareMs);
    out << "one fetch (query + reset), median of " << runs << ": " << QString::number(fetch, 'f', 1)
        << " ms for " << model->rowCount() << " companies (goal < 150 ms); first (cold) "
        << QString::number(fetchMs.front(), 'f', 1) << " ms" << Qt::endl;
    out << "  reference, the bare " << bareRows << " company rows: " << QString::number(bare, 'f', 1)
        << " ms; ratio " << QString::number(fetch / bare, 'f', 1) << Qt::endl;

    // 2. 200 changes within 2 s from another thread: change i is due 10 ms after change i - 1, and
    // a change held up by the lock is made as soon as the lock is free.
    const int fetchesBefore = provider.fetches;
    provider.mostAtOnce = 0;
    reset.clear();
    QThread writer;
    ChangeSource burst;
    burst.moveToThread(&writer);
    QObject::connect(&burst, SIGNAL(domainModelUpdated()), model.get(), SLOT(onDomainModelUpdated()));
    QElapsedTimer sinceLast;
    std::atomic<bool> sent { false };
    std::atomic<qint64> writingMs { 0 };
    QObject::connect(&writer, &QThread::started, &burst, [&] {
        QElapsedTimer schedule;
        schedule.start();
        for (int i = 0; i < 200; ++i) {
            const qint64 due = i * 10;
            if (schedule.elapsed() < due)
                QThread::msleep(due - schedule.elapsed());
            {
                const auto db = setup.value()->connection("bench writer");
                run(*db,
                    QStringLiteral("UPDATE [Companies] SET [displayName] = 'Company 1 v%1' WHERE [id] = 1")
                        .arg(i));
            }
            if (i == 199)
                sinceLast.start();
            emit burst.domainModelUpdated();
        }
        writingMs = schedule.elapsed();
        sent = true;
    });
    writer.start();
    const auto showsLast = [&] {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QLatin1String("Company 1 v199"))
                return true;
        return false;
    };
    QElapsedTimer limit;
    limit.start();
    while (!(sent && showsLast() && !model->isFetching())) {
        if (limit.elapsed() > 120000) {
            out << "the last change never showed" << Qt::endl;
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double toFinal = sinceLast.nsecsElapsed() / 1e6;
    writer.quit();
    writer.wait();
    out << "200 changes made in " << writingMs
        << " ms (due within 2000 ms): " << provider.fetches - fetchesBefore << " fetches, " << reset.count()
        << " resets, at most " << provider.mostAtOnce << " fetch at once (goal 1); last change to its rows "
        << QString::number(toFinal, 'f', 1) << " ms" << Qt::endl;
    out << "  reference, one fetch: " << QString::number(fetch, 'f', 1) << " ms; ratio "
        << QString::number(toFinal / fetch, 'f', 1) << Qt::endl;

    // 3. Leaving the page while a fetch runs.
    double waitedMs = 0;
    {
        // The fetch is held at the lock, so it surely runs when the page goes.
        const auto held = setup.value()->connection("bench");
        emit changes.domainModelUpdated();
        timer.restart();
        model.reset();
        waitedMs = timer.nsecsElapsed() / 1e6;
    }
    timer.restart();
    tasks->closeAndWait();
    const double fetchRanMs = timer.nsecsElapsed() / 1e6;
    out << "leaving the page during a fetch: the model went in " << QString::number(waitedMs, 'f', 3)
        << " ms, freeing its rows, without waiting (goal: no wait); the fetch ran "
        << QString::number(fetchRanMs, 'f', 1) << " ms more, waited for at deactivation" << Qt::endl;
    return 0;
}

#include "bench_companies.moc"
