// Tag operations: adds with duplicate checks, adoption of provisioned companies, bind, unbind.
#include "domainmodelimpl.h"
#include "historyevents.h"
#include "model/company.h"
#include "model/document.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "model/syncinfo.h"
#include "plugins/vaj.core.domainModel/dataaccess/dataaccess.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <type_traits>

namespace vaj::model {

namespace {

// Each overload passes its kind of tag to the matching DataAccess insert. addTagStep picks one by
// static type, and a false return fails the write.
bool insertTag(DataAccess& da, Person& tag)
{
    return da.addPerson(tag);
}
bool insertTag(DataAccess& da, Location& tag)
{
    return da.addLocation(tag);
}
bool insertTag(DataAccess& da, Label& tag)
{
    // Only the label's text is passed on, not the Label object itself.
    return da.addTag(tag.tag());
}
bool insertTag(DataAccess& da, Project& tag)
{
    return da.addProject(tag);
}

} // namespace

// Gives the tag a stored row. An id other than 0 counts as already stored. Otherwise, unless the
// check is skipped, a possible duplicate replaces the tag's values, and only a fresh insert
// records a TagCreateEvent.
template <class Tag>
bool DomainModelImpl::addTagStep(OperationContext& ctx, Tag& tag, bool insertWithoutDuplicateCheck)
{
    // Companies take their own path, which can also adopt a provisioned company. if constexpr
    // keeps the other branch from being compiled for Company, which has no insertTag overload.
    if constexpr (std::is_same_v<Tag, Company>) {
        return addCompanyStep(ctx, tag, insertWithoutDuplicateCheck);
    } else {
        if (tag.id() != 0)
            return true;
        if (!insertWithoutDuplicateCheck) {
            QSharedPointer<Tag> found;
            // False here is a lookup failure and fails the whole step; a null result only means
            // there is no duplicate.
            if (!ctx.dataAccess->findPossibleDuplicate(tag, found))
                return false;
            if (found) {
                // The whole object is overwritten, id included, so the caller gets the stored
                // record and no history event is written.
                tag = *found;
                return true;
            }
        }
        if (!insertTag(*ctx.dataAccess, tag))
            return false;
        return ctx.recordHistoryEvent(QSharedPointer<TagCreateEvent>::create(tag));
    }
}

// Order matters: an existing duplicate wins, then a provisioned company matching the display name
// is adopted, and only when neither exists is a new company inserted. Example: adding "Acme" with
// no duplicate but with a provisioned entry of that name gives an adopted company linked to that
// aggregate id instead of a plain insert.
bool DomainModelImpl::addCompanyStep(
    OperationContext& ctx, Company& company, bool insertWithoutDuplicateCheck)
{
    if (company.id() != 0)
        return true;
    if (insertWithoutDuplicateCheck)
        return insertCompany(ctx, company);
    CompanyPtr found;
    if (!ctx.dataAccess->findPossibleDuplicate(company, found))
        return false;
    if (found) {
        company = *found;
        return true;
    }
    QString aggregateId;
    if (!ctx.dataAccess->getProvisionedCompanyAggregateIdByDisplayNameOrName(
            company.displayName(), aggregateId))
        return false;
    // An empty id means no provisioned company carries this name.
    if (aggregateId.isEmpty())
        return insertCompany(ctx, company);
    const CompanyPtr adopted = adoptProvisionedCompany(ctx, aggregateId, company.displayName());
    if (!adopted)
        return false;
    company = *adopted;
    return true;
}

bool DomainModelImpl::insertCompany(OperationContext& ctx, Company& company)
{
    // The event is made after the insert, so it carries the new id.
    if (!ctx.dataAccess->addCompany(company))
        return false;
    return ctx.recordHistoryEvent(QSharedPointer<TagCreateEvent>::create(company));
}

// Inserts a new company named after the provisioned one and links it to the aggregate id through a
// public SyncInfo row. It then queues that aggregate and collects a PublicAggregateQueuedSignal.
// On any failure it returns null, which makes the caller fail the write.
CompanyPtr DomainModelImpl::adoptProvisionedCompany(
    OperationContext& ctx, const QString& aggregateId, const QString& name)
{
    // An empty name yields null, which both callers treat as failure.
    if (name.isEmpty())
        return {};
    CompanyPtr company(new Company);
    company->setDisplayName(name);
    company->setName(name);
    if (!insertCompany(ctx, *company))
        return {};
    SyncInfo syncInfo;
    syncInfo.setModelType(int(ModelType::Company));
    syncInfo.setModelId(company->id());
    syncInfo.setAggregateId(helper::uuidFromText(aggregateId));
    syncInfo.setAggregatePos(-1);
    syncInfo.setDeleted(false);
    syncInfo.setIsPublic(true);
    if (!ctx.dataAccess->saveSyncInfo(syncInfo))
        return {};
    ctx.dataAccess->queuePublicAggregate(syncInfo.aggregateId()); // already queued stays queued once
    // The signal is only collected here; it is sent with the others after the write commits.
    ctx.modelSignals.append(EmitDomainModelSignalPtr(new PublicAggregateQueuedSignal));
    return company;
}

// The operation works on a copy, so that ids of an attempt that is rolled back never reach the
// caller's object; the caller gets the values of the committed attempt.
template <class Tag>
bool DomainModelImpl::addTag(
    Tag& tag, const Parameters& parameters, bool insertWithoutDuplicateCheck, const char* operation)
{
    Tag work(tag);
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            // Reset on every attempt, so a retried attempt starts from the caller's values and not
            // from ids that a rolled-back attempt left in the copy.
            work = tag;
            return addTagStep(ctx, work, insertWithoutDuplicateCheck);
        },
        operation, parameters);
    if (ok)
        tag = work;
    return ok;
}

// The public add functions differ only in tag type and operation name; each runs addTag in its own
// write.
bool DomainModelImpl::addCompany(
    Company& company, const Parameters& parameters, bool insertWithoutDuplicateCheck)
{
    return addTag(company, parameters, insertWithoutDuplicateCheck, VAJ_OPERATION(addCompany));
}

bool DomainModelImpl::addLocation(
    Location& location, const Parameters& parameters, bool insertWithoutDuplicateCheck)
{
    return addTag(location, parameters, insertWithoutDuplicateCheck, VAJ_OPERATION(addLocation));
}

bool DomainModelImpl::addPerson(
    Person& person, const Parameters& parameters, bool insertWithoutDuplicateCheck)
{
    return addTag(person, parameters, insertWithoutDuplicateCheck, VAJ_OPERATION(addPerson));
}

bool DomainModelImpl::addLabel(Label& label, const Parameters& parameters, bool insertWithoutDuplicateCheck)
{
    return addTag(label, parameters, insertWithoutDuplicateCheck, VAJ_OPERATION(addLabel));
}

bool DomainModelImpl::addProject(
    Project& project, const Parameters& parameters, bool insertWithoutDuplicateCheck)
{
    return addTag(project, parameters, insertWithoutDuplicateCheck, VAJ_OPERATION(addProject));
}

// An existing binding counts as success with no new row, event or touch, so binding twice still
// leaves one binding.
bool DomainModelImpl::bindStep(
    OperationContext& ctx, qulonglong documentId, TagType type, qulonglong derivedId)
{
    if (ctx.dataAccess->isTagBoundToDocument(documentId, type, derivedId))
        return true;
    if (!ctx.dataAccess->bindTagToDocument(documentId, type, derivedId, ctx.parameters.issuer))
        return false;
    if (!ctx.recordHistoryEvent(QSharedPointer<TagBindEvent>::create(documentId, type, derivedId)))
        return false;
    // The document is touched only when a binding was actually added and its event recorded.
    return ctx.dataAccess->touchDocument(documentId);
}

// Adds or finds the tag and binds it to the document in one write, so a failed bind leaves no new
// tag behind. As in addTag, the tag is copied back only on success.
template <class Tag>
bool DomainModelImpl::bindTag(
    const Document& document, Tag& tag, TagType type, const Parameters& parameters, const char* operation)
{
    const qulonglong documentId = document.id();
    Tag work(tag);
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            work = tag;
            // A document without an id fails inside the write, so executeWrite reports it like any
            // other failed step.
            if (documentId == 0)
                return false;
            // The duplicate check is always on here; work.id() is then either the new row's id or
            // the duplicate's.
            if (!addTagStep(ctx, work, false))
                return false;
            return bindStep(ctx, documentId, type, work.id());
        },
        operation, parameters);
    if (ok)
        tag = work;
    return ok;
}

bool DomainModelImpl::bindPersonToDocument(
    const Document& document, Person& person, const Parameters& parameters)
{
    return bindTag(document, person, TagType::Person, parameters, VAJ_OPERATION(bindPersonToDocument));
}

bool DomainModelImpl::bindCompanyToDocument(
    const Document& document, Company& company, const Parameters& parameters)
{
    return bindTag(document, company, TagType::Company, parameters, VAJ_OPERATION(bindCompanyToDocument));
}

bool DomainModelImpl::bindLocationToDocument(
    const Document& document, Location& location, const Parameters& parameters)
{
    return bindTag(document, location, TagType::Location, parameters, VAJ_OPERATION(bindLocationToDocument));
}

bool DomainModelImpl::bindLabelToDocument(
    const Document& document, Label& label, const Parameters& parameters)
{
    return bindTag(document, label, TagType::Label, parameters, VAJ_OPERATION(bindLabelToDocument));
}

bool DomainModelImpl::bindTagToDocument(
    qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
{
    // Zero ids are refused before any write starts.
    if (documentId == 0 || derivedId == 0)
        return false;
    return executeWrite([&](OperationContext& ctx) { return bindStep(ctx, documentId, type, derivedId); },
        VAJ_OPERATION(bindTagToDocument), parameters);
}

bool DomainModelImpl::unbindTagFromDocument(
    qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
{
    // Unbinds, records a TagUnbindEvent and touches the document, in that order, all within one
    // write.
    return executeWrite(
        [&](OperationContext& ctx) {
            if (!ctx.dataAccess->unbindTagFromDocument(documentId, type, derivedId))
                return false;
            if (!ctx.recordHistoryEvent(QSharedPointer<TagUnbindEvent>::create(documentId, type, derivedId)))
                return false;
            return ctx.dataAccess->touchDocument(documentId);
        },
        VAJ_OPERATION(unbindTagFromDocument), parameters);
}

// Returns the company linked to a sync aggregate id. If no company is linked yet, it adopts the
// provisioned company with that id. It returns null when neither exists or the write fails.
CompanyPtr DomainModelImpl::adaptCompanyBySyncAggregateId(const QString& aggregateId)
{
    // Aggregate ids are stored in one text form; callers may pass braces or capitals.
    const QString aggregateText = helper::normalisedUuidText(aggregateId);
    CompanyPtr result;
    const bool ok = executeWrite(
        [&](OperationContext& ctx) {
            // Cleared on each attempt so that a value from a rolled-back attempt is never
            // returned.
            result.reset();
            const qulonglong id = ctx.dataAccess->getCompanyIdByAggregateId(aggregateText);
            if (id != 0) {
                result = ctx.dataAccess->getCompanyById(id);
                // If a company id is linked but its row cannot be read, the write fails.
                return !result.isNull();
            }
            const QString name = ctx.dataAccess->getProvisionedCompanyNameByAggregateId(aggregateText);
            // With no linked company and no provisioned name there is nothing to adapt, so the
            // write fails and null is returned.
            if (name.isEmpty())
                return false;
            result = adoptProvisionedCompany(ctx, aggregateText, name);
            return !result.isNull();
        },
        VAJ_OPERATION(adaptCompanyBySyncAggregateId), Parameters());
    // A result set by an attempt that did not commit is dropped.
    return ok ? result : CompanyPtr();
}

} // namespace vaj::model
