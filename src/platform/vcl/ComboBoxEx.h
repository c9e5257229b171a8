#pragma once
// TComboBoxEx: a drop-down list whose items carry a picture of an image
// list (ImageIndex, drawn beside the caption) and an indent. ItemsEx holds
// the items in the order of Items; an item changed through either shows at once.
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Graphics.h"

#include <QPointer>

namespace vcl {

class TComboBoxEx;

class TComboExItem : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    TComboExItem(TComboBoxEx* box, int index);

    int Index() const { return m_index; }
    QString Caption() const;
    void SetCaption(const QString& caption);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    int SelectedImageIndex() const { return m_selectedImageIndex; }
    void SetSelectedImageIndex(int index) { m_selectedImageIndex = index; }
    int OverlayImageIndex() const { return m_overlayImageIndex; }
    void SetOverlayImageIndex(int index) { m_overlayImageIndex = index; }
    // Steps of 10 pixels the caption moves right.
    int Indent() const { return m_indent; }
    void SetIndent(int indent);

private:
    friend class TComboExItems;
    TComboBoxEx* m_box;
    int m_index;
    int m_imageIndex = -1;
    int m_selectedImageIndex = -1;
    int m_overlayImageIndex = -1;
    int m_indent = 0;
};

class TComboExItems : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TComboExItems(TComboBoxEx* box);

    int Count() const;
    // std::out_of_range for an index outside the list.
    TComboExItem* Items(int index);
    TComboExItem* Add();
    TComboExItem* AddItem(const QString& caption, int imageIndex, int selectedImageIndex, int overlayImageIndex,
                          int indent);
    void Delete(int index);
    void Clear();

private:
    // One item per row of the list, for rows added through Items as well.
    void follow();
    TComboBoxEx* m_box;
    std::vector<TComboExItem*> m_items;
};

class TComboBoxEx : public TComboBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TComboBoxEx(TComponent* owner);

    TComboExItems* ItemsEx() const { return m_itemsEx; }
    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* images);
    // Shows an item's picture and indent again.
    void refreshItem(const TComboExItem& item);

private:
    TComboExItems* m_itemsEx;
    QPointer<TImageList> m_images;
};

} // namespace vcl
