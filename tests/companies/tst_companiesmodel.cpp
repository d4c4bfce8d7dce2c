// The companies model on a real migrated database with a small directory fixture: which companies
// are listed, what each role answers, and how fetches follow changes and failures.
#include "plugins/vaj.ui.CompaniesView/companiesmodel.h"
#include "plugins/vaj.ui.CompaniesView/taskgroup.h"
#include "tests/support/recordinglogger.h"
#include "tests/support/testdatabase.h"
#include "tests/support/ui/fakedomainmodel.h"

#include <QIcon>
#include <QSignalSpy>
#include <QtTest>

using vaj::ui::CompaniesModel;

namespace {

// Emits the domain model's domainModelUpdated() as a test asks.
class UpdatingDomainModel : public FakeDomainModel
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DomainModel)
};

// Acme's id as stored in SyncInfo, lower case and without braces; init() files its directory row
// under the braced upper-case form, so the directory data that roles() expects for Acme only comes
// if ids are matched in one normal form.
const QString acmeId = QStringLiteral("6f1c0001-0b3e-4c5d-9a7b-0123456789ab");
// Twice has two directory rows under this id, one in lower and one in upper case; the listing test
// expects Twice once, with the first row's website.
const QString twiceId = QStringLiteral("6f1c0002-0b3e-4c5d-9a7b-0123456789ab");

} // namespace

// One migrated database is shared by the tests in turn; cleanup() drops it only after a test that
// set m_changed or failed, and init() then builds a new one.
class tst_CompaniesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Drops the shared database after the last test.
    void cleanupTestCase() { m_db.reset(); }
    void listsLibraryCompaniesOnceWithDirectoryData();
    void roles_data();
    void roles();
    void idIconAndHeaders();
    void failedQueryKeepsRowsAndIsLogged();
    void quickUpdatesShowOnlyTheLastResult();
    void modelGoesWithoutWaitingForItsFetch();

private:
    // Adds a document whose name is also its file name and returns its id; deleted gives it a
    // deletedAt of 1000, otherwise deletedAt is null.
    qulonglong addDocument(const QString& name, int trashed = 0, int duplicate = 0, bool deleted = false);
    // Adds a company tag, a Companies row pointing at it, a DocumentsTags link for each document
    // and, for a non-empty aggregateId, a SyncInfo row; returns the Companies id.
    qulonglong addCompany(
        const QString& name, const QList<qulonglong>& documents, const QString& aggregateId = {});
    void addDirectoryRow(const QString& aggregateId, const QString& name);
    // QVERIFY in a helper fails the test but returns only from the helper, so the calling test
    // keeps running.
    void sql(const QString& statement, const QVariantList& values = {})
    {
        QVERIFY(m_db->exec(statement, values));
    }
    // A model bound to the database, with its first rows in.
    std::unique_ptr<CompaniesModel> boundModel(std::shared_ptr<vaj::ui::TaskGroup> tasks = {});
    QStringList names(const CompaniesModel& model) const;
    int rowOf(const CompaniesModel& model, const QString& name) const;

    // Kept across tests while they leave it unchanged; see init() and cleanup().
    std::unique_ptr<TestDatabase> m_db;
    // New for each test, so every test sees only the log lines of its own model.
    QSharedPointer<test::RecordingLogger> m_logger;
    qulonglong m_acme = 0;
    // Set by a test that changes rows or tables, so cleanup() drops the database.
    bool m_changed = false;
};

// The new id is read back as the largest id in the table, which holds while rows are only added
// here one at a time.
qulonglong tst_CompaniesModel::addDocument(const QString& name, int trashed, int duplicate, bool deleted)
{
    m_db->exec(
        QStringLiteral("insert into [Documents]([name], [fileName], [trashed], [duplicate], [deletedAt]) "
                       "values (?, ?, ?, ?, ?)"),
        { name, name, trashed, duplicate, deleted ? QVariant(1000) : QVariant(QVariant::LongLong) });
    return m_db->scalar(QStringLiteral("select max([id]) from [Documents]")).toULongLong();
}

qulonglong tst_CompaniesModel::addCompany(
    const QString& name, const QList<qulonglong>& documents, const QString& aggregateId)
{
    m_db->exec(QStringLiteral("insert into [Tags]([name], [type]) values (?, 'company')"), { name });
    const qulonglong tag = m_db->scalar(QStringLiteral("select max([id]) from [Tags]")).toULongLong();
    m_db->exec(
        QStringLiteral("insert into [Companies]([tagId], [displayName]) values (?, ?)"), { tag, name });
    const qulonglong id = m_db->scalar(QStringLiteral("select max([id]) from [Companies]")).toULongLong();
    // Documents are linked to the company's tag, not to the company row.
    for (qulonglong document : documents)
        m_db->exec(QStringLiteral("insert into [DocumentsTags]([documentId], [tagId]) values (?, ?)"),
            { document, tag });
    // With no aggregate id there is no SyncInfo row, so the company has no directory data, as with
    // Local.
    if (!aggregateId.isEmpty())
        m_db->exec(
            QStringLiteral("insert into [SyncInfo]([modelType], [modelId], [aggregateId]) values (3, ?, ?)"),
            { id, aggregateId });
    return id;
}

void tst_CompaniesModel::addDirectoryRow(const QString& aggregateId, const QString& name)
{
    sql(QStringLiteral("insert into [provisioned].[Companies]([aggregateId], [name], [website], [email], "
                       "[phone], [fax]) "
                       "values (?, ?, ?, ?, ?, ?)"),
        { aggregateId, name, QStringLiteral("https://%1.example").arg(name),
            name + QStringLiteral("@mail.example"), name + QStringLiteral(" phone"),
            name + QStringLiteral(" fax") });
}

void tst_CompaniesModel::init()
{
    // Made before the early return so even a reused database gets a fresh logger.
    m_logger = QSharedPointer<test::RecordingLogger>::create();
    // A fresh library only after a test that changed it: a migrated database is slow to make.
    if (m_db)
        return;
    m_db = std::make_unique<TestDatabase>(TestDatabase::Hold::Nothing);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    const qulonglong kept = addDocument(QStringLiteral("kept"));
    const qulonglong other = addDocument(QStringLiteral("other"));
    // Only these three are flagged (trashed, duplicate, deleted); kept and other are plain
    // documents.
    const qulonglong trashed = addDocument(QStringLiteral("trashed"), 1);
    const qulonglong duplicate = addDocument(QStringLiteral("duplicate"), 0, 1);
    const qulonglong deleted = addDocument(QStringLiteral("deleted"), 0, 0, true);
    // Stored locally in the one form; the directory holds it with braces and capitals.
    m_acme = addCompany(QStringLiteral("Acme"), { kept, other, trashed }, acmeId);
    addDirectoryRow(QLatin1Char('{') + acmeId.toUpper() + QLatin1Char('}'), QStringLiteral("acme"));
    addCompany(QStringLiteral("Twice"), { kept }, twiceId);
    addDirectoryRow(twiceId, QStringLiteral("twice"));
    // A second row for the same id in upper case; only the first one is expected to show.
    addDirectoryRow(twiceId.toUpper(), QStringLiteral("twiceagain"));
    addCompany(QStringLiteral("Local"), { other });
    // Gone has only trashed, duplicate or deleted documents and is expected not to be listed.
    addCompany(QStringLiteral("Gone"), { trashed, duplicate, deleted });
    // Untagged has no documents at all and is expected not to be listed either.
    addCompany(QStringLiteral("Untagged"), {});
}

void tst_CompaniesModel::cleanup()
{
    // A failed test may have left the database in any state, so it is rebuilt as well.
    if (m_changed || QTest::currentTestFailed())
        m_db.reset();
    m_changed = false;
}

std::unique_ptr<CompaniesModel> tst_CompaniesModel::boundModel(std::shared_ptr<vaj::ui::TaskGroup> tasks)
{
    // The model gets no parent, the task group the test passes (empty by default) and the test's
    // logger.
    auto model = std::make_unique<CompaniesModel>(nullptr, std::move(tasks), m_logger);
    // The spy is made before binding so a reset that comes at once is not missed.
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    model->bindConnectionProvider("vaj.model.DbConnectionProvider", dynamic_cast<QObject*>(m_db->provider()));
    // A timeout only warns; the test's own checks then fail on the missing rows.
    if (!reset.wait(20000))
        qWarning("no rows arrived");
    return model;
}

// Sorted, so comparisons do not depend on the model's row order.
QStringList tst_CompaniesModel::names(const CompaniesModel& model) const
{
    QStringList all;
    for (int row = 0; row < model.rowCount(); ++row)
        all << model.index(row, 0).data().toString();
    all.sort();
    return all;
}

// Returns the first row with that name in column 0, or -1 if none has it.
int tst_CompaniesModel::rowOf(const CompaniesModel& model, const QString& name) const
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == name)
            return row;
    return -1;
}

void tst_CompaniesModel::listsLibraryCompaniesOnceWithDirectoryData()
{
    const auto model = boundModel();
    // Gone and Untagged are absent, and Twice appears once although it has two directory rows.
    QCOMPARE(names(*model), (QStringList { "Acme", "Local", "Twice" }));
    const int twice = rowOf(*model, QStringLiteral("Twice"));
    // The first of the two directory rows of that id.
    QCOMPARE(model->index(twice, 1).data().toString(), QStringLiteral("https://twice.example"));
    const int local = rowOf(*model, QStringLiteral("Local"));
    // Local has no SyncInfo row, so its aggregate id is an empty string and all of its directory
    // fields are empty or null.
    QCOMPARE(model->index(local, 0).data(CompaniesModel::AggregateIdRole), QVariant(QString()));
    QCOMPARE(model->index(local, 0).data(CompaniesModel::WebsiteRole).toUrl(), QUrl());
    QVERIFY(model->index(local, 0).data(CompaniesModel::WebsiteRole).toUrl().isEmpty());
    QVERIFY(model->index(local, 1).data().isNull());
    QVERIFY(model->index(local, 2).data(CompaniesModel::EmailRole).isNull());
    QVERIFY(m_logger->lines().filter(QStringLiteral("ERROR")).isEmpty());
}

void tst_CompaniesModel::roles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected"); // an invalid QVariant: expected invalid

    // Rows with this value only require that the model returns an invalid QVariant.
    const QVariant invalid;
    QTest::newRow("name") << 0 << int(Qt::DisplayRole) << QVariant(QStringLiteral("Acme"));
    QTest::newRow("website") << 1 << int(Qt::DisplayRole) << QVariant(QStringLiteral("https://acme.example"));
    QTest::newRow("email") << 2 << int(Qt::DisplayRole) << QVariant(QStringLiteral("acme@mail.example"));
    QTest::newRow("phone") << 3 << int(Qt::DisplayRole) << QVariant(QStringLiteral("acme phone"));
    QTest::newRow("fax") << 4 << int(Qt::DisplayRole) << QVariant(QStringLiteral("acme fax"));
    // There are only five columns, 0 to 4.
    QTest::newRow("column 5") << 5 << int(Qt::DisplayRole) << invalid;
    QTest::newRow("icon of column 1") << 1 << int(Qt::DecorationRole) << invalid;
    // The tool tip gives the company's name on every column, not only on column 0.
    QTest::newRow("tool tip") << 3 << int(Qt::ToolTipRole) << QVariant(QStringLiteral("Acme"));
    QTest::newRow("tag type") << 4 << int(Qt::UserRole + 2) << QVariant(1);
    // Answered in the stored form, not in the braced upper-case form the directory row uses.
    QTest::newRow("aggregate id") << 1 << int(Qt::UserRole + 10) << QVariant(acmeId);
    QTest::newRow("website url") << 0 << int(Qt::UserRole + 12) << QVariant(QUrl("https://acme.example"));
    QTest::newRow("email role") << 2 << int(Qt::UserRole + 13)
                                << QVariant(QStringLiteral("acme@mail.example"));
    QTest::newRow("phone role") << 0 << int(Qt::UserRole + 14) << QVariant(QStringLiteral("acme phone"));
    QTest::newRow("unknown role") << 0 << int(Qt::UserRole + 1) << invalid;
    // The model gives nothing for editing.
    QTest::newRow("edit role") << 0 << int(Qt::EditRole) << invalid;
}

void tst_CompaniesModel::roles()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const auto model = boundModel();
    const int acme = rowOf(*model, QStringLiteral("Acme"));
    QVERIFY(acme >= 0);
    const QVariant value = model->data(model->index(acme, column), role);
    // Any invalid value passes; on failure the message shows what came back.
    if (!expected.isValid())
        QVERIFY2(!value.isValid(), qPrintable(value.toString()));
    else
        QCOMPARE(value, expected);
}

void tst_CompaniesModel::idIconAndHeaders()
{
    const auto model = boundModel();
    const int acme = rowOf(*model, QStringLiteral("Acme"));
    // Qt::UserRole gives the Companies row id that addCompany() returned.
    QCOMPARE(model->data(model->index(acme, 0), Qt::UserRole).toULongLong(), m_acme);
    QCOMPARE(model->data(model->index(acme, 0), Qt::DecorationRole).userType(), qMetaTypeId<QIcon>());
    QCOMPARE(model->columnCount(), 5);
    QStringList texts;
    for (int section = 0; section < 5; ++section)
        texts << model->headerData(section, Qt::Horizontal).toString();
    // Without a catalogue the message ids show.
    QCOMPARE(texts, (QStringList { "name", "website", "email", "phone", "fax" }));
    QVERIFY(!model->headerData(5, Qt::Horizontal).isValid());
    QVERIFY(!model->headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void tst_CompaniesModel::failedQueryKeepsRowsAndIsLogged()
{
    // Declared before the model, so it is destroyed after it.
    UpdatingDomainModel domainModel;
    const auto model = boundModel();
    model->bindDomainModel("vaj.model.DomainModel", &domainModel);
    QCOMPARE(model->rowCount(), 3);
    m_changed = true;
    // Dropping the directory table makes the next fetch's query fail.
    sql(QStringLiteral("drop table [provisioned].[Companies]"));
    // Made after the drop, so it counts only resets from the failing fetch.
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    emit domainModel.domainModelUpdated();
    QTRY_COMPARE_WITH_TIMEOUT(
        m_logger->matching(QStringLiteral("ERROR Could not read the companies")).size(), 1, 20000);
    QVERIFY2(m_logger->lines().last().contains(QStringLiteral("no such table")),
        qPrintable(m_logger->lines().last()));
    // The fetch has to be over before the missing reset can be taken as proof.
    QTRY_VERIFY_WITH_TIMEOUT(!model->isFetching(), 20000);
    QCOMPARE(reset.count(), 0);
    // The rows from before the failure are still there.
    QCOMPARE(names(*model), (QStringList { "Acme", "Local", "Twice" }));
}

void tst_CompaniesModel::quickUpdatesShowOnlyTheLastResult()
{
    UpdatingDomainModel domainModel;
    const auto model = boundModel();
    model->bindDomainModel("vaj.model.DomainModel", &domainModel);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    m_changed = true;
    {
        // The first fetch waits for this lock while the other two updates come.
        const auto held = m_db->provider()->connection("test");
        emit domainModel.domainModelUpdated();
        QVERIFY(test::exec(*held,
            QStringLiteral("update [Companies] set [displayName] = 'Acme 2' where [id] = %1").arg(m_acme)));
        emit domainModel.domainModelUpdated();
        QVERIFY(test::exec(*held,
            QStringLiteral("update [Companies] set [displayName] = 'Acme 3' where [id] = %1").arg(m_acme)));
        emit domainModel.domainModelUpdated();
    }
    // The lock is released at the end of the block above, so the fetches can now finish.
    QVERIFY(reset.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!model->isFetching(), 20000);
    // The fetch that ran during the changes is superseded: one reset, with the last rows.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(names(*model), (QStringList { "Acme 3", "Local", "Twice" }));
}

void tst_CompaniesModel::modelGoesWithoutWaitingForItsFetch()
{
    // Passed to the model so the test can wait for its fetch after the model is gone.
    auto tasks = std::make_shared<vaj::ui::TaskGroup>();
    UpdatingDomainModel domainModel;
    auto model = boundModel(tasks);
    model->bindDomainModel("vaj.model.DomainModel", &domainModel);
    {
        const auto held = m_db->provider()->connection("test");
        emit domainModel.domainModelUpdated();
        // The fetch has started and is blocked on the held connection.
        QVERIFY(model->isFetching());
        // Would never return if the model waited for its fetch, which waits for this lock.
        model.reset();
    }
    // The lock was released at the end of the block, so the orphaned fetch can finish and be
    // waited for here.
    tasks->closeAndWait();
    // After being closed the group no longer takes tasks.
    QVERIFY(!tasks->accepts());
}

QTEST_MAIN(tst_CompaniesModel)
#include "tst_companiesmodel.moc"
