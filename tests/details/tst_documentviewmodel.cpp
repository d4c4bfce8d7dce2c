// The details pane's view-model against a domain model that answers and signals from pool threads.

#include "model/dbconnectionprovider.h"
#include "plugins/vaj.ui.DocumentView/details/document.h"
#include "tests/support/ui/fakedomainmodel.h"

#include <QtTest>

using vaj::model::TagType;
using vaj::ui::Document;

namespace {

// Counts the search runs (each asks once for people); hands out no connection (empty results).
class CountingProvider : public vaj::model::DbConnectionProvider
{
public:
    // Only tags ending in "findPossiblePeople" are counted. requests is atomic since searches may
    // call in from pool threads. The null pointer returned means each search works with no
    // connection.
    QSharedPointer<QSqlDatabase> connection(const char* tag) override
    {
        if (QByteArray(tag).endsWith("findPossiblePeople"))
            ++requests;
        return {};
    }
    std::atomic<int> requests { 0 };
};

// Reads the text of the labels model's first cell. The fake names its labels "label of <id>", so
// this shows which document's data is displayed.
QString firstLabel(const Document& document)
{
    return document.labelsModel()->index(0, 0).data().toString();
}

} // namespace

class TestDocumentViewModel : public QObject
{
    Q_OBJECT

private:
    FakeDomainModel* domainModel = nullptr;
    Document* document = nullptr;

    // Shows the document and waits until it is loaded.
    bool show(qulonglong id)
    {
        // The spy is created before the id is set, so an emission during setDocumentId is not
        // missed. The result is false on a 5 s timeout or when a different id ended up loaded.
        QSignalSpy changed(document, &Document::itemChanged);
        document->setDocumentId(id);
        return changed.wait(5000) && document->document() && document->document()->id() == id;
    }

    // Lets every pending load, write and signal finish.
    void settle()
    {
        // Finished pool work can post events or start further pool work. The short wait delivers
        // those events, the second waitForDone catches any tasks they started, and processEvents
        // delivers the last queued signals.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        domainModel = new FakeDomainModel;
        document = new Document;
        document->setDomainModel(domainModel);
    }

    void cleanup()
    {
        // Settling first keeps pool tasks and queued signals from reaching the objects deleted
        // below.
        settle();
        delete document;
        delete domainModel;
    }

    // With a 100 ms load delay, id 1 is still loading when id 2 is set. Only one itemChanged
    // arrives, and it is for id 2, so the late result for id 1 is dropped.
    void quickSecondIdWins()
    {
        QSignalSpy changed(document, &Document::itemChanged);
        domainModel->loadDelayMs = 100;
        document->setDocumentId(1);
        document->setDocumentId(2);
        settle();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(document->document()->id(), 2ull);
        QCOMPARE(firstLabel(*document), QStringLiteral("label of 2"));
    }

    // Switching back to 1 while 2 loads must end on 1, with the late result for 2 ignored.
    void backToTheFirstBeforeTheSecondLoaded()
    {
        QVERIFY(show(1));
        domainModel->loadDelayMs = 100;
        document->setDocumentId(2);
        document->setDocumentId(1);
        settle();
        QCOMPARE(document->document()->id(), 1ull);
        QCOMPARE(firstLabel(*document), QStringLiteral("label of 1"));
    }

    void updateOfTheShownDocumentDoesNotRepointANewerLoad()
    {
        QVERIFY(show(1));
        domainModel->loadDelayMs = 100;
        document->setDocumentId(2);
        // An update signal for the previously shown id must not start a load that overrides the
        // pending load of id 2.
        emit domainModel->documentUpdated(1);
        settle();
        QCOMPARE(document->document()->id(), 2ull);
    }

    void sameIdLoadsNothing()
    {
        QVERIFY(show(1));
        QSignalSpy started(document, &Document::startedFetchingItem);
        document->setDocumentId(1);
        settle();
        QCOMPARE(started.count(), 0);
    }

    // Every call here must reach the fake as no call at all. That covers writes with no document,
    // a Document with no domain model, a flag and type equal to the stored red and "invoice",
    // blank label or person text, id 0, and a company with no aggregate id.
    void guardedWritesSendNothing()
    {
        // No document yet.
        document->flag(1);
        document->addLabel(QStringLiteral("x"));
        document->getById(0);
        // No domain model.
        Document unbound;
        unbound.setDocumentId(1);
        unbound.flag(1);
        QVERIFY(!unbound.document());

        QVERIFY(show(1));
        document->flag(vaj::model::Document::red);
        document->type(QStringLiteral("invoice"));
        document->addLabel(QStringLiteral("   "));
        document->addPerson(QString());
        document->removeDocumentPropertyById(TagType::Label, 0);
        document->bindDocumentProperty(vaj::search::PossibleCompany(0, QStringLiteral("No id"), QString()));
        settle();
        QCOMPARE(domainModel->calls(), QStringList());
    }

    // Calls arrive in the order the writes were made. Text is trimmed, so "  Taxes 2024 " becomes
    // "Taxes 2024", and the company carries the "ui.user" origin.
    void writesAreSentTrimmedWithTheirOrigin()
    {
        QVERIFY(show(1));
        document->addLabel(QStringLiteral("  Taxes 2024 "));
        document->addCompany(QStringLiteral(" ACME "));
        document->addLocation(QStringLiteral("Berlin"));
        document->addPerson(QStringLiteral("Ada"));
        document->removeDocumentPropertyById(TagType::Person, 9);
        document->bindDocumentProperty(
            vaj::search::PossibleCompany(0, QStringLiteral("P"), QStringLiteral("agg-1")));
        document->bindDocumentProperty(vaj::search::PossibleLabel(5, QStringLiteral("L")));
        settle();
        QCOMPARE(domainModel->calls(),
            QStringList({ "bindLabel Taxes 2024", "bindCompany ACME ui.user", "bindLocation Berlin",
                "bindPerson Ada", "unbind 2 9", "bindTag 1 agg-1", "bindTag 4 5" }));
    }

    // The flag is shown at once and the update is sent before any settle. The update receives an
    // object other than the displayed one, and the value survives the reload its documentUpdated
    // triggers.
    void flagShowsAtOnceAndTheWriteGetsACopy()
    {
        QVERIFY(show(1));
        document->flag(vaj::model::Document::green);
        QCOMPARE(document->document()->flag(), vaj::model::Document::green);
        QCOMPARE(domainModel->calls(), QStringList({ "update 1 flag=3 ui.user" }));
        QVERIFY(domainModel->lastUpdated() != document->document());
        settle(); // the write's documentUpdated reloads the stored state
        QCOMPARE(document->document()->flag(), vaj::model::Document::green);

        document->type(QStringLiteral("receipt"));
        QCOMPARE(document->document()->type(), QStringLiteral("receipt"));
        settle();
        QCOMPARE(document->document()->type(), QStringLiteral("receipt"));
    }

    // When a write fails, the optimistic value is shown first, then reverts asynchronously to the
    // stored red and "invoice"; hence the polling.
    void failedWriteBringsTheStoredValueBack()
    {
        QVERIFY(show(1));
        domainModel->writesSucceed = false;
        document->flag(vaj::model::Document::green);
        QCOMPARE(document->document()->flag(), vaj::model::Document::green);
        QTRY_COMPARE(document->document()->flag(), vaj::model::Document::red);
        document->type(QStringLiteral("receipt"));
        QTRY_COMPARE(document->document()->type(), QStringLiteral("invoice"));
    }

    // Signals about document 2, emitted from a pool thread, cause no load. One documentUpdated for
    // the shown document 1 causes exactly one load.
    void changesOfOtherDocumentsLoadNothing()
    {
        QVERIFY(show(1));
        const int loads = domainModel->loads();
        QtConcurrent::run([this] {
            emit domainModel->documentUpdated(2);
            emit domainModel->tagBoundToDocument(3, TagType::Label, 2);
        }).waitForFinished();
        settle();
        QCOMPARE(domainModel->loads(), loads);

        QtConcurrent::run([this] { emit domainModel->documentUpdated(1); }).waitForFinished();
        settle();
        QCOMPARE(domainModel->loads(), loads + 1);
    }

    // An empty but non-null query opens the search and runs it once. A bind then both reloads the
    // document and reruns the search. After a null query closes the search, an unbind still
    // reloads but searches nothing.
    void bindReloadsAndRerunsTheOpenSearch()
    {
        CountingProvider provider;
        document->setDbConnectionProvider(&provider);
        QVERIFY(show(1));
        document->setPossiblePropertyQuery(QStringLiteral(""));
        settle();
        QCOMPARE(provider.requests.load(), 1);

        const int loads = domainModel->loads();
        document->addLabel(QStringLiteral("New"));
        settle();
        QCOMPARE(domainModel->loads(), loads + 1);
        QCOMPARE(provider.requests.load(), 2);

        document->setPossiblePropertyQuery(QString()); // the dialog closed
        document->removeDocumentPropertyById(TagType::Label, 3);
        settle();
        QCOMPARE(domainModel->loads(), loads + 2);
        QCOMPARE(provider.requests.load(), 2);
    }

    void quickTypingSharesOneSearch()
    {
        CountingProvider provider;
        document->setDbConnectionProvider(&provider);
        QVERIFY(show(1));
        // Every search run empties the list once (its results here are empty).
        QSignalSpy runs(document->possiblePropertiesModel(), &QAbstractItemModel::modelReset);
        // The first keystroke searches at once; the next ones within the interval share one
        // search, run for the newest text when the interval ends.
        document->setPossiblePropertyQuery(QStringLiteral("m"));
        QCOMPARE(runs.count(), 1);
        document->setPossiblePropertyQuery(QStringLiteral("mu"));
        document->setPossiblePropertyQuery(QStringLiteral("mue"));
        // The two keystrokes inside the interval add nothing yet. QTRY then waits for their single
        // shared run, and the 300 ms pause confirms no third run follows.
        QCOMPARE(runs.count(), 1);
        QTRY_COMPARE(runs.count(), 2);
        QTest::qWait(300);
        QCOMPARE(runs.count(), 2);

        // Closing the dialog within the interval leaves nothing to run.
        document->setPossiblePropertyQuery(QStringLiteral("x"));
        document->setPossiblePropertyQuery(QString());
        QTest::qWait(300);
        QCOMPARE(runs.count(), 3);
    }
};

// Creates the application object and runs each private slot as a test.
QTEST_MAIN(TestDocumentViewModel)
#include "tst_documentviewmodel.moc"
