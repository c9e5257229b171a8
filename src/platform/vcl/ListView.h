#pragma once
// TListView: items with a caption and sub-items, shown in report style as
// rows under column headers (the other view styles show the captions as a
// list). Items and Columns are collections the program fills; the view is
// rebuilt from them after every change.
#include "platform/rtl/StringList.h"
#include "platform/vcl/WinControl.h"

#include <memory>
#include <vector>

class QTreeWidget;

namespace vcl {

class TListView;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

class TListColumn : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TListColumn(TListView* view);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    int Width() const { return m_width; }
    void SetWidth(int width);
    int Index() const;

private:
    TListView* m_view;
    QString m_caption;
    int m_width = 50;
};

class TListColumns : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TListColumns(TListView* view);
    ~TListColumns() override;
    TListColumn* Add();
    int Count() const { return int(m_columns.size()); }
    // Null for an index out of range.
    TListColumn* Items(int index) const;
    void Clear();
    int IndexOf(const TListColumn* column) const;

private:
    TListView* m_view;
    std::vector<std::unique_ptr<TListColumn>> m_columns;
};

class TListItem : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TListItem(TListView* view);
    ~TListItem() override;
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    rtl::TStrings* SubItems() const { return m_subItems.get(); }
    int Index() const;
    bool Selected() const;
    void SetSelected(bool selected);

private:
    TListView* m_view;
    QString m_caption;
    std::unique_ptr<rtl::TStringList> m_subItems;
};

class TListItems : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TListItems(TListView* view);
    ~TListItems() override;
    TListItem* Add();
    int Count() const { return int(m_items.size()); }
    TListItem* Item(int index) const;
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;

private:
    TListView* m_view;
    std::vector<std::unique_ptr<TListItem>> m_items;
};

class TListView : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;

    TListColumns* Columns() const { return m_columns; }
    TListItems* Items() const { return m_items; }
    TViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TViewStyle style);
    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    TListItem* Selected() const;
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool v) { m_rowSelect = v; }

    QTreeWidget* Tree() const;
    // Shows the columns and items as they are now.
    void rebuild();

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool clicksFromMouse() const override { return false; }

private:
    TListColumns* m_columns;
    TListItems* m_items;
    TViewStyle m_viewStyle = vsIcon;
    bool m_rowSelect = false;
    bool m_rebuilding = false;
};

} // namespace vcl
