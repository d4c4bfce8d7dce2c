#pragma once

#include "storagelocationprompts.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vaj::core {
class StorageLocation;
}

namespace vaj::ui {

// The widgets of the storage-locations page, by object name.
struct StorageLocationsForm
{
    void setupUi(QWidget* page);

    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    QLabel* txtConnectNew = nullptr;
    QLabel* label = nullptr;
    QPushButton* addFolder = nullptr;
    QTreeWidget* storageLocationsTreeWidget = nullptr;
};

// The storage-locations page: "Known Locations" (active and erroneous locations) and
// "Recommended Locations" (available ones), each row a StorageLocationViewItem. Rows follow the
// locations' statusChanged(), which arrives queued from the locations' own thread.
class StorageLocationsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StorageLocationsWidget(
        QWidget* parent = nullptr, const StorageLocationPromptsPtr& prompts = StorageLocationPromptsPtr());
    ~StorageLocationsWidget() override;

    QTreeWidget* tree() const { return m_form.storageLocationsTreeWidget; }
    QTreeWidgetItem* addedGroup() const { return m_addedGroup; }
    QTreeWidgetItem* recommendedGroup() const { return m_recommendedGroup; }
    const StorageLocationPromptsPtr& prompts() const { return m_prompts; }

Q_SIGNALS:
    // The user asked to add a folder.
    void folderAdded();

public Q_SLOTS:
    void onStorageLocationRegistered(const char* clazz, QObject* service);

private Q_SLOTS:
    void onStatusChanged();

private:
    QTreeWidgetItem* itemOf(QTreeWidgetItem* group, core::StorageLocation* location) const;
    // Appends the location's item to group, or inserts it at row.
    QTreeWidgetItem* addItem(QTreeWidgetItem* group, core::StorageLocation* location, int row = -1);
    void moveToTop(QTreeWidgetItem* item, QTreeWidgetItem* group, core::StorageLocation* location);
    void setupItem(QTreeWidgetItem* item, core::StorageLocation* location);
    void updateGroupVisibility();

    StorageLocationsForm m_form;
    QTreeWidgetItem* m_addedGroup = nullptr;
    QTreeWidgetItem* m_recommendedGroup = nullptr;
    StorageLocationPromptsPtr m_prompts;
};

} // namespace vaj::ui
