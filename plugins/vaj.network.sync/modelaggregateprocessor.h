#pragma once

#include "abstractaggregateprocessor.h"

namespace vaj::network::sync {

// The one create-or-update path of the processors of a model kind. The aggregate's "_id" finds
// the local row through its sync info; without one the row is created, with one of this kind it
// is updated from the facts, with one of another kind the aggregate is refused. The row, the
// sync info and its "_pos" are written in one write: all of them or none.
class ModelAggregateProcessor : public AbstractAggregateProcessor
{
public:
    explicit ModelAggregateProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    bool process(const QJsonObject& aggregate) override;

protected:
    virtual model::ModelType modelType() const = 0;
    // Creates the row of a new aggregate and gives its id; false refuses the aggregate.
    virtual bool createRow(const QJsonObject& aggregate, qulonglong& id) = 0;
    // Applies the facts to the row the sync info names; false refuses the aggregate.
    virtual bool updateRow(qulonglong id, const QJsonObject& aggregate) = 0;
    // Whether a sync info marked deleted counts as none, so the aggregate creates a new row.
    virtual bool createsOverDeletedLink() const { return false; }
    // Called before each attempt of the write (it may run again when the database was busy) and
    // once after its commit, for what must wait until the rows are in.
    virtual void beginAttempt() { }
    virtual void committed() { }
    // The row made by this device's own create took the aggregate; what the server now holds of
    // it is recorded (inside the write).
    virtual bool adoptedRow(qulonglong id, const QJsonObject& aggregate)
    {
        Q_UNUSED(id)
        Q_UNUSED(aggregate)
        return true;
    }

private:
    bool applyInWrite(const QUuid& id, const QJsonObject& aggregate);
    enum class Adoption { None, Adopted, Failed };
    // Links the row of an unsent create that carries the id into syncInfo and marks the create
    // sent.
    Adoption adoptUnsentCreate(const QUuid& id, const QJsonObject& aggregate, model::SyncInfoPtr& syncInfo);
};

} // namespace vaj::network::sync
