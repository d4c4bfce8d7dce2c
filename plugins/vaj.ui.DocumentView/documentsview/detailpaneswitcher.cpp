/*
 * A fixed 19 by 19 tool button that passes its click on as toogleVisibility and has its icon
 * switched by onVisibilityChanged.
 */
#include "detailpaneswitcher.h"

#include "documentsviewresources.h"

namespace vaj::ui {

namespace {
const char ShowDetailsIcon[] = ":/vaj.ui.DocumentView/images/ui_documents_showdetails.scale-125.png";
const char HideDetailsIcon[] = ":/vaj.ui.DocumentView/images/ui_documents_hidedetails.scale-125.png";
} // namespace

DetailPaneSwitcher::DetailPaneSwitcher(QWidget* parent)
    : QToolButton(parent)
{
    // The image resources are registered before the first icon is loaded from them.
    initDocumentsViewResources();
    setText(QString());
    setIcon(QIcon(QString::fromLatin1(ShowDetailsIcon)));
    setIconSize(QSize(19, 19));
    setFixedSize(19, 19);
    setStyleSheet(QStringLiteral("background: transparent;"));
    connect(this, &QToolButton::clicked, this, &DetailPaneSwitcher::toogleVisibility);
}

void DetailPaneSwitcher::onVisibilityChanged(bool isVisible)
{
    // The hide icon while the pane is shown, the show icon otherwise.
    setIcon(QIcon(QString::fromLatin1(isVisible ? HideDetailsIcon : ShowDetailsIcon)));
}

} // namespace vaj::ui
