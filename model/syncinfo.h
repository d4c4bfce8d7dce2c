#pragma once

#include "model/modeltypes.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

namespace vaj::model {

class Company;

// The link of a local row to a server aggregate (a row of "SyncInfo", keyed by modelType and
// modelId).
class SyncInfo : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "SyncInfo")
    Q_PROPERTY(int modelType READ modelType WRITE setModelType)
    Q_PROPERTY(qulonglong modelId READ modelId WRITE setModelId)
    Q_PROPERTY(QUuid aggregateId READ aggregateId WRITE setAggregateId)
    Q_PROPERTY(int aggregatePos READ aggregatePos WRITE setAggregatePos)
    Q_PROPERTY(bool deleted READ deleted WRITE setDeleted)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setIsPublic)

public:
    explicit SyncInfo(QObject* parent = nullptr);
    // A public or private link of a company; a text that is no UUID leaves the null UUID,
    // which the data access refuses to store.
    SyncInfo(const Company& company, const QString& aggregateId, bool isPublic);
    SyncInfo(const SyncInfo& other);
    SyncInfo& operator=(const SyncInfo&) = delete;

    static TagType tagTypeForSyncInfoType(ModelType type);
    static ModelType syncInfoTypeForTagType(TagType type);

    int modelType() const { return m_modelType; }
    void setModelType(int v) { m_modelType = v; }
    qulonglong modelId() const { return m_modelId; }
    void setModelId(qulonglong v) { m_modelId = v; }
    QUuid aggregateId() const { return m_aggregateId; }
    void setAggregateId(const QUuid& v) { m_aggregateId = v; }
    int aggregatePos() const { return m_aggregatePos; }
    void setAggregatePos(int v) { m_aggregatePos = v; }
    bool deleted() const { return m_deleted; }
    void setDeleted(bool v) { m_deleted = v; }
    bool isPublic() const { return m_isPublic; }
    void setIsPublic(bool v) { m_isPublic = v; }

private:
    int m_modelType = 0;
    qulonglong m_modelId = 0;
    QUuid m_aggregateId;
    int m_aggregatePos = -1;
    bool m_deleted = false;
    bool m_isPublic = false;
};

using SyncInfoPtr = QSharedPointer<SyncInfo>;

} // namespace vaj::model
