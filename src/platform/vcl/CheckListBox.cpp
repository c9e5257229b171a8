#include "platform/vcl/CheckListBox.h"

#include "platform/vcl/ClassBuilder.h"

#include <QListWidget>
#include <stdexcept>

namespace vcl {

namespace {

Qt::CheckState toQt(TCheckBoxState state)
{
    return state == cbChecked ? Qt::Checked : state == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace

const ClassInfo& TCheckListBox::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TCheckListBox>("TCheckListBox", &TListBox::staticClassInfo())
            .property("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed)
            .method("CheckAll", "procedure CheckAll(AState: TCheckBoxState)",
                    [](TCheckListBox& l, QVariantList& a) {
                        l.CheckAll(static_cast<TCheckBoxState>(a.value(0).toInt()));
                        return QVariant();
                    })
            .event("OnClickCheck", &TCheckListBox::OnClickCheck)
            .creatable()
            .build();
    return info;
}

TCheckListBox::TCheckListBox(TComponent* owner) : TListBox(owner)
{
    QObject::connect(List()->model(), &QAbstractItemModel::rowsInserted, this,
                     [this](const QModelIndex&, int first, int last) { makeCheckable(first, last); });
    QObject::connect(List(), &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!m_settingState && OnClickCheck)
            OnClickCheck(this);
    });
}

QListWidgetItem* TCheckListBox::item(int index) const
{
    QListWidgetItem* it = List() && index >= 0 ? List()->item(index) : nullptr;
    if (!it)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return it;
}

void TCheckListBox::makeCheckable(int first, int last)
{
    m_settingState = true;
    for (int i = first; i <= last; ++i)
        if (QListWidgetItem* it = List()->item(i)) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
    m_settingState = false;
}

TCheckBoxState TCheckListBox::State(int index) const
{
    switch (item(index)->checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckListBox::SetState(int index, TCheckBoxState state)
{
    QListWidgetItem* it = item(index);
    m_settingState = true;
    it->setCheckState(toQt(state));
    m_settingState = false;
}

bool TCheckListBox::ItemEnabled(int index) const
{
    return item(index)->flags().testFlag(Qt::ItemIsEnabled);
}

void TCheckListBox::SetItemEnabled(int index, bool v)
{
    QListWidgetItem* it = item(index);
    it->setFlags(v ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
}

void TCheckListBox::SetAllowGrayed(bool v)
{
    m_allowGrayed = v;
    m_settingState = true;
    for (int i = 0; i < Count(); ++i) {
        QListWidgetItem* it = List()->item(i);
        it->setFlags(v ? it->flags() | Qt::ItemIsUserTristate : it->flags() & ~Qt::ItemIsUserTristate);
    }
    m_settingState = false;
}

void TCheckListBox::CheckAll(TCheckBoxState state)
{
    for (int i = 0; i < Count(); ++i)
        SetState(i, state);
}

} // namespace vcl
