/*
 * Tests the sort-order widget and the ModelMenu it opens. init puts the display names of sort
 * values 0 to 5 into a string list model and passes it, with a fresh QueryContext, to a
 * SortByWidget on a shown page. The menu is rebuilt from the model each time it is about to show,
 * triggering an action reports that model index through selectOrderClause, and the label named
 * "sort" follows the context's sort setting. Further cases check that model resets hide or show
 * the widget and disable old actions, that tree models give submenus filled once per showing, and
 * that long entries are elided in the middle.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/modelmenu.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "plugins/vaj.ui.DocumentView/querycontext/sortbywidget.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

using vaj::search::QueryContextData;
using vaj::ui::ModelMenu;
using vaj::ui::QueryContext;
using vaj::ui::SortByWidget;

namespace {

// The display name of each SortBy value from 0 to 5, in order; it serves both as the option model
// and as the expected menu texts.
QStringList sortNames()
{
    QStringList names;
    for (int sortBy = 0; sortBy <= 5; ++sortBy)
        names << vaj::search::sortByDisplayName(static_cast<vaj::search::SortBy>(sortBy));
    return names;
}

// Fills the menu as showing it would, without running it.
QList<QAction*> fill(QMenu* menu)
{
    // Emitting aboutToShow directly starts the menu's rebuild without opening the menu, so no
    // popup event loop is needed.
    emit menu->aboutToShow();
    return menu->actions();
}

QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions)
        result << action->text();
    return result;
}

} // namespace

class tst_SortByWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuListsOptionsAndReportsChoice();
    void staleActionsAreInert();
    void titleFollowsQueryContext_data();
    void titleFollowsQueryContext();
    void visibilityFollowsResets();
    void pressOpensMenuBelow();

    void submenusAreFilledOnceAndReplaced();
    void longTextIsElidedInTheMiddle();

private:
    ModelMenu* menu() const { return m_widget->findChild<ModelMenu*>(); }
    QString title() const { return m_widget->findChild<QLabel*>("sort")->text(); }

    QStringListModel m_options;
    std::unique_ptr<QueryContext> m_context;
    std::unique_ptr<QWidget> m_page;
    // Owned by m_page through its parent pointer, so it is destroyed with the page.
    SortByWidget* m_widget = nullptr;
};

void tst_SortByWidget::init()
{
    m_options.setStringList(sortNames());
    m_context = std::make_unique<QueryContext>();
    m_page = std::make_unique<QWidget>();
    m_page->resize(400, 200);
    m_widget = new SortByWidget(m_page.get());
    m_widget->setModel(&m_options, m_context.get());
    m_page->show();
}

void tst_SortByWidget::cleanup()
{
    // The page, and with it the widget, is destroyed before the context the widget was given.
    m_page.reset();
    m_context.reset();
}

void tst_SortByWidget::menuListsOptionsAndReportsChoice()
{
    // Before any sort is set, the title is the name of BestMatchQuery.
    QCOMPARE(title(), vaj::search::sortByDisplayName(vaj::search::BestMatchQuery));
    const QList<QAction*> actions = fill(menu());
    QCOMPARE(texts(actions), sortNames());

    QSignalSpy chosen(m_widget, &SortByWidget::selectOrderClause);
    // The fourth action maps to model row 3.
    actions.at(3)->trigger();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<QModelIndex>(), m_options.index(3, 0));

    // Showing again rebuilds the menu from the model rather than adding to it.
    QCOMPARE(texts(fill(menu())), sortNames());
}

void tst_SortByWidget::staleActionsAreInert()
{
    // QPointer would become null if the action were deleted. After setStringList resets the model,
    // the old action must still exist but trigger nothing.
    QPointer<QAction> old = fill(menu()).at(3);
    QSignalSpy chosen(m_widget, &SortByWidget::selectOrderClause);
    m_options.setStringList(sortNames());
    QVERIFY(old);
    old->trigger();
    QCOMPARE(chosen.count(), 0);

    // A fresh fill after the reset gives working actions again.
    fill(menu()).at(3)->trigger();
    QCOMPARE(chosen.count(), 1);
}

void tst_SortByWidget::titleFollowsQueryContext_data()
{
    QTest::addColumn<int>("sortBy");
    QTest::addColumn<QString>("expected");
    for (int sortBy = 0; sortBy <= 5; ++sortBy)
        QTest::addRow("%d", sortBy) << sortBy << sortNames().at(sortBy);
    // Values outside 0 to 5 clear the title.
    QTest::newRow("below the range") << -1 << QString();
    QTest::newRow("above the range") << 6 << QString();
}

void tst_SortByWidget::titleFollowsQueryContext()
{
    QFETCH(int, sortBy);
    QFETCH(QString, expected);
    // Setting a different value first makes the next call a real change, whether the value arrives
    // through setSortBy or through setQueryContextData.
    m_context->setSortBy(sortBy == 0 ? 1 : 0);
    m_context->setSortBy(sortBy);
    QCOMPARE(title(), expected);

    QueryContextData data;
    data.sortBy = static_cast<vaj::search::SortBy>(sortBy);
    m_context->setSortBy(sortBy == 0 ? 1 : 0);
    m_context->setQueryContextData(data);
    QCOMPARE(title(), expected);
}

void tst_SortByWidget::visibilityFollowsResets()
{
    // Until the first reset the widget keeps its visibility.
    QVERIFY(m_widget->isVisible());
    // Resetting the model to a single option hides the widget, and a press on it then opens no
    // popup.
    m_options.setStringList({ sortNames().first() });
    QVERIFY(m_widget->isHidden());
    QTest::mousePress(m_widget, Qt::LeftButton);
    QVERIFY(!QApplication::activePopupWidget());

    m_options.setStringList(sortNames());
    QVERIFY(m_widget->isVisible());

    // A widget with no option model stays hidden, yet its label still follows the context.
    SortByWidget unset(m_page.get());
    unset.setModel(nullptr, m_context.get());
    unset.updateVisibility();
    QVERIFY(unset.isHidden());
    m_context->setSortBy(3);
    QCOMPARE(unset.findChild<QLabel*>("sort")->text(), sortNames().at(3));
}

void tst_SortByWidget::pressOpensMenuBelow()
{
    QPoint shownAt;
    // The zero timer runs once events are processed after the left press has shown the menu; it
    // records where the popup appeared and closes it, so the test does not block.
    QTimer::singleShot(0, this, [&shownAt] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shownAt = popup->pos();
            popup->close();
        }
    });
    QSignalSpy chosen(m_widget, &SortByWidget::selectOrderClause);
    // A right press must neither open the menu nor choose anything.
    QTest::mousePress(m_widget, Qt::RightButton);
    QTest::mousePress(m_widget, Qt::LeftButton);
    // The popup's top-left corner is expected at the widget's bottom-left corner, in global
    // coordinates.
    QCOMPARE(shownAt, m_widget->mapToGlobal(QPoint(0, m_widget->height())));
    QCOMPARE(chosen.count(), 0);
}

void tst_SortByWidget::submenusAreFilledOnceAndReplaced()
{
    // A two-level tree: Name is a leaf and Dates has two children, so Dates becomes a submenu.
    QStandardItemModel tree;
    auto* group = new QStandardItem("Dates");
    group->appendRow(new QStandardItem("Created"));
    group->appendRow(new QStandardItem("Modified"));
    tree.appendRow(new QStandardItem("Name"));
    tree.appendRow(group);

    ModelMenu menu;
    menu.setModel(&tree);
    QSignalSpy activated(&menu, &ModelMenu::activated);
    QSignalSpy hovered(&menu, qOverload<const QString&>(&ModelMenu::hovered));
    // Counted before any showing, so the number of children left after repeated showings can be
    // checked.
    const int ownChildren = menu.children().size();

    for (int showing = 0; showing < 3; ++showing) {
        const QList<QAction*> top = fill(&menu);
        QCOMPARE(texts(top), QStringList({ "Name", "Dates" }));
        QMenu* submenu = top.at(1)->menu();
        QVERIFY(submenu);
        QCOMPARE(texts(fill(submenu)), QStringList({ "Created", "Modified" }));
        // A submenu is filled on its first showing only.
        QCOMPARE(fill(submenu).size(), 2);

        // QMenu's hovered(QAction*) is emitted directly; ModelMenu must forward it as
        // hovered(QString) for the submenu entry only, never for the leaf Name.
        emit static_cast<QMenu&>(menu).hovered(top.at(1));
        QCOMPARE(hovered.count(), showing + 1);
        QCOMPARE(hovered.last().at(0).toString(), QString("Dates"));
        emit static_cast<QMenu&>(menu).hovered(top.at(0));
        QCOMPARE(hovered.count(), showing + 1);

        // Triggering Modified must report its index, row 1 under the Dates item.
        submenu->actions().at(1)->trigger();
        QCOMPARE(activated.count(), showing + 1);
        QCOMPARE(activated.last().at(0).value<QModelIndex>(), tree.index(1, 0, tree.index(1, 0)));
    }
    // Each showing replaces the submenu and the actions of the one before.
    QCOMPARE(menu.children().size(), ownChildren + 2 + 2);
    QCOMPARE(menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void tst_SortByWidget::longTextIsElidedInTheMiddle()
{
    // 200 x characters between Begin and End make the text far wider than the limit checked below.
    const QString longText = QString("Begin ") + QString(200, QLatin1Char('x')) + QString(" End");
    QStringListModel model({ "Short", longText });
    ModelMenu menu;
    menu.setModel(&model);
    const QList<QAction*> actions = fill(&menu);
    QCOMPARE(actions.at(0)->text(), QString("Short"));
    const QString shown = actions.at(1)->text();
    QVERIFY(shown.startsWith("Begin"));
    QVERIFY(shown.endsWith("End"));
    // U+2026 is the horizontal ellipsis that middle elision inserts, and the shown text must fit
    // within 30 widths of the letter m.
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(menu.fontMetrics().horizontalAdvance(shown) <= 30 * menu.fontMetrics().horizontalAdvance('m'));
}

QTEST_MAIN(tst_SortByWidget)
#include "tst_sortbywidget.moc"
