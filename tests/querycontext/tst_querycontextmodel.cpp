/*
 * Checks the QueryContext list model on its own. Each operation is replayed on a context built
 * from company parameters, and a Recorder turns every model signal and each changed() emission
 * into a line of text, so the exact order of notifications can be compared. Valid operations must
 * emit the matching insert, remove or reset pair before changed(), while rejected removals must
 * emit nothing and leave the rows alone. QAbstractItemModelTester and direct role queries check
 * that the model is a flat, one-column list that answers only the display role.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "tests/querycontext/facetmodel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using vaj::search::QueryContextData;
using vaj::ui::QueryContext;

namespace {

// Every model signal and changed() of a context, in order, as short texts.
class Recorder : public QObject
{
public:
    // Each insert or remove notification is recorded with its first and last row. changed() is
    // rendered with the parameter names, the query text and both sort fields, so one string shows
    // all the emitted data.
    explicit Recorder(QueryContext* context)
    {
        connect(context, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                add(QStringLiteral("aboutToInsert %1-%2"), first, last);
            });
        connect(context, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                add(QStringLiteral("inserted %1-%2"), first, last);
            });
        connect(context, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                add(QStringLiteral("aboutToRemove %1-%2"), first, last);
            });
        connect(
            context, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
                add(QStringLiteral("removed %1-%2"), first, last);
            });
        connect(
            context, &QAbstractItemModel::modelAboutToBeReset, this, [this] { events << "aboutToReset"; });
        connect(context, &QAbstractItemModel::modelReset, this, [this] { events << "reset"; });
        connect(context, &QAbstractItemModel::dataChanged, this, [this] { events << "dataChanged"; });
        connect(context, &QAbstractItemModel::layoutChanged, this, [this] { events << "layoutChanged"; });
        connect(context, &QueryContext::changed, this, [this](const QueryContextData& data) {
            QStringList names;
            for (const auto& parameter : data.parameters)
                names << parameter.name();
            events << QStringLiteral("changed [%1] \"%2\" sortBy %3 direction %4")
                          .arg(names.join(QLatin1Char(',')), data.query)
                          .arg(int(data.sortBy))
                          .arg(data.sortDirection);
        });
    }

    QStringList events;

private:
    // The first number fills %1 and the second fills %2.
    void add(const QString& pattern, int first, int last) { events << pattern.arg(first).arg(last); }
};

// Builds context data whose parameters are company parameters with the given names, leaving the
// query and sort fields at their defaults.
QueryContextData contextOf(const QStringList& names)
{
    QueryContextData data;
    data.parameters = FacetModel::companies(names);
    return data;
}

} // namespace

class tst_QueryContextModel : public QObject
{
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void passesModelTester();
    void answersDisplayRoleOnly();
};

// Operations: "append:NAME", "remove:ROW:COUNT", "text:TEXT", "sort:N", "replace:NAME,NAME".
void tst_QueryContextModel::operations_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("rows");

    const QStringList none;
    // Each changed text from a fresh context reports sortBy 5 and direction 1. An append goes to
    // the end, so the new row index equals the old row count.
    QTest::newRow("append to an empty context")
        << none << "append:Acme" << true
        << QStringList { "aboutToInsert 0-0", "inserted 0-0", "changed [Acme] \"\" sortBy 5 direction 1" }
        << QStringList { "Acme" };
    // Duplicates are kept, and the second Acme goes to row 1.
    QTest::newRow("append a duplicate") << QStringList { "Acme" } << "append:Acme" << true
                                        << QStringList { "aboutToInsert 1-1", "inserted 1-1",
                                               "changed [Acme,Acme] \"\" sortBy 5 direction 1" }
                                        << QStringList { "Acme", "Acme" };
    QTest::newRow("remove the last filter")
        << QStringList { "Acme" } << "remove:0:1" << true
        << QStringList { "aboutToRemove 0-0", "removed 0-0", "changed [] \"\" sortBy 5 direction 1" } << none;
    // remove:1:2 drops rows 1 and 2 (B and C) with a single notification pair.
    QTest::newRow("remove two in the middle")
        << QStringList { "A", "B", "C", "D" } << "remove:1:2" << true
        << QStringList { "aboutToRemove 1-2", "removed 1-2", "changed [A,D] \"\" sortBy 5 direction 1" }
        << QStringList { "A", "D" };
    // In this case and the next four the range is rejected: a start at or past the row count, a
    // range running past the end, a negative start, a zero count or an empty context. Each must
    // return false and emit nothing.
    QTest::newRow("remove past the end")
        << QStringList { "Acme" } << "remove:1:1" << false << none << QStringList { "Acme" };
    QTest::newRow("remove more than there are")
        << QStringList { "A", "B" } << "remove:1:2" << false << none << QStringList { "A", "B" };
    QTest::newRow("remove a negative row")
        << QStringList { "Acme" } << "remove:-1:1" << false << none << QStringList { "Acme" };
    QTest::newRow("remove nothing") << QStringList { "Acme" } << "remove:0:0" << false << none
                                    << QStringList { "Acme" };
    QTest::newRow("remove from an empty context") << none << "remove:0:1" << false << none << none;
    // Changing the free text touches no rows, so only changed() is expected.
    QTest::newRow("set the free text")
        << QStringList { "Acme" } << "text:tax 2024" << true
        << QStringList { "changed [Acme] \"tax 2024\" sortBy 5 direction 1" } << QStringList { "Acme" };
    // The direction reported after setSortBy(n) is directions[n], for n from 0 to 5.
    const int directions[] = { 1, 0, 0, 0, 0, 1 };
    for (int sortBy = 0; sortBy <= 5; ++sortBy) {
        QTest::addRow("sort by %d", sortBy)
            << QStringList { "Acme" } << QStringLiteral("sort:%1").arg(sortBy) << true
            << QStringList { QStringLiteral("changed [Acme] \"\" sortBy %1 direction %2")
                                 .arg(sortBy)
                                 .arg(directions[sortBy]) }
            << QStringList { "Acme" };
    }
    // Replacing the parameters resets the model even when they equal the current ones, instead of
    // emitting row inserts and removes.
    QTest::newRow("replace with the same parameters")
        << QStringList { "Acme", "Beta" } << "replace:Acme,Beta" << true
        << QStringList { "aboutToReset", "reset", "changed [Acme,Beta] \"\" sortBy 5 direction 1" }
        << QStringList { "Acme", "Beta" };
}

void tst_QueryContextModel::operations()
{
    QFETCH(QStringList, initial);
    QFETCH(QString, operation);
    QFETCH(bool, result);
    QFETCH(QStringList, events);
    QFETCH(QStringList, rows);

    QueryContext context;
    // The initial rows are set before the Recorder connects, so their signals are not part of the
    // expected list.
    if (!initial.isEmpty())
        context.setQueryContextData(contextOf(initial));
    Recorder recorder(&context);

    // The operation is split on ':', and the parts after the verb are its arguments; for replace,
    // the names are split again on ','.
    const QStringList parts = operation.split(QLatin1Char(':'));
    const QString& verb = parts.at(0);
    // Operations other than remove return nothing and count as having returned true.
    bool returned = true;
    if (verb == "append")
        context.append(FacetModel::companies({ parts.at(1) }).first());
    else if (verb == "remove")
        returned = context.removeRows(parts.at(1).toInt(), parts.at(2).toInt());
    else if (verb == "text")
        context.setQueryText(parts.at(1));
    else if (verb == "sort")
        context.setSortBy(parts.at(1).toInt());
    else if (verb == "replace")
        context.setQueryContextData(contextOf(parts.at(1).split(QLatin1Char(','))));
    else
        QFAIL("unknown operation");

    QCOMPARE(returned, result);
    QCOMPARE(recorder.events, events);
    QStringList shown;
    // The rows are read back through the display role to compare the final contents.
    for (int row = 0; row < context.rowCount(); ++row)
        shown << context.index(row, 0).data().toString();
    QCOMPARE(shown, rows);
}

void tst_QueryContextModel::passesModelTester()
{
    QueryContext context;
    // The tester checks the model's consistency on every signal during the steps below and reports
    // failures through QtTest.
    QAbstractItemModelTester tester(&context, QAbstractItemModelTester::FailureReportingMode::QtTest);
    context.append(FacetModel::companies({ "Acme" }).first());
    context.append(FacetModel::companies({ "Beta" }).first());
    // After the replacement with A, B and C, removing two rows leaves one, so removing five from
    // row 0 must fail.
    context.setQueryContextData(contextOf({ "A", "B", "C" }));
    QVERIFY(context.removeRows(0, 2));
    QVERIFY(!context.removeRows(0, 5));
    // A valid parent has no rows, and no rows can be removed below it.
    const QModelIndex first = context.index(0, 0);
    QCOMPARE(context.rowCount(first), 0);
    QVERIFY(!context.index(0, 0, first).isValid());
    QVERIFY(!context.removeRows(0, 1, first));
    QCOMPARE(context.rowCount(), 1);
}

void tst_QueryContextModel::answersDisplayRoleOnly()
{
    QueryContext context;
    auto flag = FacetModel::parameter(vaj::search::QueryContextParameter::typeDocumentFlag(), 3, "red");
    context.append(flag);
    const QModelIndex index = context.index(0, 0);
    // The display role returns the parameter's displayName; any user role, even an arbitrary one,
    // gives an invalid QVariant.
    QCOMPARE(index.data(Qt::DisplayRole).toString(), flag.displayName());
    QVERIFY(!index.data(Qt::UserRole).isValid());
    QVERIFY(!index.data(Qt::UserRole + 17).isValid());
    // With one row, row 1 has no valid index, and an invalid index yields no data.
    QVERIFY(!context.index(1, 0).isValid());
    QVERIFY(!context.data(QModelIndex(), Qt::DisplayRole).isValid());
}

QTEST_GUILESS_MAIN(tst_QueryContextModel)
#include "tst_querycontextmodel.moc"
