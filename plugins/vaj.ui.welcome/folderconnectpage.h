#pragma once

#include "vaj/core/plugincontext.h"

#include <QModelIndex>
#include <QVector>
#include <QWizardPage>

class FolderConnectModel;
class QLabel;
class QListView;
class QPushButton;
class QTimer;

// The page where a first start chooses the folders to work with: one row per storage location,
// "Add more folders..." through the watched-folder factory, and a hint while nothing is chosen.
// Complete while at least one row is marked; connectFolders() applies the marks.
class FolderConnectPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit FolderConnectPage(const vaj::core::PluginContextPtr& context, QWidget* parent = nullptr);

    bool isComplete() const override;
    FolderConnectModel* model() const { return m_model; }
    // How long the page waits with nothing chosen before it shows the hint (five seconds).
    void setHintDelay(int msecs);

public Q_SLOTS:
    void connectFolders();
    void showContinueHint();
    void addFolder();
    void showOrHideContinueHint();
    void onModelChanged(
        const QModelIndex& topLeftIndex, const QModelIndex& bottomRightIndex, const QVector<int>& roles);
    void onRowsInserted(const QModelIndex& parent, int start, int end);

private:
    void buildForm();

    vaj::core::PluginContextPtr m_context;
    FolderConnectModel* m_model = nullptr;
    QTimer* m_hintTimer = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_addFolder = nullptr;
    QLabel* m_continueHint = nullptr;
};
