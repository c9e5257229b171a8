/*
 * Builds one QRadioButton per string in Items, inside a plain widget laid over the group box's
 * client area, and ties them together with a QButtonGroup whose ids are the item indexes. Any
 * change to Items rebuilds all the buttons, and every resize or Columns change lays them out
 * again. User clicks and direct calls both go through SetItemIndex, which calls Click.
 */
#include "platform/vcl/RadioGroup.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Label.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace vcl {

const ClassInfo& TRadioGroup::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TRadioGroup>("TRadioGroup", &TGroupBox::staticClassInfo())
                                       .property("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns)
                                       .property("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex)
                                       .strings("Items", &TRadioGroup::Items)
                                       .creatable()
                                       .build();
    return info;
}

TRadioGroup::TRadioGroup(TComponent* owner)
    : TGroupBox(owner), m_items(std::make_unique<rtl::TStringList>()), m_area(new QWidget(GroupBox())),
      m_group(new QButtonGroup(m_area))
{
    m_items->OnChange = [this](rtl::TStringList&) { rebuild(); };
    QObject::connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { SetItemIndex(id); });
    m_area->show();
    arrange();
}

TRadioGroup::~TRadioGroup()
{
    // Dropping the callback first keeps the string list, destroyed after this body, from reaching
    // rebuild on a group that is partly gone.
    m_items->OnChange = nullptr;
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

void TRadioGroup::SetItemIndex(int index)
{
    // For example, 7 with three buttons becomes 2; with no buttons every index becomes -1.
    index = std::clamp(index, -1, int(m_buttons.size()) - 1);
    // Setting the current index again only re-checks its button and does not call Click.
    if (index == m_itemIndex) {
        if (QRadioButton* b = Button(index))
            b->setChecked(true);
        return;
    }
    m_itemIndex = index;
    if (QRadioButton* b = Button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group refuses to leave all buttons unchecked, so exclusivity is lifted
        // while the checked button is cleared for index -1.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
    Click();
}

void TRadioGroup::SetColumns(int columns)
{
    m_columns = std::clamp(columns, 1, 16);
    arrange();
}

void TRadioGroup::boundsChanged()
{
    TGroupBox::boundsChanged();
    arrange();
}

// One button per item; the checked index stays when it still names an item.
void TRadioGroup::rebuild()
{
    for (QRadioButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    for (int i = 0; i < m_items->Count(); ++i) {
        auto* b = new QRadioButton(displayCaption(QString::fromStdU16String(m_items->Get(i))), m_area);
        m_group->addButton(b, i);
        b->show();
        m_buttons.push_back(b);
    }
    if (m_itemIndex >= int(m_buttons.size()))
        m_itemIndex = -1;
    if (QRadioButton* b = Button(m_itemIndex))
        b->setChecked(true);
    arrange();
}

// Items fill the columns top to bottom, each column as many rows as the first.
void TRadioGroup::arrange()
{
    const QRect client = ClientRect();
    m_area->setGeometry(client);
    const int count = int(m_buttons.size());
    if (count == 0)
        return;
    // Rows round up: 5 items in 2 columns give 3 rows, so item 3 sits at column 1, row 0, and the
    // second column holds two.
    const int rows = (count + m_columns - 1) / m_columns;
    const int columnWidth = client.width() / m_columns;
    const int rowHeight = std::max(1, client.height() / rows);
    for (int i = 0; i < count; ++i)
        m_buttons[size_t(i)]->setGeometry((i / rows) * columnWidth + 4, (i % rows) * rowHeight, columnWidth - 4,
                                          rowHeight);
}

} // namespace vcl
