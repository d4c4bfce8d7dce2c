/*
 * Widget tests for the filter button, its popup dialog and the popup's row delegate, all fed by
 * FacetModel. Before each test, init() gives a fresh INI settings file in a temporary folder,
 * opened in group "bar", and a shown parent bar widget. Buttons are children of that bar, so
 * cleanup() deleting the bar takes them with it. flushDeletes() then runs the pending deferred
 * deletions, so a popup that deleted itself on close is really gone before a test checks for it.
 * The cases cover how the row count sets the button's text, visibility and left-press result, and
 * the popup's filtering, keys, stored size per category and row painting.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/filterbutton.h"
#include "plugins/vaj.ui.DocumentView/querycontext/filterdialog.h"
#include "plugins/vaj.ui.DocumentView/querycontext/filtermenudelegate.h"
#include "tests/querycontext/facetmodel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using vaj::ui::FilterButton;
using vaj::ui::FilterDialog;

namespace {

// What a left press on the button should cause in each followsModel row: one activation, an open
// popup, or nothing.
enum class Press { Activates, OpensPopup, Nothing };

// Reads the list's own model, which the popup may filter, so only the rows still shown are
// returned, in shown order.
QStringList listed(QListView* list)
{
    QStringList result;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        result << model->index(row, 0).data().toString();
    return result;
}

// Types text as key presses, letters outside ASCII included.
void type(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        // Key_unknown with the character as event text: the line edit inserts the text, so
        // characters that have no key code, such as umlauts, still arrive.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void flushDeletes()
{
    // Delivers pending deleteLater() deletions now instead of waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Registered so that Press can be a QTest data column.
Q_DECLARE_METATYPE(Press)

class tst_FilterButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void followsModel_data();
    void followsModel();
    void otherButtonsDoNothing();
    void replacedModelIsLetGo();

    void popupFilters_data();
    void popupFilters();
    void popupKeys();
    void popupReportsClickedRow();
    void popupSizePerCategory();
    void popupRowPictures_data();
    void popupRowPictures();

private:
    FilterButton* addButton(const QString& category);
    FilterDialog* openPopup(FilterButton* button);

    // Lives as long as the test object, so the settings file survives between tests; init() clears
    // its contents.
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QWidget> m_bar;
    FacetModel m_model;
};

// Clearing removes sizes stored by earlier tests. Inside group "bar", keys the buttons write land
// under "bar/...". The model starts each test with no rows.
void tst_FilterButton::init()
{
    m_settings
        = std::make_unique<QSettings>(m_folder.filePath("vaj.ui.DocumentView.ini"), QSettings::IniFormat);
    m_settings->clear();
    m_settings->beginGroup("bar");
    m_bar = std::make_unique<QWidget>();
    m_bar->resize(600, 200);
    m_bar->show();
    m_model.reset({});
}

// The bar, and the buttons on it, go before the settings, because each button holds a raw pointer
// to m_settings.
void tst_FilterButton::cleanup()
{
    m_bar.reset();
    flushDeletes();
    m_settings.reset();
}

// The title "Title of <category>" is what the button shows when it has many rows. The category is
// also the settings key under which the popup size is kept.
FilterButton* tst_FilterButton::addButton(const QString& category)
{
    auto* button = new FilterButton(category, QStringLiteral("Title of %1").arg(category), m_bar.get());
    button->move(20, 30);
    button->setSettings(m_settings.get());
    return button;
}

// Returns null when the press activated a row or did nothing, because only an opened popup becomes
// a child of the button.
FilterDialog* tst_FilterButton::openPopup(FilterButton* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    auto* dialog = button->findChild<FilterDialog*>();
    return dialog;
}

// With 12 rows the button shows its title and "(12)"; with 1 row it shows that row's name and no
// count; with 0 rows it shows "Documents", hides the "(0)" label and hides itself. Each row count
// is tried both with rows already in the model and with rows that arrive by reset after
// setModel().
void tst_FilterButton::followsModel_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("rowsBeforeSetModel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("countShown");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<Press>("press");

    QTest::newRow("reset to 12 rows") << 12 << false << "Title of Companies"
                                      << "(12)" << true << true << Press::OpensPopup;
    QTest::newRow("reset to 1 row") << 1 << false << "Company 1"
                                    << "" << true << true << Press::Activates;
    QTest::newRow("reset to no rows") << 0 << false << "Documents"
                                      << "(0)" << false << false << Press::Nothing;
    QTest::newRow("model set with rows in it") << 12 << true << "Title of Companies"
                                               << "(12)" << true << true << Press::OpensPopup;
    QTest::newRow("model set with one row in it") << 1 << true << "Company 1"
                                                  << "" << true << true << Press::Activates;
}

void tst_FilterButton::followsModel()
{
    QFETCH(int, rows);
    QFETCH(bool, rowsBeforeSetModel);
    QFETCH(QString, title);
    QFETCH(QString, count);
    QFETCH(bool, countShown);
    QFETCH(bool, buttonShown);
    QFETCH(Press, press);

    FilterButton* button = addButton("Companies");
    QVERIFY2(button->isHidden(), "without a model the button starts hidden");
    // Both orders must give the same state: the button reads the rows present at setModel() and
    // follows later resets.
    if (rowsBeforeSetModel) {
        m_model.reset(FacetModel::numbered(rows));
        button->setModel(&m_model);
    } else {
        button->setModel(&m_model);
        m_model.reset(FacetModel::numbered(rows));
    }

    auto* description = button->findChild<QLabel*>("labelDescription");
    auto* occurrences = button->findChild<QLabel*>("labelNumberOfOccurrences");
    QCOMPARE(description->text(), title);
    QCOMPARE(occurrences->text(), count);
    QCOMPARE(!occurrences->isHidden(), countShown);
    QCOMPARE(!button->isHidden(), buttonShown);

    QSignalSpy activated(button, &FilterButton::activated);
    FilterDialog* dialog = openPopup(button);
    switch (press) {
    case Press::Activates:
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).value<QModelIndex>(), m_model.index(0, 0));
        QVERIFY(!dialog);
        break;
    case Press::OpensPopup:
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The popup opens right below the button's bottom-left corner, in global coordinates.
        QCOMPARE(dialog->pos(), button->mapToGlobal(QPoint(0, button->height())));
        QCOMPARE(dialog->findChild<QListView*>("filterList")->model()->rowCount(), rows);
        QCOMPARE(activated.count(), 0);
        break;
    case Press::Nothing:
        QCOMPARE(activated.count(), 0);
        QVERIFY(!dialog);
        break;
    }
}

// Right and middle presses do nothing with one row or with several: no popup, no clicked and no
// activated.
void tst_FilterButton::otherButtonsDoNothing()
{
    FilterButton* button = addButton("Companies");
    button->setModel(&m_model);
    QSignalSpy clicked(button, &FilterButton::clicked);
    QSignalSpy activated(button, &FilterButton::activated);
    for (int rows : { 1, 3 }) {
        m_model.reset(FacetModel::numbered(rows));
        QTest::mousePress(button, Qt::RightButton);
        QTest::mousePress(button, Qt::MiddleButton);
        QVERIFY(!button->findChild<FilterDialog*>());
    }
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(activated.count(), 0);
}

// After a second setModel(), resets of the first model must not reach the button, and activation
// must report an index of the new model. A model destroyed while set leaves the button where a
// press neither activates nor opens a popup.
void tst_FilterButton::replacedModelIsLetGo()
{
    FilterButton* button = addButton("Companies");
    FacetModel first;
    first.reset(FacetModel::numbered(5));
    button->setModel(&first);
    m_model.reset(FacetModel::companies({ "Acme" }));
    button->setModel(&m_model);

    first.reset({});
    auto* description = button->findChild<QLabel*>("labelDescription");
    QCOMPARE(description->text(), QString("Acme"));
    QVERIFY(!button->isHidden());
    QSignalSpy activated(button, &FilterButton::activated);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).value<QModelIndex>().model(), &m_model);

    // A facet model that goes away leaves a button without a model.
    {
        FacetModel gone;
        gone.reset(FacetModel::numbered(3));
        button->setModel(&gone);
    }
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(activated.count(), 1);
    QVERIFY(!button->findChild<FilterDialog*>());
}

// Filtering finds the typed text anywhere in a name and ignores case, umlauts included ("mü" finds
// "MÜNCHEN Re"). "." and "[" are taken literally, so "." finds only "a.b". Matches keep the
// model's order, and empty text lists every row.
void tst_FilterButton::popupFilters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("lower case finds capitals and inner letters")
        << "co" << QStringList { "Coca-Cola", "Acme Corp", "Deco" };
    QTest::newRow("upper case") << "CO" << QStringList { "Coca-Cola", "Acme Corp", "Deco" };
    QTest::newRow("umlaut in any case") << QString::fromUtf8(
        "mü") << QStringList { QString::fromUtf8("Müller GmbH"), QString::fromUtf8("MÜNCHEN Re") };
    QTest::newRow("a dot is a dot") << "." << QStringList { "a.b" };
    QTest::newRow("a bracket is a bracket") << "[" << QStringList { "Tom [Boss]" };
    QTest::newRow("nothing typed lists all")
        << ""
        << QStringList { "Coca-Cola", "Acme Corp", QString::fromUtf8("Müller GmbH"),
               QString::fromUtf8("MÜNCHEN Re"), "a.b", "Tom [Boss]", "Deco" };
    QTest::newRow("no match") << "xyz" << QStringList();
}

void tst_FilterButton::popupFilters()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    m_model.reset(FacetModel::companies({ "Coca-Cola", "Acme Corp", QString::fromUtf8("Müller GmbH"),
        QString::fromUtf8("MÜNCHEN Re"), "a.b", "Tom [Boss]", "Deco" }));
    FilterDialog dialog;
    // The dialog lives on the stack, so deleting itself on close must be turned off.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setModel(&m_model);
    auto* search = dialog.findChild<QLineEdit*>("searchQuery");
    type(search, typed);
    // Confirms that every typed character reached the field before the list is compared.
    QCOMPARE(search->text(), typed);
    QCOMPARE(listed(dialog.findChild<QListView*>("filterList")), expected);
}

void tst_FilterButton::popupKeys()
{
    m_model.reset(FacetModel::numbered(4));
    auto* dialog = new FilterDialog(m_bar.get());
    // The guard becomes null once the dialog is deleted, which proves it deleted itself after
    // closing.
    QPointer<FilterDialog> guard(dialog);
    dialog->setModel(&m_model);
    dialog->show();
    auto* search = dialog->findChild<QLineEdit*>("searchQuery");
    auto* list = dialog->findChild<QListView*>("filterList");
    QSignalSpy activated(dialog, &FilterDialog::activated);
    QSignalSpy closed(dialog, &FilterDialog::dialogClosed);

    // Down moves focus from the search field into the list. Up from the list, here from row 2 and
    // not only from the top, moves focus back and clears the current row and the selection.
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(dialog->focusWidget(), list);
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(dialog->focusWidget(), search);
    QVERIFY(!list->currentIndex().isValid());
    QVERIFY(!list->selectionModel()->hasSelection());

    // Return in the search field and Right in the list only move focus; neither picks a row nor
    // closes the dialog.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(dialog->focusWidget(), list);
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(dialog->focusWidget(), search);
    QCOMPARE(activated.count(), 0);
    QCOMPARE(closed.count(), 0);

    // Return on the current row picks it and closes.
    QTest::keyClick(search, Qt::Key_Down);
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    const auto chosen = activated.at(0).at(0).value<QModelIndex>();
    // The index belongs to the list's model, which need not be m_model. Row 3 counts from zero, so
    // it is "Company 4".
    QCOMPARE(chosen.model(), list->model());
    QCOMPARE(chosen.data().toString(), QString("Company 4"));
    QCOMPARE(closed.count(), 1);
    flushDeletes();
    QVERIFY(guard.isNull());
}

// A click in the centre of row 1 makes the button report "Company 2" and closes the dialog, which
// then deletes itself.
void tst_FilterButton::popupReportsClickedRow()
{
    // Through the button: the popup's choice leaves the button unchanged, then Escape closes
    // a second popup without a choice.
    FilterButton* button = addButton("Companies");
    m_model.reset(FacetModel::numbered(3));
    button->setModel(&m_model);
    QSignalSpy activated(button, &FilterButton::activated);

    FilterDialog* dialog = openPopup(button);
    QVERIFY(dialog);
    QSignalSpy closed(dialog, &FilterDialog::dialogClosed);
    auto* list = dialog->findChild<QListView*>("filterList");
    const QModelIndex second = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).value<QModelIndex>().data().toString(), QString("Company 2"));
    QCOMPARE(closed.count(), 1);
    flushDeletes();
    QVERIFY(!button->findChild<FilterDialog*>());

    dialog = openPopup(button);
    QVERIFY(dialog);
    QSignalSpy closedAgain(dialog, &FilterDialog::dialogClosed);
    // Escape closes the second popup without a further activation.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(closedAgain.count(), 1);
    QCOMPARE(activated.count(), 1);
    flushDeletes();
    QVERIFY(!button->findChild<FilterDialog*>());
}

// A new popup is 400 by 351. A resized popup keeps its size under its button's category and gets
// it back the next time that category opens. Escape and close() both store the size, and an
// unresized popup stores the default, as the People key shows.
void tst_FilterButton::popupSizePerCategory()
{
    FilterButton* companies = addButton("Companies");
    FilterButton* people = addButton("People");
    m_model.reset(FacetModel::numbered(3));
    companies->setModel(&m_model);
    people->setModel(&m_model);

    FilterDialog* dialog = openPopup(companies);
    QCOMPARE(dialog->size(), QSize(400, 351));
    dialog->resize(520, 430);
    QTest::keyClick(dialog, Qt::Key_Escape);
    flushDeletes();

    dialog = openPopup(companies);
    QCOMPARE(dialog->size(), QSize(520, 430));
    dialog->close();
    flushDeletes();

    dialog = openPopup(people);
    QCOMPARE(dialog->size(), QSize(400, 351));
    dialog->close();
    flushDeletes();

    m_settings->sync();
    // m_settings is still inside group "bar", so these keys are read relative to that group, as
    // the buttons wrote them.
    QCOMPARE(m_settings->value("Companies/filterDialog/dialogSize").toSize(), QSize(520, 430));
    QCOMPARE(m_settings->value("People/filterDialog/dialogSize").toSize(), QSize(400, 351));
}

void tst_FilterButton::popupRowPictures_data()
{
    // The top line of a row tells the three pictures apart; rows are 63 pixels high.
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("topLine");
    QTest::addColumn<QColor>("separator");

    const QColor normalFill("#eaedf0");
    const QColor strong("#788c9a");
    const QColor light("#dfe4e8");
    QTest::newRow("plain") << int(QStyle::State_None) << normalFill << light;
    QTest::newRow("selected in the focused list")
        << int(QStyle::State_Selected | QStyle::State_Active) << strong << strong;
    QTest::newRow("current row") << int(QStyle::State_HasFocus) << strong << strong;
    QTest::newRow("selected in an inactive list") << int(QStyle::State_Selected) << light << light;
}

// Each state is painted into an image filled with black, so any pixel the delegate misses stays
// black. A default option already gives a size hint of 50 by 63.
void tst_FilterButton::popupRowPictures()
{
    QFETCH(int, state);
    QFETCH(QColor, topLine);
    QFETCH(QColor, separator);

    FacetModel model;
    model.reset(FacetModel::companies({ "Acme" }));
    vaj::ui::FilterMenuDelegate delegate;
    QStyleOptionViewItem option;
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(50, 63));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Two widths in turn: each keeps its own picture.
    for (int width : { 240, 120, 240 }) {
        option.rect = QRect(10, 20, width, 63);
        option.state = QStyle::State(state);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
        painter.end();
        // (15, 20) lies on the row's top line, five pixels in from its left edge.
        QCOMPARE(image.pixelColor(15, 20), topLine);
        // A stroked rectangle covers one pixel more than its QRect: the bottom line is the last row.
        QCOMPARE(image.pixelColor(10 + width - 1, 20 + 62), separator);
        // Halfway down the rightmost column the plain row keeps its normal fill, and all three
        // highlighted states share one other fill.
        QCOMPARE(image.pixelColor(10 + width - 1, 20 + 30),
            state == QStyle::State_None ? QColor("#eaedf0") : QColor("#d5e2ef"));
    }
    // Asking for the 240-wide background again after a 120-wide one returns a pixmap with the same
    // cacheKey, so the cache keeps one picture per size and a second size does not replace the
    // first.
    const QPixmap first = vaj::ui::FilterMenuDelegate::background(
        vaj::ui::FilterMenuDelegate::Background::Normal, QSize(240, 63));
    vaj::ui::FilterMenuDelegate::background(vaj::ui::FilterMenuDelegate::Background::Normal, QSize(120, 63));
    QCOMPARE(vaj::ui::FilterMenuDelegate::background(
                 vaj::ui::FilterMenuDelegate::Background::Normal, QSize(240, 63))
                 .cacheKey(),
        first.cacheKey());
}

QTEST_MAIN(tst_FilterButton)
#include "tst_filterbutton.moc"
