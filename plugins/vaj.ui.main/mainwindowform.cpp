/*
 * Builds the main window's whole widget tree in code and stores each created widget and layout in
 * the form's members. A horizontal splitter holds three panes: a fixed-width sidebar tree, the
 * main column (a header with logo and search box, a thin progress bar, then the view container
 * with title, tools and the page slot) and a details scroll area. Each object gets the object name
 * of its member and is parented into the tree, so the window ends up owning and destroying all of
 * them.
 */
#include "mainwindowform.h"

#include "sidebarsplitter.h"
#include "stylesheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vaj::ui {

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Like named, and also sets all four content margins to one value; the default 0 keeps layouts
// flush unless a caller passes a margin, as the header's 20 and the tools' 5 do.
template <class L> L* namedLayout(L* layout, const char* name, int margin = 0)
{
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

QToolButton* viewModeButton(QWidget* parent, const char* name, const QString& checkedIcon)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(QStringLiteral("..."));
    button->setCheckable(true);
    QIcon icon;
    // Only the checked (On) state gets an image file; no file is registered for the unchecked
    // state.
    icon.addFile(checkedIcon, QSize(), QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    return button;
}

} // namespace

void MainWindowForm::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1263, 707);
    window->setStyleSheet(stylesheet::window());

    centralwidget = named(new QWidget(window), "centralwidget");
    gridLayout = namedLayout(new QGridLayout(centralwidget), "gridLayout");
    gridLayout->setSpacing(0);

    splitter = named(new SidebarSplitter(centralwidget), "splitter");
    splitter->setOrientation(Qt::Horizontal);
    splitter->setOpaqueResize(true);
    splitter->setHandleWidth(5);
    // With collapsing off, dragging a handle can shrink a pane only down to its minimum width,
    // never to zero, so the details pane keeps at least 315 pixels.
    splitter->setChildrenCollapsible(false);
    splitter->setLineWidth(0);
    splitter->setAutoFillBackground(false);
    splitter->setStyleSheet(stylesheet::splitter());

    sidebar = named(new QTreeWidget(splitter), "sidebar");
    // Equal minimum and maximum pin the sidebar at 225 pixels, so splitter drags can only trade
    // width between the main column and the details pane.
    sidebar->setMinimumWidth(225);
    sidebar->setMaximumWidth(225);
    sidebar->setFrameShape(QFrame::NoFrame);
    sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sidebar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sidebar->setRootIsDecorated(false);
    sidebar->setAnimated(true);
    sidebar->setHeaderHidden(true);
    sidebar->setExpandsOnDoubleClick(true);
    sidebar->setStyleSheet(stylesheet::sidebar());
    splitter->addWidget(sidebar);

    main = named(new QWidget(splitter), "main");
    gridLayout_2 = namedLayout(new QGridLayout(main), "gridLayout_2");
    mainClient = named(new QWidget(main), "mainClient");
    verticalLayout = namedLayout(new QVBoxLayout(mainClient), "verticalLayout");
    verticalLayout->setSpacing(0);

    headerContainer = named(new QWidget(mainClient), "headerContainer");
    headerContainer->setAttribute(Qt::WA_StyledBackground);
    headerContainer->setStyleSheet(stylesheet::headerContainer());
    verticalLayout_2 = namedLayout(new QVBoxLayout(headerContainer), "verticalLayout_2");
    header = named(new QWidget(headerContainer), "header");
    gridLayout_4 = namedLayout(new QGridLayout(header), "gridLayout_4", 20);
    // Made without a parent; the addLayout call at the end of the header block puts it into
    // gridLayout_4, which then owns it.
    horizontalLayout = namedLayout(new QHBoxLayout, "horizontalLayout");
    // The preferred spacers on either side (100 before the logo, 125 after the search box) take up
    // spare width, while the fixed 26 between the logo and the search box stays constant.
    horizontalLayout->addItem(new QSpacerItem(100, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    logo = named(new QLabel(header), "logo");
    logo->setMinimumHeight(38);
    logo->setPixmap(QPixmap(QStringLiteral(":/vaj.ui.main/images/ui_head_vaj.png")));
    // A child of the logo label and in no layout: its fixed geometry puts an 81-wide, 2-pixel
    // strip at y 40, just under the logo's 38-pixel minimum height.
    processingProgressBar = named(new QProgressBar(logo), "processingProgressBar");
    processingProgressBar->setGeometry(0, 40, 81, 2);
    processingProgressBar->setMaximumHeight(2);
    // Minimum and maximum both 0 turn the bar into a busy indicator with no percentage.
    processingProgressBar->setMaximum(0);
    processingProgressBar->setValue(0);
    processingProgressBar->setTextVisible(false);
    processingProgressBar->setFormat(QStringLiteral("%p%"));
    processingProgressBar->setToolTip(QString());
    horizontalLayout->addWidget(logo);
    horizontalLayout->addItem(new QSpacerItem(26, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    searchQueryEdit = named(new QLineEdit(header), "searchQueryEdit");
    searchQueryEdit->setMinimumSize(200, 41);
    searchQueryEdit->setStyleSheet(stylesheet::searchQueryEdit());
    searchQueryEdit->setPlaceholderText(QStringLiteral("TypeToSearch"));
    horizontalLayout->addWidget(searchQueryEdit);
    horizontalLayout->addItem(new QSpacerItem(125, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    gridLayout_4->addLayout(horizontalLayout, 0, 0);
    verticalLayout_2->addWidget(header);
    verticalLayout->addWidget(headerContainer);

    progress = named(new QProgressBar(mainClient), "progress");
    // One pixel tall and fixed vertically, stretched across the column between the header and the
    // view container.
    progress->setMaximumHeight(1);
    progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progress->setValue(0);
    progress->setTextVisible(false);
    verticalLayout->addWidget(progress);

    viewContainer = named(new QWidget(mainClient), "viewContainer");
    viewContainer->setAttribute(Qt::WA_StyledBackground);
    viewContainer->setStyleSheet(stylesheet::viewContainer());
    viewContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout_3 = namedLayout(new QGridLayout(viewContainer), "gridLayout_3");
    viewTitle = named(new QLabel(viewContainer), "viewTitle");
    viewTitle->setStyleSheet(stylesheet::viewTitle());
    gridLayout_3->addWidget(viewTitle, 0, 0);
    // The expanding spacer in column 1 pushes viewTools, added into column 2, to the right edge of
    // row 0.
    gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);

    viewTools = named(new QWidget(viewContainer), "viewTools");
    horizontalLayout_2 = namedLayout(new QHBoxLayout(viewTools), "horizontalLayout_2", 5);
    sortContainer = named(new QWidget(viewTools), "sortContainer");
    horizontalLayout_3 = namedLayout(new QHBoxLayout(sortContainer), "horizontalLayout_3");
    sortLabel = named(new QLabel(sortContainer), "sortLabel");
    sort = named(new QComboBox(sortContainer), "sort");
    horizontalLayout_3->addWidget(sortLabel);
    horizontalLayout_3->addWidget(sort);
    horizontalLayout_2->addWidget(sortContainer);
    widget = named(new QWidget(viewTools), "widget");
    horizontalLayout_4 = namedLayout(new QHBoxLayout(widget), "horizontalLayout_4");
    viewIconMode = viewModeButton(
        widget, "viewIconMode", QStringLiteral(":/vaj.ui.main/images/view_icons_active.png"));
    viewListMode
        = viewModeButton(widget, "viewListMode", QStringLiteral(":/vaj.ui.main/images/view_list_active.png"));
    horizontalLayout_4->addWidget(viewIconMode);
    horizontalLayout_4->addWidget(viewListMode);
    horizontalLayout_2->addWidget(widget);
    gridLayout_3->addWidget(viewTools, 0, 2);
    // Hidden at start, so the title row shows only the title until viewTools is shown.
    viewTools->hide();

    view = named(new QWidget(viewContainer), "view");
    gridLayout_5 = namedLayout(new QGridLayout(view), "gridLayout_5");
    // Placed in row 3, spanning one row and all three columns; rows 1 and 2 hold nothing, so the
    // page slot spans the container's full width under the title row.
    gridLayout_3->addWidget(view, 3, 0, 1, 3);
    verticalLayout->addWidget(viewContainer);
    gridLayout_2->addWidget(mainClient, 0, 0);
    splitter->addWidget(main);

    details = named(new QScrollArea(splitter), "details");
    details->setMinimumWidth(315);
    details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Resizable content follows the viewport's size, so detailsContent's set geometry of 387 by
    // 707 is only its starting size.
    details->setWidgetResizable(true);
    // Made without a parent; setWidget then gives the scroll area ownership of it.
    detailsContent = named(new QWidget, "detailsContent");
    detailsContent->setMinimumWidth(300);
    detailsContent->setGeometry(0, 0, 387, 707);
    details->setWidget(detailsContent);
    splitter->addWidget(details);
    // The details pane starts hidden, so the splitter first shows only the sidebar and the main
    // column.
    details->hide();

    gridLayout->addWidget(splitter, 0, 0);
    // Hands the finished tree to the window, which takes ownership of centralwidget and, through
    // it, of every object created here.
    window->setCentralWidget(centralwidget);
}

} // namespace vaj::ui
