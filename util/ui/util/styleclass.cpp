/*
 * Keeps a blank-separated list of style-sheet class names in an object's dynamic "class" property.
 * Adding skips names already present, removing rewrites the property only when a name was actually
 * removed, and lookups split the trimmed value. The file also holds a fadeIn that animates a
 * widget's opacity effect.
 */
#include "util/ui/util/styleclass.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace vaj::ui::util {

namespace {

const char ClassProperty[] = "class";

QString styleClasses(const QObject* object)
{
    // Trimming keeps leading or trailing blanks from turning into empty list entries when the
    // value is split.
    return object->property(ClassProperty).toString().trimmed();
}

} // namespace

void addStyleClass(QObject* object, const QString& styleClass)
{
    if (!object || styleClass.isEmpty())
        return;
    const QString current = styleClasses(object);
    if (current.isEmpty()) {
        // An object with no classes yet gets the name as the whole value, with no join needed.
        object->setProperty(ClassProperty, styleClass);
        return;
    }
    QStringList classes = current.split(QLatin1Char(' '));
    // A name that is already present is not added again, so repeated calls leave one copy.
    if (classes.contains(styleClass))
        return;
    classes.append(styleClass);
    object->setProperty(ClassProperty, classes.join(QLatin1Char(' ')));
}

void removeStyleClass(QObject* object, const QString& styleClass)
{
    if (!object || styleClass.isEmpty())
        return;
    const QString current = styleClasses(object);
    if (current.isEmpty())
        return;
    QStringList classes = current.split(QLatin1Char(' '));
    // removeOne drops only the first match. When nothing matched, the property is left unwritten,
    // so a value with extra blanks stays exactly as it was.
    if (!classes.removeOne(styleClass))
        return;
    object->setProperty(ClassProperty, classes.join(QLatin1Char(' ')));
}

bool hasStyleClass(const QObject* object, const QString& styleClass)
{
    if (!object || styleClass.isEmpty())
        return false;
    return styleClasses(object).split(QLatin1Char(' ')).contains(styleClass);
}

void fadeIn(QWidget* widget, int durationMs)
{
    if (!widget)
        return;
    // An effect is created only for a widget that has none. An existing opacity effect is reused,
    // and its animation restarts from 0.
    if (!widget->graphicsEffect())
        widget->setGraphicsEffect(new QGraphicsOpacityEffect(widget));
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // Here the widget has a different kind of effect, so the function returns before show().
    if (!effect)
        return;
    // The effect's child, so a widget deleted while it fades takes its animation along.
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setEasingCurve(QEasingCurve::InCubic);
    animation->setDuration(durationMs);
    animation->setStartValue(0.0f);
    animation->setEndValue(1.0f);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    widget->show();
}

} // namespace vaj::ui::util
