/*
 * Tests DetailsViewImpl, the detail-view service that builds the pane placed into a QScrollArea
 * and switches it between a results summary and a shared DetailsView. The English catalogue is
 * installed for the whole run; each test gets a fresh plug-in context, domain model, service, area
 * and a two-row result model whose rows carry ids 1 and 2 at Qt::UserRole. The pane's layout is a
 * QStackedLayout whose current widget is either the summary page, read through
 * lblNumberOfDocuments, or a DetailsView. Result models reach the service through
 * onViewQAIM_Available or the descriptor's signal, and setSelection picks the page shown.
 */
#include "panedomainmodel.h"
#include "plugins/vaj.ui.DocumentView/detailspane/detailsview.h"
#include "plugins/vaj.ui.DocumentView/detailspane/detailsviewimpl.h"
#include "plugins/vaj.ui.DocumentView/detailspane/registerdetailsview.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakesearcher.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTranslator>
#include <QtTest>

using vaj::ui::DetailsView;
using vaj::ui::DetailsViewImpl;

namespace {

// Announces the result model of each view it makes, as the documents view descriptor does.
class Descriptor : public QObject
{
    Q_OBJECT
signals:
    // The signal registerDetailsView is handed with the descriptor; the test emits it to feed a
    // result model.
    void availableViewQAIM(QAbstractItemModel* model);
};

} // namespace

class TestDetailsViewImpl : public QObject
{
    Q_OBJECT

private:
    QTranslator catalogue;
    QSharedPointer<test::FakePluginContext> context;
    PaneDomainModel* model = nullptr;
    DetailsViewImpl* service = nullptr;
    QScrollArea* area = nullptr;
    QStandardItemModel* results = nullptr;

    // The pane as the main window holds it.
    QWidget* pane() { return area->widget(); }
    // Null when the pane's layout is not a QStackedLayout, which makes countText report "<no
    // summary>".
    QWidget* page()
    {
        auto* stack = qobject_cast<QStackedLayout*>(pane()->layout());
        return stack ? stack->currentWidget() : nullptr;
    }
    QString countText()
    {
        auto* label = page() ? page()->findChild<QLabel*>(QStringLiteral("lblNumberOfDocuments")) : nullptr;
        return label ? label->text() : QStringLiteral("<no summary>");
    }
    // A failed QVERIFY here returns only from this helper; the failure is still recorded and the
    // calling test goes on.
    void placePane()
    {
        QWidget* widget = service->createWidget(area);
        QVERIFY(widget);
        area->setWidget(widget);
    }
    QModelIndexList rows(std::initializer_list<int> numbers)
    {
        QModelIndexList list;
        for (int row : numbers)
            list.append(results->index(row, 0));
        return list;
    }
    // Rows are named "doc 1", "doc 2", … and carry ids 1, 2, … at Qt::UserRole.
    void setRows(int count)
    {
        results->clear();
        for (int i = 0; i < count; ++i) {
            auto* item = new QStandardItem(QStringLiteral("doc %1").arg(i + 1));
            item->setData(qulonglong(i + 1), Qt::UserRole);
            results->appendRow(item);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(catalogue.load(QStringLiteral(":/vaj.ui.DocumentView/plugin_en.qm")));
        QCoreApplication::installTranslator(&catalogue);
    }

    void countHasPluralForms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "en" << 0 << "0 Documents";
        QTest::newRow("one") << "en" << 1 << "1 Document";
        QTest::newRow("several") << "en" << 2 << "2 Documents";
        QTest::newRow("one, German") << "de" << 1 << "1 Dokument";
        QTest::newRow("none, German") << "de" << 0 << "0 Dokumente";
    }

    // The run-wide catalogue is swapped out before the pane is built and put back before QCOMPARE,
    // which returns early on failure and would otherwise leave the wrong translator installed;
    // e.g. German 0 reads "0 Dokumente" and German 1 "1 Dokument".
    void countHasPluralForms()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/vaj.ui.DocumentView/plugin_%1.qm").arg(language)));
        QCoreApplication::removeTranslator(&catalogue);
        QCoreApplication::installTranslator(&translator);
        placePane();
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QString::number(i);
        QStringListModel found(names);
        service->onViewQAIM_Available(&found);
        service->setSelection({});
        const QString shown = countText();
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::installTranslator(&catalogue);
        QCOMPARE(shown, text);
    }

    void init()
    {
        context.reset(new test::FakePluginContext);
        model = new PaneDomainModel;
        service = new DetailsViewImpl(context);
        area = new QScrollArea;
        results = new QStandardItemModel;
        setRows(2);
    }

    void cleanup()
    {
        // The area takes the placed pane with it; the domain model goes only after pool work and
        // posted events have run, and the context last.
        delete area;
        delete service;
        delete results;
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        delete model;
        context.reset();
    }

    void summaryCountsTheResults()
    {
        placePane();
        QCOMPARE(pane()->objectName(), QStringLiteral("mainDetailsView"));
        service->setSelection({});
        // With no result model yet the summary reads "N/A".
        QCOMPARE(countText(), QStringLiteral("N/A"));

        QStringListModel found({ QStringLiteral("a"), QStringLiteral("b") });
        service->onViewQAIM_Available(&found);
        service->setSelection({});
        QCOMPARE(countText(), QStringLiteral("2 Documents"));
        // Resetting the string list updates the count without another setSelection.
        found.setStringList({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }); // a reset
        QCOMPARE(countText(), QStringLiteral("3 Documents"));
    }

    void longResultCountsItsWholeList()
    {
        // A long list comes as its first page and then its rest as inserted rows.
        test::FakeSearcher searcher;
        placePane();
        service->onViewQAIM_Available(searcher.foundItemsModel());
        service->setSelection({});
        // 1000 rows as the first page, then 1500 inserted rows numbered from 1001, give 2500;
        // replacing the list with 3 rows counts 3.
        searcher.setFound(test::FakeSearcher::items(1000));
        QCOMPARE(countText(), QStringLiteral("1000 Documents"));
        searcher.appendFound(test::FakeSearcher::items(1500, 1001));
        QCOMPARE(countText(), QStringLiteral("2500 Documents"));
        searcher.setFound(test::FakeSearcher::items(3));
        QCOMPARE(countText(), QStringLiteral("3 Documents"));
    }

    void selectionsShareOneDetailsView()
    {
        context->registerService("vaj.model.DomainModel", model);
        placePane();
        service->onViewQAIM_Available(results);
        service->setSelection(rows({ 0, 1 }));
        QPointer<DetailsView> first = qobject_cast<DetailsView*>(page());
        QVERIFY(first);
        // Two selected rows still show a DetailsView, and the domain model counts one load.
        QTRY_COMPARE(model->loads(), 1);

        service->setSelection(rows({ 1 }));
        // A new non-empty selection keeps the same DetailsView and only loads again.
        QCOMPARE(qobject_cast<DetailsView*>(page()), first.data());
        QTRY_COMPARE(model->loads(), 2);

        service->setSelection({});
        // An empty selection deletes the DetailsView and shows the summary; the next selection
        // builds a new one.
        QVERIFY(!first);
        QCOMPARE(countText(), QStringLiteral("2 Documents"));
        service->setSelection(rows({ 0 }));
        auto* second = qobject_cast<DetailsView*>(page());
        QVERIFY(second);
        QVERIFY(second != first.data());
    }

    void selectionBeforeDomainModelShowsSummary()
    {
        placePane();
        service->onViewQAIM_Available(results);
        service->setSelection(rows({ 0 }));
        // Without a registered domain model a selection keeps the summary; once the service is
        // registered, the same selection shows details.
        QCOMPARE(countText(), QStringLiteral("2 Documents"));

        context->registerService("vaj.model.DomainModel", model);
        service->setSelection(rows({ 0 }));
        QVERIFY(qobject_cast<DetailsView*>(page()));
    }

    void paneTakenOutIsBuiltAgain()
    {
        service->setSelection(rows({ 0 })); // before any pane: nothing
        placePane();
        QPointer<QWidget> old = pane();
        // While its pane exists the service builds no second one and returns null.
        QVERIFY(!service->createWidget(area));

        // What the main window does at every view build.
        area->takeWidget();
        old->deleteLater();
        QWidget* fresh = service->createWidget(area);
        QVERIFY(fresh);
        QVERIFY(fresh != old.data());
        area->setWidget(fresh);
        service->setSelection({});
        QCOMPARE(countText(), QStringLiteral("N/A"));
        // The summary works before and after the old pane's deferred deletion runs, so deleting
        // the old pane does not take the new one down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        service->setSelection({});
        QCOMPARE(countText(), QStringLiteral("N/A"));
    }

    void pluginStartRegistersOneServiceFedByTheDescriptor()
    {
        QObject plugin;
        Descriptor descriptor;
        DetailsViewImpl* registered = vaj::ui::registerDetailsView(context, &plugin, &descriptor);
        // The service is parented to the plugin object and is the only one registered under
        // "vaj.ui.DetailView", castable to the DetailView interface.
        QCOMPARE(registered->parent(), &plugin);
        QCOMPARE(context->services("vaj.ui.DetailView"), QList<QObject*> { registered });
        QVERIFY(qobject_cast<vaj::ui::DetailView*>(context->service("vaj.ui.DetailView")));

        area->setWidget(registered->createWidget(area));
        QStringListModel found({ QStringLiteral("a") });
        emit descriptor.availableViewQAIM(&found);
        registered->setSelection({});
        QCOMPARE(countText(), QStringLiteral("1 Document"));
    }

    void resultModelIsGuarded()
    {
        placePane();
        service->onViewQAIM_Available(results);
        // The result model is deleted after being handed in; the summary then falls back to "N/A"
        // instead of reading it.
        delete results;
        results = new QStandardItemModel;
        service->setSelection({});
        QCOMPARE(countText(), QStringLiteral("N/A"));
    }
};

QTEST_MAIN(TestDetailsViewImpl)
#include "tst_detailsviewimpl.moc"
