/*
 * Builds three flat 19-pixel icon buttons whose clicks emit viewModeSelected with their mode. The
 * same signal drives changeIconHighlight, so the highlighted icon follows each emission. Icons are
 * loaded from the plugin's resources by base name, with the "_active" variant marking the chosen
 * mode; the icons mode starts highlighted.
 */
#include "listviewmodeswitcher.h"

#include "documentsviewresources.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vaj::ui {

namespace {
QIcon modeIcon(const QString& image)
{
    // Turns a base name into a resource path, e.g. "ui_documents_view_list" becomes
    // ":/vaj.ui.DocumentView/images/ui_documents_view_list.scale-125.png".
    return QIcon(QStringLiteral(":/vaj.ui.DocumentView/images/%1.scale-125.png").arg(image));
}
} // namespace

ListViewModeSwitcher::ListViewModeSwitcher(QWidget* parent)
    : QWidget(parent)
{
    // The resources must be registered before makeButton loads the first icon from them.
    initDocumentsViewResources();
    m_iconsButton = makeButton(QStringLiteral("ui_documents_view_icons_active"));
    m_contentsButton = makeButton(QStringLiteral("ui_documents_view_content"));
    m_listButton = makeButton(QStringLiteral("ui_documents_view_list"));
    // A hidden widget takes no room in the layout, so only two buttons show.
    m_contentsButton->hide();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_iconsButton);
    layout->addSpacing(10);
    layout->addWidget(m_listButton);
    layout->addSpacing(10);
    layout->addWidget(m_contentsButton);

    connect(m_iconsButton, &QPushButton::clicked, this, [this] { Q_EMIT viewModeSelected(Icons); });
    connect(m_listButton, &QPushButton::clicked, this, [this] { Q_EMIT viewModeSelected(List); });
    connect(m_contentsButton, &QPushButton::clicked, this, [this] { Q_EMIT viewModeSelected(Contents); });
    // The switcher listens to its own signal, so the highlight changes without the receiver of
    // viewModeSelected doing anything.
    connect(this, &ListViewModeSwitcher::viewModeSelected, this, &ListViewModeSwitcher::changeIconHighlight);
}

QPushButton* ListViewModeSwitcher::makeButton(const QString& image)
{
    auto* button = new QPushButton(this);
    button->setFlat(true);
    button->setText(QString());
    button->setIcon(modeIcon(image));
    button->setIconSize(QSize(19, 19));
    // The fixed size equals the icon size, so the button draws no frame around the icon.
    button->setFixedSize(19, 19);
    button->setStyleSheet(QStringLiteral("background: transparent;"));
    return button;
}

void ListViewModeSwitcher::changeIconHighlight(ListMode listMode)
{
    QString contents;
    QString icons;
    QString list;
    // Each mode marks exactly its own button active and resets the other two, so a previous
    // highlight never lingers.
    switch (listMode) {
    case Icons:
        contents = QStringLiteral("ui_documents_view_content");
        icons = QStringLiteral("ui_documents_view_icons_active");
        list = QStringLiteral("ui_documents_view_list");
        break;
    case List:
        contents = QStringLiteral("ui_documents_view_content");
        icons = QStringLiteral("ui_documents_view_icons");
        list = QStringLiteral("ui_documents_view_list_active");
        break;
    case Contents:
        contents = QStringLiteral("ui_documents_view_content_active");
        icons = QStringLiteral("ui_documents_view_icons");
        list = QStringLiteral("ui_documents_view_list");
        break;
    default:
        // An unknown mode leaves all three icons as they are.
        return;
    }
    m_contentsButton->setIcon(modeIcon(contents));
    m_iconsButton->setIcon(modeIcon(icons));
    m_listButton->setIcon(modeIcon(list));
}

} // namespace vaj::ui
