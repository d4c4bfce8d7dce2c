#include "analyzeaction.h"
#include "model/modeltypes.h"

#include <QStandardItemModel>
#include <QtTest>

using vaj::kelo::internal::AnalyzeAction;
using vaj::model::ModelType;

class tst_AnalyzeAction : public QObject
{
    Q_OBJECT
private slots:
    void takesTheDocumentsOfTheSelection();
};

void tst_AnalyzeAction::takesTheDocumentsOfTheSelection()
{
    QStandardItemModel rows;
    const auto add = [&](const QVariant& kind, qulonglong id) {
        auto* item = new QStandardItem;
        item->setData(kind, Qt::UserRole + 16);
        item->setData(id, Qt::UserRole);
        rows.appendRow(item);
        return rows.indexFromItem(item);
    };
    const QModelIndex document = add(QVariant::fromValue(ModelType::Document), 5);
    const QModelIndex folder = add(QVariant::fromValue(ModelType::Folder), 6);
    const QModelIndex plainKind = add(int(ModelType::Document), 7);
    const QModelIndex noKind = add(QVariant(), 8);

    AnalyzeAction action;
    QCOMPARE(action.text(), QString("Analyze"));
    QVERIFY(qobject_cast<vaj::ui::SelectionAware*>(&action));
    action.setSelection({ document, folder, plainKind, noKind });
    QCOMPARE(action.documentIds(), (QList<qulonglong> { 5, 7 }));
    QVERIFY(action.isVisible());

    action.setSelection({ folder, noKind });
    QVERIFY(action.documentIds().isEmpty());
    QVERIFY(!action.isVisible());
    action.setSelection({ document });
    QCOMPARE(action.documentIds(), (QList<qulonglong> { 5 }));
    QVERIFY(action.isVisible());
}

QTEST_MAIN(tst_AnalyzeAction)
#include "tst_analyzeaction.moc"
