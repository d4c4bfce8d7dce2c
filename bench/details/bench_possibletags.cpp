// Usage: bench_possibletags [runs per text]. Generates 100,000 provisioned companies, 20,000
// local companies, 10,000 people, 5,000 places and 2,000 labels, then for each typed text prints
// p50/p95 from setPossiblePropertyQuery to the final sorted list, the longest lock hold, and the
// longest user-interface wait when the possible-tag model goes away mid-sort.

#include "platform/locale/collation.h"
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
#include <QtTest>
#include <algorithm>
#include <cstdio>

namespace {

// Hands out the real connection and notes how long each holder kept the lock.
class TimingProvider : public vaj::model::DbConnectionProvider
{
public:
    explicit TimingProvider(vaj::model::DbConnectionProvider* inner)
        : m_inner(inner)
    {
    }
    // The returned pointer shares the inner database object but has its own deleter. That deleter
    // runs when the last copy of the returned pointer goes, so the measured time is how long the
    // caller held the connection.
    QSharedPointer<QSqlDatabase> connection(const char* tag) override
    {
        QSharedPointer<QSqlDatabase> handle = m_inner->connection(tag);
        // A null connection is passed through and is not timed.
        if (!handle)
            return handle;
        // The start time lives on the heap because the deleter holds only a copy of the pointer;
        // the deleter frees it.
        auto* timer = new QElapsedTimer;
        timer->start();
        // The deleter ignores its argument: the database object belongs to the inner handle, which
        // is released here, and that release ends the hold.
        return QSharedPointer<QSqlDatabase>(handle.data(), [this, handle, timer](QSqlDatabase*) mutable {
            const qint64 held = timer->elapsed();
            delete timer;
            handle.reset();
            // compare_exchange_weak reloads seen when it fails, so concurrent releases keep the
            // maximum. If longest is 30 and held is 45, it becomes 45; if held is 20, it stays 30.
            qint64 seen = longest.load();
            while (held > seen && !longest.compare_exchange_weak(seen, held)) { }
        });
    }
    // The value is in milliseconds; main sets it to zero before each typed text.
    std::atomic<qint64> longest { 0 };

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
    // Order matters: the Companies, People and Locations inserts take their tag ids from the Tags
    // rows the preceding statement added, filtered by type. Document 1 is the document whose
    // possible tags the benchmark searches.
    const char* statements[] = {
        "delete from [provisioned].[Companies]",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 100000) "
        "insert into [provisioned].[Companies] ([aggregateId], [displayName], [name], [phone], [fax], "
        "[email], [website]) "
        "select printf('00000000-0000-4000-8000-%012x', x), printf('Firma %d Müller', x), printf('Firma %d', "
        "x), "
        "printf('030 %07d', x), printf('030 %07d', x + 1), printf('info@firma%d.example', x), "
        "printf('https://firma%d.example', x) from n",
        "insert into [Documents] ([id], [name], [fileName]) values (1, 'Doc', 'doc.pdf')",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 20000) "
        "insert into [Tags] ([name], [type]) select printf('Lokal %d Ada', x), "
        "'vaj.data.tags.OrganizationTag' from n",
        "insert into [Companies] ([tagId], [displayName]) select [id], [name] from [Tags] "
        "where [type] = 'vaj.data.tags.OrganizationTag'",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 10000) "
        "insert into [Tags] ([name], [type]) select printf('Ada Lovelace %d', x), 'vaj.data.tags.PersonTag' "
        "from n",
        "insert into [People] ([tagId], [firstName], [lastName]) select [id], 'Ada', 'Lovelace' from [Tags] "
        "where [type] = 'vaj.data.tags.PersonTag'",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 5000) "
        "insert into [Tags] ([name], [type]) select printf('Münster %d', x), 'vaj.data.tags.LocationTag' "
        "from n",
        "insert into [Locations] ([tagId], [city]) select [id], 'Münster' from [Tags] "
        "where [type] = 'vaj.data.tags.LocationTag'",
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 2000) "
        "insert into [Tags] ([name], [type]) select printf('Mappe %d', x), 'vaj.data.tags.LabelTag' from n",
    };
    // Statements stop at the first failure. There is no transaction, so rows from earlier
    // statements remain.
    for (const char* sql : statements)
        if (!exec(db, sql))
            return false;
    return true;
}

// The reference: the four searches as plain statements with no order and no limit, every row
// read, the typed text upper-cased on every row by upper(). Returns the milliseconds taken.
qint64 plainSearch(QSqlDatabase& db, const QString& text, int* rows)
{
    // The text is upper-cased once here. "ada lo" becomes the prefix pattern "ADA LO%", and "%ADA
    // LO%" matches anywhere.
    const QString upper = vaj::locale::toUpper(text);
    const QString prefix = upper + QLatin1Char('%');
    const QString anywhere = QLatin1Char('%') + prefix;
    // Each kind leaves out its tags that document 1 already carries, through a NOT IN subquery on
    // DocumentsTags.
    const QString people = QStringLiteral(
        "select [p].[id], [p].[firstName], [p].[lastName], [p].[middleName], [p].[nickName], [tag].[name] "
        "from [People] [p] inner join [Tags] [tag] on ([p].[tagId] = [tag].[id]) where [p].[id] NOT IN "
        "(select [person].[id] from [People] [person] inner join [DocumentsTags] [dt] on ([dt].[tagId] = "
        "[person].[tagId]) where [dt].[documentId] = 1) and (upper([tag].[name]) like :p or "
        "upper([p].[nickName]) "
        "like :p or upper([p].[firstName]) like :p or upper([p].[lastName]) like :p or "
        "upper([p].[middleName]) like :p)");
    // This covers local companies with no SyncInfo row of model type 3, plus provisioned
    // companies. Only the provisioned phone, fax, email and website columns match anywhere in the
    // text.
    const QString companies = QStringLiteral(
        "select [c].[id], [c].[displayName], NULL from [Companies] [c] inner join [Tags] [tag] on "
        "([tag].[id] = "
        "[c].[tagId]) left join [SyncInfo] [si] on ([si].[modelId] = [c].[id] and [si].[modelType] = 3) "
        "where "
        "[si].[aggregateId] is NULL and [c].[id] NOT IN (select [company].[id] from [Companies] [company] "
        "inner "
        "join [DocumentsTags] [dt] on ([dt].[tagId] = [company].[tagId]) where [dt].[documentId] = 1) and "
        "(upper([c].[displayName]) like :p or upper([tag].[name]) like :p) union select NULL, "
        "coalesce([pc].[displayName], [pc].[name]), [pc].[aggregateId] from [provisioned].[Companies] [pc] "
        "left "
        "join [SyncInfo] [si] on ([si].[aggregateId] = [pc].[aggregateId] and [si].[modelType] = 3) left "
        "join "
        "[Companies] [c] on ([si].[modelId] = [c].[id]) where ([c].[id] is NULL or [c].[id] not in (select "
        "[company].[id] from [Companies] [company] inner join [DocumentsTags] [dt] on ([dt].[tagId] = "
        "[company].[tagId]) where [dt].[documentId] = 1)) and (upper([pc].[displayName]) like :p or "
        "upper([pc].[name]) like :p or upper([pc].[phone]) like :a or upper([pc].[fax]) like :a or "
        "upper([pc].[email]) like :a or upper([pc].[website]) like :a)");
    const QString locations = QStringLiteral(
        "select [location].[id], [location].[city], [location].[country], [location].[state], [tag].[name] "
        "from "
        "[Locations] [location] inner join [Tags] [tag] on ([location].[tagId] = [tag].[id]) where "
        "(upper([tag].[name]) like :p or upper([location].[city]) like :p or upper([location].[country]) "
        "like :p "
        "or upper([location].[state]) like :p) and ([location].[id] NOT IN (select [l].[id] from [Locations] "
        "[l] "
        "inner join [DocumentsTags] [dt] on ([dt].[tagId] = [l].[tagId]) where [dt].[documentId] = 1))");
    const QString labels = QStringLiteral(
        "select [tag].[id], [tag].[name] from [Tags] as [tag] where [tag].[id] not in (select [dt].[tagId] "
        "from "
        "[DocumentsTags] [dt] where [dt].[documentId] = 1) and [tag].[type] = 'vaj.data.tags.LabelTag' and "
        "upper([tag].[name]) like :p");
    QElapsedTimer timer;
    timer.start();
    *rows = 0;
    // The four statements run one after another on the one connection; rows is the sum of all
    // four.
    for (const QString& sql : { people, companies, locations, labels }) {
        QSqlQuery query(db);
        query.prepare(sql);
        query.bindValue(QStringLiteral(":p"), prefix);
        // Only the companies statement has the :a placeholder.
        if (sql.contains(QLatin1String(":a")))
            query.bindValue(QStringLiteral(":a"), anywhere);
        query.exec();
        while (query.next()) {
            ++*rows;
            // Converting column 1 to a string adds the cost of reading a value; the result is
            // dropped.
            query.value(1).toString();
        }
    }
    return timer.elapsed();
}

qint64 percentile(QVector<qint64> values, double p)
{
    std::sort(values.begin(), values.end());
    // The index is floor(p × count), capped at the last element: with 5 runs, p50 takes the third
    // value and p95 takes int(4.75) = 4, the largest.
    return values.at(std::min<int>(values.size() - 1, int(p * values.size())));
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0, which std::max raises to 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir dir;
    auto setup = vaj::datasource::openDatabase(dir.path(), QStringLiteral("bench"));
    if (!setup) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(setup.errorString()));
        return 1;
    }
    {
        auto db = setup.value()->connection("bench generate");
        if (!generate(*db))
            return 1;
    }

    // Only the document's connections go through the timing provider. The expected and reference
    // queries use setup directly, so their holds never reach longest.
    TimingProvider provider(setup.value().data());
    FakeDomainModel domainModel;
    vaj::ui::Document document;
    document.setDomainModel(&domainModel);
    document.setDbConnectionProvider(&provider);
    {
        QEventLoop loop;
        // The quit is connected before setDocumentId, so the document has loaded before its
        // possible-properties model is used.
        QObject::connect(&document, &vaj::ui::Document::itemChanged, &loop, &QEventLoop::quit);
        document.setDocumentId(1);
        loop.exec();
    }
    QAbstractItemModel* model = document.possiblePropertiesModel();

    // From setPossiblePropertyQuery until the list holds the expected number of rows.
    const auto measure = [&](const QString& text, int expected) -> qint64 {
        QEventLoop loop;
        QElapsedTimer timer;
        // Only a reset with exactly the expected row count ends the wait, so earlier resets with
        // other counts do not. The 120-second single shot caps a wait that never matches.
        auto connection = QObject::connect(model, &QAbstractItemModel::modelReset, &loop, [&] {
            if (model->rowCount() == expected)
                loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        // A pause in typing: the search starts at once instead of at the end of the interval
        // that shares one search among quick keystrokes.
        QTest::qWait(200);
        timer.start();
        document.setPossiblePropertyQuery(text);
        // With no rows expected there is nothing to wait for, and the time covers only the call
        // itself.
        if (expected > 0)
            loop.exec();
        // The connection is removed so that later resets cannot reach the lambda, which refers to
        // this call's loop and timer.
        QObject::disconnect(connection);
        return timer.elapsed();
    };
    // The first search of the process also starts the pool threads of the searches and of the
    // sorting, with their collators: printed apart, so that the figures below are those of typing.
    {
        int expected = 0;
        {
            auto db = setup.value()->connection("bench expected");
            // The expected count comes from calling the four searches directly with the same
            // document id and text.
            for (const auto& kind : { vaj::search::findPossiblePeople(1, QStringLiteral(""), *db),
                     vaj::search::findPossibleCompanies(1, QStringLiteral(""), *db),
                     vaj::search::findPossibleLocations(1, QStringLiteral(""), *db),
                     vaj::search::findPossibleLabels(1, QStringLiteral(""), *db) })
                expected += kind.size();
        }
        std::printf("first search of the process (\"\", %d rows): %lld ms\n", expected,
            measure(QStringLiteral(""), expected));
    }

    std::printf("%-8s %6s %7s %7s %7s %8s %8s %6s %s\n", "text", "rows", "p50 ms", "p95 ms", "lock ms",
        "ref rows", "ref ms", "ratio", "  ms per kind, one lock hold each (people/companies/places/labels)");
    // The texts cover an empty search, one letter, a non-ASCII letter, two words, an email prefix,
    // and digits that match anywhere in provisioned phone and fax numbers.
    for (const char* typed : { "", "m", "mü", "ada lo", "info@", "030" }) {
        const QString text = QString::fromUtf8(typed);
        int expected = 0;
        QStringList perKind;
        {
            auto db = setup.value()->connection("bench expected");
            using Find
                = vaj::search::PossibleDocumentPropertyPtrs (*)(quint64, const QString&, QSqlDatabase&);
            // Each kind is timed on its own, all within this block's one connection.
            for (Find find : { &vaj::search::findPossiblePeople, &vaj::search::findPossibleCompanies,
                     &vaj::search::findPossibleLocations, &vaj::search::findPossibleLabels }) {
                QElapsedTimer timer;
                timer.start();
                expected += find(1, text, *db).size();
                perKind.append(QString::number(timer.elapsed()));
            }
        }
        QVector<qint64> times;
        // Resetting longest makes the lock column cover only this text's runs.
        provider.longest = 0;
        for (int run = 0; run < runs; ++run)
            times.append(measure(text, expected));
        int referenceRows = 0;
        qint64 reference = 0;
        {
            auto db = setup.value()->connection("bench reference");
            // A reference of at least 1 ms keeps the ratio from dividing by zero.
            reference = std::max<qint64>(1, plainSearch(*db, text, &referenceRows));
        }
        const qint64 p50 = percentile(times, 0.5);
        // The empty text is printed as "" so the column is not blank.
        std::printf("%-8s %6d %7lld %7lld %7lld %8d %8lld %6.2f   %s\n", typed[0] ? typed : "\"\"", expected,
            p50, percentile(times, 0.95), qint64(provider.longest), referenceRows, reference,
            double(p50) / reference, qPrintable(perKind.join(QLatin1Char('/'))));
    }

    // The pane goes away while a large list is being sorted.
    qint64 longestWait = 0;
    {
        vaj::search::PossibleDocumentPropertyPtrs large;
        // Names count down from 100,000, so the list is not handed over already in numeric order.
        for (int i = 0; i < 100000; ++i)
            large.append(
                QSharedPointer<vaj::search::IPossibleDocumentProperty>(new vaj::search::PossibleLabel(
                    quint64(i), QStringLiteral("Mappe %1 Müller").arg(100000 - i))));
        for (int run = 0; run < runs; ++run) {
            // The 20 ms pause lets the work started by addItems get going; the timer covers only
            // the delete, which is the user-interface wait.
            auto* doomed = new vaj::ui::DocumentPropertyModel;
            doomed->addItems(large);
            QThread::msleep(20);
            QElapsedTimer timer;
            timer.start();
            delete doomed;
            longestWait = std::max(longestWait, timer.elapsed());
        }
    }
    // Goals are only printed; the program returns 0 whatever the figures are.
    std::printf("longest user-interface wait when the model goes away mid-sort of 100,000 tags: %lld ms "
                "(goal 20 ms)\n",
        longestWait);
    std::printf(
        "reference: the four searches as plain statements, no order, no limit, every row read, in one\n"
        "lock hold (database time only, no sorting); ratio = p50 / reference\n");
    std::printf("goals: p95 under 150 ms, no lock hold over 50 ms\n");
    return 0;
}
