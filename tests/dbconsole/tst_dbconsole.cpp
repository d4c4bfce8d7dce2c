/*
 * Exercises the database console plugin end to end. Each test gets a fresh test database seeded
 * with one tag and one company, plus a fake plugin context that offers that database's connection
 * provider, plus a console activator activated against that context. Windows are opened through
 * the activator's single menu action. SQL is run by filling the "sqlEditor" text edit and clicking
 * "execute", so every test drives the dialog through its named child widgets. Outcomes are read
 * from the plugin's recorded log lines, the dialog's status text, and direct queries against the
 * same database.
 */
#include "plugins/vaj.db.console/dbconsoleactivator.h"
#include "plugins/vaj.db.console/dialog.h"
#include "tests/support/testdatabase.h"
#include "tests/support/ui/fakeplugincontext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QtTest>
#include <atomic>

using vaj::dbconsole::Dialog;

class tst_DbConsole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menuOpensAWindowListingTheTables();
    void selectWritesEachFieldToTheLog();
    void writingStatementNeedsAllowChangesAndConfirmation();
    void statementsChangingTheConnectionAreRefused_data();
    void statementsChangingTheConnectionAreRefused();
    void otherThreadsGetTheConnectionWhileAWindowIsOpen();
    void gridEditsWaitForSubmitAndAFailureIsRolledBack();

private:
    Dialog* openWindow();
    void execute(Dialog* window, const QString& sql);
    QStringList logLines() const;

    std::unique_ptr<TestDatabase> m_db;
    QSharedPointer<test::FakePluginContext> m_context;
    std::unique_ptr<DbConsoleActivator> m_activator;
};

// The tag row goes in before the company row because the company refers to tag 1. A failing
// QVERIFY here ends the current test function before the activator exists. The provider is
// registered before activate is called, so it is already in the context when the activator starts.
void tst_DbConsole::init()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Hold::Nothing);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    QVERIFY(m_db->exec("INSERT INTO [Tags] ([id], [name], [type]) VALUES (1, 'Acme', 1)", {}));
    QVERIFY(m_db->exec("INSERT INTO [Companies] ([id], [tagId], [displayName]) VALUES (1, 1, 'Acme')", {}));
    m_context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.db.console"));
    m_context->registerService(qobject_interface_iid<vaj::model::DbConnectionProvider*>(),
        static_cast<vaj::DbConnectionProviderImpl*>(m_db->provider()));
    m_activator = std::make_unique<DbConsoleActivator>();
    m_activator->activate(m_context);
}

// Teardown runs in the reverse of init's creation order: activator first, then context, then the
// database whose provider the others were given.
void tst_DbConsole::cleanup()
{
    m_activator.reset();
    m_context.reset();
    m_db.reset();
}

// Returns nullptr when the activator does not expose exactly one action, so a caller's QVERIFY on
// the pointer fails instead of triggering an arbitrary action. Triggering is expected to append a
// window, and the last entry is returned; on an empty list value(-1) yields nullptr.
Dialog* tst_DbConsole::openWindow()
{
    const QSet<QAction*> actions = m_activator->getActions();
    if (actions.size() != 1)
        return nullptr;
    (*actions.begin())->trigger();
    return m_activator->windows().value(m_activator->windows().size() - 1);
}

// Callers check results right after this returns, so they depend on the click handler doing its
// work before click() returns.
void tst_DbConsole::execute(Dialog* window, const QString& sql)
{
    window->findChild<QTextEdit*>("sqlEditor")->setPlainText(sql);
    window->findChild<QPushButton*>("execute")->click();
}

// These are the lines recorded by the fake context's logger for the plugin. They build up across
// executions within one test unless cleared.
QStringList tst_DbConsole::logLines() const
{
    return m_context->recordingLogger("vaj.db.console")->lines();
}

void tst_DbConsole::menuOpensAWindowListingTheTables()
{
    QCOMPARE(m_activator->getName(), QStringLiteral("DB-Console"));
    QCOMPARE((*m_activator->getActions().begin())->text(), QStringLiteral("Show"));
    QCOMPARE(m_context->service("vaj.debug.DeveloperMenuProvider"), m_activator.get());
    Dialog* window = openWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->minimumSize(), QSize(800, 600));

    // The expected table names come straight from sqlite_master in SQLite's own order. QCOMPARE on
    // lists is order-sensitive, so the chooser must list the tables in that same order. The inner
    // block ends the query and the connection handle before the dialog is used again.
    QStringList expected;
    {
        const auto handle = m_db->provider()->connection("test");
        QSqlQuery query(*handle);
        QVERIFY(query.exec("SELECT name FROM sqlite_master WHERE type='table'"));
        while (query.next())
            expected << query.value(0).toString();
    }
    auto* chooser = window->findChild<QComboBox*>("tableChooser");
    QStringList listed;
    for (int i = 0; i < chooser->count(); ++i)
        listed << chooser->itemText(i);
    QCOMPARE(listed, expected);

    // Picking Companies fills the grid, which must show exactly the one company seeded in init.
    chooser->setCurrentText("Companies");
    auto* grid = window->findChild<QTableView*>("tableEditor");
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(
        window->findChild<QTextEdit*>("sqlEditor")->toPlainText(), QStringLiteral("enter your sql here"));
    // Running the placeholder text as SQL must fail. It produces a single log line carrying
    // SQLite's syntax error message.
    execute(window, window->findChild<QTextEdit*>("sqlEditor")->toPlainText());
    QCOMPARE(logLines().size(), 1);
    QVERIFY(logLines().first().contains("syntax error"));
}

void tst_DbConsole::selectWritesEachFieldToTheLog()
{
    Dialog* window = openWindow();
    // Each field of each result row becomes one DEBUG line "[column] => value", row by row. Two
    // rows of two columns therefore give four lines.
    execute(window, "SELECT 1 AS id, 'one' AS name UNION ALL SELECT 2, 'two'");
    QCOMPARE(logLines(),
        (QStringList { "DEBUG [id] => 1", "DEBUG [name] => one", "DEBUG [id] => 2", "DEBUG [name] => two" }));

    // Only the first thousand rows are written; the rest are counted.
    m_context->recordingLogger("vaj.db.console")->clear();
    // The recursive query yields 1 to 1500. Only 1000 rows are written, so index 999 holds the
    // value 1000. One more summary line follows, giving 1001 lines, and it counts the remaining
    // 1500 - 1000 = 500 rows.
    execute(window,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) SELECT i FROM n");
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1001);
    QCOMPARE(lines.at(999), QStringLiteral("DEBUG [i] => 1000"));
    QVERIFY2(lines.last().contains("500 more rows"), qPrintable(lines.last()));
}

void tst_DbConsole::writingStatementNeedsAllowChangesAndConfirmation()
{
    Dialog* window = openWindow();
    QStringList asked;
    bool answer = false;
    // The confirmation records each statement it is asked about and returns answer. answer is
    // captured by reference, so the test can flip it between runs.
    window->setConfirmation([&](QWidget*, const QString& statement) {
        asked << statement;
        return answer;
    });
    QString update = "UPDATE [Companies] SET [displayName] = 'Renamed' WHERE [id] = 1";
    const auto name
        = [this] { return m_db->scalar("SELECT [displayName] FROM [Companies] WHERE [id] = 1").toString(); };

    // With "allowChanges" unchecked, the update neither asks nor runs, and the status tells the
    // user to allow changes.
    execute(window, update);
    QVERIFY(asked.isEmpty());
    QCOMPARE(name(), QStringLiteral("Acme"));
    QVERIFY(window->statusText().contains("Allow changes"));

    window->findChild<QCheckBox*>("allowChanges")->setChecked(true);
    // Allowed but declined: the confirmation sees the full statement text once, and the row stays
    // unchanged.
    execute(window, update);
    QCOMPARE(asked, QStringList { update });
    QCOMPARE(name(), QStringLiteral("Acme"));

    answer = true;
    // Once confirmed, the update runs and the status reports the changed row count. A write
    // produces no result rows, so nothing is logged.
    execute(window, update);
    QCOMPARE(name(), QStringLiteral("Renamed"));
    QVERIFY(window->statusText().contains("1 rows changed"));
    QVERIFY(logLines().isEmpty());

    // A write behind a read never runs unasked.
    execute(window, "SELECT 1; " + update.replace("Renamed", "Hidden"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(name(), QStringLiteral("Renamed"));
}

// Each row is a statement that would alter the shared connection: its attached databases,
// transaction state or settings. The last row hides the keyword behind a block comment and a line
// comment.
void tst_DbConsole::statementsChangingTheConnectionAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("detach") << "DETACH provisioned";
    QTest::newRow("attach") << "ATTACH ':memory:' AS scratch";
    QTest::newRow("begin") << "begin immediate";
    QTest::newRow("savepoint") << "SAVEPOINT console";
    QTest::newRow("pragma set") << "PRAGMA foreign_keys = OFF";
    QTest::newRow("pragma call") << "PRAGMA foreign_keys(0)";
    QTest::newRow("vacuum after a comment") << "/* tidy */ -- now\n vacuum";
}

void tst_DbConsole::statementsChangingTheConnectionAreRefused()
{
    QFETCH(QString, sql);
    // What the connection is like for every holder: its databases and its settings.
    const auto connectionState = [this] {
        QStringList state;
        const auto handle = m_db->provider()->connection("test");
        QSqlQuery query(*handle);
        for (const char* pragma :
            { "PRAGMA database_list", "PRAGMA foreign_keys", "PRAGMA recursive_triggers" }) {
            if (!query.exec(pragma))
                return QStringList { query.lastError().text() };
            while (query.next())
                state << query.value(0).toString() + "|" + query.value(1).toString();
        }
        // No transaction of the console was left open.
        state << QString::number(query.exec("BEGIN") && query.exec("ROLLBACK"));
        return state;
    };
    const QStringList before = connectionState();
    // The "detach" row only proves something if "provisioned" is actually attached beforehand.
    QVERIFY(before.join(",").contains("provisioned"));

    Dialog* window = openWindow();
    bool asked = false;
    // The confirmation would approve anything and mark asked. The refusal must come before it is
    // ever consulted, even with changes allowed.
    window->setConfirmation([&](QWidget*, const QString&) { return asked = true; });
    window->findChild<QCheckBox*>("allowChanges")->setChecked(true);
    execute(window, sql);
    QVERIFY(!asked);
    QVERIFY2(window->statusText().startsWith("Refused"), qPrintable(window->statusText()));
    QCOMPARE(connectionState(), before);

    // Reading pragmas still run.
    execute(window, "PRAGMA table_info(Companies)");
    QVERIFY2(!window->statusText().startsWith("Refused"), qPrintable(window->statusText()));
}

void tst_DbConsole::otherThreadsGetTheConnectionWhileAWindowIsOpen()
{
    Dialog* first = openWindow();
    Dialog* second = openWindow();
    QVERIFY(first && second && first != second);
    // got is written on the worker thread and read here, so it is atomic. The 60 s wait fails the
    // test rather than hanging if the worker never gets a connection while two windows are open.
    std::atomic<bool> got { false };
    vaj::model::DbConnectionProvider* provider = m_db->provider();
    std::unique_ptr<QThread> thread(
        QThread::create([&] { got = !provider->connection("other thread").isNull(); }));
    thread->start();
    QVERIFY(thread->wait(60000));
    QVERIFY(got);
    first->close();
    // Closing a window is expected to remove it from windows() only after event processing, so the
    // count is polled.
    QTRY_COMPARE(m_activator->windows().size(), 1);
}

void tst_DbConsole::gridEditsWaitForSubmitAndAFailureIsRolledBack()
{
    Dialog* window = openWindow();
    window->findChild<QComboBox*>("tableChooser")->setCurrentText("Companies");
    // The grid's model must be a QSqlTableModel; a null cast fails the QVERIFY before any use.
    auto* model = qobject_cast<QSqlTableModel*>(window->findChild<QTableView*>("tableEditor")->model());
    QVERIFY(model);
    const int displayName = model->fieldIndex("displayName");
    const QModelIndex cell = model->index(0, displayName);
    const auto name
        = [this] { return m_db->scalar("SELECT [displayName] FROM [Companies] WHERE [id] = 1").toString(); };

    // Read only until allowed.
    QVERIFY(!(model->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(cell, "Changed"));
    window->addRow();
    QCOMPARE(model->rowCount(), 1);

    window->findChild<QCheckBox*>("allowChanges")->setChecked(true);
    // An accepted edit stays in the model only; the database keeps "Acme" until a submit.
    QVERIFY(model->setData(cell, "Changed"));
    QCOMPARE(name(), QStringLiteral("Acme"));
    // A new row without its required name fails the whole submit.
    window->findChild<QPushButton*>("addRow")->click();
    QCOMPARE(model->rowCount(), 2);
    window->findChild<QPushButton*>("submit")->click();
    QVERIFY2(window->statusText().startsWith("Nothing was saved"), qPrintable(window->statusText()));
    QCOMPARE(name(), QStringLiteral("Acme"));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, displayName).data().toString(), QStringLiteral("Acme"));

    // A fresh index is taken because the model changed after the failed submit, and plain
    // QModelIndex values are not kept across model changes.
    QVERIFY(model->setData(model->index(0, displayName), "Changed"));
    window->submit();
    QCOMPARE(window->statusText(), QStringLiteral("Saved."));
    QCOMPARE(name(), QStringLiteral("Changed"));
}

// Creates the application object the widgets need, then runs each private slot as a test.
QTEST_MAIN(tst_DbConsole)
#include "tst_dbconsole.moc"
