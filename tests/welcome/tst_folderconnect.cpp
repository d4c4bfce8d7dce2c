// The folder-connect page offscreen: its rows follow the registered storage locations, marks
// drive completeness and the hint, "Add more folders..." goes through the factory, and applying
// the marks never tears down a folder the user did not unmark.

#include "plugins/vaj.ui.welcome/folderconnectlistitem.h"
#include "plugins/vaj.ui.welcome/folderconnectmodel.h"
#include "plugins/vaj.ui.welcome/folderconnectpage.h"
#include "tests/welcome/welcomefakes.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <memory>

using test::FakeFactory;
using test::FakeLocation;
using vaj::core::StorageLocation;

// The two texts of the refusal box, which the main window's catalogue holds.
class SharedTexts : public QTranslator
{
public:
    QString translate(const char*, const char* id, const char*, int) const override
    {
        if (qstrcmp(id, "ErrorCantCreateWatchedFolder") == 0)
            return QStringLiteral("Can not add this folder");
        if (qstrcmp(id, "ErrorCantCreateWatchedFolderText") == 0)
            return QStringLiteral("This folder could not be added: %1");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

class tst_FolderConnect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowsFollowRegistrations();
    void marksDriveCompletenessAndHint();
    void connectFolders_data();
    void connectFolders();
    void addFolder_data();
    void addFolder();
    void cancelledAddLeavesLaterRegistrationsUnmarked();
    void refusingFactoryShowsTheBox();

private:
    FakeLocation* addLocation(const QString& name, int status = StorageLocation::Available)
    {
        auto* location = new FakeLocation(name, status, &m_owner);
        vaj::core::registerService<StorageLocation>(*m_context, location);
        return location;
    }
    FolderConnectPage* makePage()
    {
        m_page.reset(new FolderConnectPage(m_context));
        return m_page.get();
    }
    FolderConnectListItem* item(int row) const
    {
        auto* list = m_page->findChild<QListView*>(QStringLiteral("list"));
        return qobject_cast<FolderConnectListItem*>(list->indexWidget(m_page->model()->index(row)));
    }
    void clickConnect(int row)
    {
        item(row)->findChild<QPushButton*>(QStringLiteral("connectButton"))->click();
    }
    bool marked(int row) const
    {
        return m_page->model()->index(row).data(FolderConnectModel::ConnectedRole).toBool();
    }

    QTranslator m_translator;
    SharedTexts m_sharedTexts;
    QSharedPointer<test::FakePluginContext> m_context;
    QObject m_owner;
    std::unique_ptr<FolderConnectPage> m_page;
};

void tst_FolderConnect::initTestCase()
{
    QVERIFY(m_translator.load(QStringLiteral(":/vaj.ui.welcome/plugin_en.qm")));
    QCoreApplication::installTranslator(&m_translator);
    QCoreApplication::installTranslator(&m_sharedTexts);
}

void tst_FolderConnect::init()
{
    m_context.reset(new test::FakePluginContext(QStringLiteral("vaj.ui.welcome")));
}

void tst_FolderConnect::cleanup()
{
    m_page.reset();
    qDeleteAll(m_owner.children());
    m_context.reset();
}

void tst_FolderConnect::rowsFollowRegistrations()
{
    addLocation(QStringLiteral("Documents"));
    addLocation(QStringLiteral("Downloads"));
    addLocation(QStringLiteral("Scans"));
    // Not a storage location: no row.
    m_context->registerService(vaj::core::serviceId<StorageLocation>(), new QObject(&m_owner));
    FolderConnectPage* page = makePage();
    FolderConnectModel* model = page->model();

    QSignalSpy inserted(model, &FolderConnectModel::rowsInserted);
    QSignalSpy complete(page, &FolderConnectPage::completeChanged);
    addLocation(QStringLiteral("Later"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(inserted.at(0).at(2).toInt(), 3);
    QCOMPARE(complete.count(), 1);

    const QStringList names { "Documents", "Downloads", "Scans", "Later" };
    QCOMPARE(model->rowCount(), names.size());
    QCOMPARE(page->findChildren<FolderConnectListItem*>().size(), names.size());
    for (int row = 0; row < names.size(); ++row) {
        const QString path = QStringLiteral("/home/user/") + names.at(row);
        QCOMPARE(model->index(row).data().toString(), names.at(row));
        QCOMPARE(model->index(row).data(Qt::ToolTipRole).toString(), path);
        auto* name = item(row)->findChild<QLabel*>(QStringLiteral("folderNameLabel"));
        QCOMPARE(name->text(), names.at(row));
        QCOMPARE(name->toolTip(), path);
        QCOMPARE(item(row)->findChild<QLabel*>(QStringLiteral("folderIconLabel"))->toolTip(), path);
        QCOMPARE(item(row)
                     ->findChild<QLabel*>(QStringLiteral("folderIconLabel"))
                     ->pixmap(Qt::ReturnByValue)
                     .size(),
            QSize(32, 24));
        QVERIFY(!marked(row));
    }
    QVERIFY(!page->isComplete());
}

void tst_FolderConnect::marksDriveCompletenessAndHint()
{
    addLocation(QStringLiteral("Documents"));
    addLocation(QStringLiteral("Downloads"));
    FolderConnectPage* page = makePage();
    page->setHintDelay(20);
    page->show();
    auto* hint = page->findChild<QLabel*>(QStringLiteral("continueHint"));
    auto* timer = page->findChild<QTimer*>();
    QVERIFY(!hint->isVisible());
    QVERIFY(timer->isActive());
    QTRY_VERIFY(hint->isVisible());

    QSignalSpy complete(page, &FolderConnectPage::completeChanged);
    clickConnect(1);
    QVERIFY(marked(1));
    QVERIFY(page->isComplete());
    QCOMPARE(complete.count(), 1);
    QVERIFY(!hint->isVisible());
    QVERIFY(!timer->isActive());
    auto* button = item(1)->findChild<QPushButton*>(QStringLiteral("connectButton"));
    QCOMPARE(button->text(), QStringLiteral("Disconnect"));
    QVERIFY(item(1)->findChild<QLabel*>(QStringLiteral("folderConnectIndicator"))->isVisible());
    QVERIFY(!item(0)->findChild<QLabel*>(QStringLiteral("folderConnectIndicator"))->isVisible());

    // Unmarking the last marked row starts the countdown again.
    clickConnect(1);
    QVERIFY(!page->isComplete());
    QCOMPARE(complete.count(), 2);
    QCOMPARE(button->text(), QStringLiteral("Connect"));
    QVERIFY(!item(1)->findChild<QLabel*>(QStringLiteral("folderConnectIndicator"))->isVisible());
    QVERIFY(timer->isActive());
    QTRY_VERIFY(hint->isVisible());
}

void tst_FolderConnect::connectFolders_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("startsMarked");
    QTest::addColumn<bool>("userToggles");
    QTest::addColumn<int>("activations");
    QTest::addColumn<int>("disconnects");

    const int available = StorageLocation::Available, active = StorageLocation::Active,
              erroneous = StorageLocation::Erroneous, disconnected = StorageLocation::Disconnected;
    QTest::newRow("available, left unmarked") << available << false << false << 0 << 0;
    QTest::newRow("available, marked") << available << false << true << 1 << 0;
    QTest::newRow("active, left marked") << active << true << false << 0 << 0;
    QTest::newRow("active, unmarked") << active << true << true << 0 << 1;
    QTest::newRow("erroneous, left marked") << erroneous << true << false << 0 << 0;
    QTest::newRow("erroneous, unmarked") << erroneous << true << true << 0 << 1;
    QTest::newRow("disconnected, left unmarked") << disconnected << false << false << 0 << 0;
    QTest::newRow("disconnected, marked") << disconnected << false << true << 1 << 0;
}

void tst_FolderConnect::connectFolders()
{
    QFETCH(int, status);
    QFETCH(bool, startsMarked);
    QFETCH(bool, userToggles);
    QFETCH(int, activations);
    QFETCH(int, disconnects);

    FakeLocation* location = addLocation(QStringLiteral("Folder"), status);
    FolderConnectPage* page = makePage();
    QCOMPARE(marked(0), startsMarked);
    QCOMPARE(page->isComplete(), startsMarked);
    if (userToggles)
        clickConnect(0);
    page->connectFolders();
    QCOMPARE(location->activations, activations);
    QCOMPARE(location->disconnects, disconnects);
}

void tst_FolderConnect::addFolder_data()
{
    QTest::addColumn<int>("reusedStatus");
    // -1: the factory makes a new location, registered inside create.
    QTest::newRow("new folder") << -1;
    QTest::newRow("offered folder reused") << int(StorageLocation::Available);
    QTest::newRow("disconnected folder reused") << int(StorageLocation::Disconnected);
}

void tst_FolderConnect::addFolder()
{
    QFETCH(int, reusedStatus);
    addLocation(QStringLiteral("Downloads"));
    FakeLocation* reused
        = reusedStatus >= 0 ? addLocation(QStringLiteral("Documents"), reusedStatus) : nullptr;
    auto* factory = new FakeFactory(QStringLiteral("WatchedFolder"), &m_owner);
    factory->choose = [this, reused]() -> StorageLocation* {
        return reused ? reused : addLocation(QStringLiteral("Chosen"));
    };
    vaj::core::registerService<vaj::core::StorageLocationFactory>(*m_context, factory);
    FolderConnectPage* page = makePage();
    const int rowsBefore = page->model()->rowCount();

    QSignalSpy complete(page, &FolderConnectPage::completeChanged);
    page->findChild<QPushButton*>(QStringLiteral("addFolder"))->click();
    QCOMPARE(factory->creates, 1);
    QCOMPARE(factory->createParent, page);
    QCOMPARE(page->model()->rowCount(), reused ? rowsBefore : rowsBefore + 1);
    QCOMPARE(page->findChildren<FolderConnectListItem*>().size(), page->model()->rowCount());
    const int chosenRow = page->model()->rowCount() - 1;
    QVERIFY(marked(chosenRow));
    QVERIFY(!marked(0));
    QCOMPARE(page->model()->connectedCount(), 1);
    QVERIFY(page->isComplete());
    QVERIFY(complete.count() >= 1);
    QCOMPARE(item(chosenRow)->findChild<QPushButton*>(QStringLiteral("connectButton"))->text(),
        QStringLiteral("Disconnect"));
}

void tst_FolderConnect::cancelledAddLeavesLaterRegistrationsUnmarked()
{
    auto* factory = new FakeFactory(QStringLiteral("WatchedFolder"), &m_owner);
    vaj::core::registerService<vaj::core::StorageLocationFactory>(*m_context, factory);
    FolderConnectPage* page = makePage();
    page->addFolder();
    QCOMPARE(factory->creates, 1);
    addLocation(QStringLiteral("Elsewhere"));
    QCOMPARE(page->model()->rowCount(), 1);
    QVERIFY(!marked(0));
    QVERIFY(!page->isComplete());
}

void tst_FolderConnect::refusingFactoryShowsTheBox()
{
    // Skipped: another kind of factory, and one that does not answer its interface.
    auto* otherKind = new FakeFactory(QStringLiteral("Mail"), &m_owner);
    vaj::core::registerService<vaj::core::StorageLocationFactory>(*m_context, otherKind);
    auto* notAFactory = new QObject(&m_owner);
    notAFactory->setProperty("id", QStringLiteral("WatchedFolder"));
    m_context->registerService(vaj::core::serviceId<vaj::core::StorageLocationFactory>(), notAFactory);
    auto* refusing = new FakeFactory(QStringLiteral("WatchedFolder"), &m_owner);
    refusing->refusal = QStringLiteral("the disk is full");
    vaj::core::registerService<vaj::core::StorageLocationFactory>(*m_context, refusing);

    FolderConnectPage* page = makePage();
    QStringList boxes;
    QWidget* boxParent = nullptr;
    page->model()->setErrorBox([&](QWidget* parent, const QString& title, const QString& text) {
        boxParent = parent;
        boxes << title << text;
    });
    page->addFolder();
    QCOMPARE(otherKind->creates, 0);
    QCOMPARE(refusing->creates, 0);
    QCOMPARE(boxParent, page);
    QCOMPARE(boxes,
        QStringList({ "Can not add this folder", "This folder could not be added: the disk is full" }));
    QVERIFY(m_context->recordingLogger(QStringLiteral("welcome"))
                ->matching(QStringLiteral("DEBUG StorageLocationFactory cannot be cast to its interface"))
                .size()
        == 1);
    QCOMPARE(page->model()->rowCount(), 0);
}

QTEST_MAIN(tst_FolderConnect)
#include "tst_folderconnect.moc"
