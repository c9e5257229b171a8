#include "controls/GridFind.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentra::controls {

GridFindDialog::GridFindDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Find"));
    setModal(false);
    m_text = new QLineEdit(this);
    m_matchCase = new QCheckBox(tr("Match case"), this);
    auto* next = new QPushButton(tr("Find Next"), this);
    next->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Find what:"), this));
    row->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_matchCase);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, &GridFindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString GridFindDialog::findText() const
{
    return m_text->text();
}

void GridFindDialog::setFindText(const QString& text)
{
    m_text->setText(text);
}

bool GridFindDialog::matchCase() const
{
    return m_matchCase->isChecked();
}

void GridFindDialog::setMatchCase(bool on)
{
    m_matchCase->setChecked(on);
}

void GridFindDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    emit closedByUser();
}

} // namespace zentra::controls
