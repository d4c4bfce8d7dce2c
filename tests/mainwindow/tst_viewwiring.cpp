/*
 * Tests how the main window wires the pages it builds to its own controls: context actions, the
 * view-mode buttons, the search box and its completer, the sort box, the progress bar and the
 * details pane. Each test registers fake view descriptors, and sometimes actions or a detail view,
 * with the plugin context that init creates. It then builds a MainWindow on that context and
 * navigates to the route each descriptor names in its "route" class info. The fakes record every
 * call the window makes in public lists, and the tests compare those lists afterwards. cleanup
 * tears all of this down again, so no test sees another's services or settings.
 */
#include "fakeviews.h"
#include "plugins/vaj.ui.main/mainwindow.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/detailview.h"
#include "vaj/ui/modelprovider.h"
#include "vaj/ui/modelview.h"
#include "vaj/ui/progressprovider.h"
#include "vaj/ui/searchhandler.h"
#include "vaj/ui/selectionaware.h"
#include "vaj/ui/selectionprovider.h"
#include "vaj/ui/sortableview.h"
#include "vaj/ui/suggestionhandler.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTranslator>

using vaj::ui::MainWindow;

namespace {
// Role under which addWired stores each row's raw value. Context actions name this role in their
// "selection.role" property, so the window reads the selected rows' values from it.
const int ValueRole = Qt::UserRole + 1;
}

// A model view that answers every contract the window wires to its controls.
class WiredView : public QObject,
                  public vaj::ui::ModelView,
                  public vaj::ui::SearchHandler,
                  public vaj::ui::SuggestionHandler,
                  public vaj::ui::SortableView,
                  public vaj::ui::ProgressProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::ModelView vaj::ui::SearchHandler vaj::ui::SuggestionHandler vaj::ui::SortableView
            vaj::ui::ProgressProvider)
public:
    // The item model belongs to the descriptor, so it outlives every view built on it. The two
    // suggestion rows, "one" and "two", carry their upper-cased text under SuggestionDataRole, and
    // suggestions() expects "TWO" back when row 1 is activated.
    explicit WiredView(QAbstractItemModel* items)
        : m_items(items)
    {
        for (const QString& text : { QStringLiteral("one"), QStringLiteral("two") }) {
            auto* item = new QStandardItem(text);
            item->setData(text.toUpper(), SuggestionDataRole);
            suggestions.appendRow(item);
        }
    }
    QString title() override { return QStringLiteral("Wired"); }
    QObject* asQObject() override { return this; }
    QAbstractItemModel* model() override { return m_items; }
    // Every call is kept, so a test can check that one Return press led to exactly one search, and
    // with which text.
    void search(const QString& text) override { searches.append(text); }
    QString placeholderText() override { return QStringLiteral("Search wired"); }
    // Records each text it is asked about; typing "on" key by key gives "o" and then "on".
    void requestSuggestions(const QString& text) override { requested.append(text); }
    QAbstractItemModel* suggestionsModel() override { return &suggestions; }
    void activateSuggestion(const QVariant& data, bool) override { activated.append(data); }
    // A single option, shown as "Name" with the key "name". The tests expect the sort box to hold
    // exactly this one entry.
    QMap<QString, QVariant> sortOptions() override
    {
        return { { QStringLiteral("Name"), QStringLiteral("name") } };
    }
    // Each call is stored together with its order, so a test can see the order flip from one
    // activation to the next.
    void sort(const QVariant& key, Qt::SortOrder order) override { sorts.append({ key, order }); }
    // Keeps the bar the window hands over; controlsFollowTheView only checks that one arrived.
    void setProgressBar(QProgressBar* bar) override { progressBar = bar; }

    QStandardItemModel suggestions;
    QStringList searches;
    QStringList requested;
    QVariantList activated;
    QList<QPair<QVariant, Qt::SortOrder>> sorts;
    QProgressBar* progressBar = nullptr;

Q_SIGNALS:
    // Declared so the view offers the optional searchText signal. Nothing in this file emits it.
    void searchText(const QString& text);

private:
    QAbstractItemModel* m_items;
};

// Handles the route "/documents". Each createView builds a new WiredView over the same model.
// lastView always points at the newest view, and because it is a QPointer it reads as null once
// that view is deleted.
class WiredDescriptor : public QObject, public vaj::ui::ViewDescriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "/documents")
    Q_INTERFACES(vaj::ui::ViewDescriptor)
public:
    vaj::ui::View* createView() override
    {
        lastView = new WiredView(&model);
        return lastView;
    }
    QStandardItemModel model;
    QPointer<WiredView> lastView;
};

// A page that reports its own selection and model, as document lists do.
class SelectionPage : public QWidget, public vaj::ui::SelectionProvider, public vaj::ui::ModelProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SelectionProvider vaj::ui::ModelProvider)
public:
    using QWidget::QWidget;
    // Returns whatever the test stored in selection, with no real item view behind it, so
    // detailsPaneShowsTheSelection decides the indexes exactly.
    QModelIndexList selectedIndexes() override { return selection; }
    QObject* asQObject() override { return this; }
    QAbstractItemModel* model() override { return nullptr; }
    QModelIndexList selection;
Q_SIGNALS:
    // These four signals are emitted directly by the tests to stand in for events on the page.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void hideDetailsPanelClicked();
    void showDetailsPanelClicked();
    void visibilityChanged(bool shown);
};

// Self-describing, with a search handler: it keeps its connections across builds.
class SelectionViewDescriptor : public QObject,
                                public vaj::ui::ViewDescriptor,
                                public vaj::ui::CustomView,
                                public vaj::ui::SearchHandler
{
    Q_OBJECT
    Q_CLASSINFO("route", "/companies")
    Q_INTERFACES(vaj::ui::ViewDescriptor vaj::ui::CustomView vaj::ui::SearchHandler)
public:
    // The descriptor is its own view, so the same object, with the same signal connections, comes
    // back on every build. That is why selfDescribingViewsAreConnectedOnce can count duplicate
    // connections.
    vaj::ui::View* createView() override { return this; }
    QString title() override { return QStringLiteral("Companies"); }
    QObject* asQObject() override { return this; }
    // Every build makes a new page, parented to the given widget. When textDuringBuild is set,
    // searchText is emitted during the build, while the window is still constructing the page.
    QWidget* createWidget(QWidget* parent, const QUrl&) override
    {
        page = new SelectionPage(parent);
        if (!textDuringBuild.isEmpty())
            emit searchText(textDuringBuild);
        return page;
    }
    void search(const QString& text) override { searches.append(text); }
    QString placeholderText() override { return QStringLiteral("Search companies"); }
    // receivers() counts the connections to searchText; a window that reconnected on every build
    // would push this above one.
    int searchTextReceivers() const { return receivers(SIGNAL(searchText(QString))); }
    QPointer<SelectionPage> page;
    QString textDuringBuild;
    QStringList searches;
Q_SIGNALS:
    void searchText(const QString& text);
};

// Self-describing and searchable, but without the optional searchText signal.
class QuietSearchDescriptor : public QObject,
                              public vaj::ui::ViewDescriptor,
                              public vaj::ui::CustomView,
                              public vaj::ui::SearchHandler
{
    Q_OBJECT
    Q_CLASSINFO("route", "/logs")
    Q_INTERFACES(vaj::ui::ViewDescriptor vaj::ui::CustomView vaj::ui::SearchHandler)
public:
    // Same shape as SelectionViewDescriptor but without a searchText signal. It checks that the
    // window copes with the signal's absence and prints no warning.
    vaj::ui::View* createView() override { return this; }
    QString title() override { return QStringLiteral("Logs"); }
    QObject* asQObject() override { return this; }
    QWidget* createWidget(QWidget* parent, const QUrl&) override { return new QWidget(parent); }
    void search(const QString&) override { }
    QString placeholderText() override { return QStringLiteral("Search logs"); }
};

// Collects warning-level messages while recordWarning is the installed handler; all other message
// types are dropped.
QStringList warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

class FakeDetailView : public QObject, public vaj::ui::DetailView
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::DetailView)
public:
    // Returns null while an earlier pane is still alive. A new pane therefore appears only after
    // the old one has been destroyed, which detailsPaneShowsTheSelection relies on after a
    // rebuild.
    QWidget* createWidget(QWidget* parent) override
    {
        if (pane)
            return nullptr;
        pane = new QWidget(parent);
        return pane;
    }
    // Every call is appended, so the test can count how often the pane was told of a selection.
    void setSelection(const QModelIndexList& indexes) override { selections.append(indexes); }
    QPointer<QWidget> pane;
    QList<QModelIndexList> selections;
};

// An action that implements SelectionAware. The window is expected to hand it the selected rows
// directly instead of filling its "selection.items" property.
class AwareAction : public QAction, public vaj::ui::SelectionAware
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SelectionAware)
public:
    using QAction::QAction;
    void setSelection(const QModelIndexList& rows) override { received = rows; }
    QModelIndexList received;
};

class tst_ViewWiring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void contextActions_data();
    void contextActions();
    void selectionAwareActionsGetTheRowsOnly();
    void modeSwitchKeepsTheSelectionAndBuildsStartWithIcons();
    void controlsFollowTheView();
    void sortOrderFlipsOnEveryActivation();
    void returnInTheSearchBox_data();
    void returnInTheSearchBox();
    void returnWithACompleterRowDoesNothing();
    void suggestions();
    void searchTextOfTheViewSurvivesTheBuild();
    void selfDescribingViewsAreConnectedOnce();
    void viewWithoutTheSearchTextSignalWarnsOfNothing();
    void detailsPaneShowsTheSelection();

private:
    // The window lives in a QPointer, so cleanup's delete does nothing if the window has already
    // been destroyed.
    MainWindow* makeWindow()
    {
        m_window = new MainWindow(m_context);
        return m_window;
    }
    // Registers a WiredDescriptor whose model holds three rows. Row 0 is a URL, row 1 an empty
    // value shown as "empty", and row 2 the path "/b". Each raw value sits under ValueRole, and
    // these row numbers are the ones contextActions_data uses. The descriptor is parented to
    // m_owner, so cleanup deletes it.
    WiredDescriptor* addWired()
    {
        auto* descriptor = new WiredDescriptor;
        descriptor->setParent(&m_owner);
        for (const QString& value :
            { QStringLiteral("http://a.example/x"), QString(), QStringLiteral("/b") }) {
            auto* item = new QStandardItem(value.isEmpty() ? QStringLiteral("empty") : value);
            item->setData(value, ValueRole);
            descriptor->model.appendRow(item);
        }
        m_context->registerService(vaj::ui::ViewServiceId, descriptor);
        return descriptor;
    }
    // Adds whole rows to the current selection without clearing what is already selected.
    static void selectRows(QAbstractItemView* view, const QList<int>& rows)
    {
        for (int row : rows)
            view->selectionModel()->select(
                view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // m_root is handed to each PluginContextImpl, while m_owner parents the per-test descriptors
    // and actions that cleanup deletes.
    QObject m_root;
    QObject m_owner;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    QPointer<MainWindow> m_window;
};

void tst_ViewWiring::init()
{
    // The names are set before roamingSettings is read, so the settings land in a store meant for
    // this test. Clearing and syncing it keeps state saved by an earlier test from carrying over.
    QCoreApplication::setOrganizationName(QStringLiteral("vajtest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_viewwiring"));
    m_registry.reset(new vaj::detail::ServiceRegistry);
    m_context.reset(new vaj::detail::PluginContextImpl(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main")));
    auto settings = m_context->roamingSettings();
    settings->clear();
    settings->sync();
}

void tst_ViewWiring::cleanup()
{
    // The window goes first, before the services it was built from. Deferred deletions are flushed
    // before the context and registry are released.
    delete m_window;
    qDeleteAll(m_owner.children());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_context.reset();
    m_registry.reset();
}

void tst_ViewWiring::contextActions_data()
{
    // count becomes "selection.count" and type becomes "selection.type", which stays unset when
    // the value is empty. whenEmpty becomes "selection.empty", rows lists the rows to select, and
    // items is the expected length of "selection.items".
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("whenEmpty");
    QTest::addColumn<int>("items");

    // Row 0 holds a URL, row 1 an empty string, row 2 a relative path.
    const QList<int> none;
    const QList<int> first { 0 };
    const QList<int> two { 0, 2 };
    // The count is met only when exactly one row is selected; none is selected here, so there are
    // 0 items and the "hide" mode hides the action.
    QTest::newRow("one wanted, none selected") << 1 << none << QByteArray() << QByteArray("hide") << 0;
    QTest::newRow("one wanted, one selected") << 1 << first << QByteArray() << QByteArray("hide") << 1;
    // Two rows against a wanted count of one: no items at all, and because the mode is "disable"
    // the action stays visible but disabled.
    QTest::newRow("one wanted, two selected") << 1 << two << QByteArray("QUrl") << QByteArray("disable") << 0;
    QTest::newRow("any, none selected") << 0 << none << QByteArray("QString") << QByteArray("disable") << 0;
    // Row 0's URL and row 2's "/b" are both non-empty strings, so both count and there are 2
    // items.
    QTest::newRow("any, two selected") << 0 << two << QByteArray("QString") << QByteArray("hide") << 2;
    QTest::newRow("several, one selected") << 2 << first << QByteArray("QUrl") << QByteArray("hide") << 1;
    QTest::newRow("several, two selected") << 2 << two << QByteArray() << QByteArray("disable") << 2;
    // A negative count matches no selection, so there are 0 items even with two rows selected.
    QTest::newRow("negative never applies") << -1 << two << QByteArray() << QByteArray("hide") << 0;
    QTest::newRow("negative, disable") << -1 << first << QByteArray("QUrl") << QByteArray("disable") << 0;
    // Row 1 holds an empty value, which is no valid URL, so the list is empty and the action is
    // hidden.
    QTest::newRow("empty string is no URL")
        << 0 << QList<int> { 1 } << QByteArray("QUrl") << QByteArray("hide") << 0;
    // Of rows 0 and 1, only row 0 holds a non-empty string, so exactly 1 item remains.
    QTest::newRow("empty string is no string")
        << 0 << QList<int> { 0, 1 } << QByteArray("QString") << QByteArray("disable") << 1;
    // With an unknown type name the selected index is still collected, even for row 1 and its
    // empty value.
    QTest::newRow("unknown type name collects indexes")
        << 0 << QList<int> { 1 } << QByteArray("NoSuchType") << QByteArray("hide") << 1;
}

void tst_ViewWiring::contextActions()
{
    QFETCH(int, count);
    QFETCH(QList<int>, rows);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, whenEmpty);
    QFETCH(int, items);

    auto* descriptor = addWired();
    auto* action = new QAction(QStringLiteral("act"), &m_owner);
    action->setProperty("selection.count", count);
    if (!type.isEmpty())
        action->setProperty("selection.type", type);
    action->setProperty("selection.role", ValueRole);
    action->setProperty("selection.empty", whenEmpty);
    m_context->registerService(vaj::ui::ContextActionServiceId, action);

    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    auto* view = qobject_cast<QAbstractItemView*>(window->currentPage());
    QVERIFY(view);
    QVERIFY(view->actions().contains(action));
    // The window is expected to put the registered action on the page and show the page's actions
    // as its context menu.
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Select something and take it back, so that even "no rows" is a real evaluation.
    selectRows(view, { 0, 1, 2 });
    view->selectionModel()->clearSelection();
    selectRows(view, rows);

    // In "disable" mode the action stays visible and is enabled only when there are items; in
    // "hide" mode its visibility follows the items instead.
    const QVariantList values = action->property("selection.items").toList();
    QCOMPARE(values.size(), items);
    if (whenEmpty == "disable") {
        QCOMPARE(action->isEnabled(), items > 0);
        QVERIFY(action->isVisible());
    } else {
        QCOMPARE(action->isVisible(), items > 0);
    }
    // With type QUrl every item must be a valid URL. With no type, the items are QModelIndex
    // values, and the first one is the first selected row.
    if (type == "QUrl") {
        for (const QVariant& value : values)
            QVERIFY(value.toUrl().isValid());
    } else if (type.isEmpty() && items > 0) {
        QCOMPARE(values.first().value<QModelIndex>().row(), rows.first());
    }
    Q_UNUSED(descriptor);
}

// count is 1, yet two rows are selected and both reach the action. No "selection.items" is set and
// the action stays visible, so the count rule does not apply to a SelectionAware action.
void tst_ViewWiring::selectionAwareActionsGetTheRowsOnly()
{
    addWired();
    auto* aware = new AwareAction(QStringLiteral("aware"), &m_owner);
    aware->setProperty("selection.count", 1);
    m_context->registerService(vaj::ui::ContextActionServiceId, aware);
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    auto* view = qobject_cast<QAbstractItemView*>(window->currentPage());
    selectRows(view, { 0, 2 });
    QCOMPARE(aware->received.size(), 2);
    QVERIFY(!aware->property("selection.items").isValid());
    QVERIFY(aware->isVisible());
}

// Pages start in icon mode. The list button rebuilds the page as a table that keeps row 1 selected
// and hides the sort controls. Switching back to icons keeps row 1 selected as well.
void tst_ViewWiring::modeSwitchKeepsTheSelectionAndBuildsStartWithIcons()
{
    addWired();
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    auto* icons = qobject_cast<QListView*>(window->currentPage());
    QVERIFY(icons);
    QCOMPARE(icons->viewMode(), QListView::IconMode);
    selectRows(icons, { 1 });

    window->listModeButton()->click();
    auto* table = qobject_cast<QTableView*>(window->currentPage());
    QVERIFY(table);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 1);
    QVERIFY(window->sortContainer()->isHidden());

    window->iconModeButton()->click();
    icons = qobject_cast<QListView*>(window->currentPage());
    QVERIFY(icons);
    QCOMPARE(icons->selectionModel()->selectedRows().first().row(), 1);

    window->listModeButton()->click();
    // After list mode was chosen, navigating again still builds an icon view, and the icon button
    // is checked.
    QVERIFY(window->navigateTo(QUrl("/documents?sortBy=name")));
    QVERIFY(qobject_cast<QListView*>(window->currentPage()));
    QVERIFY(window->iconModeButton()->isChecked());
}

// The wired view brings its placeholder, a progress bar, a completer model and one visible sort
// option. The fake companies view brings none of these, and the controls are expected to follow
// it.
void tst_ViewWiring::controlsFollowTheView()
{
    auto* wired = addWired();
    auto* custom = new fake::CompaniesDescriptor;
    custom->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, custom);
    MainWindow* window = makeWindow();
    window->show();

    QVERIFY(window->navigateTo(QUrl("/documents")));
    QCOMPARE(window->searchBox()->placeholderText(), QStringLiteral("Search wired"));
    QVERIFY(wired->lastView->progressBar);
    QCOMPARE(window->completer()->model() != nullptr, true);
    QCOMPARE(window->sortBox()->count(), 1);
    QCOMPARE(window->sortBox()->itemText(0), QStringLiteral("Name"));
    QVERIFY(window->sortContainer()->isVisible());

    // The main window's own text, also when a catalogue loaded later (the search window's) gives
    // the same id another.
    struct LaterCatalogue : QTranslator
    {
        bool isEmpty() const override { return false; }
        QString translate(const char*, const char* id, const char*, int) const override
        {
            // Answers only the id "TypeToSearch"; every other lookup gets a null string.
            return QByteArray(id) == "TypeToSearch" ? QStringLiteral("Type to search...") : QString();
        }
    } later;
    QCoreApplication::installTranslator(&later);
    QVERIFY(window->navigateTo(QUrl("/companies")));
    QCoreApplication::removeTranslator(&later);
    QCOMPARE(window->searchBox()->placeholderText(), QStringLiteral("Type to search"));
    QVERIFY(!window->completer()->model());
    QCOMPARE(window->sortBox()->count(), 0);
    QVERIFY(!window->sortContainer()->isVisible());
}

void tst_ViewWiring::sortOrderFlipsOnEveryActivation()
{
    auto* wired = addWired();
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    // The signal is emitted directly. The same entry twice gives descending and then ascending.
    emit window->sortBox()->activated(0);
    emit window->sortBox()->activated(0);
    using Call = QPair<QVariant, Qt::SortOrder>;
    QCOMPARE(wired->lastView->sorts,
        (QList<Call> { { QStringLiteral("name"), Qt::DescendingOrder },
            { QStringLiteral("name"), Qt::AscendingOrder } }));
    // The last order carries over to the next view.
    QVERIFY(window->navigateTo(QUrl("/documents?sortBy=name")));
    emit window->sortBox()->activated(0);
    QCOMPARE(wired->lastView->sorts, (QList<Call> { { QStringLiteral("name"), Qt::DescendingOrder } }));
}

// Receives "app:" URLs as the host's handler would.
class AppUrlHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void handle(const QUrl& url) { urls.append(url); }
};

void tst_ViewWiring::returnInTheSearchBox_data()
{
    // A null searched value means Return must navigate instead of searching, and the last history
    // entry must then match route.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QString>("route");

    QTest::newRow("plain word") << "invoice"
                                << "invoice"
                                << "/documents";
    // Leading and trailing spaces reach the view unchanged.
    QTest::newRow("untrimmed text is searched as typed") << " invoice 2020 "
                                                         << " invoice 2020 "
                                                         << "/documents";
    QTest::newRow("about: navigates") << "about:" << QString() << "about:";
    // The leading space does not keep this text from navigating, and the query does not keep it
    // from matching "/documents".
    QTest::newRow("route with query navigates")
        << " /documents?sortBy=lastChanged" << QString() << "/documents";
    // An "app:" URL is searched as plain text and is never opened through the URL handler.
    QTest::newRow("app URL is only text") << "app:quit"
                                          << "app:quit"
                                          << "/documents";
}

void tst_ViewWiring::returnInTheSearchBox()
{
    QFETCH(QString, text);
    QFETCH(QString, searched);
    QFETCH(QString, route);

    auto* wired = addWired();
    auto* about = new fake::AboutDescriptor;
    about->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, about);
    AppUrlHandler handler;
    // The handler for the "app" scheme catches any attempt to open an app: URL; the test expects
    // it to stay unused.
    QDesktopServices::setUrlHandler("app", &handler, "handle");

    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    WiredView* view = wired->lastView;
    QLineEdit* box = window->searchBox();
    box->setText(text);
    emit box->returnPressed();
    QDesktopServices::unsetUrlHandler("app");

    QVERIFY(handler.urls.isEmpty());
    // Navigation adds a second history entry. A search keeps one entry, reaches the view exactly
    // once, and leaves the whole text selected in the box.
    if (searched.isNull()) {
        QCOMPARE(window->history().size(), 2);
        QVERIFY(MainWindow::routeMatches(route, window->history().last()));
    } else {
        QVERIFY(view);
        QCOMPARE(view->searches, QStringList { searched });
        QCOMPARE(window->history().size(), 1);
        QCOMPARE(box->selectedText(), text);
    }
}

void tst_ViewWiring::returnWithACompleterRowDoesNothing()
{
    auto* wired = addWired();
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    QAbstractItemView* popup = window->completer()->popup();
    // While the completer popup has a current row, Return must neither search nor navigate, even
    // for "about:".
    popup->setCurrentIndex(popup->model()->index(0, 0));
    QVERIFY(popup->currentIndex().isValid());
    window->searchBox()->setText(QStringLiteral("about:"));
    emit window->searchBox()->returnPressed();
    QVERIFY(wired->lastView->searches.isEmpty());
    QCOMPARE(window->history().size(), 1);
}

void tst_ViewWiring::suggestions()
{
    auto* wired = addWired();
    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/documents")));
    // The keys are typed one at a time, so every prefix reaches requestSuggestions.
    QTest::keyClicks(window->searchBox(), QStringLiteral("on"));
    QCOMPARE(wired->lastView->requested, (QStringList { QStringLiteral("o"), QStringLiteral("on") }));
    // Activating row 1 hands the view that row's SuggestionDataRole value, "TWO".
    emit window->completer()->activated(wired->lastView->suggestions.index(1, 0));
    QCOMPARE(wired->lastView->activated, QVariantList { QStringLiteral("TWO") });
}

void tst_ViewWiring::searchTextOfTheViewSurvivesTheBuild()
{
    addWired();
    auto* companies = new SelectionViewDescriptor;
    companies->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, companies);
    MainWindow* window = makeWindow();

    QVERIFY(window->navigateTo(QUrl("/documents")));
    // The left-over text is replaced by "acme", which the companies view emits while it is being
    // built. Returning to the documents view empties the box.
    window->searchBox()->setText(QStringLiteral("left over"));
    companies->textDuringBuild = QStringLiteral("acme");
    QVERIFY(window->navigateTo(QUrl("/companies")));
    QCOMPARE(window->searchBox()->text(), QStringLiteral("acme"));
    QVERIFY(window->navigateTo(QUrl("/documents")));
    QVERIFY(window->searchBox()->text().isEmpty());
}

void tst_ViewWiring::selfDescribingViewsAreConnectedOnce()
{
    addWired();
    auto* companies = new SelectionViewDescriptor;
    companies->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, companies);
    MainWindow* window = makeWindow();
    // Three round trips reuse the same descriptor object, so any repeated connection would show up
    // as more than one receiver.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(window->navigateTo(QUrl("/companies")));
        QVERIFY(window->navigateTo(QUrl("/documents")));
    }
    QCOMPARE(companies->searchTextReceivers(), 1);
}

void tst_ViewWiring::viewWithoutTheSearchTextSignalWarnsOfNothing()
{
    auto* logs = new QuietSearchDescriptor;
    logs->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, logs);
    MainWindow* window = makeWindow();
    warnings.clear();
    // Only warnings raised during navigateTo are collected. The previous handler is restored
    // before the checks, so the test's own output goes through it again.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    const bool navigated = window->navigateTo(QUrl("/logs"));
    qInstallMessageHandler(previous);
    QVERIFY(navigated);
    QCOMPARE(window->searchBox()->placeholderText(), QStringLiteral("Search logs"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

void tst_ViewWiring::detailsPaneShowsTheSelection()
{
    auto* companies = new SelectionViewDescriptor;
    companies->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, companies);
    auto* details = new FakeDetailView;
    details->setParent(&m_owner);
    m_context->registerService("vaj.ui.DetailView", details);
    QStandardItemModel model(3, 1);

    MainWindow* window = makeWindow();
    QVERIFY(window->navigateTo(QUrl("/companies")));
    // The first build has no model provider recorded yet: nothing asked of the pane.
    QVERIFY(details->selections.isEmpty());
    SelectionPage* page = companies->page;
    page->selection = { model.index(2, 0) };
    // One selection change leads to exactly one setSelection call with the page's indexes. The
    // pane it creates becomes the details area's widget.
    emit page->selectionChanged({}, {});
    QCOMPARE(details->selections.size(), 1);
    QCOMPARE(details->selections.last(), page->selection);
    QVERIFY(details->pane);
    QCOMPARE(window->detailsArea()->widget(), details->pane.data());

    // The page's show and hide signals toggle the details area.
    emit page->showDetailsPanelClicked();
    QVERIFY(!window->detailsArea()->isHidden());
    emit page->hideDetailsPanelClicked();
    QVERIFY(window->detailsArea()->isHidden());

    // A new build drops the pane; the next selection change brings a new one.
    QVERIFY(window->navigateTo(QUrl("/companies?x=1")));
    // Flushes the deleteLater calls, so the old pane is truly destroyed before the test checks for
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!details->pane);
    // The pane is gone, so this selection change makes createWidget build a new one.
    companies->page->selection = { model.index(0, 0) };
    emit companies->page->selectionChanged({}, {});
    QVERIFY(details->pane);
    QCOMPARE(details->selections.last(), companies->page->selection);
}

QTEST_MAIN(tst_ViewWiring)
#include "tst_viewwiring.moc"
