/*
 * Qt test suite for the search list models. FoundItemInfosModel is filled from a seeded fixture's
 * search and read back through its display, user and ghost roles. QueryContextParameterModel is
 * checked for display names, ids and its whole-parameter role. Both models must return invalid
 * data for indexes left over from a longer list. sortByName's ordering is also checked.
 * QAbstractItemModelTester watches each model, so structural violations fail the test.
 */
#include "search/listmodels.h"
#include "searchfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace vaj::search;
using testing::parameter;
using vaj::model::FoundItemInfosModel;
using P = QueryContextParameter;

class tst_SearchModels : public QObject
{
    Q_OBJECT

private slots:
    void foundItemsModel();
    void parameterModel();
    void staleIndexReadsNothing();
    void sortByName();
};

void tst_SearchModels::foundItemsModel()
{
    testing::SearchFixture fixture;
    QVERIFY(fixture.seeded());
    // A default-constructed query; documentQuery later turns found.result into item rows.
    const auto found = fixture.search(QueryContextData {});
    FoundItemInfosModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QList<FoundItemInfo> items;
    {
        // The connection handle exists only inside this block, before the model is filled.
        auto handle = fixture.connection();
        QVERIFY(found.result.documentQuery(*handle, items));
    }
    // Only row 1 is marked as a ghost, so GhostRole can be compared with the unmarked row 0.
    items[1].ghost = true;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setItems(items);
    model.setItems(items); // the same list still resets
    // Each setItems call emits modelReset, including the repeated one, giving 2.
    QCOMPARE(reset.count(), 2);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(0).data().toString(), QString("Invoice Acme"));
    // UserRole and UserRole + 1 carry two numeric values for row 0; the fixture's seed gives 1 and
    // 6.
    QCOMPARE(model.index(0).data(Qt::UserRole).toULongLong(), 1ULL);
    QCOMPARE(model.index(0).data(Qt::UserRole + 1).toULongLong(), 6ULL);
    QCOMPARE(model.index(1).data(FoundItemInfosModel::GhostRole), QVariant(true));
    QCOMPARE(model.index(0).data(FoundItemInfosModel::GhostRole), QVariant(false));
    // A role beyond those the model serves yields an invalid QVariant.
    QVERIFY(!model.index(0).data(Qt::UserRole + 17).isValid());
    // Row 5 is one past the five rows, so the index is invalid.
    QVERIFY(!model.index(5).isValid());
}

void tst_SearchModels::parameterModel()
{
    QueryContextParameterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setParameters({ parameter(P::typeCompany(), 7, "Acme"), parameter(P::typeDocumentFlag(), 1, "blue"),
        parameter(P::typeCompany(), 0, P::nameCompanyNotSet()) });
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0).data().toString(), QString("Acme"));
    QCOMPARE(model.index(0).data(Qt::UserRole), QVariant(qulonglong(7)));
    QCOMPARE(model.index(2).data().toString(), QString("company not set"));
    // An untranslated flag shows its message id.
    QCOMPARE(model.index(1).data().toString(), QString("document.flag/blue"));
    const QVariant value = model.index(0).data(QueryContextParameterModel::ParameterRole);
    // ParameterRole returns the whole parameter as a registered metatype.
    QCOMPARE(QString(value.typeName()), QString("vaj::search::QueryContextParameter"));
    // Compares equal to a parameter with the same type and id, built without a name.
    QCOMPARE(value.value<QueryContextParameter>(), parameter(P::typeCompany(), 7));
    // A role that belongs to the other model is not served here.
    QVERIFY(!model.index(0).data(FoundItemInfosModel::GhostRole).isValid());
    model.setParameters({});
    QCOMPARE(model.rowCount(), 0);
}

void tst_SearchModels::staleIndexReadsNothing()
{
    QueryContextParameterModel parameters;
    parameters.setParameters({ parameter(P::typeLabel(), 1, "a"), parameter(P::typeLabel(), 2, "b") });
    const QModelIndex stale = parameters.index(1);
    parameters.setParameters({ parameter(P::typeLabel(), 1, "a") });
    // The index was taken when row 1 existed; after shrinking to one row, data must return
    // nothing.
    QVERIFY(!parameters.data(stale, Qt::DisplayRole).isValid());

    FoundItemInfosModel items;
    items.setItems({ FoundItemInfo {}, FoundItemInfo {} });
    const QModelIndex staleItem = items.index(1);
    items.setItems({ FoundItemInfo {} });
    QVERIFY(!items.data(staleItem, FoundItemInfosModel::GhostRole).isValid());
}

void tst_SearchModels::sortByName()
{
    QList<QueryContextParameter> list { parameter(P::typeLabel(), 1, "file 10"),
        parameter(P::typeLabel(), 2, "File 9"), parameter(P::typeLabel(), 3, "Éte"),
        parameter(P::typeLabel(), 4, "ete"), parameter(P::typeLabel(), 5, "abc") };
    // Traced: "abc" (5) comes first. "Éte" (3) and "ete" (4) are equal, so they keep their input
    // order. "File 9" (2) precedes "file 10" (1) because 9 < 10.
    vaj::search::sortByName(list);
    QStringList ids;
    for (const auto& p : list)
        ids << QString::number(p.id());
    // Case and accents ignored (equal names keep their order), digit runs by value.
    QCOMPARE(ids, (QStringList { "5", "3", "4", "2", "1" }));
}

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(tst_SearchModels)
#include "tst_searchmodels.moc"
