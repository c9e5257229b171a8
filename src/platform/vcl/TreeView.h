#pragma once
// TTreeView (basic): nodes with text, a data value and an image index,
// expanded, collapsed and selected by the program or the user.
#include "platform/rtl/TObject.h"
#include "platform/vcl/WinControl.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vcl {

class TTreeView;
class TTreeNode;

using TTVChangedEvent = std::function<void(TComponent* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = std::function<void(TComponent* Sender, TTreeNode* Node, bool& AllowExpansion)>;

class TTreeNode : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    QString Text() const;
    void SetText(const QString& text);
    rtl::ObjectRef Data() const { return m_data; }
    void SetData(rtl::ObjectRef data) { m_data = data; }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    TTreeNode* Parent() const { return m_parent; }
    int Count() const { return int(m_children.size()); }
    TTreeNode* Item(int index) const;
    // Position among its siblings; depth from the top level (0).
    int Index() const;
    int Level() const;
    int AbsoluteIndex() const;
    bool HasChildren() const { return !m_children.empty(); }
    bool Expanded() const;
    void SetExpanded(bool v);
    bool Selected() const;
    void SetSelected(bool v);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    TTreeNode* getFirstChild() const { return Item(0); }
    TTreeNode* GetLastChild() const { return Item(Count() - 1); }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // The next node in display order, children first.
    TTreeNode* GetNext() const;
    void DeleteChildren();
    // Frees the node with its children.
    void Delete();

    QTreeWidgetItem* ItemWidget() const { return m_item; }

private:
    friend class TTreeNodes;
    TTreeNode(TTreeView* tree, TTreeNode* parent, QTreeWidgetItem* item);

    TTreeView* m_tree;
    TTreeNode* m_parent;
    QTreeWidgetItem* m_item;
    std::vector<TTreeNode*> m_children;
    rtl::ObjectRef m_data = 0;
    int m_imageIndex = -1;
};

class TTreeNodes : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TTreeNodes(TTreeView* tree);
    ~TTreeNodes() override;

    // Every node, top level and below.
    int Count() const;
    // The node at an absolute index, in display order.
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const;
    int TopLevelCount() const { return int(m_roots.size()); }
    TTreeNode* TopLevel(int index) const;
    // A new last sibling of the node (a top-level node when it is null).
    TTreeNode* Add(TTreeNode* sibling, const QString& text);
    TTreeNode* AddFirst(TTreeNode* sibling, const QString& text);
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const QString& text);
    void Delete(TTreeNode* node);
    void Clear();
    TTreeNode* nodeOf(const QTreeWidgetItem* item) const;

private:
    friend class TTreeNode;
    TTreeNode* insert(TTreeNode* parent, int index, const QString& text);
    std::vector<TTreeNode*>& siblingsOf(TTreeNode* parent);

    TTreeView* m_tree;
    std::vector<TTreeNode*> m_roots;
};

class TTreeView : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes* Items() const { return m_items; }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    bool ShowLines() const { return m_showLines; }
    void SetShowLines(bool v) { m_showLines = v; }
    bool ShowRoot() const;
    void SetShowRoot(bool v);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool v) { m_hideSelection = v; }
    void FullExpand();
    void FullCollapse();

    QTreeWidget* Tree() const;

    TTVChangedEvent OnChange;
    TTVExpandingEvent OnExpanding;
    TTVExpandingEvent OnCollapsing;
    TTVChangedEvent OnExpanded;
    TTVChangedEvent OnCollapsed;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }

private:
    friend class TTreeNode;
    TTreeNodes* m_items;
    bool m_showLines = true;
    bool m_readOnly = false;
    bool m_hideSelection = true;
    bool m_vetoing = false;
};

} // namespace vcl
