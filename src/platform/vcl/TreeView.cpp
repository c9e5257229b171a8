#include "platform/vcl/TreeView.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace vcl {

template <>
struct EventAdapter<TTVChangedEvent> {
    static constexpr const char* typeName = "TTVChangedEvent";
    static constexpr const char* parameters = "Sender: TObject; Node: TTreeNode";
    static TTVChangedEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, TTreeNode* node) {
            QVariantList args{QVariant::fromValue(static_cast<TPersistent*>(node))};
            h(sender, args);
        };
    }
};

template <>
struct EventAdapter<TTVExpandingEvent> {
    static constexpr const char* typeName = "TTVExpandingEvent";
    static constexpr const char* parameters = "Sender: TObject; Node: TTreeNode; var AllowExpansion: Boolean";
    static TTVExpandingEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, TTreeNode* node, bool& allow) {
            QVariantList args{QVariant::fromValue(static_cast<TPersistent*>(node)), allow};
            h(sender, args);
            if (args.size() > 1)
                allow = args[1].toBool();
        };
    }
};

namespace {

constexpr int NodeRole = Qt::UserRole + 1;

} // namespace

const ClassInfo& TTreeNode::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTreeNode>("TTreeNode", &TPersistent::staticClassInfo())
            .readOnly("AbsoluteIndex", &TTreeNode::AbsoluteIndex)
            .readOnly("Count", &TTreeNode::Count)
            .property("Expanded", &TTreeNode::Expanded, &TTreeNode::SetExpanded)
            .readOnly("HasChildren", &TTreeNode::HasChildren)
            .property("ImageIndex", &TTreeNode::ImageIndex, &TTreeNode::SetImageIndex)
            .readOnly("Index", &TTreeNode::Index)
            .readOnly("Level", &TTreeNode::Level)
            .object("Parent", "TTreeNode", &TTreeNode::Parent)
            .property("Selected", &TTreeNode::Selected, &TTreeNode::SetSelected)
            .property("Text", &TTreeNode::Text, &TTreeNode::SetText)
            .method("Expand", "procedure Expand(Recurse: Boolean)",
                    [](TTreeNode& n, QVariantList& a) { n.Expand(a.value(0).toBool()); return QVariant(); })
            .method("Collapse", "procedure Collapse(Recurse: Boolean)",
                    [](TTreeNode& n, QVariantList& a) { n.Collapse(a.value(0).toBool()); return QVariant(); })
            .method("DeleteChildren", "procedure DeleteChildren",
                    [](TTreeNode& n, QVariantList&) { n.DeleteChildren(); return QVariant(); })
            .method("Delete", "procedure Delete", [](TTreeNode& n, QVariantList&) { n.Delete(); return QVariant(); })
            .method("getFirstChild", "function getFirstChild: TTreeNode",
                    [](TTreeNode& n, QVariantList&) {
                        return QVariant::fromValue(static_cast<TPersistent*>(n.getFirstChild()));
                    })
            .method("GetNextSibling", "function GetNextSibling: TTreeNode",
                    [](TTreeNode& n, QVariantList&) {
                        return QVariant::fromValue(static_cast<TPersistent*>(n.getNextSibling()));
                    })
            .build();
    return info;
}

TTreeNode::TTreeNode(TTreeView* tree, TTreeNode* parent, QTreeWidgetItem* item)
    : TPersistent(tree->Items()), m_tree(tree), m_parent(parent), m_item(item)
{
    item->setData(0, NodeRole, QVariant::fromValue(quintptr(this)));
}

QString TTreeNode::Text() const
{
    return m_item->text(0);
}

void TTreeNode::SetText(const QString& text)
{
    m_item->setText(0, text);
}

void TTreeNode::SetImageIndex(int index)
{
    m_imageIndex = index;
}

TTreeNode* TTreeNode::Item(int index) const
{
    return index >= 0 && index < Count() ? m_children[size_t(index)] : nullptr;
}

int TTreeNode::Index() const
{
    const auto& siblings = m_parent ? m_parent->m_children : m_tree->Items()->m_roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return int(it - siblings.begin());
}

int TTreeNode::Level() const
{
    int level = 0;
    for (const TTreeNode* p = m_parent; p; p = p->m_parent)
        ++level;
    return level;
}

int TTreeNode::AbsoluteIndex() const
{
    int index = 0;
    for (TTreeNode* n = m_tree->Items()->GetFirstNode(); n; n = n->GetNext(), ++index)
        if (n == this)
            return index;
    return -1;
}

bool TTreeNode::Expanded() const
{
    return m_item->isExpanded();
}

void TTreeNode::SetExpanded(bool v)
{
    if (v)
        Expand(false);
    else
        Collapse(false);
}

bool TTreeNode::Selected() const
{
    return m_item->isSelected();
}

void TTreeNode::SetSelected(bool v)
{
    if (v)
        m_tree->SetSelected(this);
    else
        m_item->setSelected(false);
}

void TTreeNode::Expand(bool recurse)
{
    if (!m_children.empty())
        m_item->setExpanded(true); // the tree asks OnExpanding through its signal
    if (recurse)
        for (TTreeNode* child : m_children)
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    m_item->setExpanded(false);
    if (recurse)
        for (TTreeNode* child : m_children)
            child->Collapse(true);
}

TTreeNode* TTreeNode::getNextSibling() const
{
    const auto& siblings = m_parent ? m_parent->m_children : m_tree->Items()->m_roots;
    const int i = Index() + 1;
    return i < int(siblings.size()) ? siblings[size_t(i)] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const
{
    const auto& siblings = m_parent ? m_parent->m_children : m_tree->Items()->m_roots;
    const int i = Index() - 1;
    return i >= 0 ? siblings[size_t(i)] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const
{
    if (!m_children.empty())
        return m_children.front();
    for (const TTreeNode* n = this; n; n = n->m_parent)
        if (TTreeNode* next = n->getNextSibling())
            return next;
    return nullptr;
}

void TTreeNode::DeleteChildren()
{
    while (!m_children.empty())
        m_children.back()->Delete();
}

void TTreeNode::Delete()
{
    m_tree->Items()->Delete(this);
}

const ClassInfo& TTreeNodes::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTreeNodes>("TTreeNodes", &TPersistent::staticClassInfo())
            .readOnly("Count", &TTreeNodes::Count)
            .method("Add", "function Add(Sibling: TTreeNode; const S: string): TTreeNode",
                    [](TTreeNodes& n, QVariantList& a) {
                        auto sibling = dynamic_cast<TTreeNode*>(a.value(0).value<TPersistent*>());
                        return QVariant::fromValue(static_cast<TPersistent*>(n.Add(sibling, a.value(1).toString())));
                    })
            .method("AddChild", "function AddChild(Parent: TTreeNode; const S: string): TTreeNode",
                    [](TTreeNodes& n, QVariantList& a) {
                        auto parent = dynamic_cast<TTreeNode*>(a.value(0).value<TPersistent*>());
                        return QVariant::fromValue(
                            static_cast<TPersistent*>(n.AddChild(parent, a.value(1).toString())));
                    })
            .method("Clear", "procedure Clear", [](TTreeNodes& n, QVariantList&) { n.Clear(); return QVariant(); })
            .method("GetFirstNode", "function GetFirstNode: TTreeNode",
                    [](TTreeNodes& n, QVariantList&) {
                        return QVariant::fromValue(static_cast<TPersistent*>(n.GetFirstNode()));
                    })
            .build();
    return info;
}

TTreeNodes::TTreeNodes(TTreeView* tree) : TPersistent(tree), m_tree(tree) {}

TTreeNodes::~TTreeNodes() = default;

int TTreeNodes::Count() const
{
    int count = 0;
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        ++count;
    return count;
}

TTreeNode* TTreeNodes::Item(int index) const
{
    TTreeNode* n = GetFirstNode();
    for (int i = 0; n && i < index; ++i)
        n = n->GetNext();
    return index >= 0 ? n : nullptr;
}

TTreeNode* TTreeNodes::GetFirstNode() const
{
    return m_roots.empty() ? nullptr : m_roots.front();
}

TTreeNode* TTreeNodes::TopLevel(int index) const
{
    return index >= 0 && index < TopLevelCount() ? m_roots[size_t(index)] : nullptr;
}

std::vector<TTreeNode*>& TTreeNodes::siblingsOf(TTreeNode* parent)
{
    return parent ? parent->m_children : m_roots;
}

TTreeNode* TTreeNodes::insert(TTreeNode* parent, int index, const QString& text)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    if (parent)
        parent->m_item->insertChild(index, item);
    else
        m_tree->Tree()->insertTopLevelItem(index, item);
    auto* node = new TTreeNode(m_tree, parent, item);
    auto& siblings = siblingsOf(parent);
    siblings.insert(siblings.begin() + index, node);
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const QString& text)
{
    TTreeNode* parent = sibling ? sibling->m_parent : nullptr;
    return insert(parent, int(siblingsOf(parent).size()), text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const QString& text)
{
    return insert(sibling ? sibling->m_parent : nullptr, 0, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    return insert(parent, int(siblingsOf(parent).size()), text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const QString& text)
{
    return insert(parent, 0, text);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    if (!node)
        return;
    node->DeleteChildren();
    std::erase(siblingsOf(node->m_parent), node);
    delete node->m_item;
    delete node;
}

void TTreeNodes::Clear()
{
    while (!m_roots.empty())
        Delete(m_roots.back());
}

TTreeNode* TTreeNodes::nodeOf(const QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<TTreeNode*>(item->data(0, NodeRole).value<quintptr>()) : nullptr;
}

const ClassInfo& TTreeView::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTreeView>("TTreeView", &customClassInfo(u"TCustomTreeView"))
            .property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection)
            .object("Items", "TTreeNodes", &TTreeView::Items)
            .property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly)
            .object("Selected", "TTreeNode", &TTreeView::Selected, &TTreeView::SetSelected)
            .property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines)
            .property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot)
            .method("FullExpand", "procedure FullExpand",
                    [](TTreeView& t, QVariantList&) { t.FullExpand(); return QVariant(); })
            .method("FullCollapse", "procedure FullCollapse",
                    [](TTreeView& t, QVariantList&) { t.FullCollapse(); return QVariant(); })
            .event("OnChange", &TTreeView::OnChange)
            .event("OnCollapsed", &TTreeView::OnCollapsed)
            .event("OnCollapsing", &TTreeView::OnCollapsing, "TTVCollapsingEvent",
                   "Sender: TObject; Node: TTreeNode; var AllowCollapse: Boolean")
            .event("OnExpanded", &TTreeView::OnExpanded)
            .event("OnExpanding", &TTreeView::OnExpanding)
            .creatable()
            .build();
    return info;
}

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner, new QTreeWidget), m_items(new TTreeNodes(this))
{
    makeInputControl();
    QTreeWidget* tree = Tree();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    SetColor(clWindow);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (OnChange)
            OnChange(this, m_items->nodeOf(current));
    });
    // Qt expands first and tells after; a refusal folds the node back at once.
    QObject::connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (m_vetoing)
            return;
        TTreeNode* node = m_items->nodeOf(item);
        bool allow = true;
        if (OnExpanding)
            OnExpanding(this, node, allow);
        if (!allow) {
            m_vetoing = true;
            item->setExpanded(false);
            m_vetoing = false;
        } else if (OnExpanded) {
            OnExpanded(this, node);
        }
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (m_vetoing)
            return;
        TTreeNode* node = m_items->nodeOf(item);
        bool allow = true;
        if (OnCollapsing)
            OnCollapsing(this, node, allow);
        if (!allow) {
            m_vetoing = true;
            item->setExpanded(true);
            m_vetoing = false;
        } else if (OnCollapsed) {
            OnCollapsed(this, node);
        }
    });
    SetBounds(0, 0, 121, 97);
}

TTreeView::~TTreeView()
{
    // Nodes go before the widget that holds their items, without events.
    detachFromWidget();
    m_items->Clear();
}

QTreeWidget* TTreeView::Tree() const
{
    return static_cast<QTreeWidget*>(Widget());
}

TTreeNode* TTreeView::Selected() const
{
    return Tree() ? m_items->nodeOf(Tree()->currentItem()) : nullptr;
}

void TTreeView::SetSelected(TTreeNode* node)
{
    if (Tree())
        Tree()->setCurrentItem(node ? node->ItemWidget() : nullptr);
}

bool TTreeView::ShowRoot() const
{
    return Tree() && Tree()->rootIsDecorated();
}

void TTreeView::SetShowRoot(bool v)
{
    if (Tree())
        Tree()->setRootIsDecorated(v);
}

void TTreeView::SetReadOnly(bool v)
{
    m_readOnly = v;
}

void TTreeView::FullExpand()
{
    for (int i = 0; i < m_items->TopLevelCount(); ++i)
        m_items->TopLevel(i)->Expand(true);
}

void TTreeView::FullCollapse()
{
    for (int i = 0; i < m_items->TopLevelCount(); ++i)
        m_items->TopLevel(i)->Collapse(true);
}

} // namespace vcl
