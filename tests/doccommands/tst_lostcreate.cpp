// A new document whose create the server applied without its answer reaching the device: the
// device's up-sync and down-sync against the strict fake, and a second device that only reads.
// Every run must end with one document on each device and on the server, and every change sent.
#include "model/document.h"
#include "model/label.h"
#include "plugins/vaj.network.sync/downsyncrunner.h"
#include "tests/doccommands/documentupsyncfixture.h"
#include "util/hash/sha512.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace vaj::model;
using namespace vaj::network::sync;
using RepeatedIdAnswer = vaj::test::FakeCommands::RepeatedIdAnswer;

Q_DECLARE_METATYPE(RepeatedIdAnswer)

namespace {

// One device's down-sync, wired as the sync service wires it.
struct DownSide
{
    std::unique_ptr<QTemporaryDir> dir;
    QSharedPointer<QSettings> settings;
    std::unique_ptr<SyncUserImpl> user;
    std::unique_ptr<DownSyncRunner> runner;

    void init(const ApiFixture& api, testing::ModelFixture& model, QSharedPointer<QSettings> shared = {})
    {
        dir = std::make_unique<QTemporaryDir>();
        settings = shared ? shared
                          : QSharedPointer<QSettings>(
                              new QSettings(dir->filePath(QStringLiteral("sync.ini")), QSettings::IniFormat));
        settings->setValue(QStringLiteral("user/graphUuid"), api.aggregates->graphId(api.user));
        user = std::make_unique<SyncUserImpl>(settings);
        user->setDbConnectionProvider(model.provider());
        vaj::network::sync::SyncDependencies dependencies;
        dependencies.dbConnectionProvider = model.provider();
        dependencies.domainModel = model.model.get();
        dependencies.logger = api.log;
        dependencies.oauthClient = api.api.get();
        dependencies.syncUser = user.get();
        runner = std::make_unique<DownSyncRunner>(settings, dependencies);
        runner->setupProcessors();
    }

    // One pass to its end: true when it ended with done().
    bool pass()
    {
        QSignalSpy done(runner.get(), &DownSyncRunner::done);
        QSignalSpy failed(runner.get(), &DownSyncRunner::error);
        runner->run();
        return QTest::qWaitFor([&] { return done.size() + failed.size() > 0; }, 60000) && !done.isEmpty();
    }
};

Parameters byUser()
{
    Parameters parameters;
    parameters.issuer = QStringLiteral("ui.user");
    return parameters;
}

} // namespace

class tst_LostCreate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void createAppliedWithoutAnswerBecomesOneDocument_data();
    void createAppliedWithoutAnswerBecomesOneDocument();
    void createRefusedWhileTheServerLacksItGoesUnderAFreshId_data();
    void createRefusedWhileTheServerLacksItGoesUnderAFreshId();

private:
    // Runs device A as the sync service does: up-sync, a read down when it asks for one or after
    // it, again after a failure; empty once everything went, else what stopped it.
    QString syncDeviceA();
    QString runUpSync() { return f.runUpSync(); }
    // A new document with its file, a new label bound to it and a flag set: four events.
    qulonglong addTaggedDocument();
    QList<QJsonObject> receivedCreates(const QString& name) const;
    int aggregatesOfDomain(const QString& domain) const;

    DocumentUpSyncFixture f;
    DownSide downA;
    std::unique_ptr<testing::ModelFixture> modelB;
    DownSide downB;
};

void tst_LostCreate::init()
{
    f.init();
    QVERIFY(f.valid());
    downA.init(f.api, *f.model, f.settings);
    modelB = std::make_unique<testing::ModelFixture>();
    QVERIFY(modelB->isOpen());
    downB.init(f.api, *modelB);
}

void tst_LostCreate::cleanup()
{
    downB = DownSide();
    modelB.reset();
    downA = DownSide();
    QByteArray refusals;
    const bool clean = f.finish(&refusals);
    QVERIFY2(clean, refusals.constData());
}

QString tst_LostCreate::syncDeviceA()
{
    for (int run = 0; run < 10; ++run) {
        const QString up = runUpSync();
        if (up == QLatin1String("up-sync did not end"))
            return up;
        // A failed run (the cut connection) is tried again, as after any outage.
        const bool failed = !up.isEmpty() && up != QLatin1String("read down");
        if (!failed && !downA.pass())
            return QStringLiteral("down-sync failed");
        if (up.isEmpty())
            return QString();
    }
    return QStringLiteral("no end after ten runs");
}

qulonglong tst_LostCreate::addTaggedDocument()
{
    const QString path = f.files->filePath(QStringLiteral("invoice.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.4 an invoice") <= 0)
        return 0;
    file.close();
    Document document { QFileInfo(path) };
    document.setHash(vaj::helper::sha512Hex(QByteArray("%PDF-1.4 an invoice")));
    if (!f.model->model->addDocument(document, Parameters()))
        return 0;
    Label taxes;
    taxes.setName(QStringLiteral("Taxes"));
    if (!f.model->model->addLabel(taxes, byUser(), true)
        || !f.model->model->bindTagToDocument(document.id(), TagType::Label, taxes.id(), byUser())
        || !f.model->model->updateDocument(document.id(), { { "flag", int(Document::green) } }, byUser()))
        return 0;
    return document.id();
}

QList<QJsonObject> tst_LostCreate::receivedCreates(const QString& name) const
{
    QList<QJsonObject> creates;
    for (const QJsonObject& command : f.commands->receivedCommands()) {
        if (command.value("_command").toString() == name)
            creates << command;
    }
    return creates;
}

int tst_LostCreate::aggregatesOfDomain(const QString& domain) const
{
    int count = 0;
    for (const auto& aggregate : f.api.aggregates->aggregatesOf(f.api.user))
        count += aggregate.domain == domain && !aggregate.deleted;
    return count;
}

void tst_LostCreate::createAppliedWithoutAnswerBecomesOneDocument_data()
{
    QTest::addColumn<QString>("lost");
    QTest::addColumn<RepeatedIdAnswer>("answer");
    QTest::addColumn<QString>("refusal");
    // What the fake answers the create sent again under its signed id: its own form, or what any
    // server may answer for an id it holds.
    QTest::newRow("document, 409 aggregate_exists")
        << "document/create" << RepeatedIdAnswer::AggregateExists << "409 .*the aggregate %1 exists";
    QTest::newRow("document, plain 409")
        << "document/create" << RepeatedIdAnswer::Conflict << "409 .*the id %1 is taken";
    QTest::newRow("document, 400 with a JSON body")
        << "document/create" << RepeatedIdAnswer::BadRequest << "400 .*the id %1 is taken";
    QTest::newRow("label, plain 409")
        << "label/create" << RepeatedIdAnswer::Conflict << "409 .*the id %1 is taken";
}

void tst_LostCreate::createAppliedWithoutAnswerBecomesOneDocument()
{
    QFETCH(QString, lost);
    QFETCH(RepeatedIdAnswer, answer);
    QFETCH(QString, refusal);
    const qulonglong documentId = addTaggedDocument();
    QVERIFY(documentId);
    f.commands->loseNextAnswer(lost, vaj::test::FakeCommands::CutConnection);
    f.commands->setRepeatedIdAnswer(answer);

    QCOMPARE(syncDeviceA(), QString());

    // The create went again under the id it was applied with, and nothing was made twice.
    const QList<QJsonObject> creates = receivedCreates(lost);
    QVERIFY(creates.size() >= 2);
    const QString id = creates.first().value("_aggregate").toObject().value("id").toString();
    for (const QJsonObject& create : creates)
        QCOMPARE(create.value("_aggregate").toObject().value("id").toString(), id);
    QCOMPARE(aggregatesOfDomain("document"), 1);
    QCOMPARE(aggregatesOfDomain("label"), 1);
    // The refusals of the repeated id, and (while the network layer may still repeat a request
    // whose connection was cut) the replay of its nonce.
    int repeated = 0;
    const QRegularExpression expected(QStringLiteral("^%1$").arg(refusal.arg(id)));
    for (const QString& line : f.api.fake->takeRefusals()) {
        if (expected.match(line).hasMatch())
            ++repeated;
        else
            QVERIFY2(line == QLatin1String("401 POST /command: nonce used before"), qPrintable(line));
    }
    QVERIFY(repeated >= 1);

    // Device A: one document, linked to the server's, and every event sent.
    QCOMPARE(f.model->scalar("SELECT count(*) FROM Documents").toInt(), 1);
    QCOMPARE(f.syncStates(), (QList<int> { 1, 1, 1, 1 }));
    QCOMPARE(f.model->scalar("SELECT count(*) FROM HistoryEventSignedIds").toInt(), 0);
    const SyncInfoPtr document = f.model->model->getSyncInfoById(ModelType::Document, documentId);
    QVERIFY(document);
    const QString documentAggregate = vaj::helper::uuidText(document->aggregateId());
    const auto onServer = f.api.aggregates->aggregate(documentAggregate);
    QVERIFY(onServer);
    QCOMPARE(onServer->facts.value("document/flag").toString(), QString("document.flag/green"));
    QCOMPARE(f.api.aggregates->edges(f.api.user).size(), 1);
    QCOMPARE(f.api.aggregates->edges(f.api.user).first().first, documentAggregate);
    const QString hash = onServer->facts.value("document/content").toString();
    QCOMPARE(f.model->model->getDocumentData(documentId, "lastUploadedHash"), hash);
    // The file's bytes went once, however often its create did.
    QCOMPARE(f.api.fake->requestCount("PUT", "/upload/[0-9a-f]{128}"), 1);

    // Device B reads the same: one document with its label.
    QVERIFY(downB.pass());
    QCOMPARE(modelB->scalar("SELECT count(*) FROM Documents").toInt(), 1);
    QCOMPARE(modelB->scalar("SELECT count(*) FROM DocumentsTags").toInt(), 1);
    QVERIFY(f.api.log->matching("set aside").isEmpty());
}

void tst_LostCreate::createRefusedWhileTheServerLacksItGoesUnderAFreshId_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<bool>("setAside");
    // Refused before and after a read that did not bring the aggregate: a fresh id goes.
    QTest::newRow("fresh id accepted") << 2 << false;
    // The fresh id is refused as well, also after a read: for good.
    QTest::newRow("fresh id refused") << 4 << true;
}

void tst_LostCreate::createRefusedWhileTheServerLacksItGoesUnderAFreshId()
{
    QFETCH(int, refusals);
    QFETCH(bool, setAside);
    const qulonglong documentId = addTaggedDocument();
    QVERIFY(documentId);
    for (int i = 0; i < refusals; ++i)
        f.commands->planCommandAnswer(409, R"({"error":"conflict"})");

    QCOMPARE(syncDeviceA(), QString());

    const QList<QJsonObject> creates = receivedCreates("document/create");
    QCOMPARE(creates.size(), setAside ? 4 : 3);
    const auto idOf
        = [&](int i) { return creates.at(i).value("_aggregate").toObject().value("id").toString(); };
    QCOMPARE(idOf(1), idOf(0));
    QVERIFY(idOf(2) != idOf(0));
    QCOMPARE(aggregatesOfDomain("label"), 1);
    QCOMPARE(f.model->scalar("SELECT count(*) FROM Documents").toInt(), 1);
    if (setAside) {
        QCOMPARE(idOf(3), idOf(2));
        QCOMPARE(aggregatesOfDomain("document"), 0);
        // The create, and what needs its aggregate, can never go; the label did.
        QCOMPARE(f.syncStates(), (QList<int> { 2, 1, 2, 2 }));
        QCOMPARE(f.api.log->matching("can never be sent and is set aside").size(), 3);
        return;
    }
    QCOMPARE(aggregatesOfDomain("document"), 1);
    QVERIFY(!f.api.aggregates->aggregate(idOf(0)));
    const SyncInfoPtr document = f.model->model->getSyncInfoById(ModelType::Document, documentId);
    QVERIFY(document);
    QCOMPARE(vaj::helper::uuidText(document->aggregateId()), idOf(2));
    // Each create sent again asked whether the server held its file: no bytes went twice.
    QCOMPARE(f.api.fake->requestCount("GET", "/blobs/[0-9a-f]{128}"), 2);
    QCOMPARE(f.api.fake->requestCount("PUT", "/upload/[0-9a-f]{128}"), 1);
    QCOMPARE(f.syncStates(), (QList<int> { 1, 1, 1, 1 }));
    QCOMPARE(f.api.aggregates->edges(f.api.user).size(), 1);
    QVERIFY(downB.pass());
    QCOMPARE(modelB->scalar("SELECT count(*) FROM Documents").toInt(), 1);
    QCOMPARE(modelB->scalar("SELECT count(*) FROM DocumentsTags").toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_LostCreate)
#include "tst_lostcreate.moc"
