#pragma once

#include "model/dbconnectionprovider.h"
#include "vaj/core/logging/logger.h"
#include "vaj/core/plugincontext.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTextEdit;

namespace vaj::dbconsole {

class ConsoleTableModel;

// The database console: a table of the main database in a grid, and a statement editor. It
// reads until "Allow changes" is ticked; then grid edits and added rows are written on
// "Submit" in one transaction, and a statement that writes runs after a confirmation. It takes
// the shared connection for each action only and gives it back before the event loop runs
// again, so other threads' database work goes on while it is open. Deleted when closed.
class Dialog : public QWidget
{
public:
    // Asked before a writing statement runs; true runs it.
    using Confirmation = std::function<bool(QWidget* window, const QString& statement)>;

    explicit Dialog(const core::PluginContextPtr& context);
    ~Dialog() override;

    void setConfirmation(const Confirmation& confirmation) { m_confirmation = confirmation; }
    void setChangesAllowed(bool allowed);
    void onTableSelected(const QString& tableName);
    void addRow();
    void submit();
    void execute();
    // The last outcome shown in the window.
    QString statusText() const;

private:
    model::DbHandle connection(const char* callerTag);
    void run(const QString& sql, model::DbHandle handle, bool confirmed);
    void fetchAll();
    void showStatus(const QString& text, bool error);

    core::PluginContextPtr m_context;
    core::logging::LoggerPtr m_logger;
    Confirmation m_confirmation;
    QComboBox* m_tableChooser = nullptr;
    QTableView* m_tableEditor = nullptr;
    QCheckBox* m_allowChanges = nullptr;
    QPushButton* m_addRow = nullptr;
    QPushButton* m_submit = nullptr;
    QLabel* m_status = nullptr;
    QTextEdit* m_editor = nullptr;
    ConsoleTableModel* m_model = nullptr;
};

} // namespace vaj::dbconsole
