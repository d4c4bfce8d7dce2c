#pragma once

#include "model/company.h"
#include "model/document.h"
#include "model/label.h"
#include "model/location.h"
#include "model/modeltypes.h"
#include "model/person.h"
#include "possibledocumentproperty.h"

#include <QModelIndex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class QAbstractItemModel;

namespace vaj::model {
class DomainModel;
class DbConnectionProvider;
} // namespace vaj::model

namespace vaj::ui {

class DocumentPrivate;

// The result of one background load: the document and its tags of each kind.
struct DocumentSnapshot
{
    QSharedPointer<vaj::model::Document> document;
    QList<QSharedPointer<vaj::model::Person>> persons;
    QList<QSharedPointer<vaj::model::Company>> companies;
    QList<QSharedPointer<vaj::model::Location>> locations;
    QList<QSharedPointer<vaj::model::Label>> labels;
};

// The view-model of the document in the details pane: loads the document and its tags in the
// background, offers the tag lists and the possible tags of the add-tag search, and turns edits
// into domain-model writes. Never writes the database itself; the domain model's change signals
// bring every change back as a reload. All calls on the user-interface thread.
class Document : public QObject
{
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    void setDomainModel(vaj::model::DomainModel* domainModel);
    void setDbConnectionProvider(vaj::model::DbConnectionProvider* provider);
    // Shows the document with this id (nothing happens when it is already shown or on its way).
    void setDocumentId(qulonglong documentId);
    // Sets and runs the add-tag search; a null text (dialog closed) stops re-runs after tag changes.
    // Texts set less than 150 ms apart share one search, run for the newest text.
    void setPossiblePropertyQuery(const QString& queryText);

    // The loaded document; null before the first load.
    QSharedPointer<vaj::model::Document> document() const;
    QAbstractItemModel* personsModel() const;
    QAbstractItemModel* companiesModel() const;
    QAbstractItemModel* locationsModel() const;
    QAbstractItemModel* labelsModel() const;
    QAbstractItemModel* possiblePropertiesModel() const;

signals:
    void itemChanged();
    void startedFetchingItem();

public slots:
    void onTagBoundToDocument(qulonglong derivedId, vaj::model::TagType type, qulonglong documentId);
    void onTagUnboundFromDocument(qulonglong derivedId, vaj::model::TagType type, qulonglong documentId);
    void getById(qulonglong documentId);
    void flag(int value);
    void type(QString value);
    void addPerson(QString name);
    void addCompany(QString companyName);
    void addLocation(QString name);
    void addLabel(QString value);
    void bindDocumentProperty(const vaj::search::IPossibleDocumentProperty& property);
    void bindDocumentProperty(QModelIndex modelIndex);
    void applyPossiblePropertySearch(QString queryText);
    void removeDocumentPropertyById(vaj::model::TagType tagType, qulonglong id);
    void onUpdateDocument(qulonglong documentId);
    void onPossibaleTagsReady(int index);

private:
    QSharedPointer<DocumentPrivate> d;
    QString possiblePropertyQuery;
};

} // namespace vaj::ui

Q_DECLARE_METATYPE(vaj::ui::DocumentSnapshot)
