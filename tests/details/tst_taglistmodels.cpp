// The tag lists of the shown document, their sorted composite and the possible-tag model.

#include "plugins/vaj.ui.DocumentView/details/compositelistmodel.h"
#include "plugins/vaj.ui.DocumentView/details/documentpropertymodel.h"
#include "plugins/vaj.ui.DocumentView/details/documenttagsmodel.h"
#include "plugins/vaj.ui.DocumentView/details/taglistmodels.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace vaj::ui;
using vaj::model::TagType;
using vaj::search::IPossibleDocumentProperty;
using vaj::search::PossibleDocumentPropertyPtrs;

namespace {

// Helper for in-memory tags: each gets id 1 unless given, which is enough for models that show
// names and types.
QSharedPointer<vaj::model::Person> person(const QString& name, qulonglong id = 1)
{
    auto p = QSharedPointer<vaj::model::Person>::create();
    p->setName(name);
    p->setId(id);
    return p;
}

QSharedPointer<vaj::model::Label> label(const QString& name, qulonglong id = 1)
{
    auto l = QSharedPointer<vaj::model::Label>::create();
    l->setName(name);
    l->setId(id);
    return l;
}

// Every company gets id 7; tests tell companies apart by display name and aggregate id.
QSharedPointer<vaj::model::Company> company(const QString& name, const QString& aggregateId)
{
    auto c = QSharedPointer<vaj::model::Company>::create();
    c->setDisplayName(name);
    c->setAggregateId(aggregateId);
    c->setId(7);
    return c;
}

// Reads one role from column 0 of each row as a string, so an integer role such as TagTypeRole
// compares as "2" and an invalid value as an empty string.
QStringList column(const QAbstractItemModel& model, int role = Qt::DisplayRole)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, 0).data(role).toString());
    return result;
}

// The shared pointer takes ownership of the raw pointer and deletes it with the last reference.
QSharedPointer<IPossibleDocumentProperty> possible(IPossibleDocumentProperty* property)
{
    return QSharedPointer<IPossibleDocumentProperty>(property);
}

// A possible tag whose first display-text read blocks until released: holds a sort in progress.
class SlowProperty : public vaj::search::PossibleLabel
{
public:
    SlowProperty(const QString& name, QSemaphore* gate, QSemaphore* entered)
        : PossibleLabel(99, name)
        , m_gate(gate)
        , m_entered(entered)
    {
    }
    // exchange lets exactly the first call, from whatever thread, signal entered and then wait on
    // the gate; every later call returns at once, so the model can read the text again after
    // release.
    QString displayText() const override
    {
        if (!m_blocked.exchange(true)) {
            m_entered->release();
            m_gate->acquire();
        }
        return PossibleLabel::displayText();
    }

private:
    QSemaphore* m_gate;
    QSemaphore* m_entered;
    // Mutable because displayText() is const, and atomic because the read that blocks does not
    // happen on the test's thread while the test keeps running.
    mutable std::atomic<bool> m_blocked { false };
};

} // namespace

class TestTagListModels : public QObject
{
    Q_OBJECT

private slots:
    // The tester checks the composite's model invariants on every change while the four lists are
    // added and filled.
    void tagsAreMixedAndSortedAsUsersExpect()
    {
        PersonListModel persons;
        CompanyListModel companies;
        LocationListModel locations;
        LabelListModel labels;
        DocumentTagsModel tags;
        QAbstractItemModelTester tester(&tags, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (QAbstractItemModel* model :
            { static_cast<QAbstractItemModel*>(&persons), static_cast<QAbstractItemModel*>(&companies),
                static_cast<QAbstractItemModel*>(&locations), static_cast<QAbstractItemModel*>(&labels) })
            tags.addModel(model);

        persons.setItems({ person(QStringLiteral("x10")), person(QString::fromUtf8("é")),
            person(QString::fromUtf8("Müller")), person(QStringLiteral("a")) });
        labels.setItems({ label(QStringLiteral("A")), label(QStringLiteral("e")),
            label(QStringLiteral("Muller")), label(QStringLiteral("x9")) });

        // Equal names keep the composite order: people were added before labels.
        QCOMPARE(column(tags),
            QStringList({ QStringLiteral("a"), QStringLiteral("A"), QString::fromUtf8("é"),
                QStringLiteral("e"), QString::fromUtf8("Müller"), QStringLiteral("Muller"),
                QStringLiteral("x9"), QStringLiteral("x10") }));
        // Each row's tag type follows its source: 2 for the people, 4 for the labels.
        QCOMPARE(column(tags, TagTypeRole), QStringList({ "2", "4", "2", "4", "2", "4", "4", "2" }));
    }

    // Each list is checked by its own tester while its items are set.
    void rolesOfTheTagLists()
    {
        PersonListModel persons;
        CompanyListModel companies;
        QAbstractItemModelTester personTester(
            &persons, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester companyTester(
            &companies, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto ada = QSharedPointer<vaj::model::Person>::create();
        ada->setFirstName(QStringLiteral("Ada"));
        ada->setLastName(QStringLiteral("Lovelace"));
        ada->setId(5);
        persons.setItems({ ada });
        companies.setItems({ company(QStringLiteral("ACME"), QStringLiteral("agg-1")) });

        const QModelIndex p = persons.index(0, 0);
        QCOMPARE(p.data().toString(), QStringLiteral("Ada Lovelace"));
        // UserRole gives the tag id, and the internal pointer is the item object itself.
        QCOMPARE(p.data(Qt::UserRole).toULongLong(), 5ull);
        QCOMPARE(p.data(TagTypeRole).toInt(), 2);
        // A person has no aggregate id, so the role gives an invalid value rather than an empty
        // string.
        QVERIFY(!p.data(AggregateIdRole).isValid());
        QCOMPARE(p.internalPointer(), static_cast<void*>(ada.data()));

        // The icons are compiled in.
        QVERIFY(!p.data(Qt::DecorationRole).value<QIcon>().availableSizes().isEmpty());

        const QModelIndex c = companies.index(0, 0);
        // Companies carry type 1 and expose their aggregate id.
        QCOMPARE(c.data(TagTypeRole).toInt(), 1);
        QVERIFY(!c.data(Qt::DecorationRole).value<QIcon>().availableSizes().isEmpty());
        QCOMPARE(c.data(AggregateIdRole).toString(), QStringLiteral("agg-1"));

        // A list has no children, and nothing outside its rows.
        QCOMPARE(persons.rowCount(p), 0);
        QVERIFY(!persons.index(1, 0).isValid());
        QVERIFY(!persons.data(QModelIndex(), Qt::DisplayRole).isValid());
    }

    // By name ACME sorts before Yann and Zora, so its composite row is not the one it would take
    // in adding order behind the two people; the check that the row shows "ACME" proves the change
    // is mapped through the sort.
    void logoChangeRepaintsTheCompanyRow()
    {
        PersonListModel persons;
        CompanyListModel companies;
        DocumentTagsModel tags;
        tags.addModel(&persons);
        tags.addModel(&companies);
        persons.setItems({ person(QStringLiteral("Zora")), person(QStringLiteral("Yann")) });
        companies.setItems({ company(QStringLiteral("ACME"), QStringLiteral("agg-1")) });

        QSignalSpy changed(&tags, &QAbstractItemModel::dataChanged);
        emit companies.dataChanged(companies.index(0, 0), companies.index(0, 0), { Qt::DecorationRole });
        // A one-cell change in a list gives exactly one dataChanged on the composite, over that
        // one row.
        QCOMPARE(changed.count(), 1);
        const QModelIndex row = changed.first().at(0).toModelIndex();
        QCOMPARE(row.data().toString(), QStringLiteral("ACME"));
        QCOMPARE(changed.first().at(1).toModelIndex(), row);
    }

    // Unlike DocumentTagsModel this composite does not sort: rows follow the order the lists were
    // added in, and the count is the sum of theirs.
    void compositeCountsItsSubModels()
    {
        CompositeListModel composite;
        QAbstractItemModelTester tester(&composite, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(composite.rowCount(), 0);
        PersonListModel persons;
        LabelListModel labels;
        composite.addModel(&persons);
        composite.addModel(&labels);
        persons.setItems({ person(QStringLiteral("a")) });
        labels.setItems({ label(QStringLiteral("b")), label(QStringLiteral("c")) });
        QCOMPARE(composite.rowCount(), 3);
        QCOMPARE(column(composite), QStringList({ "a", "b", "c" }));
        QCOMPARE(composite.rowCount(composite.index(0, 0)), 0);
        QVERIFY(!composite.index(3, 0).isValid());
    }

    // Results are sorted off the event loop, so each addItems shows only after a wait; later
    // results are merged into the earlier ones by display text, whatever their kind.
    void possibleTagsAreSortedAndTyped()
    {
        DocumentPropertyModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.startNewSet();
        model.addItems({ possible(new vaj::search::PossibleLabel(1, QStringLiteral("x10"))),
            possible(new vaj::search::PossiblePerson(2, QStringLiteral("Ada"), {}, {}, {})) });
        QTRY_COMPARE(model.rowCount(), 2);
        model.addItems(
            { possible(new vaj::search::PossibleCompany(0, QStringLiteral("x9"), QStringLiteral("agg"))),
                possible(new vaj::search::PossibleLocation(3, QStringLiteral("ada"), {}, {}, {})) });
        QTRY_COMPARE(model.rowCount(), 4);

        QCOMPARE(column(model), QStringList({ "Ada", "ada", "x9", "x10" }));
        // Tag types by kind: label 4, person 2, company 1, location 3.
        QCOMPARE(column(model, TagTypeRole), QStringList({ "2", "3", "1", "4" }));
        QCOMPARE(column(model, AggregateIdRole), QStringList({ "", "", "agg", "" }));
        // Non-companies give no aggregate id at all, which column() shows as an empty string.
        QVERIFY(!model.index(0, 0).data(AggregateIdRole).isValid());
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);

        // An empty result changes nothing.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // The fixed wait gives a sort time to end; no reset may follow and the four rows stay.
        model.addItems({});
        QTest::qWait(50);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(model.rowCount(), 4);

        // A new search empties the list at once.
        model.startNewSet();
        QCOMPARE(model.rowCount(), 0);
    }

    void overtakenSortIsDropped_data()
    {
        QTest::addColumn<bool>("newSearch");
        QTest::newRow("second result of the same search: both show, merged") << false;
        QTest::newRow("new search: the held result never shows") << true;
    }

    // The first list's sort is held inside SlowProperty while a second list arrives. Within the
    // same search the held list is merged in after its release; after startNewSet it is dropped.
    // In both cases no reset may ever show two rows, that is, the held pair without "second".
    void overtakenSortIsDropped()
    {
        QFETCH(bool, newSearch);
        QSemaphore gate;
        QSemaphore entered;
        // Whatever fails below, the held sort must end before the model goes.
        const auto release = qScopeGuard([&gate] { gate.release(); });
        DocumentPropertyModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<int> shownSizes;
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { shownSizes.append(model.rowCount()); });

        model.addItems({ possible(new vaj::search::PossibleLabel(1, QStringLiteral("first"))),
            possible(new SlowProperty(QStringLiteral("slow"), &gate, &entered)) });
        // Waits up to five seconds for the first sort to reach the block; until then its result
        // cannot show.
        QVERIFY(entered.tryAcquire(1, 5000)); // the first sort runs and is held
        if (newSearch)
            model.startNewSet();
        // Holds in both rows: nothing is shown while the only sort is held, and startNewSet also
        // empties the list.
        QCOMPARE(model.rowCount(), 0);
        model.addItems({ possible(new vaj::search::PossibleLabel(2, QStringLiteral("second"))) });
        QTRY_COMPARE(model.rowCount(), 1);

        gate.release(); // the held sort ends
        if (newSearch) {
            // A fixed wait, because what is checked is that nothing more arrives after the
            // release.
            QTest::qWait(100);
            QCOMPARE(column(model), QStringList({ "second" }));
        } else {
            QTRY_COMPARE(model.rowCount(), 3);
            QCOMPARE(column(model), QStringList({ "first", "second", "slow" }));
        }
        QVERIFY(!shownSizes.contains(2));
    }

    // "Ada", "ada" and "Àda" are expected to end in arrival order: the held list came first, so
    // its item is placed before the two merged earlier, which keep their own order.
    void equalTextsKeepTheirArrivalOrderWhateverSortEndsFirst()
    {
        QSemaphore gate;
        QSemaphore entered;
        const auto release = qScopeGuard([&gate] { gate.release(); });
        DocumentPropertyModel model;
        model.startNewSet();
        // The first list's sort is held, so the second list is merged first.
        model.addItems({ possible(new SlowProperty(QStringLiteral("Ada"), &gate, &entered)) });
        QVERIFY(entered.tryAcquire(1, 5000));
        model.addItems({ possible(new vaj::search::PossiblePerson(2, QStringLiteral("ada"), {}, {}, {})),
            possible(new vaj::search::PossibleLabel(3, QString::fromUtf8("Àda"))) });
        QTRY_COMPARE(model.rowCount(), 2);
        gate.release();
        QTRY_COMPARE(model.rowCount(), 3);
        QCOMPARE(column(model), QStringList({ "Ada", "ada", QString::fromUtf8("Àda") }));
    }

    // The model is deleted while its sort is held; another thread opens the gate after 50 ms so
    // the delete can return. Processing events afterwards delivers anything queued for the gone
    // model, and the test passes if nothing crashes or blocks.
    void modelGoingAwayMidSortWaitsForTheSort()
    {
        QSemaphore gate;
        QSemaphore entered;
        auto* model = new DocumentPropertyModel;
        model->addItems({ possible(new SlowProperty(QStringLiteral("slow"), &gate, &entered)) });
        QVERIFY(entered.tryAcquire(1, 5000));
        std::thread releaser([&gate] {
            QThread::msleep(50);
            gate.release();
        });
        delete model; // waits for the held sort, which then delivers nothing
        releaser.join();
        QCoreApplication::processEvents();
    }
};

// This main provides a GUI-capable application, which the icon checks need.
QTEST_MAIN(TestTagListModels)
#include "tst_taglistmodels.moc"
