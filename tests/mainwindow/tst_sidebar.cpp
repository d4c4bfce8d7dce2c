/*
 * Tests the controller that fills a QTreeWidget with sidebar entries. Entry is a test contribution
 * whose text, order, URL, tooltip and children are set directly and whose change signals the tests
 * emit by hand. init makes a tree with the controller as its child; cleanup deletes the tree, and
 * so the controller, plus every object parented to m_owner. Entries reach the controller through
 * onSidebarContributionRegistered, either called directly or through a plugin context's service
 * tracking. The tests check row order, clicks turned into itemSelected with the entry's URL,
 * selection matched to a page URL, and child, text and tooltip changes.
 */
#include "plugins/vaj.ui.main/sidebarwidgetcontroller.h"
#include "plugins/vaj.ui.main/storagelocationssidebarcontribution.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QIcon>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using vaj::ui::SideBarContribution;
using vaj::ui::SidebarWidgetController;

// An entry whose values and children the test sets.
class Entry : public QObject, public SideBarContribution
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SideBarContribution)
public:
    // Parented to the test's m_owner so cleanup deletes it.
    Entry(const QString& text, qint16 order, const QString& url, QObject* parent)
        : QObject(parent)
        , m_text(text)
        , m_order(order)
        , m_url(url)
    {
    }
    QString text() override { return m_text; }
    qint16 order() override { return m_order; }
    QIcon icon() override { return QIcon(); }
    // Returns the public tip; a test changes it and then emits tooltipChanged itself.
    QString tooltip() override { return tip; }
    QUrl url() override { return m_url; }
    QObject* asQObject() override { return this; }
    // Returns kids as they are at the time of the call; assigning kids emits nothing, so later
    // additions go through childAdded.
    QList<SideBarContribution*> children() override { return kids; }

    void rename(const QString& text)
    {
        m_text = text;
        // Emits textChanged so the item can take the new text.
        emit textChanged();
    }
    QList<SideBarContribution*> kids;
    QString tip;

Q_SIGNALS:
    // The tests emit these signals directly to simulate an entry changing.
    void childAdded(vaj::ui::SideBarContribution* child, int position);
    void childRemoved(vaj::ui::SideBarContribution* child);
    void textChanged();
    void iconChanged();
    void tooltipChanged();

private:
    QString m_text;
    qint16 m_order;
    QUrl m_url;
};

class tst_Sidebar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void order();
    void entriesRegisteredEarlierAppearWhenTracked();
    void clicksAskForNavigation();
    void selectionFollowsThePageShown_data();
    void selectionFollowsThePageShown();
    void childrenAddedAndRemoved();
    void changesReachTheItem();
    void storageLocationsEntry();

private:
    // Top-level item texts in tree order, children left out.
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            texts.append(m_tree->topLevelItem(i)->text(0));
        return texts;
    }
    // Registers directly under the contribution service name, with no context or registry
    // involved.
    Entry* add(const QString& text, qint16 order, const QString& url)
    {
        auto* entry = new Entry(text, order, url, &m_owner);
        m_controller->onSidebarContributionRegistered("vaj.ui.SideBarContribution", entry);
        return entry;
    }

    QObject m_owner;
    QTreeWidget* m_tree = nullptr;
    SidebarWidgetController* m_controller = nullptr;
};

void tst_Sidebar::init()
{
    m_tree = new QTreeWidget;
    // The tree is the controller's parent, so deleting the tree in cleanup also deletes the
    // controller.
    m_controller = new SidebarWidgetController(m_tree, m_tree);
}

void tst_Sidebar::cleanup()
{
    delete m_tree;
    // Also deletes the plain QObject that order registers.
    qDeleteAll(m_owner.children());
}

void tst_Sidebar::order()
{
    add("storage", 50, "/storagelocations");
    add("documents", 1, "/documents");
    add("companies", 20, "/companies");
    add("second 20", 20, "/other");
    // Order -1 puts this entry first; the two entries with order 20 keep their registration order,
    // so companies comes before second 20.
    add("first", -1, "/first");
    // A null object and an object that is not a contribution add no rows: five entries were added
    // and five rows are expected.
    m_controller->onSidebarContributionRegistered("vaj.ui.SideBarContribution", nullptr);
    m_controller->onSidebarContributionRegistered("vaj.ui.SideBarContribution", new QObject(&m_owner));
    QCOMPARE(rows(), (QStringList { "first", "documents", "companies", "second 20", "storage" }));
    QCOMPARE(m_tree->headerItem()->text(0), QStringLiteral("Location"));
}

void tst_Sidebar::entriesRegisteredEarlierAppearWhenTracked()
{
    auto registry = QSharedPointer<vaj::detail::ServiceRegistry>::create();
    QObject root;
    auto context = QSharedPointer<vaj::detail::PluginContextImpl>::create(
        registry, &root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main"));
    // Registered before tracking starts but still expected as a row; late, with order 0, then goes
    // above early with order 1, so order wins over arrival.
    context->registerService("vaj.ui.SideBarContribution", new Entry("early", 1, "/early", &m_owner));
    context->trackService("vaj.ui.SideBarContribution", m_controller,
        SLOT(onSidebarContributionRegistered(const char*, QObject*)));
    context->registerService("vaj.ui.SideBarContribution", new Entry("late", 0, "/late", &m_owner));
    QCOMPARE(rows(), (QStringList { "late", "early" }));
}

void tst_Sidebar::clicksAskForNavigation()
{
    Entry* documents = add("documents", 1, "/documents");
    auto* child = new Entry("child", 0, "/documents/child", &m_owner);
    documents->kids = { child };
    Entry* parent = add("parent", 2, "/parent");
    Q_UNUSED(parent);
    QSignalSpy selected(m_controller, &SidebarWidgetController::itemSelected);
    QTreeWidgetItem* item = m_tree->topLevelItem(0);
    // Clicking the same item twice gives two itemSelected signals, so a repeated click is not
    // swallowed.
    emit m_tree->itemClicked(item, 0);
    emit m_tree->itemClicked(item, 0);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.at(1).at(0).toUrl(), QUrl("/documents"));
}

void tst_Sidebar::selectionFollowsThePageShown_data()
{
    QTest::addColumn<QString>("navigated");
    QTest::addColumn<QString>("selected");

    // The page shown decides, not where the navigation came from.
    QTest::newRow("a company's documents") << "/documents?query=x&referrer=/companies"
                                           << "documents";
    QTest::newRow("encoded referrer") << "/documents?referrer=%2Fstoragelocations"
                                      << "documents";
    QTest::newRow("path without referrer") << "/documents?sortBy=lastChanged"
                                           << "documents";
    QTest::newRow("empty referrer") << "/companies?referrer="
                                    << "companies";
    // The child's own path selects acme, not its parent companies.
    QTest::newRow("child by its path") << "/companies/acme?referrer=/companies"
                                       << "acme";
    // The referrer /documents does not count, so nothing is selected.
    QTest::newRow("the log page is no entry's") << "/logs?referrer=/documents"
                                                << "";
    QTest::newRow("nothing matches") << "/elsewhere?sortBy=name"
                                     << "";
}

void tst_Sidebar::selectionFollowsThePageShown()
{
    QFETCH(QString, navigated);
    QFETCH(QString, selected);

    add("documents", 1, "/documents");
    Entry* companies = add("companies", 20, "/companies");
    add("storage", 50, "/storagelocations");
    // Acme goes under companies through the signal, at position 0.
    emit companies->childAdded(new Entry("acme", 0, "/companies/acme", &m_owner), 0);

    // Something selected before, so that the navigation must also deselect.
    m_tree->topLevelItem(0)->setSelected(true);
    // The documents row was selected first, so the rows that expect nothing also prove the old
    // selection is cleared.
    m_controller->selectForPage(QUrl(navigated));
    QStringList texts;
    for (QTreeWidgetItem* item : m_tree->selectedItems())
        texts.append(item->text(0));
    QCOMPARE(texts, selected.isEmpty() ? QStringList() : QStringList { selected });
}

void tst_Sidebar::childrenAddedAndRemoved()
{
    auto* a = new Entry("a", 0, "/p/a", &m_owner);
    auto* b = new Entry("b", 0, "/p/b", &m_owner);
    auto* c = new Entry("c", 0, "/p/c", &m_owner);
    auto* fresh = new Entry("fresh", 1, "/f", &m_owner);
    fresh->kids = { a, b };
    m_controller->onSidebarContributionRegistered("vaj.ui.SideBarContribution", fresh);
    QTreeWidgetItem* top = m_tree->topLevelItem(0);
    QCOMPARE(top->childCount(), 2);
    QCOMPARE(top->child(1)->text(0), QStringLiteral("b"));

    // Inserted at position 1, between a and b, giving a, c, b.
    emit fresh->childAdded(c, 1);
    QCOMPARE(top->childCount(), 3);
    QCOMPARE(top->child(1)->text(0), QStringLiteral("c"));
    QSignalSpy selected(m_controller, &SidebarWidgetController::itemSelected);
    // A child item's click reports the child's own URL.
    emit m_tree->itemClicked(top->child(1), 0);
    QCOMPARE(selected.at(0).at(0).toUrl(), QUrl("/p/c"));

    emit fresh->childRemoved(c);
    QCOMPARE(top->childCount(), 2);
    QCOMPARE(top->child(1)->text(0), QStringLiteral("b"));
    // Removed once, the child is unknown: a second removal and its later changes do nothing.
    emit fresh->childRemoved(c);
    // After the removal, renaming c changes no item and the child count stays at two.
    c->rename("renamed");
    QCOMPARE(top->childCount(), 2);
    // A removed top-level entry is never taken out.
    emit fresh->childRemoved(fresh);
    // The top-level row stays after fresh reports itself as removed.
    QCOMPARE(m_tree->topLevelItemCount(), 1);
}

void tst_Sidebar::changesReachTheItem()
{
    Entry* entry = add("old", 1, "/o");
    entry->rename("new");
    entry->tip = "tip";
    // The item's tooltip is read again only after this signal.
    emit entry->tooltipChanged();
    QCOMPARE(m_tree->topLevelItem(0)->text(0), QStringLiteral("new"));
    QCOMPARE(m_tree->topLevelItem(0)->toolTip(0), QStringLiteral("tip"));
}

void tst_Sidebar::storageLocationsEntry()
{
    // The real storage-locations contribution: order 50 puts it after documents and companies in
    // the order test's layout.
    vaj::ui::storagelocations::SidebarContribution entry;
    QCOMPARE(entry.order(), qint16(50));
    QCOMPARE(entry.url(), QUrl("/storagelocations"));
    QCOMPARE(entry.text(), qtTrId("StorageLocations"));
    QVERIFY(entry.children().isEmpty());
    QVERIFY(qobject_cast<SideBarContribution*>(&entry));
    // Its pictures are in the resources: a grey one, and a coloured one while selected.
    const QIcon icon = entry.icon();
    const QImage normal = icon.pixmap(24, 24).toImage();
    // The Selected mode must give a different image from the normal one.
    const QImage selected = icon.pixmap(QSize(24, 24), QIcon::Selected).toImage();
    QVERIFY(!normal.isNull() && !selected.isNull());
    QVERIFY(normal != selected);
}

QTEST_MAIN(tst_Sidebar)
#include "tst_sidebar.moc"
