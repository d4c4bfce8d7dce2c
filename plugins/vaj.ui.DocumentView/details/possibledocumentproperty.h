#pragma once

#include "model/modeltypes.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace vaj::search {

// One tag the add-tag search found: a value read off its result row, safe to read on any thread.
class IPossibleDocumentProperty
{
public:
    virtual ~IPossibleDocumentProperty() = default;
    // The derived row's id (People, Companies, Locations, or the Tags row of a label); 0 when
    // the tag has no local row (a company of the provisioned list).
    virtual quint64 id() const = 0;
    virtual QString displayText() const = 0;
    // The company's server id; empty for the other kinds.
    virtual QString aggregateId() const = 0;
    virtual vaj::model::TagType tagType() const = 0;
    // A copy owned by the caller.
    virtual IPossibleDocumentProperty* clone() const = 0;
};

using PossibleDocumentPropertyPtrs = QList<QSharedPointer<IPossibleDocumentProperty>>;

// Shared by the four kinds: id, the text shown and the kind.
class PossibleProperty : public IPossibleDocumentProperty
{
public:
    quint64 id() const override { return m_id; }
    QString displayText() const override { return m_displayText; }
    QString aggregateId() const override { return QString(); }
    vaj::model::TagType tagType() const override { return m_tagType; }

protected:
    PossibleProperty(quint64 id, const QString& displayText, vaj::model::TagType tagType)
        : m_id(id)
        , m_displayText(displayText)
        , m_tagType(tagType)
    {
    }

private:
    quint64 m_id;
    QString m_displayText;
    vaj::model::TagType m_tagType;
};

class PossibleCompany : public PossibleProperty
{
public:
    PossibleCompany(quint64 id, const QString& displayName, const QString& aggregateId)
        : PossibleProperty(id, displayName, vaj::model::TagType::Company)
        , m_aggregateId(aggregateId)
    {
    }
    QString aggregateId() const override { return m_aggregateId; }
    IPossibleDocumentProperty* clone() const override { return new PossibleCompany(*this); }

private:
    QString m_aggregateId;
};

class PossibleLabel : public PossibleProperty
{
public:
    PossibleLabel(quint64 id, const QString& name)
        : PossibleProperty(id, name, vaj::model::TagType::Label)
    {
    }
    IPossibleDocumentProperty* clone() const override { return new PossibleLabel(*this); }
};

class PossibleLocation : public PossibleProperty
{
public:
    PossibleLocation(
        quint64 id, const QString& name, const QString& city, const QString& country, const QString& state);
    IPossibleDocumentProperty* clone() const override { return new PossibleLocation(*this); }
};

class PossiblePerson : public PossibleProperty
{
public:
    PossiblePerson(quint64 id, const QString& name, const QString& firstName, const QString& middleName,
        const QString& lastName);
    IPossibleDocumentProperty* clone() const override { return new PossiblePerson(*this); }
};

} // namespace vaj::search

Q_DECLARE_METATYPE(vaj::search::PossibleDocumentPropertyPtrs)
