#include "platform/vcl/PageControl.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/TabChanging.h"

#include <QTabBar>
#include <QTabWidget>

namespace vcl {

const ClassInfo& TTabSheet::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTabSheet>("TTabSheet", &TWinControl::staticClassInfo())
            .property("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
            .property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex)
            .object("PageControl", "TPageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl)
            .property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
            .property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible)
            .readOnly("TabIndex", &TTabSheet::TabIndex)
            .creatable()
            .build();
    return info;
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {}

TTabSheet::~TTabSheet() = default;

TPageControl* TTabSheet::PageControl() const
{
    return qobject_cast<TPageControl*>(Parent());
}

void TTabSheet::SetPageControl(TPageControl* pageControl)
{
    SetParent(pageControl);
}

// A sheet lives only in a page control.
void TTabSheet::SetParent(TWinControl* parent)
{
    if (parent && !qobject_cast<TPageControl*>(parent))
        return;
    TWinControl::SetParent(parent);
}

void TTabSheet::SetCaption(const QString& caption)
{
    m_caption = caption;
    if (TPageControl* pc = PageControl())
        pc->TabWidget()->setTabText(PageIndex(), caption);
}

int TTabSheet::PageIndex() const
{
    TPageControl* pc = PageControl();
    if (!pc)
        return -1;
    auto it = std::find(pc->m_pages.begin(), pc->m_pages.end(), this);
    return it == pc->m_pages.end() ? -1 : int(it - pc->m_pages.begin());
}

void TTabSheet::SetPageIndex(int index)
{
    if (TPageControl* pc = PageControl())
        pc->movePage(this, index);
}

void TTabSheet::SetTabVisible(bool v)
{
    m_tabVisible = v;
    if (TPageControl* pc = PageControl())
        pc->TabWidget()->setTabVisible(PageIndex(), v);
}

int TTabSheet::TabIndex() const
{
    TPageControl* pc = PageControl();
    if (!pc || !m_tabVisible)
        return -1;
    int index = 0;
    for (TTabSheet* page : pc->m_pages) {
        if (page == this)
            return index;
        if (page->m_tabVisible)
            ++index;
    }
    return -1;
}

void TTabSheet::SetEnabled(bool enabled)
{
    TWinControl::SetEnabled(enabled);
    if (TPageControl* pc = PageControl())
        pc->TabWidget()->setTabEnabled(PageIndex(), enabled);
}

const ClassInfo& TPageControl::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TPageControl>("TPageControl", &customClassInfo(u"TCustomTabControl"))
            .object("ActivePage", "TTabSheet", &TPageControl::ActivePage, &TPageControl::SetActivePage)
            .property("ActivePageIndex", &TPageControl::ActivePageIndex, &TPageControl::SetActivePageIndex)
            .property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack)
            .property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine)
            .readOnly("PageCount", &TPageControl::PageCount)
            .property("RaggedRight", &TPageControl::RaggedRight, &TPageControl::SetRaggedRight)
            .property("ScrollOpposite", &TPageControl::ScrollOpposite, &TPageControl::SetScrollOpposite)
            .enumeration("Style", "TTabStyle", &TPageControl::Style, &TPageControl::SetStyle)
            .property("TabIndex", &TPageControl::TabIndex, &TPageControl::SetTabIndex)
            .enumeration("TabPosition", "TTabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition)
            .method("SelectNextPage", "procedure SelectNextPage(GoForward: Boolean)",
                    [](TPageControl& p, QVariantList& a) {
                        p.SelectNextPage(a.value(0).toBool());
                        return QVariant();
                    })
            .event("OnChange", &TPageControl::OnChange)
            .event("OnChanging", &TPageControl::OnChanging, "TTabChangingEvent",
                   "Sender: TObject; var AllowChange: Boolean")
            .creatable()
            .build();
    return info;
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, new QTabWidget)
{
    makeInputControl();
    watch(TabWidget()->tabBar());
    QObject::connect(TabWidget(), &QTabWidget::currentChanged, this, [this] {
        if (!m_programmatic && OnChange)
            OnChange(this);
    });
    SetBounds(0, 0, 289, 193);
}

QTabWidget* TPageControl::TabWidget() const
{
    return static_cast<QTabWidget*>(Widget());
}

TTabSheet* TPageControl::Pages(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[size_t(index)] : nullptr;
}

void TPageControl::adoptWidget(TControl* control)
{
    auto* sheet = qobject_cast<TTabSheet*>(control);
    if (!sheet) {
        TWinControl::adoptWidget(control);
        return;
    }
    m_programmatic = true;
    m_pages.push_back(sheet);
    const int index = TabWidget()->addTab(sheet->Widget(), sheet->m_caption);
    TabWidget()->setTabVisible(index, sheet->m_tabVisible);
    TabWidget()->setTabEnabled(index, sheet->Enabled());
    m_programmatic = false;
}

void TPageControl::removeControl(TControl* control)
{
    // Compared by address: a sheet being destroyed is no longer a TTabSheet.
    {
        auto it = std::find_if(m_pages.begin(), m_pages.end(),
                               [control](TTabSheet* page) { return static_cast<TControl*>(page) == control; });
        if (it != m_pages.end()) {
            m_programmatic = true;
            TabWidget()->removeTab(int(it - m_pages.begin()));
            m_pages.erase(it);
            m_programmatic = false;
        }
    }
    TWinControl::removeControl(control);
}

void TPageControl::movePage(TTabSheet* page, int index)
{
    const int from = page->PageIndex();
    if (from < 0)
        return;
    index = std::clamp(index, 0, PageCount() - 1);
    if (index == from)
        return;
    m_programmatic = true;
    TabWidget()->tabBar()->moveTab(from, index);
    m_pages.erase(m_pages.begin() + from);
    m_pages.insert(m_pages.begin() + index, page);
    m_programmatic = false;
}

TTabSheet* TPageControl::ActivePage() const
{
    return Pages(ActivePageIndex());
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->PageControl() == this)
        SetActivePageIndex(page->PageIndex());
}

int TPageControl::ActivePageIndex() const
{
    return TabWidget() ? TabWidget()->currentIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index)
{
    if (!TabWidget() || index < 0 || index >= PageCount())
        return;
    m_programmatic = true;
    TabWidget()->setCurrentIndex(index);
    m_programmatic = false;
}

int TPageControl::TabIndex() const
{
    TTabSheet* page = ActivePage();
    return page ? page->TabIndex() : -1;
}

void TPageControl::SetTabIndex(int index)
{
    for (TTabSheet* page : m_pages)
        if (page->TabIndex() == index && index >= 0) {
            SetActivePage(page);
            return;
        }
}

void TPageControl::SetStyle(TTabStyle style)
{
    m_style = style;
    if (TabWidget())
        TabWidget()->setDocumentMode(style != tsTabs);
}

void TPageControl::SetTabPosition(TTabPosition position)
{
    m_tabPosition = position;
    if (!TabWidget())
        return;
    static const QTabWidget::TabPosition positions[] = {QTabWidget::North, QTabWidget::South, QTabWidget::West,
                                                        QTabWidget::East};
    TabWidget()->setTabPosition(positions[position]);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward) const
{
    const int n = PageCount();
    if (n == 0)
        return nullptr;
    int start = current ? current->PageIndex() : -1;
    if (start < 0)
        start = goForward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        const int i = ((start + (goForward ? step : -step)) % n + n) % n;
        TTabSheet* page = m_pages[size_t(i)];
        if (page->TabVisible() && page->Enabled())
            return page;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward)
{
    if (TTabSheet* page = FindNextPage(ActivePage(), goForward))
        SetActivePage(page);
}

bool TPageControl::filterEvent(QObject* watched, QEvent* event)
{
    if (TabWidget() && tabChangeRefused(this, TabWidget()->tabBar(), watched, event, OnChanging))
        return true;
    return TWinControl::filterEvent(watched, event);
}

} // namespace vcl
