/*
 * Holds non-owning pointers into the main window's widget tree; each member stays null until
 * setupUi assigns it. The widgets belong to the window through Qt parenting, so the pointers stay
 * valid only while that window lives.
 */
#pragma once

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace vaj::ui {

class SidebarSplitter;

// The widget tree of the main window; members are named as the objects they hold.
struct MainWindowForm
{
    // Each call creates a new tree, makes it the window's central widget and overwrites every
    // pointer below.
    void setupUi(QMainWindow* window);

    QWidget* centralwidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    SidebarSplitter* splitter = nullptr;
    QTreeWidget* sidebar = nullptr;
    QWidget* main = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QWidget* mainClient = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* headerContainer = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* header = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* logo = nullptr;
    QProgressBar* processingProgressBar = nullptr;
    QLineEdit* searchQueryEdit = nullptr;
    QProgressBar* progress = nullptr;
    QWidget* viewContainer = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* viewTitle = nullptr;
    QWidget* viewTools = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* sortContainer = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* sortLabel = nullptr;
    QComboBox* sort = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QToolButton* viewIconMode = nullptr;
    QToolButton* viewListMode = nullptr;
    QWidget* view = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QScrollArea* details = nullptr;
    QWidget* detailsContent = nullptr;
};

} // namespace vaj::ui
