#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace vaj::ui {

// Three buttons that choose how the result page lists documents; the contents button is hidden,
// as that mode has no view of its own.
class ListViewModeSwitcher : public QWidget
{
    Q_OBJECT
public:
    enum ListMode { Icons = 1, List = 2, Contents = 3 };

    explicit ListViewModeSwitcher(QWidget* parent = nullptr);

    QPushButton* iconsButton() const { return m_iconsButton; }
    QPushButton* contentsButton() const { return m_contentsButton; }
    QPushButton* listButton() const { return m_listButton; }

Q_SIGNALS:
    void viewModeSelected(vaj::ui::ListViewModeSwitcher::ListMode model);

public Q_SLOTS:
    void changeIconHighlight(vaj::ui::ListViewModeSwitcher::ListMode listMode);

private:
    QPushButton* makeButton(const QString& image);

    QPointer<QPushButton> m_iconsButton;
    QPointer<QPushButton> m_contentsButton;
    QPointer<QPushButton> m_listButton;
};

} // namespace vaj::ui
