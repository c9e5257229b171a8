#include "platform/vcl/ComboBoxEx.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QStyledItemDelegate>

#include <stdexcept>

namespace vcl {

namespace {

constexpr int kIndentRole = Qt::UserRole + 1;
constexpr int kIndentStep = 10; // pixels per step of Indent

// Draws each row of the drop-down list moved right by its item's indent.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem moved(option);
        moved.rect.setLeft(moved.rect.left() + index.data(kIndentRole).toInt() * kIndentStep);
        QStyledItemDelegate::paint(painter, moved, index);
    }
};

} // namespace

const ClassInfo& TComboExItem::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TComboExItem>("TComboExItem", &TPersistent::staticClassInfo())
            .property("Caption", &TComboExItem::Caption, &TComboExItem::SetCaption)
            .property("ImageIndex", &TComboExItem::ImageIndex, &TComboExItem::SetImageIndex)
            .property("Indent", &TComboExItem::Indent, &TComboExItem::SetIndent)
            .readOnly("Index", &TComboExItem::Index)
            .property("OverlayImageIndex", &TComboExItem::OverlayImageIndex, &TComboExItem::SetOverlayImageIndex)
            .property("SelectedImageIndex", &TComboExItem::SelectedImageIndex, &TComboExItem::SetSelectedImageIndex)
            .build();
    return info;
}

TComboExItem::TComboExItem(TComboBoxEx* box, int index) : TPersistent(box), m_box(box), m_index(index) {}

QString TComboExItem::Caption() const
{
    return m_box->Combo()->itemText(m_index);
}

void TComboExItem::SetCaption(const QString& caption)
{
    m_box->Items()->Put(m_index, caption.toStdU16String());
}

void TComboExItem::SetImageIndex(int index)
{
    m_imageIndex = index;
    m_box->refreshItem(*this);
}

void TComboExItem::SetIndent(int indent)
{
    m_indent = std::max(0, indent);
    m_box->refreshItem(*this);
}

const ClassInfo& TComboExItems::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TComboExItems>("TComboExItems", &TPersistent::staticClassInfo())
            .readOnly("Count", &TComboExItems::Count)
            .method("Add", "function Add: TComboExItem",
                    [](TComboExItems& l, QVariantList&) { return QVariant::fromValue(static_cast<TPersistent*>(l.Add())); })
            .method("AddItem",
                    "function AddItem(const Caption: string; ImageIndex, SelectedImageIndex, OverlayImageIndex, "
                    "Indent: Integer; Data: TObject): TComboExItem",
                    [](TComboExItems& l, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(
                            l.AddItem(a.value(0).toString(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt(),
                                      a.value(4).toInt())));
                    })
            .method("Items", "function Items(Index: Integer): TComboExItem",
                    [](TComboExItems& l, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(l.Items(a.value(0).toInt())));
                    })
            .method("Delete", "procedure Delete(Index: Integer)",
                    [](TComboExItems& l, QVariantList& a) { l.Delete(a.value(0).toInt()); return QVariant(); })
            .method("Clear", "procedure Clear", [](TComboExItems& l, QVariantList&) { l.Clear(); return QVariant(); })
            .build();
    return info;
}

TComboExItems::TComboExItems(TComboBoxEx* box) : TPersistent(box), m_box(box) {}

int TComboExItems::Count() const
{
    return m_box->Items()->Count();
}

void TComboExItems::follow()
{
    const size_t rows = static_cast<size_t>(Count());
    while (m_items.size() > rows) {
        delete m_items.back();
        m_items.pop_back();
    }
    while (m_items.size() < rows)
        m_items.push_back(new TComboExItem(m_box, static_cast<int>(m_items.size())));
}

TComboExItem* TComboExItems::Items(int index)
{
    follow();
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_items[static_cast<size_t>(index)];
}

TComboExItem* TComboExItems::Add()
{
    return AddItem(QString(), -1, -1, -1, 0);
}

TComboExItem* TComboExItems::AddItem(const QString& caption, int imageIndex, int selectedImageIndex,
                                     int overlayImageIndex, int indent)
{
    m_box->Items()->Add(caption.toStdU16String());
    TComboExItem* item = Items(Count() - 1);
    item->m_selectedImageIndex = selectedImageIndex;
    item->m_overlayImageIndex = overlayImageIndex;
    item->m_indent = std::max(0, indent);
    item->SetImageIndex(imageIndex);
    return item;
}

void TComboExItems::Delete(int index)
{
    Items(index);
    m_box->Items()->Delete(index);
    delete m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    for (size_t i = static_cast<size_t>(index); i < m_items.size(); ++i)
        m_items[i]->m_index = static_cast<int>(i);
}

void TComboExItems::Clear()
{
    m_box->Items()->Clear();
    follow();
}

const ClassInfo& TComboBoxEx::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TComboBoxEx>("TComboBoxEx", &TComboBox::staticClassInfo())
                                       .object("Images", "TImageList", &TComboBoxEx::Images, &TComboBoxEx::SetImages)
                                       .object("ItemsEx", "TComboExItems", &TComboBoxEx::ItemsEx)
                                       .creatable()
                                       .build();
    return info;
}

TComboBoxEx::TComboBoxEx(TComponent* owner) : TComboBox(owner), m_itemsEx(new TComboExItems(this))
{
    Combo()->setItemDelegate(new IndentDelegate(Combo()));
}

void TComboBoxEx::SetImages(TImageList* images)
{
    m_images = images;
    if (images)
        Combo()->setIconSize(QSize(images->Width(), images->Height()));
    for (int i = 0; i < m_itemsEx->Count(); ++i)
        refreshItem(*m_itemsEx->Items(i));
}

void TComboBoxEx::refreshItem(const TComboExItem& item)
{
    const QIcon icon = m_images ? m_images->Icon(item.ImageIndex()) : QIcon();
    Combo()->setItemIcon(item.Index(), icon);
    Combo()->setItemData(item.Index(), item.Indent(), kIndentRole);
}

} // namespace vcl
