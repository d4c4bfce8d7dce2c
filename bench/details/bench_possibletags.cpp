// Usage: bench_possibletags [runs per text]. Generates 100,000 provisioned companies, 20,000
// local companies, 10,000 people, 5,000 places and 2,000 labels, then for each typed text prints
// p50/p95 from setPossiblePropertyQuery to the final sorted list, the longest lock hold, and the
// longest user-interface wait when the possible-tag model goes away mid-sort.

#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.datasource/dbconnectionproviderimpl.h"
#include "plugins/vaj.ui.DocumentView/details/document.h"
#include "plugins/vaj.ui.DocumentView/details/documentpropertymodel.h"
#include "plugins/vaj.ui.DocumentView/details/findpossibledocumenttag.h"
#include "tests/support/ui/fakedomainmodel.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Hands out the real connection and notes how long each holder kept the lock.
class TimingProvider : public vaj::model::DbConnectionProvider
{
public:
    explicit TimingProvider(vaj::model::DbConnectionProvider* inner) : m_inner(inner) {}
    QSharedPointer<QSqlDatabase> connection(const char* tag) override
    {
        QSharedPointer<QSqlDatabase> handle = m_inner->connection(tag);
        if (!handle)
            return handle;
        auto* timer = new QElapsedTimer;
        timer->start();
        return QSharedPointer<QSqlDatabase>(handle.data(), [this, handle, timer](QSqlDatabase*) mutable {
            const qint64 held = timer->elapsed();
            delete timer;
            handle.reset();
            qint64 seen = longest.load();
            while (held > seen && !longest.compare_exchange_weak(seen, held)) {
            }
        });
    }
    std::atomic<qint64> longest{0};

private:
    vaj::model::DbConnectionProvider* m_inner;
};

bool exec(QSqlDatabase& db, const char* sql)
{
    QSqlQuery query(db);
    if (query.exec(QString::fromUtf8(sql)))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
    return false;
}

bool generate(QSqlDatabase& db)
{
    const char* statements[] = {
        "delete from [provisioned].[Companies]",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 100000) "
        "insert into [provisioned].[Companies] ([aggregateId], [displayName], [name], [phone], [fax], [email], [website]) "
        "select printf('00000000-0000-4000-8000-%012x', x), printf('Firma %d Müller', x), printf('Firma %d', x), "
        "printf('030 %07d', x), printf('030 %07d', x + 1), printf('info@firma%d.example', x), "
        "printf('https://firma%d.example', x) from n",
        "insert into [Documents] ([id], [name], [fileName]) values (1, 'Doc', 'doc.pdf')",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 20000) "
        "insert into [Tags] ([name], [type]) select printf('Lokal %d Ada', x), 'vaj.data.tags.OrganizationTag' from n",
        "insert into [Companies] ([tagId], [displayName]) select [id], [name] from [Tags] "
        "where [type] = 'vaj.data.tags.OrganizationTag'",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 10000) "
        "insert into [Tags] ([name], [type]) select printf('Ada Lovelace %d', x), 'vaj.data.tags.PersonTag' from n",
        "insert into [People] ([tagId], [firstName], [lastName]) select [id], 'Ada', 'Lovelace' from [Tags] "
        "where [type] = 'vaj.data.tags.PersonTag'",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 5000) "
        "insert into [Tags] ([name], [type]) select printf('Münster %d', x), 'vaj.data.tags.LocationTag' from n",
        "insert into [Locations] ([tagId], [city]) select [id], 'Münster' from [Tags] "
        "where [type] = 'vaj.data.tags.LocationTag'",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 2000) "
        "insert into [Tags] ([name], [type]) select printf('Mappe %d', x), 'vaj.data.tags.LabelTag' from n",
    };
    for (const char* sql : statements)
        if (!exec(db, sql))
            return false;
    return true;
}

qint64 percentile(QVector<qint64> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<int>(values.size() - 1, int(p * values.size())));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir dir;
    auto setup = vaj::datasource::openDatabase(dir.path(), QStringLiteral("bench"));
    if (!setup.ok()) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(setup.error));
        return 1;
    }
    {
        auto db = setup.provider->connection("bench generate");
        if (!generate(*db))
            return 1;
    }

    TimingProvider provider(setup.provider.data());
    FakeDomainModel domainModel;
    vaj::ui::Document document;
    document.setDomainModel(&domainModel);
    document.setDbConnectionProvider(&provider);
    {
        QEventLoop loop;
        QObject::connect(&document, &vaj::ui::Document::itemChanged, &loop, &QEventLoop::quit);
        document.setDocumentId(1);
        loop.exec();
    }
    QAbstractItemModel* model = document.possiblePropertiesModel();

    std::printf("%-8s %8s %8s %8s %12s\n", "text", "rows", "p50 ms", "p95 ms", "lock max ms");
    for (const char* typed : {"", "m", "mü", "ada lo", "info@", "030"}) {
        const QString text = QString::fromUtf8(typed);
        int expected = 0;
        {
            auto db = setup.provider->connection("bench expected");
            expected = vaj::search::findPossiblePeople(1, text, *db).size()
                + vaj::search::findPossibleCompanies(1, text, *db).size()
                + vaj::search::findPossibleLocations(1, text, *db).size()
                + vaj::search::findPossibleLabels(1, text, *db).size();
        }
        QVector<qint64> times;
        provider.longest = 0;
        for (int run = 0; run < runs; ++run) {
            QEventLoop loop;
            QElapsedTimer timer;
            auto connection = QObject::connect(model, &QAbstractItemModel::modelReset, &loop, [&] {
                if (model->rowCount() == expected)
                    loop.quit();
            });
            QTimer::singleShot(120000, &loop, &QEventLoop::quit);
            timer.start();
            document.setPossiblePropertyQuery(text);
            if (expected > 0)
                loop.exec();
            times.append(timer.elapsed());
            QObject::disconnect(connection);
        }
        std::printf("%-8s %8d %8lld %8lld %12lld\n", typed[0] ? typed : "\"\"", expected,
            percentile(times, 0.5), percentile(times, 0.95), qint64(provider.longest));
    }

    // The pane goes away while the largest list is being sorted.
    qint64 longestWait = 0;
    {
        auto db = setup.provider->connection("bench teardown");
        const auto all = vaj::search::findPossibleCompanies(1, QString(), *db);
        db.reset();
        for (int run = 0; run < runs; ++run) {
            auto* doomed = new vaj::ui::DocumentPropertyModel;
            doomed->addItems(all);
            QThread::msleep(20);
            QElapsedTimer timer;
            timer.start();
            delete doomed;
            longestWait = std::max(longestWait, timer.elapsed());
        }
    }
    std::printf("longest user-interface wait when the model goes away mid-sort: %lld ms (goal 20 ms)\n",
        longestWait);
    std::printf("goals: p95 under 150 ms, no lock hold over 50 ms\n");
    return 0;
}
