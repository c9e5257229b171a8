#pragma once
// The find dialog of the grids: a text, a match-case choice and a Find Next
// button; it stays open beside its grid until closed.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace zentra::controls {

class GridFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridFindDialog(QWidget* parent);

    QString findText() const;
    void setFindText(const QString& text);
    bool matchCase() const;
    void setMatchCase(bool on);

signals:
    void findNext();

protected:
    void closeEvent(QCloseEvent* event) override;

signals:
    void closedByUser();

private:
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
};

} // namespace zentra::controls
