#pragma once

#include "search/querycontext.h"

#include <QAbstractListModel>

// A facet model as the searcher gives it: one row per parameter, replaced only by a reset.
class FacetModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Builds a parameter of the given type with its id and name set, so tests need not repeat the
    // three setter calls.
    static vaj::search::QueryContextParameter parameter(const QString& type, quint64 id, const QString& name)
    {
        vaj::search::QueryContextParameter result(type);
        result.setId(id);
        result.setName(name);
        return result;
    }

    static QList<vaj::search::QueryContextParameter> companies(const QStringList& names)
    {
        QList<vaj::search::QueryContextParameter> result;
        // Ids are the position plus one, so ids start at 1: { "Acme" } gives one company with id
        // 1.
        for (int i = 0; i < names.size(); ++i)
            result.append(
                parameter(vaj::search::QueryContextParameter::typeCompany(), quint64(i + 1), names.at(i)));
        return result;
    }

    // numbered(3) gives "Company 1", "Company 2" and "Company 3" with ids 1 to 3.
    static QList<vaj::search::QueryContextParameter> numbered(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(QStringLiteral("Company %1").arg(i + 1));
        return companies(names);
    }

    void reset(const QList<vaj::search::QueryContextParameter>& parameters)
    {
        beginResetModel();
        m_parameters = parameters;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat list: only the invisible root has rows, so views never look for children.
        return parent.isValid() ? 0 : m_parameters.size();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Invalid indexes and rows past the end give an empty QVariant instead of reading outside
        // the list.
        if (!index.isValid() || index.row() >= m_parameters.size())
            return QVariant();
        const auto& parameter = m_parameters.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return parameter.displayName();
        case Qt::UserRole:
            return parameter.id();
        case Qt::UserRole + 17:
            // Once a raw value is set it stays for the model's life, because nothing here clears
            // the flag.
            return m_rawParameterRoleSet ? m_rawParameterRole : QVariant::fromValue(parameter);
        default:
            return QVariant();
        }
    }

    // Answers role UserRole+17 with this value instead of the parameter.
    void setRawParameterRole(const QVariant& value)
    {
        m_rawParameterRole = value;
        m_rawParameterRoleSet = true;
    }

private:
    QList<vaj::search::QueryContextParameter> m_parameters;
    QVariant m_rawParameterRole;
    bool m_rawParameterRoleSet = false;
};
