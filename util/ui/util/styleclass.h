#pragma once

#include "util/ui/util/uiutil_export.h"

class QObject;
class QString;
class QWidget;

namespace vaj::ui::util {

// Style classes live in the dynamic property "class" as a blank-separated list, matched by the
// style sheets' class selectors. Both do nothing for a null object or an empty class name.
VAJ_UIUTIL_EXPORT void addStyleClass(QObject* object, const QString& styleClass);
VAJ_UIUTIL_EXPORT void removeStyleClass(QObject* object, const QString& styleClass);
// Whether the object's list holds the class; false for a null object or an empty class name.
VAJ_UIUTIL_EXPORT bool hasStyleClass(const QObject* object, const QString& styleClass);

// Shows the widget, fading its opacity in from 0 to 1 over durationMs. A widget that carries
// another graphics effect is left alone (neither animated nor shown), so its effect survives.
VAJ_UIUTIL_EXPORT void fadeIn(QWidget* widget, int durationMs);

} // namespace vaj::ui::util
