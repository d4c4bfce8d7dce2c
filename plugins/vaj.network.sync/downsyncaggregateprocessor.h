#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtPlugin>

namespace vaj::network::sync {

// Applies the server's aggregates of one "_domain" to the local database. Processors live on the
// sync thread and are called there, one aggregate at a time.
class DownSyncAggregateProcessor
{
public:
    virtual ~DownSyncAggregateProcessor() = default;
    // The implementing object, on which callers connect signals.
    virtual QObject* asQObject() = 0;
    // The value of "_domain" handled here ("document", "company", "label", ...).
    virtual QString domain() const = 0;
    // true: the aggregate is applied, or needs nothing by rule; false: it failed and was logged.
    virtual bool process(const QJsonObject& aggregate) = 0;
};

} // namespace vaj::network::sync

Q_DECLARE_INTERFACE(
    vaj::network::sync::DownSyncAggregateProcessor, "vaj.network.sync.DownSyncAggregateProcessor")
