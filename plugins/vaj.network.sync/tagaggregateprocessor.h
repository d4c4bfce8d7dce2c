#pragma once

#include "modelaggregateprocessor.h"
#include "tagkindfacts.h"

#include <QDateTime>
#include <QMap>
#include <QSharedPointer>

namespace vaj::network::sync {

// The processor of one tag kind (company, label, person, project, location): the record class
// and the domain-model operations that add, update and read its rows. Its domain is the kind's;
// a kind with facts in the table takes its fact table from there. New rows are inserted as they
// come, without looking for one of the same name.
template <class Record> class TagAggregateProcessor : public ModelAggregateProcessor
{
public:
    using Add = bool (model::DomainModel::*)(Record&, const model::Parameters&, bool);
    using Update
        = bool (model::DomainModel::*)(qulonglong, const QMap<QString, QVariant>&, const model::Parameters&);
    using Get = QSharedPointer<Record> (model::DomainModel::*)(qulonglong);

    TagAggregateProcessor(model::ModelType modelType, Add add, Update update, Get get,
        const SyncDependencies& dependencies, QObject* parent)
        : ModelAggregateProcessor(dependencies, parent)
        , m_modelType(modelType)
        , m_add(add)
        , m_update(update)
        , m_get(get)
    {
    }

    QString domain() const override { return QString::fromLatin1(model::modelKind(m_modelType)->domain); }

protected:
    model::ModelType modelType() const override { return m_modelType; }

    FactMappings buildFactMappings() override
    {
        FactMappings mappings;
        const TagKindFacts* kind = tagKindFacts(m_modelType);
        if (!kind)
            return mappings;
        for (const KindFact& fact : kind->facts)
            mappings.insert(QString::fromLatin1(fact.fact), { QString::fromLatin1(fact.property), {} });
        if (kind->trashable) {
            mappings.insert(
                QStringLiteral("trash/trashed"), { QStringLiteral("trashedAt"), trashedToDateTime });
        }
        return mappings;
    }

    // Completes a new record from the aggregate before it is added; false refuses the aggregate.
    virtual bool completeNew(Record& record, const QJsonObject& aggregate)
    {
        Q_UNUSED(record)
        Q_UNUSED(aggregate)
        return true;
    }

    bool createRow(const QJsonObject& aggregate, qulonglong& id) override
    {
        Record record;
        applyProperties(&record, mapFacts(aggregate));
        if (!completeNew(record, aggregate) || !(domainModel()->*m_add)(record, writeParameters(), true))
            return false;
        id = record.id();
        return true;
    }

    bool updateRow(qulonglong id, const QJsonObject& aggregate) override
    {
        QMap<QString, QVariant> changes = mapFacts(aggregate);
        keepTrashDate(id, changes);
        return (domainModel()->*m_update)(id, changes, writeParameters());
    }

private:
    // "trash/trashed" true arrives with every pass; the row keeps the date it went to the trash.
    void keepTrashDate(qulonglong id, QMap<QString, QVariant>& changes)
    {
        const QString trashedAt = QStringLiteral("trashedAt");
        if (!changes.value(trashedAt).toDateTime().isValid())
            return;
        const QSharedPointer<Record> current = (domainModel()->*m_get)(id);
        if (current && current->trashedAt().isValid())
            changes.remove(trashedAt);
    }

    model::ModelType m_modelType;
    Add m_add;
    Update m_update;
    Get m_get;
};

} // namespace vaj::network::sync
