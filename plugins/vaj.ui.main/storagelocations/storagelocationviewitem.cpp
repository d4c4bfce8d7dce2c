#include "storagelocationviewitem.h"

#include "vaj/core/storagelocation.h"

#include <QAction>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QToolButton>
#include <QTreeWidget>

using vaj::core::StorageLocation;

// The location's "icon": locations made off the user-interface thread carry a QImage, since
// pixmaps belong to that thread, or none, when the desktop's folder image stands in.
static QPixmap pixmapOf(const QVariant& value)
{
    const QPixmap pixmap = value.userType() == QMetaType::QImage ? QPixmap::fromImage(value.value<QImage>())
                                                                 : value.value<QPixmap>();
    if (!pixmap.isNull())
        return pixmap;
    return QFileIconProvider().icon(QFileIconProvider::Folder).pixmap(32, 32);
}

namespace vaj::ui {

namespace {

QToolButton* rowButton(QWidget* row, const char* name, const QString& text, const char* icon)
{
    auto* button = new QToolButton(row);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(text);
    button->setIcon(QIcon(QStringLiteral(":/vaj.ui.main/images/") + QLatin1String(icon)));
    return button;
}

} // namespace

void StorageLocationViewItemForm::setupUi(QWidget* row)
{
    row->setObjectName(QStringLiteral("StorageLocationViewItem"));
    row->setMinimumHeight(78);
    row->setMaximumHeight(78);
    row->setStyleSheet(QString());
    auto* gridLayout = new QGridLayout(row);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    QMargins margins = gridLayout->contentsMargins();
    margins.setLeft(0);
    gridLayout->setContentsMargins(margins);

    folderIconLabel = new QLabel(row);
    folderIconLabel->setObjectName(QStringLiteral("folderIconLabel"));
    folderIconLabel->setFixedSize(32, 32);
    gridLayout->addWidget(folderIconLabel, 0, 0, 2, 1);
    folderNameLabel = new QLabel(row);
    folderNameLabel->setObjectName(QStringLiteral("folderNameLabel"));
    folderNameLabel->setScaledContents(true);
    folderNameLabel->setStyleSheet(QStringLiteral("QLabel {\n  font-size: 12pt;\n  color: #000000;\n}"));
    gridLayout->addWidget(folderNameLabel, 0, 1);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    btnConnect
        = rowButton(row, "btnConnect", QStringLiteral("Connect"), "ui_settings_ico_link.scale-125.png");
    btnDisconnect = rowButton(
        row, "btnDisconnect", QStringLiteral("Disconnect"), "ui_settings_ico_unlink.scale-125.png");
    btnActivateSync = rowButton(row, "btnActivateSync", QStringLiteral("Activate Sync"),
        "ui_settings_ico_activate_sync.scale-125.png");
    btnDeactivateSync = rowButton(row, "btnDeactivateSync", QStringLiteral("Deactivate Sync"),
        "ui_settings_ico_deactivate_sync.scale-125.png");
    btnConfigure = rowButton(
        row, "btnConfigure", QStringLiteral("Configure"), "ui_settings_ico_settings.scale-125.png");
    btnReconnect
        = rowButton(row, "btnReconnect", QStringLiteral("Reconnect"), "ui_settings_ico_link.scale-125.png");
    for (QToolButton* button :
        { btnConnect, btnDisconnect, btnActivateSync, btnDeactivateSync, btnConfigure, btnReconnect })
        horizontalLayout->addWidget(button);
    errorLabel = new QLabel(row);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    errorLabel->setProperty("class", QStringLiteral("error"));
    errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorLabel->hide();
    horizontalLayout->addWidget(errorLabel);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 1, 1);

    auto* horizontalLine = new QWidget(row);
    horizontalLine->setObjectName(QStringLiteral("horizontalLine"));
    horizontalLine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLine->setMinimumHeight(1);
    horizontalLine->setProperty("class", QStringLiteral("horizontalLine"));
    horizontalLine->setStyleSheet(QStringLiteral("QWidget.horizontalLine {\n\tbackground: #d6d6d6;\n}"));
    gridLayout->addWidget(horizontalLine, 2, 0, 1, 2);
}

} // namespace vaj::ui

StorageLocationViewItem::StorageLocationViewItem(
    QTreeWidgetItem* item, StorageLocation* location, const vaj::ui::StorageLocationPromptsPtr& prompts)
    : QWidget(item->treeWidget())
    , m_location(location)
    , m_item(item)
    , m_prompts(prompts ? prompts : vaj::ui::StorageLocationPromptsPtr(new vaj::ui::MessageBoxPrompts))
{
    m_form.setupUi(this);
    QObject* object = location->asQObject();
    connect(object, SIGNAL(statusChanged()), this, SLOT(onStatusChanged()));
    // Only locations whose folder can move announce a new name or path.
    if (object->metaObject()->indexOfSignal("nameChanged()") >= 0)
        connect(object, SIGNAL(nameChanged()), this, SLOT(onNameChanged()));
    m_form.folderIconLabel->setPixmap(
        pixmapOf(object->property("icon")).scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));
    //% "Use"
    m_form.btnConnect->setText(qtTrId("UseLocation"));
    //% "Don't use anymore"
    m_form.btnDisconnect->setText(qtTrId("ForgetLocation"));
    //% "Fix errors"
    m_form.btnReconnect->setText(qtTrId("RepairLocation"));
    onNameChanged();

    // Run where the location lives, as a connection to its slot activate() would.
    connect(m_form.btnConnect, &QAbstractButton::clicked, object, [location] { location->activate(); });
    connect(m_form.btnDisconnect, &QToolButton::clicked, this, &StorageLocationViewItem::onDisconnectClicked);
    connect(m_form.btnReconnect, &QToolButton::clicked, this, &StorageLocationViewItem::onRepairClicked);
    if (QAction* action = location->configureAction()) {
        m_form.btnConfigure->show();
        connect(m_form.btnConfigure, &QToolButton::clicked, action, &QAction::trigger);
    }
}

void StorageLocationViewItem::onNameChanged()
{
    QObject* object = m_location->asQObject();
    m_form.folderNameLabel->setText(object->property("name").toString());
    m_form.folderIconLabel->setToolTip(object->property("description").toString());
    // The missing-folder text names the path too.
    onStatusChanged();
}

void StorageLocationViewItem::onStatusChanged()
{
    m_form.btnConnect->show();
    m_form.btnActivateSync->hide();
    m_form.btnReconnect->hide();
    m_form.btnDeactivateSync->hide();
    m_form.btnConfigure->hide();
    m_form.btnDisconnect->hide();
    const int status = m_location->status();
    if (status == StorageLocation::Active || status == StorageLocation::Erroneous) {
        m_form.btnConnect->hide();
        m_form.btnDisconnect->show();
    }
    if (status == StorageLocation::Erroneous) {
        m_form.btnReconnect->show();
        // The location's description is the folder's full path, kept while the folder is away.
        //% "The folder is missing. It was at %1"
        m_form.errorLabel->setText(
            qtTrId("LocationMissing").arg(m_location->asQObject()->property("description").toString()));
    }
    m_form.errorLabel->setVisible(status == StorageLocation::Erroneous);
}

void StorageLocationViewItem::onDisconnectClicked()
{
    //% "Not using the folder anymore will remove all the documents it contains from vaj. Do you want vaj to
    // forget about this folder?"
    if (m_prompts->confirm(this, QStringLiteral("vaj"), qtTrId("ConfirmDisconnectText")))
        m_location->disconnect();
}

void StorageLocationViewItem::onRepairClicked()
{
    // The location decides what it asks and when; the row shows the dialogs, parented to itself.
    vaj::core::RepairPrompts prompts;
    prompts.chooseNewPlace = [this](const QString& folderName) {
        //% "Where is the folder \"%1\" now?"
        return m_prompts->chooseFolder(this, qtTrId("ReconnectFolderDialogCaption").arg(folderName));
    };
    prompts.showRefusal = [this] {
        //% "Folder cannot be used"
        const QString title = qtTrId("InvalidNewFolder");
        //% "This folder belongs to another watched folder or already is one. Please choose the folder that
        // was moved."
        m_prompts->critical(this, title, qtTrId("InvalidNewFolderText"));
    };
    // The result is not needed: a repaired location announces its new status.
    m_location->repair(prompts);
}
