#include "platform/vcl/TabControl.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/TabChanging.h"

#include <QTabBar>

namespace vcl {

const ClassInfo& TTabControl::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTabControl>("TTabControl", &customClassInfo(u"TCustomTabControl"))
            .property("MultiLine", &TTabControl::MultiLine, &TTabControl::SetMultiLine)
            .property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex)
            .enumeration("TabPosition", "TTabPosition", &TTabControl::TabPosition, &TTabControl::SetTabPosition)
            .strings("Tabs", &TTabControl::Tabs)
            .event("OnChange", &TTabControl::OnChange)
            .event("OnChanging", &TTabControl::OnChanging, "TTabChangingEvent",
                   "Sender: TObject; var AllowChange: Boolean")
            .creatable()
            .build();
    return info;
}

TTabControl::TTabControl(TComponent* owner)
    : TWinControl(owner), m_tabs(std::make_unique<rtl::TStringList>()), m_bar(new QTabBar(Widget()))
{
    makeInputControl();
    m_bar->setDrawBase(true);
    m_bar->setExpanding(false);
    watch(m_bar);
    m_tabs->OnChange = [this](rtl::TStringList&) { rebuild(); };
    QObject::connect(m_bar, &QTabBar::currentChanged, this, [this] {
        if (!m_programmatic && OnChange)
            OnChange(this);
    });
    SetBounds(0, 0, 289, 193);
    placeBar();
}

TTabControl::~TTabControl()
{
    m_tabs->OnChange = nullptr;
}

int TTabControl::TabIndex() const
{
    return m_bar->currentIndex();
}

void TTabControl::SetTabIndex(int index)
{
    if (index < -1 || index >= m_bar->count())
        return;
    m_programmatic = true;
    m_bar->setCurrentIndex(index);
    m_programmatic = false;
}

void TTabControl::SetTabPosition(TTabPosition position)
{
    m_tabPosition = position;
    static const QTabBar::Shape shapes[] = {QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedWest,
                                            QTabBar::RoundedEast};
    m_bar->setShape(shapes[position]);
    placeBar();
}

// The tabs follow the list; the chosen tab stays when it is still there.
void TTabControl::rebuild()
{
    const int index = m_bar->currentIndex();
    m_programmatic = true;
    while (m_bar->count() > 0)
        m_bar->removeTab(0);
    for (int i = 0; i < m_tabs->Count(); ++i)
        m_bar->addTab(displayCaption(QString::fromStdU16String(m_tabs->Get(i))));
    m_bar->setCurrentIndex(index < m_bar->count() ? std::max(index, 0) : m_bar->count() - 1);
    m_programmatic = false;
    placeBar();
}

void TTabControl::placeBar()
{
    const QSize hint = m_bar->sizeHint();
    const int w = Width(), h = Height();
    switch (m_tabPosition) {
    case tpTop: m_bar->setGeometry(0, 0, w, hint.height()); break;
    case tpBottom: m_bar->setGeometry(0, h - hint.height(), w, hint.height()); break;
    case tpLeft: m_bar->setGeometry(0, 0, hint.width(), h); break;
    case tpRight: m_bar->setGeometry(w - hint.width(), 0, hint.width(), h); break;
    }
    m_bar->show();
}

QRect TTabControl::ClientRect() const
{
    const QRect all = TWinControl::ClientRect();
    const QSize bar = m_bar->sizeHint();
    switch (m_tabPosition) {
    case tpTop: return all.adjusted(0, bar.height(), 0, 0);
    case tpBottom: return all.adjusted(0, 0, 0, -bar.height());
    case tpLeft: return all.adjusted(bar.width(), 0, 0, 0);
    case tpRight: return all.adjusted(0, 0, -bar.width(), 0);
    }
    return all;
}

void TTabControl::boundsChanged()
{
    placeBar();
    TWinControl::boundsChanged();
}

bool TTabControl::filterEvent(QObject* watched, QEvent* event)
{
    if (tabChangeRefused(this, m_bar, watched, event, OnChanging))
        return true;
    return TWinControl::filterEvent(watched, event);
}

} // namespace vcl
