#pragma once

#include "storagelocationprompts.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QToolButton;
class QTreeWidgetItem;

namespace vaj::core {
class StorageLocation;
}

namespace vaj::ui {

// The widgets of one row, by object name.
struct StorageLocationViewItemForm
{
    void setupUi(QWidget* row);

    QLabel* folderIconLabel = nullptr;
    QLabel* folderNameLabel = nullptr;
    QToolButton* btnConnect = nullptr;
    QToolButton* btnDisconnect = nullptr;
    QToolButton* btnActivateSync = nullptr;
    QToolButton* btnDeactivateSync = nullptr;
    QToolButton* btnConfigure = nullptr;
    QToolButton* btnReconnect = nullptr;
    // Says what is wrong while the location is Erroneous; hidden otherwise.
    QLabel* errorLabel = nullptr;
};

} // namespace vaj::ui

// The row of one storage location: its icon and name, the buttons its status allows
// (Use, Don't use anymore, Fix errors) and, while its folder is missing, where it was. Lives on the
// user-interface thread; the location is not owned.
class StorageLocationViewItem : public QWidget
{
    Q_OBJECT
public:
    StorageLocationViewItem(QTreeWidgetItem* item, vaj::core::StorageLocation* location,
        const vaj::ui::StorageLocationPromptsPtr& prompts = vaj::ui::StorageLocationPromptsPtr());

    vaj::core::StorageLocation* location() const { return m_location; }
    QTreeWidgetItem* item() const { return m_item; }
    const vaj::ui::StorageLocationViewItemForm& form() const { return m_form; }

private Q_SLOTS:
    void onStatusChanged();
    // Shows the location's current name and path, which a repair changes.
    void onNameChanged();

private:
    void onDisconnectClicked();
    // Asks where the missing folder is now and points the location there.
    void onRepairClicked();

    vaj::ui::StorageLocationViewItemForm m_form;
    vaj::core::StorageLocation* m_location;
    QTreeWidgetItem* m_item;
    vaj::ui::StorageLocationPromptsPtr m_prompts;
};
