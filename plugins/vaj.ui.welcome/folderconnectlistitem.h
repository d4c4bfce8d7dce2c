#pragma once

#include <QPersistentModelIndex>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

// The widget of one row of the folder-connect list: the folder's icon and name, a check mark
// while the row is marked, and the Connect/Disconnect button that flips the mark in the model.
class FolderConnectListItem : public QWidget
{
    Q_OBJECT
public:
    explicit FolderConnectListItem(const QModelIndex& index, QWidget* parent = nullptr);

    // Brings the button text and the check mark in line with the row's mark.
    void updateState(const QVector<int>& roles = {});

private:
    void buildForm();

    QPersistentModelIndex m_index;
    QLabel* m_folderIconLabel = nullptr;
    QLabel* m_folderNameLabel = nullptr;
    QLabel* m_folderConnectIndicator = nullptr;
    QPushButton* m_connectButton = nullptr;
};
