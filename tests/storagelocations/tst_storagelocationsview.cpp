// The storage-locations page with locations whose status changes on their own thread, as the
// folder watchers' does, and with the message boxes answered by the test; a row's repair dialogs
// as the desktop shows them.
#include "plugins/vaj.ui.main/storagelocations/storagelocationsview.h"
#include "plugins/vaj.ui.main/storagelocations/storagelocationswidget.h"
#include "plugins/vaj.ui.main/storagelocations/storagelocationviewitem.h"
#include "vaj/core/storagelocation.h"
#include "vaj/core/storagelocationfactory.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>

using vaj::core::StorageLocation;

namespace {

// A location on a thread of its own: status changes are made and announced there.
class Location : public QObject, public StorageLocation
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocation)
public:
    // The constructor runs on the test thread: it sets the properties and connects the queued
    // signals first, then moves the object. After the move, applyStatus and applyMove run on the
    // location thread whichever thread emits. The object has no parent, which moveToThread
    // requires.
    Location(const QString& name, int status, QThread* thread)
        : m_status(status)
    {
        setProperty("name", name);
        // For "Docs" this gives "/home/user/Docs", the path the tests expect in the row's tooltip
        // and in its "It was at" error text.
        setProperty("description", "/home/user/" + name);
        // A queued signal of its own rather than a functor posted each time: the functor's last
        // reference may drop on either thread, which the thread sanitizer cannot order.
        connect(this, &Location::statusRequested, this, &Location::applyStatus, Qt::QueuedConnection);
        connect(this, &Location::moveRequested, this, &Location::applyMove, Qt::QueuedConnection);
        // A 64 by 64 icon; rowsByStatus expects the row's icon label to hold a 32 by 32 pixmap.
        setProperty("icon", QVariant::fromValue(QImage(64, 64, QImage::Format_ARGB32)));
        moveToThread(thread);
    }

    QObject* asQObject() override { return this; }
    // The view reads the status from its own thread while applyStatus writes it on the location
    // thread, which is why m_status is atomic.
    int status() override { return m_status; }
    // Asks as the folder watcher does: where the folder is now, then, for a folder it refuses, that
    // it cannot be used.
    bool repair(const vaj::core::RepairPrompts& prompts) override
    {
        // Every answer is recorded, including an empty one. With Prompts::folder left empty,
        // buttonsReachTheLocation expects repairChoices to be { "" } and no refusal shown.
        const QString chosen = prompts.chooseNewPlace(property("name").toString());
        repairChoices << chosen;
        if (chosen.isEmpty())
            return false;
        // A refusal is shown only after a non-empty choice, so a cancelled prompt never leads to
        // the "Folder cannot be used" message.
        if (refuseRepair) {
            prompts.showRefusal();
            return false;
        }
        return true;
    }
    // The count goes up at once on the caller's thread, while the Disconnected status arrives
    // later through the queued signal. buttonsReachTheLocation checks the count without waiting,
    // but waits for the row to go.
    void disconnect() override
    {
        ++disconnects;
        setStatusLater(Disconnected);
    }
    QAction* configureAction() override { return nullptr; }

    // Changes the status on the location's thread, as the folder watcher does.
    void setStatusLater(int status) { emit statusRequested(status); }
    // Follows the folder to path on the location's thread, as a repair of the folder watcher does.
    void moveLater(const QString& path) { emit moveRequested(path); }

    // These are atomic because activate runs on the location thread while the test reads the
    // counts on the main thread.
    std::atomic<int> activations { 0 };
    std::atomic<int> disconnects { 0 };
    // Written by repair, which a button click reaches on the main thread. The test reads it right
    // after the click.
    QStringList repairChoices;
    // Set by the test before clicking Fix errors, to make a non-empty choice end in the refusal
    // message.
    bool refuseRepair = false;

Q_SIGNALS:
    // Both signals are emitted from applyStatus or applyMove, so they always come from the
    // location thread.
    void statusChanged();
    void nameChanged();
    void statusRequested(int status);
    void moveRequested(const QString& path);

public Q_SLOTS:
    // Counts the call and then queues Active. The row therefore changes one queued hop after the
    // call, which is why the tests wait with QTRY.
    void activate() override
    {
        ++activations;
        setStatusLater(Active);
    }

private:
    // Stores the value before emitting, so anything that reacts to statusChanged and calls
    // status() sees the new value.
    void applyStatus(int status)
    {
        m_status = status;
        emit statusChanged();
    }
    // For "/home/user/Archive/Papers" the name becomes "Papers" and the description the full path.
    // The status is left alone, so an Erroneous row keeps its error but names the new place.
    void applyMove(const QString& path)
    {
        setProperty("name", path.section('/', -1));
        setProperty("description", path);
        emit nameChanged();
    }

    std::atomic<int> m_status;
};

// Answers the page's questions from fields the test sets, and records what was asked. confirm and
// critical are noted as "title: text", chooseFolder only as its caption. Each also notes its
// parent widget. By default confirm answers no and chooseFolder answers empty.
class Prompts : public vaj::ui::StorageLocationPrompts
{
public:
    bool confirm(QWidget* parent, const QString& title, const QString& text) override
    {
        asked << title + ": " + text;
        confirmParent = parent;
        return answer;
    }
    void critical(QWidget* parent, const QString& title, const QString& text) override
    {
        errors << title + ": " + text;
        criticalParent = parent;
    }
    QString chooseFolder(QWidget* parent, const QString& caption) override
    {
        asked << caption;
        chooseParent = parent;
        return folder;
    }

    bool answer = false;
    QStringList asked;
    QStringList errors;
    QWidget* confirmParent = nullptr;
    QString folder;
    QWidget* chooseParent = nullptr;
    QWidget* criticalParent = nullptr;
};

// Answers the modal dialogs that appear while it lives, noting each as "kind: title: text": the
// folder dialog with chosen, every message box with its default answer.
class DialogAnswerer : public QObject
{
public:
    // A modal dialog runs its own event loop, so this 20 ms timer keeps firing inside the dialog's
    // exec and can close it. The answerer must exist before the click that opens the dialog,
    // because that click does not return until the dialog is closed.
    explicit DialogAnswerer(QString chosen)
        : m_chosen(std::move(chosen))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::answer);
        m_timer.start(20);
    }

    QStringList seen;
    QList<QWidget*> parents;

private:
    void answer()
    {
        // When no modal widget is up this is null, neither cast matches, and the tick does
        // nothing.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Folders only: a dialog that picks directories and hides files.
            const bool foldersOnly = dialog->testOption(QFileDialog::ShowDirsOnly)
                && dialog->fileMode() != QFileDialog::AnyFile
                && dialog->fileMode() != QFileDialog::ExistingFile
                && dialog->fileMode() != QFileDialog::ExistingFiles;
            // arg has no bool overload, so the flag is formatted as a number: a folders-only
            // dialog reads "folders only 1".
            seen << QStringLiteral("folder dialog: %1: folders only %2")
                        .arg(dialog->windowTitle())
                        .arg(foldersOnly);
            // Recorded so repairShowsTheDialogs can check that both dialogs are parented to the
            // row.
            parents << dialog->parentWidget();
            // Accepted with nothing typed, the dialog gives the folder it shows.
            dialog->setDirectory(m_chosen);
            dialog->selectFile(QString());
            // Once accepted, the dialog's exec returns. A message box that follows is caught by a
            // later tick.
            QMetaObject::invokeMethod(dialog, "accept");
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The two-string arg fills the two lowest remaining markers, %2 and %3, at once. The
            // icon and buttons are written as integers, so the test builds the expected line from
            // QMessageBox::Critical and QMessageBox::Ok.
            seen << QStringLiteral("message box %1: %2: %3: buttons %4")
                        .arg(box->icon())
                        .arg(box->windowTitle(), box->text())
                        .arg(int(box->standardButtons()));
            parents << box->parentWidget();
            box->accept();
        }
    }

    QString m_chosen;
    QTimer m_timer;
};

// A factory whose answers the test chooses. canCreate gives the fixed reason only when m_can is
// false. create records its parent, counts the call, and returns whatever m_make builds, or
// nothing when m_make is empty.
class Factory : public QObject, public vaj::core::StorageLocationFactory
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocationFactory)
public:
    Factory(const char* id, bool can, std::function<StorageLocation*()> make)
        : m_can(can)
        , m_make(std::move(make))
    {
        // A factory made with a null id has no "id" property at all.
        // addFolderAsksWatchedFolderFactories expects such a factory never to be asked to create.
        if (id)
            setProperty("id", QString::fromLatin1(id));
    }
    StorageLocation* create(QWidget* parent) override
    {
        createParent = parent;
        ++creations;
        return m_make ? m_make() : nullptr;
    }
    bool openDocument(const vaj::model::Document&) override { return false; }
    bool canCreate(QString& reason) override
    {
        if (!m_can)
            reason = QStringLiteral("the disk is full");
        return m_can;
    }

    // Plain members are enough here: create is called from the button click on the main thread,
    // where the test reads them.
    int creations = 0;
    QWidget* createParent = nullptr;

private:
    bool m_can;
    std::function<StorageLocation*()> m_make;
};

} // namespace

// init builds a new registry, context, view and page for every test function, and cleanup tears
// them down. The location thread and the translator last for the whole run.
class tst_StorageLocationsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyPage();
    void subtitleIsTheMainWindowsOwnWhateverCatalogueCameLater();
    void rowsByStatus_data();
    void rowsByStatus();
    void rowsFollowStatusFromAnotherThread();
    void rowFollowsTheFolderToItsNewPath();
    void buttonsReachTheLocation();
    void repairShowsTheDialogs();
    void addFolderAsksWatchedFolderFactories();

private:
    Location* location(const QString& name, int status);
    void registerLocation(Location* location);
    QStringList rows(QTreeWidgetItem* group) const;
    StorageLocationViewItem* row(QTreeWidgetItem* group, int index) const;
    static QStringList visibleButtons(StorageLocationViewItem* row);

    // Declared first, so it is destroyed after every other member. cleanupTestCase has stopped it
    // by then.
    QThread m_locationThread;
    QTranslator m_translator;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    // Passed to every context init makes. As a member, it outlives each of them.
    QObject m_root;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    std::unique_ptr<vaj::ui::StorageLocationsView> m_view;
    QSharedPointer<Prompts> m_prompts;
    std::unique_ptr<QWidget> m_window;
    vaj::ui::StorageLocationsWidget* m_page = nullptr;
    // The locations and factories the tests create; cleanup deletes them after the page and
    // context they were handed to are gone.
    QList<QObject*> m_owned;
};

void tst_StorageLocationsView::initTestCase()
{
    // The page's texts come from the main window's catalogue, embedded in this test.
    QVERIFY(m_translator.load(":/vaj.ui.main/plugin_en.qm"));
    // Installed before any page is made, so every page built in init finds the catalogue.
    QCoreApplication::installTranslator(&m_translator);
    // Started before the first location is moved to it. Queued status and move changes need this
    // thread's event loop running.
    m_locationThread.start();
}

void tst_StorageLocationsView::cleanupTestCase()
{
    m_locationThread.quit();
    m_locationThread.wait();
}

void tst_StorageLocationsView::init()
{
    // The prompts are set before createWidget. The tests expect the page's buttons to ask
    // m_prompts rather than open real dialogs.
    m_registry = QSharedPointer<vaj::detail::ServiceRegistry>::create();
    m_context = QSharedPointer<vaj::detail::PluginContextImpl>::create(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main"));
    m_view = std::make_unique<vaj::ui::StorageLocationsView>(m_context);
    m_prompts = QSharedPointer<Prompts>::create();
    m_view->setPrompts(m_prompts);
    m_window = std::make_unique<QWidget>();
    QCOMPARE(m_view->createView(), static_cast<vaj::ui::View*>(m_view.get()));
    // The page is a child of m_window, so resetting m_window in cleanup deletes the page as well.
    // m_page then points to nothing until the next init.
    m_page = qobject_cast<vaj::ui::StorageLocationsWidget*>(
        m_view->createWidget(m_window.get(), QUrl("/storagelocations?referrer=%2Fstoragelocations")));
    QVERIFY(m_page);
    QCOMPARE(m_page->parentWidget(), m_window.get());
}

void tst_StorageLocationsView::cleanup()
{
    // This is the reverse of the creation order: the page goes with its window before the view,
    // context and registry it came from.
    m_window.reset();
    m_view.reset();
    m_context.reset();
    m_registry.reset();
    // Locations go on their own thread, after whatever they still have queued there.
    for (QObject* owned : qAsConst(m_owned)) {
        // Factories live on the test thread and are deleted at once. Locations were moved to the
        // location thread, so their deletion is posted there instead.
        if (owned->thread() == QThread::currentThread())
            delete owned;
        else
            owned->deleteLater();
    }
    // Cleared so the next test starts with no owned objects.
    m_owned.clear();
}

Location* tst_StorageLocationsView::location(const QString& name, int status)
{
    // The location is not registered here. Each test registers what the page should show, and
    // repairShowsTheDialogs uses one without registering it.
    auto* made = new Location(name, status, &m_locationThread);
    m_owned << made;
    return made;
}

void tst_StorageLocationsView::registerLocation(Location* location)
{
    // The tests read rows straight after this call, without waiting, so they expect the page to
    // add the row during registration.
    m_context->registerService("vaj.core.StorageLocation", location);
}

QStringList tst_StorageLocationsView::rows(QTreeWidgetItem* group) const
{
    QStringList names;
    // A hidden group yields an empty list, so rows of a hidden group compare equal to {} whatever
    // children it keeps.
    if (group->isHidden())
        return names;
    for (int i = 0; i < group->childCount(); ++i) {
        auto* widget = qobject_cast<StorageLocationViewItem*>(m_page->tree()->itemWidget(group->child(i), 0));
        // An item without a row widget shows up as "(no row)" in a failed comparison, rather than
        // crashing on a null pointer.
        names << (widget ? widget->form().folderNameLabel->text() : QStringLiteral("(no row)"));
    }
    return names;
}

StorageLocationViewItem* tst_StorageLocationsView::row(QTreeWidgetItem* group, int index) const
{
    // There is no bounds check: the index must name an existing child, or this dereferences a null
    // item.
    return qobject_cast<StorageLocationViewItem*>(m_page->tree()->itemWidget(group->child(index), 0));
}

QStringList tst_StorageLocationsView::visibleButtons(StorageLocationViewItem* row)
{
    QStringList texts;
    for (QToolButton* button : row->findChildren<QToolButton*>()) {
        // isHidden is used rather than isVisible because the window is never shown: isVisible
        // would be false for every button, while isHidden reflects only explicit hiding.
        if (!button->isHidden())
            texts << button->text();
    }
    return texts;
}

void tst_StorageLocationsView::emptyPage()
{
    // Before any location is registered, both groups are hidden.
    QVERIFY(m_page->addedGroup()->isHidden());
    QVERIFY(m_page->recommendedGroup()->isHidden());
    QCOMPARE(m_page->findChild<QLabel*>("title")->text(), QString("Where are your documents?"));
    QCOMPARE(m_page->findChild<QPushButton*>("addFolder")->text(), QString("Local Folder"));
    QCOMPARE(m_page->addedGroup()->text(0), QString("Known Locations"));
    QCOMPARE(m_page->recommendedGroup()->text(0), QString("Recommended Locations"));
    QCOMPARE(m_view->title(), QString("Storage Locations"));
}

void tst_StorageLocationsView::subtitleIsTheMainWindowsOwnWhateverCatalogueCameLater()
{
    // The welcome's catalogue, loaded after this plug-in's, gives the same id another text.
    struct LaterCatalogue : QTranslator
    {
        // The catalogue reports itself as not empty, as a loaded catalogue does.
        bool isEmpty() const override { return false; }
        QString translate(const char*, const char* id, const char*, int) const override
        {
            // Other ids get an empty string, which means "not translated here", so those lookups
            // go on to the next installed catalogue.
            return QByteArray(id) == "FolderConnectSubtitle" ? QStringLiteral("The welcome's own words.")
                                                             : QString();
        }
    } later;
    // The most recently installed translator is asked first, so qtTrId now gives the later
    // catalogue's text.
    QCoreApplication::installTranslator(&later);
    QCOMPARE(qtTrId("FolderConnectSubtitle"), QStringLiteral("The welcome's own words."));
    // The page is made while the later catalogue is installed, yet the test expects this plug-in's
    // subtitle. It is held by unique_ptr, so it is deleted at the end of the function, before
    // m_window.
    const std::unique_ptr<QWidget> page(
        m_view->createWidget(m_window.get(), QUrl("/storagelocations?referrer=%2Fstoragelocations")));
    // Removed before later goes out of scope; otherwise the application would keep a pointer to a
    // destroyed object.
    QCoreApplication::removeTranslator(&later);
    QVERIFY(page);
    QCOMPARE(page->findChild<QLabel*>("subtitle")->text(),
        QStringLiteral("For the best experience, let vaj know all the locations on your computer where you "
                       "have documents stored."));
}

void tst_StorageLocationsView::rowsByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QStringList>("recommended");
    QTest::addColumn<QStringList>("buttons");
    // What the row says is wrong; empty when it says nothing.
    QTest::addColumn<QString>("error");
    // The groups as the page shows them for each status. Available is recommended, Active and
    // Erroneous are known, and Disconnected has no row anywhere.
    QTest::newRow("available") << int(StorageLocation::Available) << QStringList() << QStringList { "Docs" }
                               << QStringList { "Use" } << QString();
    QTest::newRow("active") << int(StorageLocation::Active) << QStringList { "Docs" } << QStringList()
                            << QStringList { "Don't use anymore" } << QString();
    QTest::newRow("erroneous") << int(StorageLocation::Erroneous) << QStringList { "Docs" } << QStringList()
                               << QStringList { "Don't use anymore", "Fix errors" }
                               << QString("The folder is missing. It was at /home/user/Docs");
    QTest::newRow("disconnected") << int(StorageLocation::Disconnected) << QStringList() << QStringList()
                                  << QStringList() << QString();
}

void tst_StorageLocationsView::rowsByStatus()
{
    QFETCH(int, status);
    QFETCH(QStringList, known);
    QFETCH(QStringList, recommended);
    QFETCH(QStringList, buttons);
    QFETCH(QString, error);
    registerLocation(location("Docs", status));
    QCOMPARE(rows(m_page->addedGroup()), known);
    QCOMPARE(rows(m_page->recommendedGroup()), recommended);
    // An empty buttons list means there is no row to inspect, which is the Disconnected case.
    if (buttons.isEmpty())
        return;
    StorageLocationViewItem* docs
        = row(known.isEmpty() ? m_page->recommendedGroup() : m_page->addedGroup(), 0);
    QCOMPARE(visibleButtons(docs), buttons);
    QCOMPARE(docs->form().errorLabel->isHidden() ? QString() : docs->form().errorLabel->text(), error);
    QCOMPARE(docs->form().folderIconLabel->toolTip(), QString("/home/user/Docs"));
    // The 64 by 64 icon is shown at 32 by 32.
    QCOMPARE(docs->form().folderIconLabel->pixmap()->size(), QSize(32, 32));
}

void tst_StorageLocationsView::rowsFollowStatusFromAnotherThread()
{
    Location* documents = location("Documents", StorageLocation::Available);
    Location* downloads = location("Downloads", StorageLocation::Available);
    Location* work = location("Work", StorageLocation::Active);
    Location* old = location("Old", StorageLocation::Disconnected);
    for (Location* each : { documents, downloads, work, old })
        registerLocation(each);
    // The Disconnected "Old" is in neither group, and the two Available locations are listed in
    // registration order.
    QCOMPARE(rows(m_page->addedGroup()), QStringList { "Work" });
    QCOMPARE(rows(m_page->recommendedGroup()), (QStringList { "Documents", "Downloads" }));

    // Used: to the top of the known ones, with its buttons for the new status.
    documents->setStatusLater(StorageLocation::Active);
    // QTRY is needed because the status is applied on the location thread and reaches the row only
    // afterwards.
    QTRY_COMPARE(rows(m_page->addedGroup()), (QStringList { "Documents", "Work" }));
    QCOMPARE(rows(m_page->recommendedGroup()), QStringList { "Downloads" });
    QCOMPARE(visibleButtons(row(m_page->addedGroup(), 0)), QStringList { "Don't use anymore" });

    downloads->setStatusLater(StorageLocation::Active);
    // The newest activation goes above the earlier ones. With no recommended row left, the group
    // hides.
    QTRY_COMPARE(rows(m_page->addedGroup()), (QStringList { "Downloads", "Documents", "Work" }));
    QVERIFY(m_page->recommendedGroup()->isHidden());

    // A recommended folder given up is offered again; a folder of the user's own goes away.
    documents->setStatusLater(StorageLocation::Available);
    // Both changes are queued to the same thread and applied in the order they were sent. The test
    // waits only for their combined result.
    work->setStatusLater(StorageLocation::Disconnected);
    QTRY_COMPARE(rows(m_page->addedGroup()), QStringList { "Downloads" });
    QCOMPARE(rows(m_page->recommendedGroup()), QStringList { "Documents" });
    QCOMPARE(visibleButtons(row(m_page->recommendedGroup(), 0)), QStringList { "Use" });

    // A folder chosen again comes back at the top; a broken one shows the repair button.
    old->setStatusLater(StorageLocation::Active);
    QTRY_COMPARE(rows(m_page->addedGroup()), (QStringList { "Old", "Downloads" }));
    downloads->setStatusLater(StorageLocation::Erroneous);
    QTRY_COMPARE(
        visibleButtons(row(m_page->addedGroup(), 1)), (QStringList { "Don't use anymore", "Fix errors" }));
    // Turning Erroneous keeps the row where it was, unlike turning Active, which moves it to the
    // top.
    QCOMPARE(rows(m_page->addedGroup()), (QStringList { "Old", "Downloads" }));
    QVERIFY(!row(m_page->addedGroup(), 1)->form().errorLabel->isHidden());
    // Back at its place: the row no longer says it is missing.
    downloads->setStatusLater(StorageLocation::Active);
    QTRY_COMPARE(visibleButtons(row(m_page->addedGroup(), 1)), QStringList { "Don't use anymore" });
    QVERIFY(row(m_page->addedGroup(), 1)->form().errorLabel->isHidden());
}

void tst_StorageLocationsView::rowFollowsTheFolderToItsNewPath()
{
    Location* docs = location("Docs", StorageLocation::Erroneous);
    registerLocation(docs);
    StorageLocationViewItem* docsRow = row(m_page->addedGroup(), 0);
    QCOMPARE(docsRow->form().errorLabel->text(), QString("The folder is missing. It was at /home/user/Docs"));

    // Repaired to a new place, then moved away again: the row names the place it was last at.
    docs->moveLater("/home/user/Archive/Papers");
    QTRY_COMPARE(docsRow->form().folderNameLabel->text(), QString("Papers"));
    QCOMPARE(docsRow->form().folderIconLabel->toolTip(), QString("/home/user/Archive/Papers"));
    docs->setStatusLater(StorageLocation::Active);
    QTRY_VERIFY(docsRow->form().errorLabel->isHidden());
    docs->setStatusLater(StorageLocation::Erroneous);
    QTRY_VERIFY(!docsRow->form().errorLabel->isHidden());
    QCOMPARE(docsRow->form().errorLabel->text(),
        QString("The folder is missing. It was at /home/user/Archive/Papers"));

    // A path changed while the folder is still missing shows at once.
    docs->moveLater("/media/usb/Papers");
    QTRY_COMPARE(
        docsRow->form().errorLabel->text(), QString("The folder is missing. It was at /media/usb/Papers"));
    QCOMPARE(visibleButtons(docsRow), (QStringList { "Don't use anymore", "Fix errors" }));
}

void tst_StorageLocationsView::buttonsReachTheLocation()
{
    Location* offered = location("Offered", StorageLocation::Available);
    Location* used = location("Used", StorageLocation::Erroneous);
    registerLocation(offered);
    registerLocation(used);
    StorageLocationViewItem* usedRow = row(m_page->addedGroup(), 0);

    // No: nothing happens. Yes: the location is told, and its row goes with its status.
    usedRow->form().btnDisconnect->click();
    QCOMPARE(m_prompts->asked.size(), 1);
    QVERIFY2(m_prompts->asked.first().startsWith("vaj: Not using the folder anymore"),
        qPrintable(m_prompts->asked.first()));
    QCOMPARE(m_prompts->confirmParent, usedRow);
    // The wait gives any queued call to the location time to arrive before the test checks that
    // none came.
    QTest::qWait(50);
    QCOMPARE(used->disconnects.load(), 0);
    QCOMPARE(rows(m_page->addedGroup()), QStringList { "Used" });

    // Fix errors asks where the folder is now, over the row, and a refused folder is said so.
    m_prompts->asked.clear();
    // m_prompts->folder is still empty, so the choice is empty and the repair stops without a
    // refusal. That is why errors stays empty.
    usedRow->form().btnReconnect->click();
    QCOMPARE(m_prompts->asked, QStringList { "Where is the folder \"Used\" now?" });
    QCOMPARE(m_prompts->chooseParent, usedRow);
    QCOMPARE(used->repairChoices, QStringList { QString() });
    QVERIFY(m_prompts->errors.isEmpty());
    m_prompts->folder = "/home/user/elsewhere";
    used->refuseRepair = true;
    usedRow->form().btnReconnect->click();
    QCOMPARE(used->repairChoices.last(), m_prompts->folder);
    QCOMPARE(m_prompts->errors,
        QStringList { "Folder cannot be used: This folder belongs to another watched folder or already is "
                      "one. Please choose the folder that was moved." });
    QCOMPARE(m_prompts->criticalParent, usedRow);

    m_prompts->answer = true;
    usedRow->form().btnDisconnect->click();
    // The count is read without waiting, so the test expects disconnect to be called directly on
    // the click. The group hides only once the queued Disconnected status arrives.
    QCOMPARE(used->disconnects.load(), 1);
    QTRY_VERIFY(m_page->addedGroup()->isHidden());

    // "Use" reaches the location's own activate slot, queued to its thread.
    row(m_page->recommendedGroup(), 0)->form().btnConnect->click();
    QTRY_COMPARE(offered->activations.load(), 1);
    QTRY_COMPARE(rows(m_page->addedGroup()), QStringList { "Offered" });
    QVERIFY(m_page->recommendedGroup()->isHidden());
}

void tst_StorageLocationsView::addFolderAsksWatchedFolderFactories()
{
    Location* made = location("New", StorageLocation::Available);
    bool cancel = false;
    // The lambda holds cancel and made by reference; both live until this function returns.
    auto* watched = new Factory("WatchedFolder", true, [&]() -> StorageLocation* {
        if (cancel)
            return nullptr;
        registerLocation(made);
        return made;
    });
    // The blob factory would return the same location, but it has no id. The test expects it never
    // to be asked.
    auto* blob = new Factory(nullptr, true, [&] { return made; });
    auto* refusing = new Factory("WatchedFolder", false, nullptr);
    m_owned << watched << blob << refusing;
    // Registered in the order blob, watched, refusing.
    for (Factory* factory : { blob, watched, refusing })
        m_context->registerService("vaj.core.StorageLocationFactory", factory);

    m_page->findChild<QPushButton*>("addFolder")->click();
    // One click asks the watched factory once, with the window as parent. The refusing factory's
    // reason appears in the error message.
    QCOMPARE(watched->creations, 1);
    QCOMPARE(watched->createParent, m_window.get());
    QCOMPARE(blob->creations, 0);
    QCOMPARE(refusing->creations, 0);
    QCOMPARE(m_prompts->errors,
        QStringList { "Can not add this folder: This folder could not be added: the disk is full" });
    // The new location is activated and moves to the known ones.
    QTRY_COMPARE(made->activations.load(), 1);
    QTRY_COMPARE(rows(m_page->addedGroup()), QStringList { "New" });

    // A cancelled folder dialog says nothing.
    cancel = true;
    m_prompts->errors.clear();
    // Taken out of m_owned first; otherwise cleanup would delete it a second time.
    m_owned.removeOne(refusing);
    delete refusing;
    // With the refusing factory gone and cancel set, create returns null. The test expects no
    // error and no further activation.
    m_page->findChild<QPushButton*>("addFolder")->click();
    QCOMPARE(watched->creations, 2);
    QVERIFY(m_prompts->errors.isEmpty());
    QCOMPARE(made->activations.load(), 1);
}

void tst_StorageLocationsView::repairShowsTheDialogs()
{
    // A row with the desktop's own dialogs.
    QTreeWidget tree;
    // The item belongs to the tree, which deletes it when the function ends.
    auto* item = new QTreeWidgetItem(&tree);
    Location* photos = location("Photos", StorageLocation::Erroneous);
    photos->refuseRepair = true;
    // The row is built straight from the item and the location, with no prompts object set. The
    // test expects real dialogs, which the answerer closes.
    StorageLocationViewItem row(item, photos);
    QTemporaryDir chosen;
    QVERIFY(chosen.isValid());

    // Declared last among these locals, so it is destroyed first and stops answering before the
    // row and the tree go.
    DialogAnswerer answerer(chosen.path());
    row.form().btnReconnect->click();
    // The folder dialog returned the directory it showed, which is the temporary folder's path.
    QCOMPARE(photos->repairChoices, QStringList { chosen.path() });
    QCOMPARE(answerer.seen,
        (QStringList { "folder dialog: Where is the folder \"Photos\" now?: folders only 1",
            QStringLiteral("message box %1: Folder cannot be used: This folder belongs to another watched "
                           "folder or already is one. Please choose the folder that was moved.: buttons %2")
                .arg(QMessageBox::Critical)
                .arg(int(QMessageBox::Ok)) }));
    // Both dialogs are expected to have the row as parent.
    QCOMPARE(answerer.parents, (QList<QWidget*> { &row, &row }));
}

// QTEST_MAIN gives the test a QApplication, which the widgets and modal dialogs need.
QTEST_MAIN(tst_StorageLocationsView)
#include "tst_storagelocationsview.moc"
