/*
 * Builds by hand one row widget of the folder-connect list and keeps it tied to its model row
 * through a persistent index. The constructor lays out the icon, name, check mark, button and
 * separator line, then fills them from the row's tooltip, display and icon roles. Clicking the
 * button asks the FolderConnectModel to flip the row's mark. The model's dataChanged then reaches
 * updateState() through the page, which switches the button text and shows or hides the check
 * mark.
 */
#include "folderconnectlistitem.h"

#include "folderconnectmodel.h"
#include "util/ui/util/fadein.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

namespace {

// The separator line is matched through its "class" property; labels underline while hovered.
const char* const itemStyle = R"(
* { font-size: 10.5pt; color: black; }
QLabel:hover { text-decoration: underline; }
*[class~="horizontalLine"] { background: #d6d6d6; }
)";

// The button draws its normal, hover, pressed and disabled looks from border images.
const char* const connectButtonStyle = R"(
QPushButton { border-image: url(:/vaj.ui.welcome/resources/ui_bigbtn.png); color: white;
  font: 9pt "Open Sans Semibold"; border: 0px solid transparent; }
QPushButton:hover { border-image: url(:/vaj.ui.welcome/resources/ui_bigbtn_over.png); }
QPushButton:pressed { border-image: url(:/vaj.ui.welcome/resources/ui_bigbtn_down.png); }
QPushButton:disabled { border-image: url(:/vaj.ui.welcome/resources/ui_btngrey.png); color: grey; }
)";

} // namespace

FolderConnectListItem::FolderConnectListItem(const QModelIndex& index, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
{
    buildForm();
    // The mark starts hidden, so updateState() fades it in for a row that arrives already marked.
    m_folderConnectIndicator->hide();
    connect(m_connectButton, &QPushButton::clicked, this, [this] {
        // When the row's model is not a FolderConnectModel, or the row is gone and model() yields
        // null, the click does nothing.
        auto* model = qobject_cast<FolderConnectModel*>(const_cast<QAbstractItemModel*>(m_index.model()));
        if (model)
            model->toggleConnected(m_index);
    });
    // For an invalid index the labels stay empty and the button keeps its "Connect" text from
    // buildForm().
    if (!m_index.isValid())
        return;
    const QString toolTip = m_index.data(Qt::ToolTipRole).toString();
    m_folderNameLabel->setToolTip(toolTip);
    m_folderIconLabel->setToolTip(toolTip);
    m_folderNameLabel->setText(m_index.data(Qt::DisplayRole).toString());
    QPixmap icon = m_index.data(FolderConnectModel::IconRole).value<QPixmap>();
    // Locations made off the user-interface thread carry no picture of their own.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32);
    // The label is a fixed 32x32, so any icon is fitted to that box.
    m_folderIconLabel->setPixmap(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));
    updateState();
}

void FolderConnectListItem::buildForm()
{
    setObjectName(QStringLiteral("FolderConnectListItem"));
    resize(701, 78);
    // 78 matches the height the model reports through SizeHintRole, so the view gives each row
    // room for this widget.
    setFixedHeight(78);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QString::fromLatin1(itemStyle));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    m_folderIconLabel = new QLabel(this);
    m_folderIconLabel->setObjectName(QStringLiteral("folderIconLabel"));
    m_folderIconLabel->setFixedSize(32, 32);
    grid->addWidget(m_folderIconLabel, 1, 0, 2, 1);

    m_folderNameLabel = new QLabel(this);
    m_folderNameLabel->setObjectName(QStringLiteral("folderNameLabel"));
    m_folderNameLabel->setStyleSheet(QStringLiteral("font-size: 12pt; color: #000000;"));
    m_folderNameLabel->setScaledContents(true);
    grid->addWidget(m_folderNameLabel, 0, 1, 4, 1);

    m_folderConnectIndicator = new QLabel(this);
    m_folderConnectIndicator->setObjectName(QStringLiteral("folderConnectIndicator"));
    m_folderConnectIndicator->setMinimumSize(18, 18);
    m_folderConnectIndicator->setPixmap(
        QPixmap(QStringLiteral(":/vaj.ui.welcome/resources/ui_checkmark.png")));
    grid->addWidget(m_folderConnectIndicator, 0, 2, 4, 1);

    // The expanding spacer in column 4 pushes the button in column 6 to the right edge.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);

    m_connectButton = new QPushButton(this);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_connectButton->setFixedSize(77, 24);
    m_connectButton->setFlat(true);
    m_connectButton->setCursor(Qt::PointingHandCursor);
    m_connectButton->setAutoFillBackground(false);
    m_connectButton->setStyleSheet(QString::fromLatin1(connectButtonStyle));
    m_connectButton->setText(QStringLiteral("Connect"));
    grid->addWidget(m_connectButton, 2, 6);

    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("horizontalLine"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground; the class
    // property selects the grey from itemStyle.
    line->setProperty("class", QStringLiteral("horizontalLine"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    line->setMinimumHeight(1);
    line->setFixedHeight(1);
    // The separator sits in row 4 and spans all seven columns under the row's content.
    grid->addWidget(line, 4, 0, 1, 7);
}

// The changed roles are ignored; the row's ConnectedRole is always read again.
void FolderConnectListItem::updateState(const QVector<int>&)
{
    if (m_index.data(FolderConnectModel::ConnectedRole).toBool()) {
        //% "Disconnect"
        m_connectButton->setText(qtTrId("Disconnect"));
        // The fade starts only when the mark is hidden, so repeated updates of a marked row do not
        // restart it.
        if (m_folderConnectIndicator->isHidden())
            vaj::ui::util::fadeIn(m_folderConnectIndicator, 250);
    } else {
        //% "Connect"
        m_connectButton->setText(qtTrId("Connect"));
        m_folderConnectIndicator->hide();
    }
}
