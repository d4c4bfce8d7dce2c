// The companies view with fake services: navigation on activation, sorting, the model chain, the
// item views it adjusts, and logos from a fake API server on loopback over TLS.
#include "plugins/vaj.ui.CompaniesView/companiesmodel.h"
#include "plugins/vaj.ui.CompaniesView/companiesview.h"
#include "plugins/vaj.ui.CompaniesView/companiesviewdelegate.h"
#include "plugins/vaj.ui.CompaniesView/taskgroup.h"
#include "tests/support/pngbytes.h"
#include "tests/support/testdatabase.h"
#include "tests/support/tlstestserver.h"
#include "tests/support/ui/fakenavigator.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "util/ui/util/companylogoproviderproxy.h"

#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

using vaj::test::TlsHttpServer;
using vaj::ui::CompaniesView;
using vaj::ui::util::CompanyLogoProviderProxy;

namespace {

// The fake server answers requests under this id with a redirect to a PNG, so only companies with
// this aggregate id get a logo.
const QString logoId = QStringLiteral("6f1c0001-0b3e-4c5d-9a7b-0123456789ab");
// The company icon that is shown before a logo arrives.
const QString companyIcon = QStringLiteral(":/vaj.ui.DocumentView/images/ui_ico_inspector_tag_company.png");

// Renders the icon at 24x24 in one pixel format, so two icons can be compared pixel by pixel.
QImage pictureOf(const QVariant& decoration)
{
    return decoration.value<QIcon>().pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_CompaniesView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void activationNavigatesForOneSelectedCompany_data();
    void activationNavigatesForOneSelectedCompany();
    void sortsByNameWithoutRegardToCase();
    void modelChainKeptWhileItLives();
    void listAndTableAdjusted();
    void delegatePaintsSelectedItem();
    void companyIconThenLogo();

private:
    void addCompany(const QString& name, const QString& aggregateId = {});
    QAbstractItemModel* modelWithRows(int rows);
    QStringList shownNames(QAbstractItemModel* model) const;

    vaj::test::TestCertificates m_certificates;
    std::unique_ptr<TlsHttpServer> m_server;
    // Loaded once in initTestCase() and installed only while listAndTableAdjusted() checks the
    // German texts.
    QTranslator m_german;
    // Made on first use by addCompany(), so tests without companies need no database.
    std::unique_ptr<TestDatabase> m_db;
    QSharedPointer<test::FakePluginContext> m_context;
    std::shared_ptr<vaj::ui::TaskGroup> m_tasks;
    std::unique_ptr<CompaniesView> m_view;
    // The one document that every company is tagged with, so that each company has a document.
    qulonglong m_document = 0;
};

void tst_CompaniesView::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), "the openssl tool makes the test certificates");
    QSslConfiguration configuration = m_certificates.clientConfiguration();
    // Set as the default configuration, so new sockets that have no configuration of their own use
    // the test certificates.
    configuration.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
    QSslConfiguration::setDefaultConfiguration(configuration);
    m_server = std::make_unique<TlsHttpServer>(m_certificates, [this](const QByteArray& head) {
        // The path is the second field of the request line, for example "GET /png/logo HTTP/1.1"
        // gives "/png/logo".
        const QByteArray path = head.split(' ').value(1);
        TlsHttpServer::Reply reply;
        reply.contentType = "image/png";
        if (path == "/png/logo") {
            // A 200x100 PNG; companyIconThenLogo() expects it offered at 100x50.
            reply.body = test::pngBytes(200, 100);
        } else if (path.startsWith("/" + logoId.toLatin1() + "/logo")) {
            // Any path that starts with the id's logo path is redirected to /png/logo on the same
            // server; every other path gets a 404.
            reply.status = 302;
            reply.headers = "Location: " + m_server->origin().toLatin1() + "/png/logo\r\n";
        } else {
            reply.status = 404;
        }
        return reply;
    });
    QVERIFY(m_server->isListening());
    CompanyLogoProviderProxy::setApiServer(QUrl(m_server->origin()));
    // The directory comes from a macro the build defines.
    QVERIFY(m_german.load(QStringLiteral(VAJ_COMPANIES_QM_DIR "/plugin_de.qm")));
}

void tst_CompaniesView::cleanupTestCase()
{
    // Also removes the translator if listAndTableAdjusted() failed before removing it itself.
    QCoreApplication::removeTranslator(&m_german);
}

void tst_CompaniesView::init()
{
    // Both caches are emptied, so a logo from an earlier test cannot show up without a request.
    QPixmapCache::clear();
    QDir(CompanyLogoProviderProxy::diskCacheDirectory()).removeRecursively();
    m_context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.CompaniesView"));
    m_tasks = std::make_shared<vaj::ui::TaskGroup>();
    m_view = std::make_unique<CompaniesView>(m_context, m_tasks);
}

void tst_CompaniesView::cleanup()
{
    // The view goes first, then its tasks are waited for, and only then do the context and the
    // database go, so no task is still running when the database is dropped.
    m_view.reset();
    m_tasks->closeAndWait();
    m_context.reset();
    m_db.reset();
}

void tst_CompaniesView::addCompany(const QString& name, const QString& aggregateId)
{
    // Made on first use: only the tests with companies need a library.
    if (!m_db) {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Hold::Nothing);
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        QVERIFY(
            m_db->exec(QStringLiteral("insert into [Documents]([name], [fileName]) values ('a', 'a')"), {}));
        m_document = m_db->scalar(QStringLiteral("select max([id]) from [Documents]")).toULongLong();
    }
    QVERIFY(m_db->exec(QStringLiteral("insert into [Tags]([name], [type]) values (?, 'company')"), { name }));
    const QVariant tag = m_db->scalar(QStringLiteral("select max([id]) from [Tags]"));
    QVERIFY(m_db->exec(
        QStringLiteral("insert into [Companies]([tagId], [displayName]) values (?, ?)"), { tag, name }));
    const QVariant company = m_db->scalar(QStringLiteral("select max([id]) from [Companies]"));
    // Linking each company to the one document is what gets it listed.
    QVERIFY(m_db->exec(QStringLiteral("insert into [DocumentsTags]([documentId], [tagId]) values (?, ?)"),
        { m_document, tag }));
    if (!aggregateId.isEmpty())
        QVERIFY(m_db->exec(
            QStringLiteral("insert into [SyncInfo]([modelType], [modelId], [aggregateId]) values (3, ?, ?)"),
            { company, aggregateId }));
}

// The view's model once the provider is registered and the first rows are in; null when they
// never come.
QAbstractItemModel* tst_CompaniesView::modelWithRows(int rows)
{
    // Fetched before the provider is registered; registering it is what lets the rows come.
    QAbstractItemModel* model = m_view->model();
    m_context->registerService("vaj.model.DbConnectionProvider", dynamic_cast<QObject*>(m_db->provider()));
    // Waits for up to 20 seconds for exactly the given row count, and returns null if it never
    // comes.
    return QTest::qWaitFor([&] { return model->rowCount() == rows; }, 20000) ? model : nullptr;
}

// In the view's own order, unsorted, because the tests check the sort order.
QStringList tst_CompaniesView::shownNames(QAbstractItemModel* model) const
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

void tst_CompaniesView::activationNavigatesForOneSelectedCompany_data()
{
    QTest::addColumn<QList<int>>("selectedRows");
    QTest::addColumn<bool>("withNavigator");
    QTest::addColumn<QList<QUrl>>("urls");
    // Row 1 holds id 42, so the expected URL carries 42.
    QTest::newRow("one") << QList<int> { 1 } << true << QList<QUrl> { QUrl("/documents?company=42") };
    QTest::newRow("none") << QList<int> {} << true << QList<QUrl> {};
    QTest::newRow("two") << QList<int> { 0, 1 } << true << QList<QUrl> {};
    QTest::newRow("no navigator") << QList<int> { 1 } << false << QList<QUrl> {};
}

void tst_CompaniesView::activationNavigatesForOneSelectedCompany()
{
    QFETCH(QList<int>, selectedRows);
    QFETCH(bool, withNavigator);
    QFETCH(QList<QUrl>, urls);
    test::FakeNavigator navigator;
    if (withNavigator)
        m_context->registerService("vaj.ui.Navigator", &navigator);
    QStandardItemModel companies;
    // Each row keeps its id in Qt::UserRole: row 0 has 7 and row 1 has 42.
    for (int id : { 7, 42 }) {
        auto* item = new QStandardItem(QStringLiteral("company %1").arg(id));
        item->setData(id, Qt::UserRole);
        companies.appendRow(item);
    }
    QTableView table;
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setModel(&companies);
    // The activation below only navigates once the view has customized the table.
    m_view->customize(&table);
    for (int row : selectedRows)
        table.selectionModel()->select(
            companies.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row 0 is activated while row 1 is selected, and the expected URL carries 42: the id comes
    // from the one selected row, not from the activated index.
    emit table.activated(companies.index(0, 0));
    QCOMPARE(navigator.urls, urls);
}

void tst_CompaniesView::sortsByNameWithoutRegardToCase()
{
    for (const char* name : { "zeta", "Acme", "Alpha", "acme" })
        addCompany(QString::fromLatin1(name));
    QAbstractItemModel* model = modelWithRows(4);
    QVERIFY(model);
    QStringList names = shownNames(model);
    // Both spellings of acme come first, in either order.
    QCOMPARE(names.mid(0, 2).join(QLatin1Char(',')).toLower(), QStringLiteral("acme,acme"));
    QCOMPARE(names.mid(2), (QStringList { "Alpha", "zeta" }));
    // Any key sorts by name.
    m_view->sort(QStringLiteral("no such key"), Qt::DescendingOrder);
    names = shownNames(model);
    QCOMPARE(names.first(), QStringLiteral("zeta"));
    QCOMPARE(names.at(1), QStringLiteral("Alpha"));
    // Name is the only sort option offered.
    QCOMPARE(m_view->sortOptions(),
        (QMap<QString, QVariant> { { QStringLiteral("Name"), QStringLiteral("name") } }));
}

void tst_CompaniesView::modelChainKeptWhileItLives()
{
    m_view->sort(QVariant(), Qt::DescendingOrder); // before the chain: nothing happens
    addCompany(QStringLiteral("Acme"));
    QAbstractItemModel* model = modelWithRows(1);
    QVERIFY(model);
    QCOMPARE(m_view->model(), model);
    // The view's model is the logo proxy, and the view owns it.
    QVERIFY(qobject_cast<CompanyLogoProviderProxy*>(model));
    QCOMPARE(model->parent(), m_view.get());
    delete model;
    // A new chain, with its own companies model bound to the provider.
    QAbstractItemModel* again = m_view->model();
    QVERIFY(again);
    QTRY_COMPARE_WITH_TIMEOUT(again->rowCount(), 1, 20000);
    QCOMPARE(m_view->findChildren<vaj::ui::CompaniesModel*>().size(), 2);
}

void tst_CompaniesView::listAndTableAdjusted()
{
    addCompany(QStringLiteral("Acme"));
    QAbstractItemModel* model = modelWithRows(1);
    QVERIFY(model);
    QListView list;
    list.setModel(model);
    m_view->customize(&list);
    // The list view is set to 100x90 icons with a spacing of 30.
    QCOMPARE(list.iconSize(), QSize(100, 90));
    QCOMPARE(list.spacing(), 30);
    auto* delegate = qobject_cast<vaj::CompaniesViewDelegate*>(list.itemDelegate());
    QVERIFY(delegate);
    // The list gets the companies delegate, owned by the view.
    QCOMPARE(delegate->parent(), m_view.get());
    // Wider than its picture, for the company's name under it.
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), model->index(0, 0)), QSize(150, 90));

    QCoreApplication::installTranslator(&m_german);
    QTableView table;
    table.setModel(model);
    m_view->customize(&table);
    // Only list views get the companies delegate.
    QVERIFY(!qobject_cast<vaj::CompaniesViewDelegate*>(table.itemDelegate()));
    QStringList headers;
    for (int section = 0; section < model->columnCount(); ++section)
        headers << model->headerData(section, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList { "Name", "Webseite", "E-Mail", "Telefon", "Fax" }));
    QCOMPARE(m_view->title(), QStringLiteral("Firmen"));
    // Removed here so later tests see the untranslated texts.
    QCoreApplication::removeTranslator(&m_german);
}

void tst_CompaniesView::delegatePaintsSelectedItem()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("A company with a name far too long for its item")));
    // The canvas has the same size as the item's rectangle.
    QImage canvas(100, 90, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 90);
    option.state = QStyle::State_Selected | QStyle::State_Enabled;
    option.palette.setColor(QPalette::Highlight, Qt::blue);
    option.palette.setColor(QPalette::HighlightedText, Qt::yellow);
    {
        QPainter painter(&canvas);
        vaj::CompaniesViewDelegate().paint(&painter, option, model.index(0, 0));
    }
    // A corner pixel away from the text shows the highlight colour.
    QCOMPARE(canvas.pixelColor(2, 2), QColor(Qt::blue));
    bool textDrawn = false;
    for (int y = 45; y < 90 && !textDrawn; ++y)
        for (int x = 0; x < 100 && !textDrawn; ++x)
            textDrawn = canvas.pixelColor(x, y).red() > 128 && canvas.pixelColor(x, y).blue() < 128;
    QVERIFY2(textDrawn, "the name in the highlighted-text colour in the lower half");
}

void tst_CompaniesView::companyIconThenLogo()
{
    addCompany(QStringLiteral("Acme"), logoId);
    QAbstractItemModel* model = modelWithRows(1);
    QVERIFY(model);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // Before the logo arrives, the decoration is the company icon.
    QCOMPARE(pictureOf(model->index(0, 0).data(Qt::DecorationRole)), pictureOf(QIcon(companyIcon)));
    // Stops two null images from comparing equal.
    QVERIFY(!pictureOf(QIcon(companyIcon)).isNull());
    // dataChanged tells the test that the logo has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 20000);
    const QIcon logo = model->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    // The server's 200x100 PNG is offered at 100x50.
    QCOMPARE(logo.availableSizes(), QList<QSize> { QSize(100, 50) });
}

QTEST_MAIN(tst_CompaniesView)
#include "tst_companiesview.moc"
