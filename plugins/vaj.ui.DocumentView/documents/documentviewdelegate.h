#pragma once

#include <QHash>
#include <QStyledItemDelegate>

namespace vaj {

// Paints one document of the icon list: a 200 x 190 cell with its thumbnail and a frame that
// shows the selection, the name below the cell after a mark in the flag's colour, and ghosts
// faded. Pictures are scaled and tinted once and then taken from the pixmap cache.
class DocumentViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_PROPERTY(float ghostDocumentOpacity READ ghostDocumentOpacity WRITE setGhostDocumentOpacity)
public:
    static constexpr int CellWidth = 200;
    static constexpr int CellHeight = 190;
    static const QString flagMarkKey;

    explicit DocumentViewDelegate(QObject* parent = nullptr);

    float ghostDocumentOpacity() const { return m_ghostDocumentOpacity; }
    void setGhostDocumentOpacity(float opacity) { m_ghostDocumentOpacity = opacity; }
    QString flagColour(int flag) const { return m_flagColours.value(flag); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QHash<int, QString> m_flagColours;
    float m_ghostDocumentOpacity = 0.3f;
};

} // namespace vaj
