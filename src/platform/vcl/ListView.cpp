#include "platform/vcl/ListView.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace vcl {

namespace {

QString text(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)); }

} // namespace

const ClassInfo& TListColumn::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TListColumn>("TListColumn", &TPersistent::staticClassInfo())
                                       .property("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
                                       .readOnly("Index", &TListColumn::Index)
                                       .property("Width", &TListColumn::Width, &TListColumn::SetWidth)
                                       .build();
    return info;
}

TListColumn::TListColumn(TListView* view) : m_view(view) {}

void TListColumn::SetCaption(const QString& caption)
{
    m_caption = caption;
    m_view->rebuild();
}

void TListColumn::SetWidth(int width)
{
    m_width = std::max(0, width);
    m_view->rebuild();
}

int TListColumn::Index() const { return m_view->Columns()->IndexOf(this); }

const ClassInfo& TListColumns::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TListColumns>("TListColumns", &TPersistent::staticClassInfo())
            .readOnly("Count", &TListColumns::Count)
            .method("Add", "function Add: TListColumn",
                    [](TListColumns& c, QVariantList&) { return QVariant::fromValue<TPersistent*>(c.Add()); })
            .method("Items", "function Items(Index: Integer): TListColumn",
                    [](TListColumns& c, QVariantList& a) {
                        return QVariant::fromValue<TPersistent*>(c.Items(a.value(0).toInt()));
                    })
            .method("Clear", "procedure Clear", [](TListColumns& c, QVariantList&) { c.Clear(); return QVariant(); })
            .build();
    return info;
}

TListColumns::TListColumns(TListView* view) : TPersistent(view), m_view(view) {}
TListColumns::~TListColumns() = default;

TListColumn* TListColumns::Add()
{
    m_columns.push_back(std::make_unique<TListColumn>(m_view));
    m_view->rebuild();
    return m_columns.back().get();
}

TListColumn* TListColumns::Items(int index) const
{
    return index >= 0 && index < Count() ? m_columns[size_t(index)].get() : nullptr;
}

void TListColumns::Clear()
{
    m_columns.clear();
    m_view->rebuild();
}

int TListColumns::IndexOf(const TListColumn* column) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_columns[size_t(i)].get() == column)
            return i;
    return -1;
}

const ClassInfo& TListItem::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TListItem>("TListItem", &TPersistent::staticClassInfo())
                                       .property("Caption", &TListItem::Caption, &TListItem::SetCaption)
                                       .readOnly("Index", &TListItem::Index)
                                       .property("Selected", &TListItem::Selected, &TListItem::SetSelected)
                                       .strings("SubItems", &TListItem::SubItems)
                                       .build();
    return info;
}

TListItem::TListItem(TListView* view) : m_view(view), m_subItems(std::make_unique<rtl::TStringList>())
{
    m_subItems->OnChange = [this](rtl::TStringList&) { m_view->rebuild(); };
}

TListItem::~TListItem() = default;

void TListItem::SetCaption(const QString& caption)
{
    m_caption = caption;
    m_view->rebuild();
}

int TListItem::Index() const { return m_view->Items()->IndexOf(this); }

bool TListItem::Selected() const { return Index() >= 0 && m_view->ItemIndex() == Index(); }

void TListItem::SetSelected(bool selected)
{
    if (selected)
        m_view->SetItemIndex(Index());
    else if (Selected())
        m_view->SetItemIndex(-1);
}

const ClassInfo& TListItems::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TListItems>("TListItems", &TPersistent::staticClassInfo())
            .readOnly("Count", &TListItems::Count)
            .method("Add", "function Add: TListItem",
                    [](TListItems& l, QVariantList&) { return QVariant::fromValue<TPersistent*>(l.Add()); })
            .method("Item", "function Item(Index: Integer): TListItem",
                    [](TListItems& l, QVariantList& a) {
                        return QVariant::fromValue<TPersistent*>(l.Item(a.value(0).toInt()));
                    })
            .method("Delete", "procedure Delete(Index: Integer)",
                    [](TListItems& l, QVariantList& a) {
                        l.Delete(a.value(0).toInt());
                        return QVariant();
                    })
            .method("Clear", "procedure Clear", [](TListItems& l, QVariantList&) { l.Clear(); return QVariant(); })
            .build();
    return info;
}

TListItems::TListItems(TListView* view) : TPersistent(view), m_view(view) {}
TListItems::~TListItems() = default;

TListItem* TListItems::Add()
{
    m_items.push_back(std::make_unique<TListItem>(m_view));
    m_view->rebuild();
    return m_items.back().get();
}

TListItem* TListItems::Item(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

void TListItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    m_items.erase(m_items.begin() + index);
    m_view->rebuild();
}

void TListItems::Clear()
{
    m_items.clear();
    m_view->rebuild();
}

int TListItems::IndexOf(const TListItem* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == item)
            return i;
    return -1;
}

const ClassInfo& TListView::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TListView>("TListView", &customClassInfo(u"TCustomListView"))
            .object("Columns", "TListColumns", &TListView::Columns)
            .object("Items", "TListItems", &TListView::Items)
            .property("ItemIndex", &TListView::ItemIndex, &TListView::SetItemIndex)
            .property("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect)
            .object("Selected", "TListItem", &TListView::Selected)
            .enumeration("ViewStyle", "TViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle)
            .creatable()
            .build();
    return info;
}

TListView::TListView(TComponent* owner) : TWinControl(owner, new QTreeWidget)
{
    makeInputControl();
    m_columns = new TListColumns(this);
    m_items = new TListItems(this);
    Tree()->setRootIsDecorated(false);
    SetColor(clWindow);
    QObject::connect(Tree(), &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_rebuilding)
            Click();
    });
    SetBounds(0, 0, 250, 150);
    rebuild();
}

TListView::~TListView()
{
    // The collections go first, while the widget they would rebuild still exists.
    delete m_items;
    delete m_columns;
    m_items = nullptr;
    m_columns = nullptr;
}

QTreeWidget* TListView::Tree() const { return static_cast<QTreeWidget*>(Widget()); }

void TListView::SetViewStyle(TViewStyle style)
{
    m_viewStyle = style;
    rebuild();
}

int TListView::ItemIndex() const
{
    return Tree() && Tree()->currentItem() ? Tree()->indexOfTopLevelItem(Tree()->currentItem()) : -1;
}

void TListView::SetItemIndex(int index)
{
    if (!Tree())
        return;
    m_rebuilding = true;
    Tree()->setCurrentItem(index >= 0 ? Tree()->topLevelItem(index) : nullptr);
    m_rebuilding = false;
}

TListItem* TListView::Selected() const { return m_items ? m_items->Item(ItemIndex()) : nullptr; }

void TListView::rebuild()
{
    QTreeWidget* tree = Tree();
    if (!tree || !m_items || !m_columns)
        return;
    const int current = ItemIndex();
    m_rebuilding = true;
    const bool report = m_viewStyle == vsReport;
    const int columns = report ? std::max(1, m_columns->Count()) : 1;
    tree->clear();
    tree->setColumnCount(columns);
    tree->setHeaderHidden(!report);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << (report && m_columns->Items(c) ? m_columns->Items(c)->Caption() : QString());
    tree->setHeaderLabels(headers);
    for (int c = 0; report && c < m_columns->Count(); ++c)
        tree->setColumnWidth(c, m_columns->Items(c)->Width());
    for (int i = 0; i < m_items->Count(); ++i) {
        const TListItem* item = m_items->Item(i);
        QStringList cells{item->Caption()};
        for (int s = 0; report && s < item->SubItems()->Count() && s + 1 < columns; ++s)
            cells << text(item->SubItems()->Get(s));
        tree->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    if (current >= 0 && current < m_items->Count())
        tree->setCurrentItem(tree->topLevelItem(current));
    m_rebuilding = false;
}

} // namespace vcl
