/*
 * Builds the wizard page where the user picks document folders. A FolderConnectModel is shown in a
 * QListView, with a FolderConnectListItem set as each row's index widget. Row insertions and data
 * changes from the model re-emit completeChanged and re-check the continue hint. The page is
 * complete once any row is marked. While none is, a single-shot timer fades in a hint. Marks reach
 * the locations only through connectFolders().
 */
#include "folderconnectpage.h"

#include "folderconnectlistitem.h"
#include "folderconnectmodel.h"
#include "util/ui/util/fadein.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>

namespace {

// List items are drawn white on white, so the text the view paints itself is hidden behind the row
// widgets.
const char* const pageStyle = R"(
*[class~="horizontalLine"] { background: #d6d6d6; }
QListView#list { outline: none; border: none; color: white; }
QListView#list::item { background: white; color: white; }
)";

} // namespace

FolderConnectPage::FolderConnectPage(const vaj::core::PluginContextPtr& context, QWidget* parent)
    : QWizardPage(parent)
    , m_context(context)
{
    buildForm();
    //% "Where are your documents?"
    m_title->setText(qtTrId("FolderConnectTitle"));
    //% "For the best experience, connect all the locations on your computer where you have documents."
    m_subtitle->setText(qtTrId("FolderConnectSubtitle"));
    //% "vaj needs a folder with your documents to work with. You can choose any folder with documents in it."
    m_continueHint->setText(qtTrId("FolderConnectContinueHint"));
    //% "Add more folders..."
    m_addFolder->setText(qtTrId("FolderConnectAddFolder"));

    // The timer comes before the rows, whose arrival already looks at it.
    m_hintTimer = new QTimer(this);
    // By default the hint shows 5 s after the page becomes incomplete; setHintDelay() changes
    // this.
    m_hintTimer->setInterval(5000);
    m_hintTimer->setSingleShot(true);
    m_continueHint->hide();
    connect(m_hintTimer, &QTimer::timeout, this, &FolderConnectPage::showContinueHint);

    m_model = new FolderConnectModel(m_context, this);
    m_list->setModel(m_model);
    connect(m_model, &FolderConnectModel::dataChanged, this, &FolderConnectPage::onModelChanged);
    connect(m_model, &FolderConnectModel::rowsInserted, this, &FolderConnectPage::onRowsInserted);
    // Rows that registered while the model was built came before these connections, so they get
    // their widgets here.
    if (m_model->rowCount() > 0)
        onRowsInserted(QModelIndex(), 0, m_model->rowCount() - 1);

    m_list->verticalScrollBar()->setSingleStep(15);
    connect(m_addFolder, &QPushButton::clicked, this, &FolderConnectPage::addFolder);
    // When no row starts marked, this starts the hint timer.
    showOrHideContinueHint();
}

void FolderConnectPage::buildForm()
{
    setObjectName(QStringLiteral("FolderConnectPage"));
    resize(810, 363);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QString::fromLatin1(pageStyle));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Only the top margin is removed; the style's other margins stay.
    grid->setContentsMargins(
        grid->contentsMargins().left(), 0, grid->contentsMargins().right(), grid->contentsMargins().bottom());

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setProperty("class", QStringLiteral("title"));
    m_title->setWordWrap(true);
    grid->addWidget(m_title, 0, 2, 1, 2);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 2);

    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setWordWrap(true);
    grid->addWidget(m_subtitle, 2, 2, 1, 2);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 2);

    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 4, 1);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("list"));
    // The list only shows rows; the row widgets handle clicks.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->addWidget(m_list, 4, 2, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 4, 4);

    m_addFolder = new QPushButton(this);
    m_addFolder->setObjectName(QStringLiteral("addFolder"));
    m_addFolder->setProperty("class", QStringLiteral("link"));
    m_addFolder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_addFolder->setCursor(Qt::PointingHandCursor);
    m_addFolder->setIcon(QIcon(QStringLiteral(":/vaj.ui.welcome/resources/ui_ico_addfolder.png")));
    m_addFolder->setIconSize(QSize(20, 18));
    grid->addWidget(m_addFolder, 5, 3);

    m_continueHint = new QLabel(this);
    m_continueHint->setObjectName(QStringLiteral("continueHint"));
    m_continueHint->setProperty("class", QStringLiteral("error"));
    m_continueHint->setWordWrap(true);
    m_continueHint->setMinimumHeight(20);
    grid->addWidget(m_continueHint, 6, 2, 1, 2);
}

void FolderConnectPage::setHintDelay(int msecs)
{
    m_hintTimer->setInterval(msecs);
    // A running timer restarts with the new interval. With 3 s of 5 s elapsed, setHintDelay(1000)
    // fires 1 s after the call. A stopped timer only keeps the interval for its next start.
    if (m_hintTimer->isActive())
        m_hintTimer->start();
}

bool FolderConnectPage::isComplete() const
{
    // Complete as soon as at least one row is marked.
    return m_model->connectedCount() > 0;
}

void FolderConnectPage::addFolder()
{
    m_model->addFolder(this);
}

void FolderConnectPage::connectFolders()
{
    m_model->connectFolders();
}

void FolderConnectPage::showContinueHint()
{
    vaj::ui::util::fadeIn(m_continueHint, 250);
}

void FolderConnectPage::showOrHideContinueHint()
{
    if (isComplete()) {
        m_hintTimer->stop();
        m_continueHint->hide();
    } else if (!m_continueHint->isVisibleTo(this)) {
        m_hintTimer->start();
    }
}

void FolderConnectPage::onRowsInserted(const QModelIndex& parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        // The row widget is created with no parent; the view takes ownership through
        // setIndexWidget. Scrolling brings the newest row, such as an added folder, into sight.
        m_list->setIndexWidget(index, new FolderConnectListItem(index));
        m_list->scrollTo(index);
    }
    // A new row may arrive marked, so completeness is re-checked.
    emit completeChanged();
    showOrHideContinueHint();
}

void FolderConnectPage::onModelChanged(
    const QModelIndex& topLeftIndex, const QModelIndex&, const QVector<int>& roles)
{
    // Only the top-left row's widget is updated; toggleConnected() and markConnected() both signal
    // a single row.
    if (auto* item = qobject_cast<FolderConnectListItem*>(m_list->indexWidget(topLeftIndex)))
        item->updateState(roles);
    emit completeChanged();
    showOrHideContinueHint();
}
