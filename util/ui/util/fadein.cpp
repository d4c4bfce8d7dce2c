/*
 * Fades a widget in by animating an opacity effect from 0 to 1 over msecs. It reuses an opacity
 * effect the widget already has, or adds one when it has none.
 */
#include "util/ui/util/fadein.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace vaj::ui::util {

void fadeIn(QWidget* widget, int msecs)
{
    QGraphicsEffect* effect = widget->graphicsEffect();
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(effect);
    // Any other kind of effect stays in place, and the widget is then neither animated nor shown.
    if (effect && !opacity)
        return;
    if (!opacity) {
        opacity = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(opacity);
    }
    // The animation is a child of the effect, and DeleteWhenStopped frees it once it ends.
    auto* animation = new QPropertyAnimation(opacity, "opacity", opacity);
    animation->setDuration(msecs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InCubic);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    widget->show();
}

} // namespace vaj::ui::util
