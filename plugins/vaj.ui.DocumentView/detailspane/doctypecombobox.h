#pragma once

#include <QComboBox>

// The combo box of the document type; tells when its list closes, chosen or not.
class DocTypeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DocTypeComboBox(QWidget* parent = nullptr);

    void hidePopup() override;

signals:
    void popupHidden();
};
