#pragma once

#include <QObject>

namespace vaj::model {

// Copies the values of every property the source's class declares (not inherited ones,
// not objectName) onto the target, which must be of the same class.
void copyRecordProperties(const QObject& source, QObject& target);

} // namespace vaj::model
