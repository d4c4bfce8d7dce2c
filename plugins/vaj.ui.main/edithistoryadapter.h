#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QLineEdit;

// Gives a line edit a shell-like history of the texts confirmed in it with Enter: Up, Down and the
// mouse wheel walk through them, and walking past the newest brings back the text being typed.
// Kept in memory only, for the life of the line edit.
class EditHistoryAdapter : public QObject
{
    Q_OBJECT
public:
    // Becomes a child and an event filter of edit.
    explicit EditHistoryAdapter(QLineEdit* edit);
    ~EditHistoryAdapter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QStringList history() const;
    void setHistory(const QStringList& entries);
    void clearHistory();

private:
    void remember();
    void showOlder();
    void showNewer();

    struct Private;
    const std::unique_ptr<Private> d;
};
