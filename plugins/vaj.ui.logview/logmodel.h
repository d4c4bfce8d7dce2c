#pragma once

#include "logfile.h"

#include <QAbstractListModel>
#include <QFuture>
#include <memory>

namespace vaj::ui::logview {

// The lines of one log file as a table of five columns: date, thread, logger, level, text.
// load() parses the file on Qt's global thread pool; the model has no rows until publish(),
// which the view calls on the user-interface thread once the load's future has finished. So
// while the load runs no view reads the model. Destroying the model cancels and waits for it.
class LogModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit LogModel(QObject* parent = nullptr);
    ~LogModel() override;

    // Starts reading the file; progress in the future is in KiB, so that any size fits an int.
    QFuture<void> load(const QString& path);
    QFuture<void> future() const { return m_future; }
    QString path() const { return m_path; }
    // Shows the lines of the finished load.
    void publish();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // For the filter proxy: the same answers as data(), without going through variants.
    int level(int row) const { return m_file->entry(row).level; }
    std::vector<bool> rowsContaining(const QString& needle) const { return m_file->rowsContaining(needle); }
    int compare(int left, int right, int column) const { return m_file->compare(left, right, column); }
    qint64 memoryUse() const { return m_file ? m_file->memoryUse() : 0; }

private:
    std::shared_ptr<LogFile> m_file; // shown
    std::shared_ptr<LogFile> m_loading; // written by the running load only
    QFuture<void> m_future;
    QString m_path;
};

} // namespace vaj::ui::logview
