#pragma once

#include <QComboBox>

class QStyleOptionComboBox;

// The combo box of the document type; tells when its list closes, chosen or not. A type name
// wider than the box goes on a second line, and one too wide for two lines is elided with "…"
// (its whole name in the tool tip) rather than clipped.
class DocTypeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DocTypeComboBox(QWidget* parent = nullptr);

    void hidePopup() override;
    // The current type's name as the box shows it at its present width.
    QString shownText() const;

signals:
    void popupHidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the name goes: the edit field beside the picture.
    QRect textRect(const QStyleOptionComboBox& option) const;
    void updateToolTip();
};
