#include "model/historyevent.h"

#include <QJsonDocument>

namespace vaj::model {

HistoryEvent::HistoryEvent()
    : m_timestamp(QDateTime::currentDateTimeUtc())
{
}

QString HistoryEvent::changeData() const
{
    return QString::fromUtf8(QJsonDocument(m_changeData).toJson(QJsonDocument::Compact));
}

void HistoryEvent::setChangeData(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    m_changeData = document.isObject() ? document.object() : QJsonObject();
}

} // namespace vaj::model
