#include "edithistoryadapter.h"

#include <QAbstractItemView>
#include <QCompleter>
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
    // Enter is taken from the field's own signal, not from its key events: while a completer's
    // list is open the key goes to the list, which hands it to the field past every event filter.
    // Connected before any other receiver, so the text is kept as it was confirmed.
    connect(edit, &QLineEdit::returnPressed, this, &EditHistoryAdapter::remember);
}

EditHistoryAdapter::~EditHistoryAdapter() = default;

bool EditHistoryAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->edit)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(event)->key()) {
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

void EditHistoryAdapter::remember()
{
    // Enter on a suggestion picked in the completer's list takes the suggestion, not the text.
    if (QCompleter* completer = d->edit->completer()) {
        if (completer->popup() && completer->popup()->currentIndex().isValid())
            return;
    }
    const QString text = d->edit->text();
    if (text.isEmpty())
        return;
    d->entries.append(text);
    d->position = d->entries.size();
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
