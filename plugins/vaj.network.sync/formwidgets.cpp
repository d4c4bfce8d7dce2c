/*
 * Builds the two small widgets the sync forms share, a busy bar and an error label, each owned by
 * the given parent.
 */
#include "plugins/vaj.network.sync/formwidgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QVariant>

namespace vaj::network::sync::ui {

QProgressBar* createBusyIndicator(QWidget* parent)
{
    auto* progress = new QProgressBar(parent);
    progress->setObjectName(QStringLiteral("progress"));
    // Minimum and maximum both 0 make Qt draw an indeterminate bar rather than a percentage.
    progress->setMaximum(0);
    progress->setValue(-1);
    progress->setTextVisible(false);
    progress->setMaximumHeight(1);
    progress->hide();
    return progress;
}

QLabel* createErrorLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    // The dynamic property lets a style sheet select it with [class="error"].
    label->setProperty("class", QStringLiteral("error"));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setOpenExternalLinks(false);
    return label;
}

} // namespace vaj::network::sync::ui
