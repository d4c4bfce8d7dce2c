/*
 * A console window on the program's shared database connection. It lists the tables, shows the
 * chosen one in a grid, and runs typed SQL. Each database step first takes a handle from the
 * connection provider and keeps it for the whole step, because the handle carries the connection's
 * lock; the lock is let go before any question to the user. Writes are gated by the "Allow
 * changes" box, which drives both the grid's editing and whether write statements may run; each
 * typed write also needs confirmation. Grid edits are submitted in one transaction that is rolled
 * back on any failure.
 */
#include "dialog.h"

#include "statementcheck.h"
#include "util/db/util/transaction.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vaj::dbconsole {

namespace {

// Result rows written to the log by one execution; the rest are only counted.
constexpr int PrintedRows = 1000;

// The default confirmation, stored in m_confirmation by the constructor and called by run before a
// write statement.
bool askBeforeWriting(QWidget* window, const QString& statement)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("DB-Console"),
        QStringLiteral("This statement changes the database. Run it?\n\n%1").arg(statement),
        QMessageBox::Yes | QMessageBox::No, window);
    // The statement is shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // No is the default, so pressing Enter declines.
    box.setDefaultButton(QMessageBox::No);
    // Any answer but Yes, including closing the box, declines.
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// Edits only while the window allows changes.
class ConsoleTableModel : public QSqlTableModel
{
public:
    using QSqlTableModel::QSqlTableModel;
    void setWritable(bool writable) { m_writable = writable; }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = QSqlTableModel::flags(index);
        // While not writable, the editable flag is stripped, so the view offers no editor even if
        // its triggers allow one.
        return m_writable ? flags : flags & ~Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        // These overrides refuse with false while not writable, so calls from code cannot change
        // the model behind an unticked box either.
        return m_writable && QSqlTableModel::setData(index, value, role);
    }
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        return m_writable && QSqlTableModel::insertRows(row, count, parent);
    }
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        return m_writable && QSqlTableModel::removeRows(row, count, parent);
    }

private:
    // Starts read-only; only setChangesAllowed turns this on.
    bool m_writable = false;
};

Dialog::Dialog(const core::PluginContextPtr& context)
    : m_context(context)
    , m_logger(context->logger(QStringLiteral("vaj.db.console")))
    , m_confirmation(askBeforeWriting)
{
    // The window deletes itself when closed, which is why the activator tracks it through a
    // guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(800, 600);
    setWindowTitle(QStringLiteral("DB-Console"));

    m_tableChooser = new QComboBox(this);
    m_tableChooser->setObjectName(QStringLiteral("tableChooser"));
    m_tableEditor = new QTableView(this);
    m_tableEditor->setObjectName(QStringLiteral("tableEditor"));
    m_tableEditor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_allowChanges = new QCheckBox(QStringLiteral("Allow changes"), this);
    m_allowChanges->setObjectName(QStringLiteral("allowChanges"));
    m_addRow = new QPushButton(QStringLiteral("Add new row"), this);
    m_addRow->setObjectName(QStringLiteral("addRow"));
    m_submit = new QPushButton(QStringLiteral("Submit"), this);
    m_submit->setObjectName(QStringLiteral("submit"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("sqlEditor"));
    m_editor->setAcceptRichText(false);
    m_editor->setPlainText(QStringLiteral("enter your sql here"));
    auto* executeButton = new QPushButton(QStringLiteral("Execute"), this);
    executeButton->setObjectName(QStringLiteral("execute"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_allowChanges);
    buttons->addStretch();
    buttons->addWidget(m_addRow);
    buttons->addWidget(m_submit);
    auto* editorRow = new QGridLayout;
    editorRow->addWidget(m_editor, 0, 0);
    editorRow->addWidget(executeButton, 0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tableChooser);
    layout->addWidget(m_tableEditor);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    layout->addLayout(editorRow);

    connect(m_tableChooser, &QComboBox::currentTextChanged, this, &Dialog::onTableSelected);
    connect(executeButton, &QPushButton::clicked, this, &Dialog::execute);
    connect(m_allowChanges, &QCheckBox::toggled, this, &Dialog::setChangesAllowed);
    // Runs before the model exists, so only the widgets change; the model later starts read-only
    // by its own default, which matches the unticked box.
    setChangesAllowed(false);
    // Shown before the database is touched, so a missing connection or a failed table query still
    // leaves a window with the error in its status line.
    show();

    // Held until the constructor returns, which covers listing the tables, creating the model and
    // the first table selection.
    const model::DbHandle handle = connection("Dialog::Dialog");
    if (!handle)
        return;
    QStringList tables;
    {
        QSqlQuery query(*handle);
        // Reads SQLite's own catalogue of tables.
        if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
            showStatus(query.lastError().text(), true);
            return;
        }
        while (query.next())
            tables.append(query.value(0).toString());
    }
    // Created only once the table list was read; on failure m_model stays null, and every method
    // that needs it returns early.
    m_model = new ConsoleTableModel(this, *handle);
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_tableEditor->setModel(m_model);
    // The first name becomes current and is shown at once.
    m_tableChooser->addItems(tables);
    // Connected only once a model exists.
    connect(m_addRow, &QPushButton::clicked, this, &Dialog::addRow);
    connect(m_submit, &QPushButton::clicked, this, &Dialog::submit);
}

Dialog::~Dialog()
{
    // The model's statements are finalised on the connection: under its lock.
    const model::DbHandle handle = connection("Dialog::~Dialog");
    // The view lets go of the model before the model is deleted, so it never refers to a deleted
    // model.
    m_tableEditor->setModel(nullptr);
    delete m_model;
}

// Gives a null handle, and says so in the status line, both when no provider is registered and
// when the provider yields none; callerTag is passed on to the provider.
model::DbHandle Dialog::connection(const char* callerTag)
{
    auto* provider = core::service<model::DbConnectionProvider>(*m_context);
    model::DbHandle handle = provider ? provider->connection(callerTag) : model::DbHandle();
    if (!handle) {
        showStatus(QStringLiteral("The database is not available."), true);
        return model::DbHandle();
    }
    return handle;
}

QString Dialog::statusText() const
{
    return m_status->text();
}

void Dialog::showStatus(const QString& text, bool error)
{
    m_status->setText(text);
    // Errors show in red; an empty style sheet restores the default colour.
    m_status->setStyleSheet(error ? QStringLiteral("color: #c00000;") : QString());
}

void Dialog::setChangesAllowed(bool allowed)
{
    // When called from the box's toggled signal, the box already matches; the check only acts on
    // direct calls, such as the constructor's.
    if (m_allowChanges->isChecked() != allowed)
        m_allowChanges->setChecked(allowed);
    if (m_model)
        m_model->setWritable(allowed);
    // Editing is blocked at the view's triggers as well as in the model's flags.
    m_tableEditor->setEditTriggers(allowed ? QAbstractItemView::DoubleClicked
                | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
    m_addRow->setEnabled(allowed);
    m_submit->setEnabled(allowed);
}

void Dialog::fetchAll()
{
    // The grid reads rows later without the lock: every row is fetched while it is held.
    while (m_model->canFetchMore())
        m_model->fetchMore();
}

void Dialog::onTableSelected(const QString& tableName)
{
    if (!m_model)
        return;
    const model::DbHandle handle = connection("Dialog::onTableSelected");
    if (!handle)
        return;
    m_model->setTable(tableName);
    if (!m_model->select()) {
        showStatus(m_model->lastError().text(), true);
        return;
    }
    fetchAll();
    // Clears any earlier error once the table is shown.
    showStatus(QString(), false);
}

void Dialog::addRow()
{
    // Appends an empty row that exists only in the model until Submit, because the edit strategy
    // is manual.
    if (m_model && m_allowChanges->isChecked())
        m_model->insertRow(m_model->rowCount());
}

void Dialog::submit()
{
    // Checked again because this slot can be called directly, not only through the disabled
    // button.
    if (!m_model || !m_allowChanges->isChecked())
        return;
    const model::DbHandle handle = connection("Dialog::submit");
    if (!handle)
        return;
    QString failure;
    {
        helper::Transaction transaction(*handle);
        // No transaction means nothing was handed to the model's write, so the pending edits stay
        // in the grid.
        if (!transaction.isActive()) {
            showStatus(QStringLiteral("Nothing was saved: %1").arg(transaction.lastError().text()), true);
            return;
        }
        // submitAll writes every pending change; the first failure stops it before the commit.
        if (!m_model->submitAll())
            failure = m_model->lastError().text();
        else {
            // A successful submitAll reselects the table, so the rows are fetched again while the
            // lock is still held.
            fetchAll();
            if (!transaction.commit())
                failure = transaction.lastError().text();
        }
    } // a failed write is rolled back here
    if (failure.isEmpty()) {
        showStatus(QStringLiteral("Saved."), false);
        return;
    }
    // The model counts the rows before the failing one as written, which the rollback undid:
    // show the table as it is.
    m_model->revertAll();
    m_model->select();
    fetchAll();
    VAJ_LOG(m_logger, Warn) << "Submit failed and was rolled back: " << failure;
    showStatus(QStringLiteral("Nothing was saved: %1").arg(failure), true);
}

// Runs unconfirmed, so a write statement leads to the question.
void Dialog::execute()
{
    run(m_editor->toPlainText(), connection("vaj.db.console"), false);
}

// confirmed is true only on the second pass, after the user answered Yes; the statement is then
// checked again on the fresh connection.
void Dialog::run(const QString& sql, model::DbHandle handle, bool confirmed)
{
    if (!handle)
        return;
    QSqlQuery query(*handle);
    // Rows are read once, in order, without the query keeping earlier rows.
    query.setForwardOnly(true);
    // Prepares the statement on the query and classifies it; only Read and confirmed Write fall
    // through to execution.
    const StatementCheck check = prepareChecked(*handle, query, sql);
    switch (check.kind) {
    case StatementCheck::Invalid:
        VAJ_LOG(m_logger, Debug) << check.reason;
        showStatus(check.reason, true);
        return;
    case StatementCheck::ChangesConnection:
        showStatus(QStringLiteral("Refused: %1 would change the connection that the whole program shares.")
                       .arg(check.reason),
            true);
        return;
    case StatementCheck::Write:
        if (!m_allowChanges->isChecked()) {
            showStatus(
                QStringLiteral("This statement changes the database: tick \"Allow changes\" to run it."),
                true);
            return;
        }
        if (!confirmed) {
            // No lock while the question waits for the user.
            query = QSqlQuery();
            handle.reset();
            // After a Yes, a fresh handle is taken and the whole check runs again, including the
            // "Allow changes" test, but the question is not asked twice.
            if (m_confirmation(this, sql))
                run(sql, connection("vaj.db.console"), true);
            else
                showStatus(QStringLiteral("Not run."), false);
            return;
        }
        break;
    case StatementCheck::Read:
        break;
    }

    if (!query.exec()) {
        const QSqlError error = query.lastError();
        VAJ_LOG(m_logger, Debug) << error.databaseText() << " " << error.driverText();
        showStatus(error.text(), true);
        return;
    }
    // Statements that return no rows report the affected-row count instead.
    if (!query.isSelect()) {
        showStatus(QStringLiteral("Done: %1 rows changed.").arg(query.numRowsAffected()), false);
        return;
    }
    int rows = 0;
    // Every row is counted, but only the first PrintedRows are logged field by field. With 1500
    // rows, rows 1 to 1000 are logged, the log adds "… and 500 more rows", and the status says
    // 1500 rows.
    while (query.next()) {
        if (++rows > PrintedRows)
            continue;
        const QSqlRecord record = query.record();
        for (int field = 0; field < record.count(); ++field) {
            VAJ_LOG(m_logger, Debug)
                << QStringLiteral("[%1] => %2").arg(record.fieldName(field), record.value(field).toString());
        }
    }
    if (rows > PrintedRows) {
        VAJ_LOG(m_logger, Debug) << QStringLiteral("… and %1 more rows").arg(rows - PrintedRows);
    }
    showStatus(QStringLiteral("%1 rows, written to the log.").arg(rows), false);
}

} // namespace vaj::dbconsole
