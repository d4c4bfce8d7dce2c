#include "edithistoryadapter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

struct EditHistoryAdapter::Private
{
    QLineEdit* edit = nullptr;
    // Index of the entry shown, or entries.size() while the field shows a text of its own.
    int position = 0;
    QString pendingText;
    QStringList entries;
};

EditHistoryAdapter::EditHistoryAdapter(QLineEdit* edit)
    : QObject(edit)
    , d(new Private)
{
    d->edit = edit;
    edit->installEventFilter(this);
}

EditHistoryAdapter::~EditHistoryAdapter() = default;

bool EditHistoryAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->edit)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!d->edit->text().isEmpty()) {
                d->entries.append(d->edit->text());
                d->position = d->entries.size();
            }
            return false; // the field goes on, so the search runs
        case Qt::Key_Up:
            showOlder();
            return true;
        case Qt::Key_Down:
            showNewer();
            return true;
        default:
            return false;
        }
    case QEvent::Wheel:
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() > 0)
            showOlder();
        else
            showNewer();
        return false;
    default:
        return false;
    }
}

QStringList EditHistoryAdapter::history() const
{
    return d->entries;
}

void EditHistoryAdapter::setHistory(const QStringList& entries)
{
    d->entries = entries;
    d->position = entries.size();
}

void EditHistoryAdapter::clearHistory()
{
    d->entries.clear();
    d->position = 0;
}

void EditHistoryAdapter::showOlder()
{
    if (d->entries.isEmpty())
        return;
    const QString text = d->edit->text();
    // A recalled entry left as it was is not kept; a typed or changed text is.
    if (!text.isEmpty() && (d->position >= d->entries.size() || text != d->entries.at(d->position)))
        d->pendingText = text;
    if (d->position > 0)
        --d->position;
    d->edit->setText(d->entries.at(d->position));
}

void EditHistoryAdapter::showNewer()
{
    // Not walking the history: the field shows the user's own text, which stays.
    if (d->entries.isEmpty() || d->position >= d->entries.size())
        return;
    ++d->position;
    if (d->position >= d->entries.size()) {
        d->edit->setText(d->pendingText);
        d->pendingText.clear();
        d->position = d->entries.size();
    } else {
        d->edit->setText(d->entries.at(d->position));
    }
}
