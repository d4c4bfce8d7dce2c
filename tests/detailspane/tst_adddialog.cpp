/*
 * Tests the add dialog, which searches tags for a document view model and binds or creates them
 * from the typed query. Three label tags are seeded into the test database once, and a counting
 * wrapper around its connection provider lets a test tell whether searches still run. Each test
 * builds a fresh PaneDomainModel and view model loaded with document 1, shows the dialog as the
 * active window over a parent widget, and waits until the empty query has listed its rows. Cleanup
 * deletes the dialog before the view model and drains the global thread pool before the domain
 * model goes, so no background search outlives the objects it reaches.
 */
#include "panedomainmodel.h"
#include "plugins/vaj.ui.DocumentView/details/document.h"
#include "plugins/vaj.ui.DocumentView/detailspane/adddialog.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QtTest>

using vaj::ui::AddDialog;

namespace {

// Counts the searches that ask for the connection, then hands out the real one.
class CountingProvider : public vaj::model::DbConnectionProvider
{
public:
    explicit CountingProvider(vaj::model::DbConnectionProvider* real)
        : real(real)
    {
    }
    // Counts before delegating; the counter is atomic so it can be bumped and read from different
    // threads without a data race.
    QSharedPointer<QSqlDatabase> connection(const char* tag) override
    {
        ++requests;
        return real->connection(tag);
    }
    vaj::model::DbConnectionProvider* real;
    std::atomic<int> requests { 0 };
};

} // namespace

class TestAddDialog : public QObject
{
    Q_OBJECT

private:
    QScopedPointer<TestDatabase> db;
    QScopedPointer<CountingProvider> provider;
    PaneDomainModel* model = nullptr;
    vaj::ui::Document* viewModel = nullptr;
    QWidget* parent = nullptr;
    QPointer<AddDialog> dialog;

    // Looks the widget up by object name and aborts the whole run with qFatal when it is missing,
    // so a renamed widget fails loudly instead of through a null dereference.
    template <typename T> T* child(const char* name)
    {
        auto* widget = dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QLineEdit* line() { return child<QLineEdit>("addDialogSearchQuery"); }
    QListView* list() { return child<QListView>("addItemList"); }
    QWidget* buttons() { return child<QWidget>("buttonsContainer"); }
    QToolButton* button(const char* name) { return child<QToolButton>(name); }
    QWidget* focused() { return dialog->focusWidget(); }

    // Seeds a label tag through the database's own provider, not the counting one, so seeding
    // never adds to the search count; a failed insert aborts the run.
    void label(const QString& name)
    {
        auto handle = db->provider()->connection("test");
        QSqlQuery query(*handle);
        query.prepare(
            QStringLiteral("insert into [Tags] ([name], [type]) values (?, 'vaj.data.tags.LabelTag')"));
        query.addBindValue(name);
        if (!query.exec())
            qFatal("%s", qPrintable(query.lastError().text()));
    }

    // Types text and waits until the results for it are listed.
    void type(const QString& text, int rows)
    {
        // keyClicks appends to whatever the line already holds; the row count is polled for up to
        // 5 s because results arrive only after the search has run.
        QTest::keyClicks(line(), text);
        QTRY_COMPARE_WITH_TIMEOUT(list()->model()->rowCount(), rows, 5000);
    }

private slots:
    void initTestCase()
    {
        db.reset(new TestDatabase(TestDatabase::Hold::Nothing));
        QVERIFY2(db->ok(), qPrintable(db->error()));
        label(QStringLiteral("Qwada"));
        label(QStringLiteral("Qwadele"));
        label(QStringLiteral("Qwbob"));
        // Wrapped only after seeding, so requests counts only connections asked for by the view
        // model and dialog.
        provider.reset(new CountingProvider(db->provider()));
    }

    void init()
    {
        model = new PaneDomainModel;
        viewModel = new vaj::ui::Document;
        viewModel->setDomainModel(model);
        viewModel->setDbConnectionProvider(provider.data());
        // The spy exists before setDocumentId so the itemChanged of the load cannot be missed.
        QSignalSpy loaded(viewModel, &vaj::ui::Document::itemChanged);
        viewModel->setDocumentId(1);
        QVERIFY(loaded.wait(5000));

        parent = new QWidget;
        dialog = new AddDialog(viewModel, parent);
        dialog->show();
        // Activating and waiting makes key clicks and focusWidget reflect real keyboard focus.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The empty query lists every tag that could be bound.
        QTRY_VERIFY_WITH_TIMEOUT(list()->model()->rowCount() > 3, 5000);
    }

    void cleanup()
    {
        // dialog is a QPointer, so this is harmless when a test has already closed and deleted it;
        // the domain model is deleted only after pool work and posted events have run.
        delete dialog;
        delete parent;
        delete viewModel;
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        delete model;
    }

    void opens()
    {
        QVERIFY(buttons()->isHidden());
        QVERIFY(line()->text().isEmpty());
        QCOMPARE(line()->placeholderText(), qtTrId("AddDialogPlaceholder"));
        QCOMPARE(focused(), line());
        // A fresh dialog has hidden buttons, an empty line showing its placeholder, focus in the
        // line and a fixed 302×400 size.
        QCOMPARE(dialog->size(), QSize(302, 400));
    }

    void typingShowsButtonsAndFirstResult()
    {
        // "Qwad" matches Qwada and Qwadele but not Qwbob, hence 2 rows; the first row becomes
        // current. Clearing the line hides the buttons again and leaves no current row.
        type(QStringLiteral("Qwad"), 2);
        QVERIFY(!buttons()->isHidden());
        QCOMPARE(list()->currentIndex().row(), 0);
        QCOMPARE(list()->currentIndex().data().toString(), QStringLiteral("Qwada"));

        line()->clear();
        QVERIFY(buttons()->isHidden());
        QVERIFY(!list()->currentIndex().isValid());
    }

    void returnInLineGoesToLastKindsButton()
    {
        // Buttons hidden: into the list.
        QTest::keyClick(line(), Qt::Key_Return);
        QCOMPARE(focused(), list());

        type(QStringLiteral("Qwad"), 2);
        QTest::keyClick(line(), Qt::Key_Return);
        // With the buttons shown, Return in the line moves focus to btnCompany instead of the
        // list.
        QCOMPARE(focused(), button("btnCompany"));

        button("btnPlace")->setFocus(Qt::TabFocusReason);
        QCOMPARE(child<QLabel>("lblCreateNew")->text(), qtTrId("CreateNewPlace"));
        line()->setFocus();
        // Down from the line lands on btnPlace, the button focused just before, and leaves no list
        // row current.
        QTest::keyClick(line(), Qt::Key_Down);
        QCOMPARE(focused(), button("btnPlace"));
        QVERIFY(!list()->currentIndex().isValid());
    }

    void returnOnButtonAddsAndSelectsTheName()
    {
        type(QStringLiteral("Qwada"), 1);
        // Return on btnPerson binds the query text as a person, gives the line back its focus with
        // the text selected, and keeps the dialog open; Ctrl+Return on btnLabel binds and closes
        // it, which nulls the QPointer.
        QTest::keyClick(button("btnPerson"), Qt::Key_Return);
        QCOMPARE(model->calls(), QStringList { QStringLiteral("bindPerson Qwada") });
        QCOMPARE(focused(), line());
        QCOMPARE(line()->selectedText(), QStringLiteral("Qwada"));
        QVERIFY(dialog);

        QTest::keyClick(button("btnLabel"), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(model->calls().last(), QStringLiteral("bindLabel Qwada"));
        QTRY_VERIFY(!dialog);
    }

    void arrowsBetweenListAndButtons()
    {
        type(QStringLiteral("Qwad"), 2);
        list()->setFocus();
        QCOMPARE(list()->currentIndex().row(), 0);
        // Up from row 0 leaves the list for btnCompany; Down returns to row 0; Left goes to the
        // line and clears the current row; Up from btnPerson goes to the line.
        QTest::keyClick(list(), Qt::Key_Up);
        QCOMPARE(focused(), button("btnCompany"));

        QTest::keyClick(button("btnCompany"), Qt::Key_Down);
        QCOMPARE(focused(), list());
        QCOMPARE(list()->currentIndex().row(), 0);
        QTest::keyClick(list(), Qt::Key_Left);
        QCOMPARE(focused(), line());
        QVERIFY(!list()->currentIndex().isValid());

        QTest::keyClick(button("btnPerson"), Qt::Key_Up);
        QCOMPARE(focused(), line());
    }

    void returnInListBindsTheCurrentTag()
    {
        type(QStringLiteral("Qwb"), 1);
        // "Qwb" matches only Qwbob; Return binds the current tag by its id, 4 here, followed by
        // text the test does not check.
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(model->calls().size(), 1);
        QVERIFY(model->calls().first().startsWith(QLatin1String("bindTag 4 ")));
        QCOMPARE(focused(), line());
    }

    void closingStopsTheSearches()
    {
        const int before = provider->requests;
        // While open, a bind makes the dialog search again, seen as a new connection request.
        viewModel->addLabel(QStringLiteral("New"));
        // Open: a bind re-runs the search, so the new tag drops out of the list.
        QTRY_VERIFY_WITH_TIMEOUT(provider->requests > before, 5000);

        dialog->close();
        QTRY_VERIFY(!dialog);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // After the close and a drained pool, a further bind still reaches the domain model (the
        // second call), yet even after 300 ms and another drain no connection is asked for.
        const int closed = provider->requests;
        viewModel->addLabel(QStringLiteral("Newer"));
        QTRY_COMPARE(model->calls().size(), 2);
        QTest::qWait(300);
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(provider->requests.load(), closed);
    }

    void rowsAre63High()
    {
        vaj::ui::AddDialogItemListDelegate delegate;
        // The delegate's size hint is 50×63 even for a default option and an invalid index.
        QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(50, 63));
    }
};

QTEST_MAIN(TestAddDialog)
#include "tst_adddialog.moc"
