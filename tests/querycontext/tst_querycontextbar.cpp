/*
 * Drives the query-context bar against a fake searcher and a fake plug-in context. Pressing a
 * facet button, or choosing a row in its popup, must append a parameter to the QueryContext.
 * Clicking an entry in the strip list must remove it, and a button shows only once its facet model
 * has rows. init builds the searcher, results model, context and bar in that order and hands the
 * results and context to the bar as raw pointers, so cleanup tears them down in reverse. The other
 * cases test the parts alone: the flow layout's wrapping arithmetic, the strip delegate's hover
 * colour, the remove mark's hit area and the list view's cursor.
 */
#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "plugins/vaj.ui.DocumentView/querycontext/currentcontextviewdelegate.h"
#include "plugins/vaj.ui.DocumentView/querycontext/filterbutton.h"
#include "plugins/vaj.ui.DocumentView/querycontext/filterdialog.h"
#include "plugins/vaj.ui.DocumentView/querycontext/flowlayout.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontextbuilerwidget.h"
#include "plugins/vaj.ui.DocumentView/querycontext/selecteditemsdelegate.h"
#include "plugins/vaj.ui.DocumentView/querycontext/selectitemlistview.h"
#include "tests/querycontext/facetmodel.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakesearcher.h"

#include <QListView>
#include <QPainter>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QtTest>

using vaj::search::QueryContextData;
using vaj::ui::FilterButton;
using vaj::ui::QueryContext;
using vaj::ui::QueryContextBuilerWidget;

class tst_QueryContextBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonsAddFilters();
    void popupChoiceAddsFilter();
    void unusableChoicesAddNothing_data();
    void unusableChoicesAddNothing();
    void stripClickRemovesFilter();
    void buttonsTakeTheirFacetModels();
    void stripEntryTurnsRedUnderTheMouse();

    void flowLayoutHeight_data();
    void flowLayoutHeight();
    void flowLayoutPlacesWideItemAlone();

    void removeMarkHitArea_data();
    void removeMarkHitArea();
    void pointingHandOverText();

private:
    // The strip is the bar's only direct QListView child; limiting the search to direct children
    // keeps deeper list views, such as the one inside a popup FilterDialog, from being returned.
    QListView* strip() const { return m_bar->findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly); }
    // Buttons are looked up by object name, so keys such as "Companies" or "StorageLocations" must
    // match the names the bar gives them.
    FilterButton* button(const QString& key) const { return m_bar->findChild<FilterButton*>(key); }

    // Filling the returned model through setParameters is how the tests give a facet rows; the
    // searcher's facet name (for example "documentFlags") differs from the button key ("Flags").
    vaj::search::QueryContextParameterModel& facet(const char* name) { return m_searcher->facet(name); }

    // The bar is built with this context, and popup sizes are expected to end up in its roaming
    // settings.
    QSharedPointer<test::FakePluginContext> m_pluginContext;
    QSharedPointer<test::FakeSearcher> m_searcher;
    std::unique_ptr<vaj::ui::DocumentsTableModel> m_results;
    std::unique_ptr<QueryContext> m_context;
    std::unique_ptr<QueryContextBuilerWidget> m_bar;
};

void tst_QueryContextBar::init()
{
    m_pluginContext = QSharedPointer<test::FakePluginContext>::create();
    m_searcher = QSharedPointer<test::FakeSearcher>::create();
    m_results = std::make_unique<vaj::ui::DocumentsTableModel>();
    m_results->setSearcher(m_searcher);
    m_context = std::make_unique<QueryContext>();
    m_bar = std::make_unique<QueryContextBuilerWidget>(m_pluginContext);
    // A facet with rows before the bar is built shows at once.
    facet("companies").setParameters(FacetModel::companies({ "Acme" }));
    m_bar->setModels(m_results.get(), m_context.get());
    // Persons are filled only after setModels, so the People button must also react to rows that
    // arrive later; popupChoiceAddsFilter picks row 2, the parameter with id 9.
    facet("persons").setParameters(
        { FacetModel::parameter(vaj::search::QueryContextParameter::typePerson(), 7, "Ada"),
            FacetModel::parameter(vaj::search::QueryContextParameter::typePerson(), 8, "Bob"),
            FacetModel::parameter(vaj::search::QueryContextParameter::typePerson(), 9, "Cy") });
    m_bar->resize(900, 300);
    m_bar->show();
    // Waiting for exposure makes the isVisible checks on child widgets and the simulated clicks
    // meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

void tst_QueryContextBar::cleanup()
{
    // The bar goes first, and pending deferred deletions are run right after, because the bar
    // holds raw pointers to the context and results model that are destroyed next.
    m_bar.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_context.reset();
    m_results.reset();
    m_searcher.reset();
    m_pluginContext.reset();
}

void tst_QueryContextBar::buttonsAddFilters()
{
    QSignalSpy changed(m_context.get(), &QueryContext::changed);
    // One press on a button whose facet has a single row adds that row's parameter; the changed
    // signal carries the whole new QueryContextData.
    QTest::mousePress(button("Companies"), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    const auto data = changed.at(0).at(0).value<QueryContextData>();
    QCOMPARE(data.parameters, FacetModel::companies({ "Acme" }));
    QVERIFY(strip()->isVisible());

    // The same value again is a second filter.
    QTest::mousePress(button("Companies"), Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_context->rowCount(), 2);
}

void tst_QueryContextBar::popupChoiceAddsFilter()
{
    QSignalSpy changed(m_context.get(), &QueryContext::changed);
    FilterButton* people = button("People");
    QTest::mousePress(people, Qt::LeftButton);
    // With three rows the press must not add a filter but open a FilterDialog as a child of the
    // button; its list is found by the object name "filterList".
    auto* dialog = people->findChild<vaj::ui::FilterDialog*>();
    QVERIFY(dialog);
    auto* list = dialog->findChild<QListView*>("filterList");
    // Clicking the centre of row 2 ("Cy") must add exactly that parameter, id 9.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_context->queryContextData().parameters.size(), 1);
    QCOMPARE(m_context->queryContextData().parameters.first().id(), quint64(9));
}

void tst_QueryContextBar::unusableChoicesAddNothing_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("no value") << QVariant();
    QTest::newRow("another type") << QVariant(QStringLiteral("Acme"));
    QTest::newRow("a null parameter") << QVariant::fromValue(vaj::search::QueryContextParameter());
}

void tst_QueryContextBar::unusableChoicesAddNothing()
{
    QFETCH(QVariant, value);
    FacetModel model;
    model.reset(FacetModel::companies({ "Acme" }));
    // Each row is made to carry the case's value as its raw parameter; none of these values, and
    // no invalid index either, may add a filter or emit changed.
    model.setRawParameterRole(value);
    QSignalSpy changed(m_context.get(), &QueryContext::changed);
    // The signal is emitted directly, bypassing the popup, so only the handling of the chosen
    // index is under test.
    emit button("Companies")->activated(model.index(0, 0));
    emit button("Companies")->activated(QModelIndex());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_context->rowCount(), 0);
}

void tst_QueryContextBar::stripClickRemovesFilter()
{
    QueryContextData data;
    data.parameters = FacetModel::companies({ "Acme", "Beta" });
    // Setting the data directly fills the strip with two entries: Acme in row 0 and Beta in row 1.
    m_context->setQueryContextData(data);
    QListView* list = strip();
    QVERIFY(list->isVisible());
    QSignalSpy changed(m_context.get(), &QueryContext::changed);

    // Beside the entries: nothing.
    const QRect last = list->visualRect(m_context->index(1, 0));
    // Ensures at least 40 pixels of empty viewport to the right of the last entry, so the click at
    // width minus 5 lands beside the entries rather than on one.
    QVERIFY(last.right() + 40 < list->viewport()->width());
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() - 5, last.center().y()));
    QCOMPARE(changed.count(), 0);

    // Removing row 0 shifts Beta up to row 0, so clicking the same point hits Beta on the next
    // click.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(m_context->index(0, 0)).center());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_context->queryContextData().parameters,
        QList<vaj::search::QueryContextParameter> { data.parameters.at(1) });
    QVERIFY(list->isVisible());

    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(m_context->index(0, 0)).center());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_context->rowCount(), 0);
    QVERIFY(!list->isVisible());
}

void tst_QueryContextBar::buttonsTakeTheirFacetModels()
{
    // Each button shows its own model at once; a button without a model or rows is hidden.
    QVERIFY(button("Companies")->isVisible());
    QVERIFY(button("People")->isVisible());
    for (const char* key : { "DocumentTypes", "Flags", "Labels", "Places", "StorageLocations" })
        QVERIFY2(button(key)->isHidden(), key);
    // A single row in the searcher's documentFlags facet is enough to show the Flags button.
    facet("documentFlags")
        .setParameters(
            { FacetModel::parameter(vaj::search::QueryContextParameter::typeDocumentFlag(), 1, "red") });
    QVERIFY(button("Flags")->isVisible());
    // Filling storage locations shows that button only; Places stays hidden.
    facet("storageLocations").setParameters(FacetModel::numbered(2));
    QVERIFY(button("StorageLocations")->isVisible());
    QVERIFY(button("Places")->isHidden());

    // The popup keeps its size in the plug-in's roaming settings, one group per category.
    QTest::mousePress(button("StorageLocations"), Qt::LeftButton);
    auto* dialog = button("StorageLocations")->findChild<vaj::ui::FilterDialog*>();
    QVERIFY(dialog);
    // The setting is read right after close returns, so the size must be stored by then.
    dialog->resize(450, 380);
    dialog->close();
    QCOMPARE(m_pluginContext->roamingSettings()->value("StorageLocations/filterDialog/dialogSize").toSize(),
        QSize(450, 380));
}

void tst_QueryContextBar::stripEntryTurnsRedUnderTheMouse()
{
    // The delegate is tested without a view, painting from the index of the single appended
    // parameter.
    m_context->append(FacetModel::companies({ "Acme" }).first());
    const QModelIndex index = m_context->index(0, 0);
    vaj::ui::CurrentContextViewDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 60);
    // The size follows the strip's 28-pixel font, not the view's.
    QVERIFY(delegate.sizeHint(option, index).height() >= 28);

    const auto redPixels = [&](QStyle::State state) {
        // The image is larger than the 300 x 60 option rectangle, so nothing painted inside it is
        // clipped. The white fill never counts as red, because white's green and blue are far
        // above 90.
        QImage image(320, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        option.state = state;
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // Only strongly red pixels count: red above 180, with green and blue both below
                // 90.
                count += colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
            }
        return count;
    };
    // Unhovered painting must contain no such pixel at all, while the mouse-over state must paint
    // at least one.
    QCOMPARE(redPixels(QStyle::State_None), 0);
    QVERIFY(redPixels(QStyle::State_MouseOver) > 0);
}

// In "wrap" at width 130, 50 + 10 + 60 = 120 fits; adding 10 + 70 would give 200, so the third
// item starts a second row. The height is 30 (the tallest in the first row) + 5 + 25 = 60.
void tst_QueryContextBar::flowLayoutHeight_data()
{
    QTest::addColumn<QList<QSize>>("items");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // Spacing 10 across, 5 down.
    QTest::newRow("all on one row") << QList<QSize> { { 50, 20 }, { 60, 30 } } << 0 << 200 << 30;
    // 50 + 10 + 50 = 110 equals the width, so a row that fills the width exactly does not wrap.
    QTest::newRow("an exact fit stays on the row")
        << QList<QSize> { { 50, 20 }, { 50, 20 } } << 0 << 110 << 20;
    QTest::newRow("wrap") << QList<QSize> { { 50, 20 }, { 60, 30 }, { 70, 25 } } << 0 << 130 << 30 + 5 + 25;
    // The 300-wide item is wider than 200 but still gets a row of its own, and the next item wraps
    // after it, giving three rows.
    QTest::newRow("a wide item alone on its row")
        << QList<QSize> { { 50, 20 }, { 300, 40 }, { 50, 10 } } << 0 << 200 << 20 + 5 + 40 + 5 + 10;
    QTest::newRow("a wide first item") << QList<QSize> { { 300, 40 } } << 0 << 200 << 40;
    // A 4-pixel margin on each side leaves 138 - 8 = 130, the same width as "wrap", and adds 4
    // above and 4 below.
    QTest::newRow("margins") << QList<QSize> { { 50, 20 }, { 60, 30 }, { 70, 25 } } << 4 << 138
                             << 4 + 30 + 5 + 25 + 4;
    // Without items only the margins remain: 3 + 3.
    QTest::newRow("no items") << QList<QSize>() << 3 << 100 << 6;
}

void tst_QueryContextBar::flowLayoutHeight()
{
    QFETCH(QList<QSize>, items);
    QFETCH(int, margin);
    QFETCH(int, width);
    QFETCH(int, height);

    QWidget owner;
    // The arguments are the margin, then the horizontal and vertical spacing; the layout belongs
    // to owner, which deletes it.
    auto* layout = new vaj::ui::FlowLayout(&owner, margin, 10, 5);
    for (const QSize& size : items)
        layout->addItem(new QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed));
    QVERIFY(layout->hasHeightForWidth());
    QCOMPARE(layout->heightForWidth(width), height);
    // Out-of-range indices, one past the end and negative, must give null.
    QVERIFY(!layout->itemAt(items.size()));
    QVERIFY(!layout->takeAt(-1));
}

void tst_QueryContextBar::flowLayoutPlacesWideItemAlone()
{
    QWidget owner;
    auto* layout = new vaj::ui::FlowLayout(&owner, 0, 10, 5);
    for (const QSize& size : { QSize(50, 20), QSize(300, 40), QSize(50, 10) })
        layout->addItem(new QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed));
    // Rows start at y 0, 20 + 5 = 25 and 25 + 40 + 5 = 70; each item keeps its own size and starts
    // at x 0.
    layout->setGeometry(QRect(0, 0, 200, 100));
    QCOMPARE(layout->itemAt(0)->geometry(), QRect(0, 0, 50, 20));
    QCOMPARE(layout->itemAt(1)->geometry(), QRect(0, 25, 300, 40));
    QCOMPARE(layout->itemAt(2)->geometry(), QRect(0, 70, 50, 10));
}

void tst_QueryContextBar::removeMarkHitArea_data()
{
    // Row 300 x 62 at (0, 100): the mark spans x 281..296 and y 122..137.
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("removes");
    // Each corner counts as inside and the pixel just past each edge as outside, so the mark's
    // bounds are inclusive on all four sides.
    QTest::newRow("top left corner") << QPoint(281, 122) << true;
    QTest::newRow("top right corner") << QPoint(296, 122) << true;
    QTest::newRow("bottom left corner") << QPoint(281, 137) << true;
    QTest::newRow("bottom right corner") << QPoint(296, 137) << true;
    QTest::newRow("left of it") << QPoint(280, 130) << false;
    QTest::newRow("right of it") << QPoint(297, 130) << false;
    QTest::newRow("above it") << QPoint(288, 121) << false;
    QTest::newRow("below it") << QPoint(288, 138) << false;
}

void tst_QueryContextBar::removeMarkHitArea()
{
    QFETCH(QPoint, position);
    QFETCH(bool, removes);

    QStandardItemModel model;
    model.appendRow(new QStandardItem("Tag"));
    const QModelIndex index = model.index(0, 0);
    vaj::ui::SelectedItemsDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 100, 300, 62);
    QSignalSpy removed(&delegate, &vaj::ui::SelectedItemsDelegate::removeIndexClicked);

    // A press alone never emits removeIndexClicked; only the release decides. editorEvent returns
    // false for both, so neither event counts as handled.
    QMouseEvent press(QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!delegate.editorEvent(&press, &model, option, index));
    QCOMPARE(removed.count(), 0);
    QMouseEvent release(QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(!delegate.editorEvent(&release, &model, option, index));
    QCOMPARE(removed.count(), removes ? 1 : 0);
    if (removes)
        QCOMPARE(removed.at(0).at(0).value<QModelIndex>(), index);
    // The size hint keeps the option's row height of 62.
    QCOMPARE(delegate.sizeHint(option, index), QSize(50, 62));
}

void tst_QueryContextBar::pointingHandOverText()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem("Tag"));
    // The second row has no text, so hovering it must leave the arrow cursor.
    model.appendRow(new QStandardItem);
    vaj::ui::SelectItemListView view;
    view.setModel(&model);
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // sendEvent delivers the move synchronously to the viewport, so the cursor can be read right
    // after.
    const auto moveTo = [&view](const QPoint& position) {
        QMouseEvent move(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        return view.cursor().shape();
    };
    QCOMPARE(moveTo(view.visualRect(model.index(0, 0)).center()), Qt::PointingHandCursor);
    QCOMPARE(moveTo(view.visualRect(model.index(1, 0)).center()), Qt::ArrowCursor);
    // (100, 190) lies below both rows, on empty viewport.
    QCOMPARE(moveTo(QPoint(100, 190)), Qt::ArrowCursor);
}

QTEST_MAIN(tst_QueryContextBar)
#include "tst_querycontextbar.moc"
