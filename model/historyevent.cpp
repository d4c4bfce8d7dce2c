/*
 * Implements HistoryEvent's change data, which is held either as a JSON object or as its text and
 * converted lazily. Text given to setChangeDataText is returned unchanged by changeData until the
 * object is first asked for. At that point it is parsed once and the text is dropped.
 */
#include "model/historyevent.h"

#include <QJsonDocument>

namespace vaj::model {

HistoryEvent::HistoryEvent()
    : m_timestamp(QDateTime::currentDateTimeUtc())
{
}

QString HistoryEvent::changeData() const
{
    if (!m_changeDataText.isNull())
        return m_changeDataText;
    return QString::fromUtf8(QJsonDocument(m_changeData).toJson(QJsonDocument::Compact));
}

void HistoryEvent::setChangeData(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    m_changeData = document.isObject() ? document.object() : QJsonObject();
    m_changeDataText = QString();
}

void HistoryEvent::setChangeDataText(const QString& text)
{
    m_changeData = QJsonObject();
    m_changeDataText = text.isNull() ? QString(QLatin1String("{}")) : text;
}

const QJsonObject& HistoryEvent::changeDataObject() const
{
    if (!m_changeDataText.isNull()) {
        // Text that is not a JSON object yields an empty object, just as setChangeData does.
        // Clearing the text marks the object as the current value.
        m_changeData = QJsonDocument::fromJson(m_changeDataText.toUtf8()).object();
        m_changeDataText = QString();
    }
    return m_changeData;
}

QJsonObject& HistoryEvent::changeDataObject()
{
    // The caller may change the object: the text would no longer be its text.
    static_cast<const HistoryEvent*>(this)->changeDataObject();
    return m_changeData;
}

void HistoryEvent::setChangeDataObject(const QJsonObject& data)
{
    m_changeData = data;
    m_changeDataText = QString();
}

} // namespace vaj::model
