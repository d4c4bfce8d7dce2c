#pragma once

#include <QSharedPointer>
#include <QString>

class QWidget;

namespace vaj::ui {

// The questions the storage-locations page puts to the user, behind an interface so that tests
// answer them without a screen. Called on the user-interface thread.
class StorageLocationPrompts
{
public:
    virtual ~StorageLocationPrompts() = default;
    // A warning with Yes and No; true when the user answers Yes.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text) = 0;
    // A critical message with an Ok button.
    virtual void critical(QWidget* parent, const QString& title, const QString& text) = 0;
    // A folder chosen in the folder dialog titled caption; empty when the user cancels.
    virtual QString chooseFolder(QWidget* parent, const QString& caption) = 0;
};

using StorageLocationPromptsPtr = QSharedPointer<StorageLocationPrompts>;

// The desktop's message boxes.
class MessageBoxPrompts : public StorageLocationPrompts
{
public:
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
    void critical(QWidget* parent, const QString& title, const QString& text) override;
    QString chooseFolder(QWidget* parent, const QString& caption) override;
};

} // namespace vaj::ui
