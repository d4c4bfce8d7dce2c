#pragma once

#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>

class QKeyEvent;

namespace vaj::ui {

class Document;
struct AddDialogForm;

// The popup in which the user adds a tag to the shown document: a search line over the tags
// that could be bound, four buttons that create a tag of the typed name, and the list of found
// tags. Built for the keyboard: arrows move between line, buttons and list, Return adds,
// Control+Return adds and closes. Deletes itself when closed. User-interface thread only.
class AddDialog : public QDialog
{
    Q_OBJECT

public:
    // viewModel may be null or go away while the dialog is open; every use checks it.
    AddDialog(Document* viewModel, QWidget* parent = nullptr);
    ~AddDialog() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSearchTextChanged(const QString& text);
    void onSearchSelectionChanged();
    void createTag(int kind);
    void focusKindButton();
    void finishEntry(QKeyEvent* keyEvent);
    void makeFirstRowCurrent();
    void followResults();
    void resetList();
    int kindOfButton(QObject* object) const;

    std::unique_ptr<AddDialogForm> form;
    QPointer<Document> viewModel;
    int currentRow = -1;
    int creationKind = 0;
};

// Paints a row of the add-tag list: the tag's picture in a frame and its name beside it.
class AddDialogItemListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit AddDialogItemListDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vaj::ui
